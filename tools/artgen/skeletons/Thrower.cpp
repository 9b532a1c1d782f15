// The knife-thrower (xiaopang): a bloated butcher, belly straining his apron, knives on a belt.
// "arm2_3" is the throwing hand, where a thrown knife starts. His first death swells him until he
// bursts (the "attack" event inside "death_01").
#include "skeletons/Figures.h"
#include "skeletons/Zombie.h"

namespace artgen {

bool makeThrower(const Context& ctx) {
    Look L;
    L.skin = hex("#b49a86");
    L.shirt = hex("#d8d0c0");
    L.sleeve = hex("#b49a86");
    L.forearm = hex("#b49a86");
    L.pants = hex("#4a3c32");
    L.shoe = hex("#2a2420");
    L.upperArm = 30;
    L.lowerArm = 26;
    L.hand = 24;
    L.upperLeg = 36;
    L.lowerLeg = 30;
    L.headW = 48;
    L.seed = 67;
    ZombieStyle s;
    s.bald = true;
    s.tears = 1;
    s.stains = 5;
    Joints j = zombieJoints(0.98, 6);
    j.hipB = {-18, 132};
    j.hipF = {18, 132};
    j.kneeB = {-26, 72};
    j.kneeF = {26, 72};
    j.ankleB = {-30, 16};
    j.ankleF = {30, 16};
    j.toeB = {-8, 6};
    j.toeF = {52, 6};
    // Arms at rest by the belly: he throws from the shoulder.
    j.elbowF = {j.shoulderF.x + 24, j.shoulderF.y - 40};
    j.handF = {j.elbowF.x + 32, j.elbowF.y - 8};
    j.elbowB = {j.shoulderB.x - 6, j.shoulderB.y - 44};
    j.handB = {j.elbowB.x + 16, j.elbowB.y - 34};
    Humanoid body(j, L);
    dressZombie(body, s);
    Humanoid* self = &body;
    body.paint["torso"] = [self, s](artkit::Canvas& c) {
        const Joints& jj = self->j;
        Pt h = jj.hip, n = jj.neck;
        // A barrel of a belly hanging out in front, narrower shoulders above it.
        PathFn belly = blob({{h.x - 44, h.y - 18}, {h.x + 40, h.y - 26}, {h.x + 88, h.y + 20}, {h.x + 80, h.y + 70}, {n.x + 30, n.y - 26},
                             {n.x + 6, n.y + 6}, {n.x - 36, n.y - 6}, {h.x - 58, h.y + 44}});
        cel(c, belly, self->look.skin, -0.32, 10);
        within(c, belly, [&] {
            // Stained apron over the belly, belt with knives.
            cel(c, blob({{h.x - 10, h.y - 30}, {h.x + 96, h.y - 20}, {h.x + 96, n.y - 30}, {h.x + 10, n.y - 30}}), hex("#c8c0a8"), -0.3, 6, 3);
            c.line({{h.x + 60, h.y + 40}, {h.x + 64, h.y + 44}}, kInk, 3);  // navel
            flat(c, blob({{h.x + 20, h.y + 30}, {h.x + 44, h.y + 40}, {h.x + 40, h.y + 10}}), s.blood);
            flat(c, blob({{h.x + 40, h.y + 60}, {h.x + 58, h.y + 70}, {h.x + 50, h.y + 44}}), s.blood);
            cel(c, poly({{h.x - 70, h.y - 4}, {h.x + 80, h.y - 4}, {h.x + 80, h.y + 10}, {h.x - 70, h.y + 10}}), hex("#3a2a1c"), -0.2, 2, 3);
            for (int i = 0; i < 3; ++i) {
                double x = h.x - 30 + i * 22;
                cel(c, poly({{x, h.y + 8}, {x + 6, h.y + 8}, {x + 5, h.y - 30}, {x + 1, h.y - 38}}), hex("#c0c4c8"), -0.3, 2, 2.5);
                cel(c, roundBox(x - 1, h.y + 6, x + 7, h.y + 22, 2), hex("#4a3020"), -0.3, 2, 2.5);
            }
        });
        cel(c, belly, Rgba{0, 0, 0, 0}, 0, 0, kLine);
    };
    Pt hand = j.handF;
    body.after["arm_f_lo"].push_back([&](Rig& r) {
        r.bone("arm2_3", "hand_f", hand.x + 6, hand.y, 0, 0);
        r.part("knife", "hand_f", Box{hand.x - 10, hand.y - 10, hand.x + 20, hand.y + 60}, [hand](artkit::Canvas& c) {
            cel(c, poly({{hand.x + 2, hand.y + 8}, {hand.x + 10, hand.y + 8}, {hand.x + 12, hand.y + 52}, {hand.x + 4, hand.y + 58}}),
                hex("#c8ccd0"), -0.3, 2, 3);
            cel(c, roundBox(hand.x, hand.y - 8, hand.x + 12, hand.y + 10, 2), hex("#4a3020"), -0.3, 2, 3);
        });
    });
    Rig rig("xiaopang");
    body.build(rig);
    body.addWoundBones(rig);
    walkerMotions(rig, "xiaopang", {"idle", "walk", "run", "death_02"}, j.hip.y);
    {
        // Throw: arm back over the shoulder, whip forward; the knife leaves at "attack".
        Motion m(rig, "xiaopang", "shoot");
        double hit = m.eventF("attack");
        m.rot("arm_f_up", {{0, 0}, {hit * 0.7, 150}, {hit, 60}, {hit + 0.15, -10}, {1, 0}});
        m.rot("arm_f_lo", {{0, 0}, {hit * 0.7, 40}, {hit, 0}, {1, 0}});
        m.rot("torso", {{0, 0}, {hit * 0.7, 12}, {hit + 0.1, -12}, {1, 0}});
        m.show("knife", {{0, "knife"}, {hit, ""}, {0.9, "knife"}});
    }
    {
        // Stab: a short thrust at belly height.
        Motion m(rig, "xiaopang", "shoot_01");
        double hit = m.eventF("attack");
        m.rot("arm_f_up", {{0, 0}, {hit * 0.6, -30}, {hit, 30}, {hit + 0.2, 20}, {1, 0}});
        m.rot("arm_f_lo", {{0, 0}, {hit * 0.6, 50}, {hit, -20}, {1, 0}});
        m.move("hip", {{0, 0, 0}, {hit * 0.6, -8, 0}, {hit, 24, 0}, {hit + 0.2, 20, 0}, {1, 0, 0}});
        m.rot("torso", {{0, 0}, {hit, -10}, {1, 0}});
    }
    {
        // Swells, shakes and bursts at "attack": the upper body is gone, the legs topple.
        Motion m(rig, "xiaopang", "death_01");
        double hit = m.eventF("attack");
        m.scale("torso", {{0, 1, 1}, {hit * 0.5, 1.15, 1.2}, {hit * 0.8, 1.3, 1.35}, {hit, 1.45, 1.5}});
        m.rot("torso", {{0, 0}, {hit * 0.3, 6}, {hit * 0.45, -6}, {hit * 0.6, 8}, {hit * 0.75, -8}, {hit * 0.9, 6}, {hit, 0}});
        m.rot("arm_f_up", {{0, 0}, {hit, 60}});
        m.rot("arm_b_up", {{0, 0}, {hit, 50}});
        for (const char* slot : {"torso", "head", "arm_f_up", "arm_f_lo", "hand_f", "arm_b_up", "arm_b_lo", "hand_b", "knife"})
            m.show(slot, {{hit + 0.01, ""}});
        m.move("hip", {{0, 0, 0}, {hit, 0, 0}, {1, -10, -60}});
        m.rot("hip", {{0, 0}, {hit, 0}, {1, 60}});
    }
    return rig.write(ctx.path("enemy"));
}

}  // namespace artgen
