/*
 * Turns a scale and a hunch into a zombie's joints, paints its head and torso from those joints,
 * and keys its animations. dressZombie links the painters to a Humanoid by storing callbacks that
 * hold its address, so the painting happens later, when the figure is built, and reads the joints
 * as they are then. The motions are separate from the painting: they need only a rig whose bones
 * are already in place, a timing group and the hip height. Coordinates run forward along x and up
 * along y, and key times run from 0 to 1.
 */
#include "skeletons/Zombie.h"

#include <cmath>

namespace artgen {

Joints zombieJoints(double k, double hunch) {
    Joints j;
    // The scale applies after the hunch is added, so a larger body also leans by more units.
    auto P = [k](double x, double y) { return Pt{x * k, y * k}; };
    j.hip = P(0, 138);
    j.neck = P(18 + hunch, 222 - hunch * 0.4);
    j.headTop = P(34 + hunch * 1.3, 282 - hunch * 0.6);
    j.shoulderB = P(8 + hunch * 0.8, 212 - hunch * 0.4);
    j.elbowB = P(48 + hunch, 196 - hunch * 0.3);
    // The hunch moves the hands forward but not down, so they hold their height while the
    // shoulders sink.
    j.handB = P(92 + hunch, 188);
    j.shoulderF = P(16 + hunch * 0.8, 208 - hunch * 0.4);
    j.elbowF = P(56 + hunch, 186 - hunch * 0.3);
    j.handF = P(100 + hunch, 176);
    // From here on the hunch plays no part: the legs stay under the hip however far the back
    // bends.
    j.hipB = P(-8, 136);
    j.kneeB = P(-14, 76);
    j.ankleB = P(-30, 16);
    j.toeB = P(-8, 6);
    j.hipF = P(10, 136);
    j.kneeF = P(26, 74);
    j.ankleF = P(22, 16);
    j.toeF = P(44, 6);
    return j;
}

// Paints from back to front, so the order of the steps decides what covers what. Sizes are mostly
// fractions of headW, and positions go through `at`, so the face follows the head's tilt and
// width.
void paintZombieHead(artkit::Canvas& c, const Humanoid& h, const ZombieStyle& s) {
    const Joints& j = h.j;
    const Look& L = h.look;
    Pt n = j.neck, t = j.headTop;
    double w = L.headW;
    // The head's centre lies a little nearer the crown than the neck, and the points from `at` are
    // measured from it.
    Pt cc = lerp(n, t, 0.55);
    double up = std::atan2(t.y - n.y, t.x - n.x);  // the head's axis
    // For an upright head, at(10, 0) is 10 above the centre and at(0, -10) is 10 in front of it.
    auto at = [&](double along, double across) {   // point in the head's frame (along = toward the crown)
        return Pt{cc.x + std::cos(up) * along - std::sin(up) * across, cc.y + std::sin(up) * along + std::cos(up) * across};
    };
    if (s.longHair) {  // hair behind the head falls past the shoulders
        // Painted first so that the neck and skull cover its middle. The ends reach 1.3 head
        // widths below the centre, 52 units for a head 40 wide.
        cel(c, blob({at(w * 0.5, w * 0.5), at(w * 0.55, -w * 0.3), at(-w * 0.2, -w * 0.75), at(-w * 1.3, -w * 0.6), at(-w * 1.3, w * 0.1),
                     at(-w * 0.3, w * 0.45)}),
            L.hair, -0.3, 4);
    }
    cel(c, capsule(n, lerp(n, t, 0.4), w * 0.4, w * 0.4), L.skin.shade(-0.2));
    // Skull and hanging jaw (the face looks along the facing: across < 0 is the front).
    std::vector<Pt> skull = {at(w * 0.1, w * 0.5),   at(w * 0.55, w * 0.35), at(w * 0.62, -w * 0.1), at(w * 0.35, -w * 0.52),
                             at(-w * 0.05, -w * 0.6), at(-w * 0.35, -w * 0.5), at(-w * 0.45, -w * 0.1), at(-w * 0.2, w * 0.3)};
    cel(c, blob(skull), L.skin, -0.3, 6);
    // Open mouth with teeth.
    std::vector<Pt> mouth = {at(-w * 0.05, -w * 0.58), at(-w * 0.42, -w * 0.5), at(-w * 0.5, -w * 0.2), at(-w * 0.2, -w * 0.25)};
    cel(c, poly(mouth), s.mouth, -0.2, 2, 3);
    // The teeth start at 0.15, 0.45 and 0.75 along the front edge of the mouth and point a quarter
    // of the way towards its inner corner. They use the corners by index, so the order of `mouth`
    // matters.
    for (int i = 0; i < 3; ++i) {
        Pt a = lerp(mouth[0], mouth[1], 0.15 + i * 0.3);
        flat(c, poly({a, {a.x + 3, a.y - 1}, lerp(a, mouth[3], 0.25)}), hex("#d8d0a8"));
    }
    // Sunken eye socket and dead eye.
    Pt eye = at(w * 0.18, -w * 0.32);
    // The dark socket must come before the smaller eye, or it would hide it.
    flat(c, ellipse(eye, w * 0.16, w * 0.13), L.skin.shade(-0.45));
    flat(c, ellipse(eye, w * 0.09, w * 0.07), s.eye);
    flat(c, ellipse(at(w * 0.12, w * 0.1), w * 0.08, w * 0.11), L.skin.shade(-0.2));  // ear hole
    // Hair or a torn scalp.
    if (s.hood) {
        // The hood is tested first, so a hooded head gets neither hair nor a scalp wound, whatever
        // `bald` says.
        cel(c, blob({at(-w * 0.1, w * 0.62), at(w * 0.7, w * 0.45), at(w * 0.75, -w * 0.25), at(w * 0.35, -w * 0.45), at(w * 0.45, 0),
                     at(-w * 0.15, w * 0.3)}),
            L.shirt.shade(-0.05), -0.3, 4);
    } else if (!s.bald) {
        cel(c, blob({at(w * 0.2, w * 0.55), at(w * 0.62, w * 0.32), at(w * 0.66, -w * 0.2), at(w * 0.45, -w * 0.42), at(w * 0.45, 0.0),
                     at(w * 0.05, w * 0.35)}),
            L.hair, -0.3, 3, 3);
    } else {
        // A bald head gets a raw patch near the crown instead of hair.
        flat(c, ellipse(at(w * 0.45, w * 0.1), w * 0.14, w * 0.1), s.blood);
    }
    if (s.hairOverFace) {  // strands hang in front of the face
        for (int i = 0; i < 6; ++i) {
            Pt top = at(w * 0.6, -w * (0.05 + i * 0.1));
            // The lengths cycle through 0.9, 1.15 and 1.4 head widths, which makes the ends ragged
            // without using random numbers.
            Pt bottom = at(-w * (0.9 + (i % 3) * 0.25), -w * (0.25 + i * 0.09));
            c.line({top, lerp(top, bottom, 0.5), bottom}, L.hair, 7);
        }
        c.line({at(w * 0.6, -w * 0.1), at(-w * 1.0, -w * 0.5)}, kInk, 2);
    }
    c.line({at(-w * 0.3, -w * 0.2), at(-w * 0.55, -w * 0.12)}, s.blood, 4);  // drool of blood
}

// Fills the outline, paints the details within that shape, then draws the outline again on top.
// The shape comes straight from the hip and neck, so the torso stretches with the pose.
void paintZombieTorso(artkit::Canvas& c, const Humanoid& h, const ZombieStyle& s) {
    const Joints& j = h.j;
    const Look& L = h.look;
    Pt hp = j.hip, n = j.neck;
    double hw = L.torsoHip / 2, cw = L.torsoChest / 2;
    // The first two points are the rear and front hip corners. The dress code below replaces them
    // by index, so they must stay first.
    std::vector<Pt> body = {{hp.x - hw, hp.y - 18},          {hp.x + hw, hp.y - 18},           {hp.x + hw + 6, (hp.y + n.y) / 2},
                            {n.x + cw * 0.9, n.y - 14},      {n.x + cw * 0.2, n.y + 6},        {n.x - cw * 0.9, n.y - 2},
                            {n.x - cw - 8, n.y - 26},        {hp.x - hw - 8, (hp.y + n.y) / 2}};
    if (s.dress) {
        // The skirt spreads further in front (26) than behind (22). With torsoHip = 38 it runs
        // from 41 behind the hip to 45 in front.
        body[0] = {hp.x - hw - 22, hp.y - 70};
        body[1] = {hp.x + hw + 26, hp.y - 70};
    }
    PathFn shape = blob(body);
    cel(c, shape, s.ribs ? L.skin : L.shirt, -0.32, 8);
    // A new generator from the look's seed on each call, so repainting the same figure puts its
    // holes and stains in the same places.
    Dice dice(L.seed);
    within(c, shape, [&] {
        // Trousers show as a band across the bottom of the torso. A dress skips it, since its
        // skirt covers that area.
        if (!s.dress)
            flat(c, poly({{hp.x - hw - 20, hp.y - 40}, {hp.x + hw + 20, hp.y - 40}, {hp.x + hw + 20, hp.y - 6}, {hp.x - hw - 20, hp.y - 6}}),
                 L.pants);
        if (s.ribs) {
            // Four ribs 14 apart, from 26 to 68 below the neck, each rising slightly towards the
            // front.
            for (int i = 0; i < 4; ++i) {
                double y = n.y - 26 - i * 14;
                c.line({{n.x - cw * 0.3, y}, {n.x + cw * 0.5, y - 4}}, L.skin.shade(-0.4), 4);
            }
        }
        // Fully transparent is the default and means that there is no collar; the tie works the
        // same way.
        if (s.collar.a > 0) flat(c, poly({{n.x - 12, n.y + 4}, {n.x + 16, n.y - 2}, {n.x + 4, n.y - 22}}), s.collar);
        if (s.tie.a > 0) cel(c, poly({{n.x + 2, n.y - 6}, {n.x + 10, n.y - 8}, {n.x + 14, n.y - 60}, {n.x + 4, n.y - 70}, {n.x - 2, n.y - 58}}), s.tie, -0.3, 2, 2.5);
        // Each hole takes three values from the dice, so changing `tears` also moves the stains
        // drawn after it.
        for (int i = 0; i < s.tears; ++i) {  // torn holes showing rotten skin
            Pt p = lerp(hp, n, dice.range(0.15, 0.8));
            p.x += dice.range(-cw * 0.7, cw * 0.7);
            double r = dice.range(8, 15);
            cel(c, poly({{p.x - r, p.y}, {p.x - r * 0.3, p.y + r * 0.8}, {p.x + r, p.y + r * 0.2}, {p.x + r * 0.4, p.y - r}, {p.x - r * 0.5, p.y - r * 0.6}}),
                L.skin.shade(-0.15), -0.3, 2, 2.5);
        }
        for (int i = 0; i < s.stains; ++i) {
            Pt p = lerp(hp, n, dice.range(0.2, 0.95));
            p.x += dice.range(-cw * 0.8, cw * 0.8);
            // Slightly see-through, so the cloth and holes beneath still show.
            flat(c, blob({{p.x - 12, p.y}, {p.x, p.y + 9}, {p.x + 14, p.y + 2}, {p.x + 4, p.y - 16}, {p.x - 6, p.y - 8}}), s.blood.withAlpha(0.85));
        }
    });
    // The clear fill leaves the paint alone. Only the line is added, over details that reach the
    // edge.
    cel(c, shape, Rgba{0, 0, 0, 0}, 0, 0, kLine);
}

// Replaces four painters. They keep the address of `h` but a copy of `s`: the humanoid must stay
// in place until it has been built, and later changes to its joints or look show up while changes
// to the style do not. A caller with its own painter for one of these parts must set it after this
// call.
void dressZombie(Humanoid& h, const ZombieStyle& s) {
    Humanoid* self = &h;
    h.paint["head"] = [self, s](artkit::Canvas& c) { paintZombieHead(c, *self, s); };
    h.paint["torso"] = [self, s](artkit::Canvas& c) { paintZombieTorso(c, *self, s); };
    h.paint["hand_f"] = [self](artkit::Canvas& c) {
        // The factor 2.0 gives a point as far beyond the hand as the elbow is behind it, so the
        // fingers continue the line of the forearm.
        self->paintHand(c, self->j.handF, lerp(self->j.elbowF, self->j.handF, 2.0), self->look.hand, self->look.skin, true);
    };
    h.paint["hand_b"] = [self](artkit::Canvas& c) {
        // The far hand is darker, which sets it behind the body.
        self->paintHand(c, self->j.handB, lerp(self->j.elbowB, self->j.handB, 2.0), self->look.hand, self->look.skin.shade(-0.18), true);
    };
}

// Keys each named animation. Tracks that should loop or return to rest finish on their starting
// value. The attacks take their strike time from the row's "attack" event and place other keys
// around it, so moving the event moves the blow.
void walkerMotions(Rig& rig, const std::string& group, const std::vector<std::string>& names, double hipY) {
    for (const std::string& name : names) {
        Motion m(rig, group, name);
        if (name == "idle") {
            breathe(m, 3);
            m.rot("head", {{0, 0}, {0.3, 6}, {0.6, -4}, {1, 0}});
            m.rot("arm_f_up", {{0, 0}, {0.5, -6}, {1, 0}});
            m.rot("arm_b_up", {{0, 0}, {0.5, 5}, {1, 0}});
        } else if (name == "walk") {
            Gait g;
            g.thigh = 18;
            g.knee = 35;
            g.bob = 4;
            g.lean = -4;
            gaitCycle(m, g);
            // A limp: the arms drift, the head lolls.
            m.rot("arm_f_up", {{0, 4}, {0.5, -6}, {1, 4}});
            // The arms swing in opposite phase, and the last key repeats the first so the cycle
            // joins without a jump.
            m.rot("arm_b_up", {{0, -4}, {0.5, 6}, {1, -4}});
            m.rot("head", {{0, 0}, {0.25, 8}, {0.5, 0}, {0.75, -6}, {1, 0}});
        } else if (name == "run" || name == "run_1") {
            Gait g;
            // Twice the walk's thigh swing, with more knee bend, bounce and forward lean.
            g.thigh = 36;
            g.knee = 75;
            g.bob = 9;
            g.lean = -14;
            gaitCycle(m, g);
            m.rot("arm_f_up", {{0, 10}, {0.5, -14}, {1, 10}});
            m.rot("arm_b_up", {{0, -14}, {0.5, 10}, {1, -14}});
        } else if (name == "shoot") {
            // Claw: wind up high, slash down and forward with a lunge at "attack".
            double hit = m.eventF("attack");
            // With hit = 0.4 the keys fall at 0, 0.28, 0.4, 0.55 and 1. The event must come before
            // 0.8, or the later keys at hit + 0.2 would reach the end.
            m.rot("arm_f_up", {{0, 0}, {hit * 0.7, 85}, {hit, -25}, {hit + 0.15, -35}, {1, 0}});
            m.rot("arm_f_lo", {{0, 0}, {hit * 0.7, 30}, {hit, -5}, {1, 0}});
            m.rot("arm_b_up", {{0, 0}, {hit * 0.7, 40}, {hit, 10}, {1, 0}});
            m.rot("torso", {{0, 0}, {hit * 0.7, 12}, {hit, -18}, {hit + 0.2, -14}, {1, 0}});
            // The lunge carries the claws out to the reach the attack box promises.
            m.move("hip", {{0, 0, 0}, {hit * 0.7, -10, 2}, {hit, 56, -6}, {hit + 0.2, 50, -6}, {1, 0, 0}});
            // The legs part as the hip lunges, so the body steps into the blow instead of sliding.
            m.rot("leg_f_up", {{0, 0}, {hit, 24}, {1, 0}});
            m.rot("leg_b_up", {{0, 0}, {hit, -18}, {1, 0}});
            m.rot("head", {{0, 0}, {hit, -12}, {1, 0}});
        } else if (name == "shoot_01") {
            // Bite: grab with both hands, pull in, bite down at "attack", worry the victim.
            double hit = m.eventF("attack");
            // The bite holds its reach until 0.85 before drawing back.
            m.move("hip", {{0, 0, 0}, {hit * 0.6, 26, 0}, {hit, 56, -6}, {0.85, 52, -6}, {1, 0, 0}});
            // The swing from -24 to -18 and on to -26 is the worrying. Its last key is at hit +
            // 0.2, so the event must come before 0.65 to keep the keys in order.
            m.rot("torso", {{0, 0}, {hit * 0.6, -10}, {hit, -24}, {hit + 0.1, -18}, {hit + 0.2, -26}, {0.85, -20}, {1, 0}});
            m.rot("head", {{0, 0}, {hit * 0.6, 20}, {hit, -30}, {hit + 0.1, -18}, {hit + 0.2, -30}, {0.85, -20}, {1, 0}});
            m.rot("arm_f_up", {{0, 0}, {hit * 0.6, 20}, {hit, -10}, {1, 0}});
            m.rot("arm_b_up", {{0, 0}, {hit * 0.6, 24}, {hit, -8}, {1, 0}});
            m.rot("arm_f_lo", {{0, 0}, {hit, 30}, {1, 0}});
            m.rot("arm_b_lo", {{0, 0}, {hit, 34}, {1, 0}});
            m.rot("leg_f_up", {{0, 0}, {hit, 26}, {1, 0}});
            m.rot("leg_b_up", {{0, 0}, {hit, -20}, {1, 0}});
        } else if (name == "hit") {
            flinch(m, "torso", 14);
            flinch(m, "head", 20);
            m.move("hip", {{0, 0, 0}, {0.25, -10, 0}, {1, 0, 0}});
        } else if (name == "up") {
            // From prone to standing (the reverse of a fall on the face).
            double down = hipY - 22;
            // The hip starts 22 above the ground. For a hip height of 143.52 it passes through
            // about 22, 71, 124 and 143.52.
            m.move("hip", {{0, 38, -down}, {0.4, 30, -down * 0.6}, {0.7, 10, -20}, {1, 0, 0}});
            m.rot("hip", {{0, -88}, {0.4, -50}, {0.7, -10}, {1, 0}});
            m.rot("leg_f_up", {{0, -4}, {0.4, 60}, {0.7, 30}, {1, 0}});
            m.rot("leg_f_lo", {{0, -30}, {0.4, -100}, {0.7, -40}, {1, 0}});
            m.rot("leg_b_up", {{0, -6}, {0.4, 40}, {0.7, 10}, {1, 0}});
            m.rot("leg_b_lo", {{0, -40}, {0.4, -90}, {0.7, -20}, {1, 0}});
            // The arms sweep from beyond the head to under the body by 0.4, as if pushing off, and
            // then return to rest.
            m.rot("arm_f_up", {{0, 90}, {0.4, -60}, {1, 0}});
            m.rot("arm_b_up", {{0, 75}, {0.4, -50}, {1, 0}});
        } else if (name == "death_01") {
            fallBack(m, hipY);
        } else if (name == "death_02") {
            fallForward(m, hipY);
        } else if (name == "death_03") {
            slump(m, hipY);
        }
    }
}

}  // namespace artgen
