// The brute (monster_02): twice a walker's width, a hunched mountain of flesh on short legs with
// fists like boulders. Its slam lands in front of it, at the "dilie" bone, where the floor cracks.
#include "skeletons/Figures.h"
#include "skeletons/Zombie.h"

namespace artgen {

// Builds one heavy enemy skeleton from hand-placed joints, custom painters and keyed motions, then
// writes it to the enemy folder. The joints and look feed a Humanoid, whose torso and fists get
// their own painters before it is built into the rig. Markers and motions are added to that
// finished rig and refer to its bones by name, so the build has to come first. Key times run from
// 0 to 1 over an animation's length, while the event that times the slam comes from the animation
// table.
bool makeBrute(const Context& ctx) {
    Look L;
    L.skin = hex("#8c6a62");
    L.shirt = hex("#8c6a62");
    L.sleeve = hex("#8c6a62");
    L.forearm = hex("#8c6a62");
    L.pants = hex("#3a3a34");
    L.shoe = hex("#6e524c");
    L.torsoHip = 110;
    L.torsoChest = 170;
    L.upperArm = 56;
    L.lowerArm = 68;
    L.hand = 64;
    L.upperLeg = 58;
    L.lowerLeg = 52;
    L.foot = 34;
    L.headW = 68;
    L.seed = 79;
    Joints j;
    // Heights grow upwards from the ground: ankles at 20, hip at 150, neck at 286. The neck sits
    // 46 ahead of the hip, which gives the hunch.
    j.hip = {0, 150};
    j.neck = {46, 286};
    j.headTop = {84, 346};
    j.shoulderB = {10, 300};
    j.elbowB = {40, 224};
    j.handB = {70, 150};
    j.shoulderF = {50, 290};
    j.elbowF = {92, 212};
    j.handF = {120, 140};
    j.hipB = {-34, 150};
    j.kneeB = {-44, 84};
    j.ankleB = {-54, 20};
    j.toeB = {-20, 8};
    j.hipF = {34, 150};
    j.kneeF = {56, 84};
    j.ankleF = {54, 20};
    j.toeF = {92, 8};
    Humanoid body(j, L);
    ZombieStyle s;
    s.bald = true;
    s.eye = hex("#ff8a30");
    dressZombie(body, s);
    // The painters keep this pointer and read joints and look when they run, so body must stay in
    // place until the rig is written.
    Humanoid* self = &body;
    body.paint["torso"] = [self](artkit::Canvas& c) {
        const Joints& jj = self->j;
        Pt h = jj.hip, n = jj.neck;
        Rgba skin = self->look.skin;
        // Every point is an offset from the hip or neck, so moving those joints reshapes the bulk
        // with them.
        PathFn bulk = blob({{h.x - 60, h.y - 20}, {h.x + 60, h.y - 24}, {h.x + 100, h.y + 60}, {n.x + 70, n.y - 30}, {n.x + 20, n.y + 14},
                            {n.x - 60, n.y + 30}, {n.x - 110, n.y - 20}, {h.x - 90, h.y + 60}});
        cel(c, bulk, skin, -0.32, 14, 5);
        within(c, bulk, [&] {
            // Drawn wider than the body on purpose; the clip to the bulk trims it to the outline.
            flat(c, poly({{h.x - 120, h.y - 50}, {h.x + 120, h.y - 50}, {h.x + 120, h.y + 4}, {h.x - 120, h.y + 4}}), self->look.pants);
            c.line({{h.x - 120, h.y + 4}, {h.x + 120, h.y + 4}}, kInk, 4);
            // Chest plates of scar, a stitched gash, and boils on the hump.
            c.line({{n.x - 20, n.y - 40}, {n.x + 40, n.y - 110}}, hex("#5a2a26"), 6);
            for (int i = 0; i < 5; ++i) {
                // Spaces five stitches at 0.1, 0.3, 0.5, 0.7 and 0.9 along the gash. The end
                // points must match the line above, or the stitches drift off it.
                Pt a = lerp({n.x - 20, n.y - 40}, {n.x + 40, n.y - 110}, 0.1 + i * 0.2);
                c.line({{a.x - 10, a.y - 8}, {a.x + 10, a.y + 8}}, kInk, 3);
            }
            for (int i = 0; i < 4; ++i) cel(c, ellipse({n.x - 80 + i * 18, n.y - 10 + (i % 2) * 18}, 12, 10), hex("#b08a5a"), -0.3, 3, 3);
            flat(c, blob({{h.x + 30, h.y + 40}, {h.x + 60, h.y + 50}, {h.x + 50, h.y + 20}}), hex("#6a1414"));
        });
        // The transparent fill leaves the details visible while the outline is drawn again over
        // whatever reached the edge.
        cel(c, bulk, Rgba{0, 0, 0, 0}, 0, 0, 5);
    };
    body.paint["hand_f"] = [self](artkit::Canvas& c) {
        const Joints& jj = self->j;
        cel(c, blob({{jj.handF.x - 30, jj.handF.y + 10}, {jj.handF.x + 20, jj.handF.y + 16}, {jj.handF.x + 38, jj.handF.y - 20},
                     {jj.handF.x + 10, jj.handF.y - 52}, {jj.handF.x - 28, jj.handF.y - 36}}),
            self->look.skin.shade(0.05), -0.3, 8, 5);
        for (int i = 0; i < 3; ++i) c.line({{jj.handF.x + 4 + i * 9, jj.handF.y - 14 - i * 10}, {jj.handF.x + 26 + i * 4, jj.handF.y - 6 - i * 12}}, kInk, 3);
    };
    body.paint["hand_b"] = [self](artkit::Canvas& c) {
        const Joints& jj = self->j;
        cel(c, blob({{jj.handB.x - 28, jj.handB.y + 10}, {jj.handB.x + 20, jj.handB.y + 14}, {jj.handB.x + 34, jj.handB.y - 20},
                     {jj.handB.x + 8, jj.handB.y - 48}, {jj.handB.x - 26, jj.handB.y - 34}}),
            self->look.skin.shade(-0.2), -0.3, 8, 5);
    };
    Rig rig("monster_02");
    body.build(rig);
    body.addWoundBones(rig);
    // Hung on the root at ground height, so the crack point does not swing with the fists.
    rig.marker("dilie", "root", 190, 0);
    const std::string G = "monster_02";
    {
        Motion m(rig, G, "idle");
        breathe(m, 4);
        m.rot("arm_f_up", {{0, 0}, {0.5, -4}, {1, 0}});
        m.rot("arm_b_up", {{0, 0}, {0.5, -3}, {1, 0}});
    }
    {
        Motion m(rig, G, "walk");
        Gait g;
        g.thigh = 16;
        g.knee = 30;
        g.bob = 8;
        g.lean = -4;
        gaitCycle(m, g);
        m.rot("arm_f_up", {{0, -8}, {0.5, 8}, {1, -8}});
        m.rot("arm_b_up", {{0, 8}, {0.5, -8}, {1, 8}});
        // Rocks twice per cycle, once for each step, matching footfalls at 0.02 s and 0.72 s in a
        // 1.4 s walk.
        m.rot("torso", {{0, -4}, {0.25, 2}, {0.5, -4}, {0.75, 2}, {1, -4}});
    }
    {
        Motion m(rig, G, "run");
        Gait g;
        g.thigh = 30;
        g.knee = 60;
        g.bob = 12;
        g.lean = -18;
        gaitCycle(m, g);
        // Both arms trail behind the body and swing in opposition, the front one between -30 and
        // -20, the back one between -30 and -40.
        m.rot("arm_f_up", {{0, -30}, {0.5, -20}, {1, -30}});
        m.rot("arm_b_up", {{0, -30}, {0.5, -40}, {1, -30}});
    }
    {
        // Slam: both fists over the head, then down onto the ground in front at "zhen".
        Motion m(rig, G, "shoot");
        // The blow at 0.7 s of 1.3 s falls at about 0.54. It has to stay below 0.8, because the
        // keys at hit + 0.2 must come before the closing key at 1.
        double hit = m.eventF("zhen");
        // The fists peak at 0.85 of the hit time, about 0.6 s, and drop 130 degrees in the
        // remaining 0.1 s, which gives the slam its weight.
        for (const char* arm : {"arm_f_up", "arm_b_up"}) m.rot(arm, {{0, 0}, {hit * 0.7, 150}, {hit * 0.85, 160}, {hit, 30}, {hit + 0.2, 30}, {1, 0}});
        for (const char* arm : {"arm_f_lo", "arm_b_lo"}) m.rot(arm, {{0, 0}, {hit * 0.7, 20}, {hit, -10}, {hit + 0.2, -10}, {1, 0}});
        m.rot("torso", {{0, 0}, {hit * 0.7, 18}, {hit, -34}, {hit + 0.2, -30}, {1, 0}});
        m.rot("head", {{0, 0}, {hit * 0.7, 14}, {hit, -10}, {1, 0}});
        // Stays low for 0.2 of the length, about 0.26 s, before he rises; the bent legs below take
        // up the drop.
        m.move("hip", {{0, 0, 0}, {hit * 0.7, -10, 10}, {hit, 20, -30}, {hit + 0.2, 20, -30}, {1, 0, 0}});
        m.rot("leg_f_up", {{0, 0}, {hit, 30}, {hit + 0.2, 30}, {1, 0}});
        m.rot("leg_f_lo", {{0, 0}, {hit, -36}, {hit + 0.2, -36}, {1, 0}});
        m.rot("leg_b_up", {{0, 0}, {hit, -14}, {1, 0}});
        m.rot("leg_b_lo", {{0, 0}, {hit, -30}, {1, 0}});
    }
    for (const char* name : {"death", "death_01"}) {
        Motion m(rig, G, name);
        fallForward(m, j.hip.y, 0.7, 70);
    }
    return rig.write(ctx.path("enemy"));
}

}  // namespace artgen
