// The boss (boss01): the largest figure in the game, about 520 units (290 px on screen). A
// mutated giant in bone-plate armour, one arm grown into a club of bone; glowing growths on his
// back burst when he dies ("blood_0"). "buf_00" sits in the club: where his blows land.
#include "skeletons/Figures.h"
#include "skeletons/Zombie.h"

namespace artgen {

bool makeBoss(const Context& ctx) {
    const double k = 1.75;
    Look L;
    L.skin = hex("#7a4a44");
    L.shirt = hex("#7a4a44");
    L.sleeve = hex("#7a4a44");
    L.forearm = hex("#7a4a44");
    L.pants = hex("#2e2a2a");
    L.shoe = hex("#5a3a34");
    L.torsoHip = 120;
    L.torsoChest = 150;
    L.upperArm = 50;
    L.lowerArm = 46;
    L.hand = 46;
    L.upperLeg = 58;
    L.lowerLeg = 50;
    L.foot = 34;
    L.headW = 70;
    L.seed = 113;
    Joints j = zombieJoints(k, 10);
    // Arms hang heavy; the club arm is longer.
    j.elbowF = {j.shoulderF.x + 40, j.shoulderF.y - 90};
    j.handF = {j.elbowF.x + 80, j.elbowF.y - 60};
    j.elbowB = {j.shoulderB.x + 10, j.shoulderB.y - 90};
    j.handB = {j.elbowB.x + 40, j.elbowB.y - 70};
    j.hipB.x -= 16;
    j.hipF.x += 16;
    j.kneeB.x -= 24;
    j.kneeF.x += 20;
    j.ankleB.x -= 26;
    j.ankleF.x += 26;
    j.toeB.x -= 26;
    j.toeF.x += 30;
    Humanoid body(j, L);
    ZombieStyle s;
    s.bald = true;
    s.eye = hex("#ff9a20");
    dressZombie(body, s);
    Humanoid* self = &body;
    const Rgba bone = hex("#d8ccb0"), glow = hex("#ffb030");
    body.paint["torso"] = [self, bone](artkit::Canvas& c) {
        const Joints& jj = self->j;
        Pt h = jj.hip, n = jj.neck;
        PathFn bulk = blob({{h.x - 70, h.y - 30}, {h.x + 70, h.y - 30}, {h.x + 96, h.y + 80}, {n.x + 80, n.y - 30}, {n.x + 20, n.y + 20},
                            {n.x - 70, n.y + 10}, {n.x - 100, n.y - 60}, {h.x - 90, h.y + 70}});
        cel(c, bulk, self->look.skin, -0.32, 14, 5);
        within(c, bulk, [&] {
            flat(c, poly({{h.x - 140, h.y - 70}, {h.x + 140, h.y - 70}, {h.x + 140, h.y + 10}, {h.x - 140, h.y + 10}}), self->look.pants);
            // Bone plates over the chest and belly, like armour grown from inside.
            for (int i = 0; i < 4; ++i) {
                Pt a = lerp(h, n, 0.22 + i * 0.19);
                cel(c, blob({{a.x - 10, a.y + 18}, {a.x + 70, a.y + 14}, {a.x + 84, a.y - 10}, {a.x + 4, a.y - 18}}), bone, -0.3, 4, 3.5);
            }
            c.line({{h.x - 140, h.y + 10}, {h.x + 140, h.y + 10}}, kInk, 5);
        });
        cel(c, bulk, Rgba{0, 0, 0, 0}, 0, 0, 5);
    };
    body.paint["hand_f"] = [self, bone](artkit::Canvas& c) {
        // The club: a fist fused into a mass of bone with spikes.
        const Pt hh = self->j.handF;
        cel(c, blob({{hh.x - 40, hh.y + 20}, {hh.x + 30, hh.y + 36}, {hh.x + 70, hh.y - 10}, {hh.x + 40, hh.y - 70}, {hh.x - 30, hh.y - 50}}),
            self->look.skin, -0.3, 8, 5);
        for (int i = 0; i < 4; ++i) {
            Pt base{hh.x + 10 + i * 14, hh.y + 20 - i * 24};
            cel(c, poly({{base.x - 10, base.y}, {base.x + 10, base.y - 6}, {base.x + 40, base.y + 14}}), bone, -0.3, 3, 3.5);
        }
    };
    body.paint["arm_f_up"] = [self, bone](artkit::Canvas& c) {
        const Joints& jj = self->j;
        cel(c, capsule(jj.shoulderF, jj.elbowF, 70, 60), self->look.skin);
        cel(c, blob({{jj.shoulderF.x - 40, jj.shoulderF.y + 10}, {jj.shoulderF.x + 20, jj.shoulderF.y + 40}, {jj.shoulderF.x + 50, jj.shoulderF.y},
                     {jj.shoulderF.x + 10, jj.shoulderF.y - 30}}),
            bone, -0.3, 4, 4);  // shoulder plate
    };
    body.paint["arm_f_lo"] = [self](artkit::Canvas& c) {
        const Joints& jj = self->j;
        cel(c, capsule(jj.elbowF, jj.handF, 60, 74), self->look.skin);
    };
    body.behind.push_back([&, glow](Rig& r) {
        // Growths on the back, drawn behind the body so they bulge from its outline.
        Pt back = lerp(j.hip, j.neck, 0.7);
        r.bone("growths", "torso", back.x - 70, back.y, 90, 0);
        r.part("growths", "growths", Box{back.x - 160, back.y - 110, back.x + 10, back.y + 110}, [back, glow](artkit::Canvas& c) {
            for (int i = 0; i < 5; ++i) {
                Pt p{back.x - 70 - (i % 2) * 30, back.y - 80 + i * 38};
                cel(c, ellipse(p, 36 - i * 2, 30), hex("#8a5a3a"), -0.3, 5, 4);
                flat(c, ellipse({p.x - 6, p.y + 4}, 14, 11), glow);
                flat(c, ellipse({p.x - 8, p.y + 6}, 6, 5), hex("#fff0b0"));
            }
        });
    });
    Rig rig("boss01");
    body.build(rig);
    body.addWoundBones(rig);
    rig.marker("buf_00", "hand_f", j.handF.x + 30, j.handF.y - 20);
    const std::string G = "boss01";
    const double hipY = j.hip.y;
    {
        Motion m(rig, G, "idle");
        breathe(m, 4);
        m.rot("arm_f_up", {{0, 0}, {0.5, -5}, {1, 0}});
    }
    auto stomp = [&](const std::string& name, double thigh, double lean) {
        Motion m(rig, G, name);
        Gait g;
        g.thigh = thigh;
        g.knee = thigh * 2;
        g.bob = 10;
        g.lean = lean;
        gaitCycle(m, g);
        m.rot("arm_f_up", {{0, -10}, {0.5, 8}, {1, -10}});
        m.rot("arm_b_up", {{0, 8}, {0.5, -8}, {1, 8}});
    };
    stomp("walk", 16, -4);
    stomp("run", 30, -16);
    {
        Motion m(rig, G, "run_Start");  // drops his shoulder for the charge
        m.rot("torso", {{0, 0}, {1, -16}});
        m.move("hip", {{0, 0, 0}, {0.5, -10, -16}, {1, 0, 0}});
        m.rot("arm_f_up", {{0, 0}, {1, -10}});
    }
    {
        Motion m(rig, G, "run_end");  // skids to a stop
        m.rot("torso", {{0, -16}, {0.5, 8}, {1, 0}});
        m.move("hip", {{0, 0, 0}, {0.5, 10, -20}, {1, 0, 0}});
        m.rot("leg_f_up", {{0, 0}, {0.5, 30}, {1, 0}});
        m.rot("leg_b_up", {{0, 0}, {0.5, -20}, {1, 0}});
    }
    {
        // Close smash: the club rises behind the shoulder and comes down in front at "attack".
        Motion m(rig, G, "shoot");
        double hit = m.eventF("attack");
        m.rot("arm_f_up", {{0, 0}, {hit * 0.75, 130}, {hit, 10}, {hit + 0.15, 0}, {1, 0}});
        m.rot("arm_f_lo", {{0, 0}, {hit * 0.75, 50}, {hit, -10}, {1, 0}});
        m.rot("torso", {{0, 0}, {hit * 0.75, 14}, {hit, -34}, {hit + 0.15, -32}, {1, 0}});
        m.move("hip", {{0, 0, 0}, {hit * 0.75, -20, 0}, {hit, 40, -40}, {hit + 0.2, 40, -40}, {1, 0, 0}});
        m.rot("leg_f_up", {{0, 0}, {hit, 24}, {1, 0}});
        m.rot("leg_f_lo", {{0, 0}, {hit, -30}, {1, 0}});
    }
    {
        // Overhead slam with both arms: the club hits the ground at "attack" and raises dust.
        Motion m(rig, G, "shoot_01");
        double hit = m.eventF("attack");
        for (const char* arm : {"arm_f_up", "arm_b_up"}) m.rot(arm, {{0, 0}, {hit * 0.7, 160}, {hit * 0.85, 170}, {hit, -20}, {hit + 0.12, -24}, {1, 0}});
        m.rot("arm_f_lo", {{0, 0}, {hit * 0.7, 30}, {hit, -20}, {1, 0}});
        m.rot("torso", {{0, 0}, {hit * 0.7, 20}, {hit, -40}, {hit + 0.12, -38}, {1, 0}});
        m.move("hip", {{0, 0, 0}, {hit * 0.7, -10, 16}, {hit, 40, -50}, {hit + 0.12, 40, -50}, {1, 0, 0}});
        m.rot("leg_f_up", {{0, 0}, {hit, 40}, {1, 0}});
        m.rot("leg_f_lo", {{0, 0}, {hit, -50}, {1, 0}});
        m.rot("leg_b_up", {{0, 0}, {hit, -20}, {1, 0}});
    }
    {
        // Backhand sweep.
        Motion m(rig, G, "shoot_02");
        double hit = m.eventF("attack");
        m.rot("arm_f_up", {{0, 0}, {hit * 0.7, -50}, {hit, 70}, {hit + 0.2, 80}, {1, 0}});
        m.rot("torso", {{0, 0}, {hit * 0.7, 12}, {hit, -12}, {1, 0}});
    }
    {
        // Warning roar: head thrown back, arms spread.
        Motion m(rig, G, "shoot_yujing");
        m.rot("head", {{0, 0}, {0.4, 30}, {0.8, 26}, {1, 0}});
        m.rot("torso", {{0, 0}, {0.4, 12}, {1, 0}});
        m.rot("arm_f_up", {{0, 0}, {0.4, 50}, {0.8, 46}, {1, 0}});
        m.rot("arm_b_up", {{0, 0}, {0.4, 60}, {0.8, 56}, {1, 0}});
        m.scale("growths", {{0, 1, 1}, {0.4, 1.15, 1.1}, {1, 1, 1}});
    }
    {
        // Death: staggers, the growths swell and burst at "blood_0", he crashes on his back.
        Motion m(rig, G, "death");
        double burst = m.eventF("blood_0");
        fallBack(m, hipY, 0, 60);
        // The club drags him down: it swings out and lands on the ground beside him.
        m.rot("arm_f_up", {{0, 0}, {0.3, 30}, {0.6, -10}, {0.75, -36}, {1, -32}});
        m.rot("arm_f_lo", {{0, 0}, {0.6, 10}, {1, 4}});
        m.rot("arm_b_up", {{0, 0}, {0.3, 40}, {0.6, 0}, {1, -10}});
        m.scale("growths", {{0, 1, 1}, {burst * 0.8, 1.3, 1.3}, {burst, 1.5, 1.5}});
        m.show("growths", {{burst, ""}});
    }
    return rig.write(ctx.path("enemy"));
}

}  // namespace artgen
