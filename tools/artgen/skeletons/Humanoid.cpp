/*
 * Turns joint positions plus a set of colours and widths into a rigged, painted figure. A full
 * build lays down the bones and then declares the body parts, while a further skin repeats only
 * the parts and so relies on bones that already exist. Bones, part boxes and default painters read
 * the same joints in skeleton space, so moving a joint moves all three together. Declaration order
 * is draw order, from the far arm to the near hand.
 */
#include "skeletons/Humanoid.h"

#include <algorithm>
#include <cmath>

namespace artgen {

double angleOf(Pt a, Pt b) { return std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI; }
// t is not clamped: values above 1 continue past b, which the hand parts rely on.
Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

namespace {
double dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

Box Humanoid::boxAround(std::initializer_list<Pt> pts, double pad) const {
    // Starts inside out so that the first point replaces all four edges; an empty list returns
    // this inverted box. The point (48, 150) with pad 26 gives x 22 to 74 and y 124 to 176.
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const Pt& p : pts) {
        b.x0 = std::min(b.x0, p.x - pad);
        b.y0 = std::min(b.y0, p.y - pad);
        b.x1 = std::max(b.x1, p.x + pad);
        b.y1 = std::max(b.y1, p.y + pad);
    }
    return b;
}

void Humanoid::paintLimb(artkit::Canvas& c, Pt a, Pt b, double wa, double wb, Rgba color) const {
    cel(c, capsule(a, b, wa, wb), color);
}

void Humanoid::paintTorso(artkit::Canvas& c) const {
    const Pt hip = j.hip, neck = j.neck;
    double hw = look.torsoHip / 2, cw = look.torsoChest / 2;
    // Horizontal offset of the neck from the hip. The waist points follow it by 0.5 in front and
    // 0.3 behind, so the sides bend with a leaning spine.
    double lean = neck.x - hip.x;
    std::vector<Pt> body = {
        {hip.x - hw, hip.y - 16},
        {hip.x + hw, hip.y - 16},
        {hip.x + hw + 2 + lean * 0.5, (hip.y + neck.y) / 2},
        {neck.x + cw, neck.y - 10},
        {neck.x + cw * 0.3, neck.y + 6},
        {neck.x - cw * 0.8, neck.y + 2},
        {neck.x - cw - (look.hunch ? 10 : 0), neck.y - 18},
        {hip.x - hw - 4 + lean * 0.3, (hip.y + neck.y) / 2},
    };
    PathFn shape = blob(body);
    cel(c, shape, look.shirt, -0.32, 7);
    // Belt line and trousers top so the legs tuck under the shirt.
    within(c, shape, [&] {
        // The band is wider than the hips and starts 14 units below the hem points on purpose: the
        // clip trims it to the curved outline.
        flat(c, poly({{hip.x - hw - 10, hip.y - 30}, {hip.x + hw + 10, hip.y - 30}, {hip.x + hw + 10, hip.y - 6}, {hip.x - hw - 10, hip.y - 6}}),
             look.pants);
        c.line({{hip.x - hw - 10, hip.y - 6}, {hip.x + hw + 10, hip.y - 6}}, kInk, 3);
    });
    // The trousers band covers the inner half of the outline, so the line is stroked again on top.
    // The zero-alpha colour and zero shift are there because only the ink is wanted.
    cel(c, shape, Rgba{0, 0, 0, 0}, 0, 0, kLine);
}

void Humanoid::paintHead(artkit::Canvas& c) const {
    Pt n = j.neck, t = j.headTop;
    double w = look.headW;
    Pt centre = lerp(n, t, 0.55);
    // Neck, then skull with jaw.
    cel(c, capsule(n, lerp(n, t, 0.4), 18, 18), look.skin.shade(-0.15));
    std::vector<Pt> skull = {
        {centre.x - w * 0.5, centre.y + 2},  {centre.x - w * 0.4, t.y - 8},     {centre.x + w * 0.1, t.y},
        {centre.x + w * 0.5, t.y - 12},      {centre.x + w * 0.56, centre.y - 6}, {centre.x + w * 0.4, centre.y - 22},
        {centre.x + w * 0.05, centre.y - 28}, {centre.x - w * 0.35, centre.y - 20},
    };
    cel(c, blob(skull), look.skin, -0.28, 6);
    // Ear, eye, mouth.
    cel(c, ellipse({centre.x - w * 0.12, centre.y - 2}, 5, 7), look.skin.shade(-0.1), -0.2, 2, 2.5);
    flat(c, ellipse({centre.x + w * 0.3, centre.y + 2}, 4, 3.2), hex("#e8e2c0"));
    flat(c, ellipse({centre.x + w * 0.33, centre.y + 2}, 1.8, 1.8), kInk);
    c.line({{centre.x + w * 0.28, centre.y - 14}, {centre.x + w * 0.46, centre.y - 12}}, kInk, 2.5);
    // Hair cap.
    std::vector<Pt> hair = {{centre.x - w * 0.52, centre.y + 4}, {centre.x - w * 0.42, t.y - 6}, {centre.x + w * 0.1, t.y + 2},
                            {centre.x + w * 0.5, t.y - 10},     {centre.x + w * 0.3, t.y - 14}, {centre.x - w * 0.2, centre.y + 8}};
    cel(c, blob(hair), look.hair, -0.3, 3, 3);
}

void Humanoid::paintHand(artkit::Canvas& c, Pt wrist, Pt toward, double size, Rgba color, bool claws) const {
    // Only the direction of `toward` matters, not its distance. If it equals the wrist, the angle
    // is 0 and the hand points right.
    double a = std::atan2(toward.y - wrist.y, toward.x - wrist.x);
    Pt centre{wrist.x + std::cos(a) * size * 0.45, wrist.y + std::sin(a) * size * 0.45};
    if (claws) {
        // Three tapering claws, about 20 degrees apart, go down before the palm so that it hides
        // their bases. At size 20 they start 6 units from the centre, inside the palm's radii of
        // 11 and 9.
        for (int i = -1; i <= 1; ++i) {
            double ca = a + i * 0.35;
            Pt base{centre.x + std::cos(ca) * size * 0.3, centre.y + std::sin(ca) * size * 0.3};
            Pt tip{centre.x + std::cos(ca) * size * 0.95, centre.y + std::sin(ca) * size * 0.95};
            cel(c, capsule(base, tip, 7, 3), color.shade(-0.1), -0.2, 2, 2.5);
        }
    }
    cel(c, ellipse(centre, size * 0.55, size * 0.45, a * 180 / M_PI), color, -0.25, 3);
}

void Humanoid::paintFoot(artkit::Canvas& c, Pt ankle, Pt toe, double size, Rgba color) const {
    double heelX = ankle.x - (toe.x - ankle.x) * 0.35;
    std::vector<Pt> shoe = {{heelX, ankle.y + size * 0.4}, {ankle.x + (toe.x - ankle.x) * 0.3, ankle.y + size * 0.6},
                            {toe.x + 4, toe.y + size * 0.35}, {toe.x + 6, toe.y - size * 0.35}, {heelX, toe.y - size * 0.4}};
    if (toe.x < ankle.x) {  // pointing left: mirror the outline around the ankle
        for (Pt& p : shoe) p.x = 2 * ankle.x - p.x;
    }
    cel(c, blob(shoe), color, -0.3, 3);
}

void Humanoid::build(Rig& rig) {
    buildBones(rig);
    buildParts(rig, "default");
}

// Adds no bones. Any name other than "default" also skips the `behind` and `after` hooks, so their
// extra parts are not declared a second time.
void Humanoid::buildSkin(Rig& rig, const std::string& skin) { buildParts(rig, skin); }

// The markers hang from torso and head, which buildBones makes, so they follow those bones. The
// default figure gets its wound at (8.4, 179.2) and blood at (25, 228.8).
void Humanoid::addWoundBones(Rig& rig) const {
    rig.marker("wound", "torso", lerp(j.hip, j.neck, 0.6).x + 6, lerp(j.hip, j.neck, 0.6).y);
    Pt mouth = lerp(j.neck, j.headTop, 0.3);
    rig.marker("blood", "head", mouth.x + look.headW * 0.45, mouth.y);
}

void Humanoid::buildBones(Rig& rig) {
    const Joints& J = j;
    rig.bone("root", "", 0, 0, 0, 0);
    rig.bone("hip", "root", J.hip.x, J.hip.y, 90, 20);
    std::string torsoParent = "hip";
    // This zero-length bone sits between hip and torso, so turning it tips the upper body while
    // the legs, children of hip, stay put.
    if (flinchBone) {
        rig.bone("flinch", "hip", J.hip.x, J.hip.y, 90, 0);
        torsoParent = "flinch";
    }
    rig.bone("torso", torsoParent, J.hip.x, J.hip.y, angleOf(J.hip, J.neck), dist(J.hip, J.neck));
    rig.bone("head", "torso", J.neck.x, J.neck.y, angleOf(J.neck, J.headTop), dist(J.neck, J.headTop));

    auto arm = [&](const char* side, Pt s, Pt e, Pt h) {
        std::string up = std::string("arm_") + side + "_up", lo = std::string("arm_") + side + "_lo";
        std::string hand = std::string("hand_") + side;
        std::string upParent = "torso", loParent = up;
        // Each rest bone has length 0 and shares its arm bone's position and angle, so the setup
        // pose is the same with or without it. The chain runs torso, shoulder rest, upper arm,
        // elbow rest, lower arm, and rotations along it add up.
        if (restBones) {
            std::string rest = std::string("arm_") + side + "_rest", elbow = std::string("elbow_") + side + "_rest";
            rig.bone(rest, "torso", s.x, s.y, angleOf(s, e), 0);
            rig.bone(up, rest, s.x, s.y, angleOf(s, e), dist(s, e));
            rig.bone(elbow, up, e.x, e.y, angleOf(e, h), 0);
            rig.bone(lo, elbow, e.x, e.y, angleOf(e, h), dist(e, h));
        } else {
            rig.bone(up, upParent, s.x, s.y, angleOf(s, e), dist(s, e));
            rig.bone(lo, loParent, e.x, e.y, angleOf(e, h), dist(e, h));
        }
        rig.bone(hand, lo, h.x, h.y, angleOf(e, h), look.hand);
    };
    arm("b", J.shoulderB, J.elbowB, J.handB);
    arm("f", J.shoulderF, J.elbowF, J.handF);
    auto leg = [&](const char* side, Pt hp, Pt k, Pt a, Pt toe) {
        std::string up = std::string("leg_") + side + "_up", lo = std::string("leg_") + side + "_lo";
        rig.bone(up, "hip", hp.x, hp.y, angleOf(hp, k), dist(hp, k));
        rig.bone(lo, up, k.x, k.y, angleOf(k, a), dist(k, a));
        rig.bone(std::string("foot_") + side, lo, a.x, a.y, angleOf(a, toe), dist(a, toe));
    };
    leg("b", J.hipB, J.kneeB, J.ankleB, J.toeB);
    leg("f", J.hipF, J.kneeF, J.ankleF, J.toeF);
}

void Humanoid::buildParts(Rig& rig, const std::string& skin) {
    const Joints& J = j;
    bool first = skin == "default";
    // A custom painter replaces only the drawing. The box still comes from the joints and look, so
    // a larger replacement has to fit the default bounds.
    auto declare = [&](const std::string& slot, const std::string& bone, Box box, PartPainter fallback) {
        auto custom = paint.find(slot);
        rig.part(slot, bone, box, custom != paint.end() ? custom->second : fallback, skin);
        auto extra = after.find(slot);
        if (first && extra != after.end())
            for (auto& f : extra->second) f(rig);
    };
    if (first)
        for (auto& f : behind) f(rig);
    const Look& L = look;
    // Half of this is added to half the limb width: an upper arm 22 wide gets 11 + 8 = 19 around
    // its joints, which leaves room for the outline.
    double pad = 16;
    declare("arm_b_up", "arm_b_up", boxAround({J.shoulderB, J.elbowB}, L.upperArm / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.shoulderB, J.elbowB, L.upperArm, L.upperArm * 0.85, L.sleeve.shade(-0.18)); });
    declare("arm_b_lo", "arm_b_lo", boxAround({J.elbowB, J.handB}, L.lowerArm / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.elbowB, J.handB, L.lowerArm, L.lowerArm * 0.8, L.forearm.shade(-0.18)); });
    // A factor of 2.0 gives a point as far past the hand as the elbow is before it, so the hand
    // continues the forearm: (20, 168) and (48, 150) aim at (76, 132).
    declare("hand_b", "hand_b", boxAround({J.handB}, L.hand + 6),
            [&](artkit::Canvas& c) { paintHand(c, J.handB, lerp(J.elbowB, J.handB, 2.0), L.hand, L.skin.shade(-0.18), false); });
    declare("leg_b_up", "leg_b_up", boxAround({J.hipB, J.kneeB}, L.upperLeg / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.hipB, J.kneeB, L.upperLeg, L.upperLeg * 0.85, L.pants.shade(-0.2)); });
    declare("leg_b_lo", "leg_b_lo", boxAround({J.kneeB, J.ankleB}, L.lowerLeg / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.kneeB, J.ankleB, L.lowerLeg, L.lowerLeg * 0.8, L.pants.shade(-0.2)); });
    declare("foot_b", "foot_b", boxAround({J.ankleB, J.toeB}, L.foot + 8),
            [&](artkit::Canvas& c) { paintFoot(c, J.ankleB, J.toeB, L.foot, L.shoe.shade(-0.15)); });
    declare("leg_f_up", "leg_f_up", boxAround({J.hipF, J.kneeF}, L.upperLeg / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.hipF, J.kneeF, L.upperLeg, L.upperLeg * 0.85, L.pants); });
    declare("leg_f_lo", "leg_f_lo", boxAround({J.kneeF, J.ankleF}, L.lowerLeg / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.kneeF, J.ankleF, L.lowerLeg, L.lowerLeg * 0.8, L.pants); });
    declare("foot_f", "foot_f", boxAround({J.ankleF, J.toeF}, L.foot + 8),
            [&](artkit::Canvas& c) { paintFoot(c, J.ankleF, J.toeF, L.foot, L.shoe); });
    // Comes after both legs so the shirt covers the tops of the thighs. The extra 30 takes in the
    // hem, 16 below the hip, and a hunched back; default widths give 29 + 30 = 59.
    declare("torso", "torso", boxAround({J.hip, J.neck}, std::max(L.torsoChest, L.torsoHip) / 2 + 30),
            [&](artkit::Canvas& c) { paintTorso(c); });
    declare("head", "head", boxAround({J.neck, J.headTop}, L.headW * 0.75 + 10), [&](artkit::Canvas& c) { paintHead(c); });
    // The near arm is declared after torso and head to pass in front of them.
    declare("arm_f_up", "arm_f_up", boxAround({J.shoulderF, J.elbowF}, L.upperArm / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.shoulderF, J.elbowF, L.upperArm, L.upperArm * 0.85, L.sleeve); });
    declare("arm_f_lo", "arm_f_lo", boxAround({J.elbowF, J.handF}, L.lowerArm / 2 + pad / 2),
            [&](artkit::Canvas& c) { paintLimb(c, J.elbowF, J.handF, L.lowerArm, L.lowerArm * 0.8, L.forearm); });
    declare("hand_f", "hand_f", boxAround({J.handF}, L.hand + 6),
            [&](artkit::Canvas& c) { paintHand(c, J.handF, lerp(J.elbowF, J.handF, 2.0), L.hand, L.skin, false); });
}

}  // namespace artgen
