// The spitter (jiangshi_02): a hunched zombie in a hospital gown with a swollen green throat. The
// "attack" bone at its mouth is where spit leaves and the poison cloud comes from.
#include "skeletons/Figures.h"
#include "skeletons/Zombie.h"

namespace artgen {

bool makeSpitter(const Context& ctx) {
    Look L;
    L.skin = hex("#a4ad6a");
    L.shirt = hex("#8aa0a0");
    L.sleeve = hex("#8aa0a0");
    L.forearm = hex("#a4ad6a");
    L.pants = hex("#8aa0a0");
    L.shoe = hex("#a4ad6a");
    L.hair = hex("#3a3a22");
    L.torsoHip = 50;
    L.torsoChest = 60;
    L.seed = 53;
    ZombieStyle s;
    s.bald = true;
    s.eye = hex("#b8ff40");
    s.mouth = hex("#2a3a10");
    s.blood = hex("#5a8a18");  // its stains are bile, not blood
    s.dress = true;
    s.tears = 2;
    s.stains = 4;
    Joints j = zombieJoints(1.0, 26);
    // Arms hang lower: it does not reach, it spits.
    j.elbowF = {j.shoulderF.x + 18, j.shoulderF.y - 44};
    j.handF = {j.elbowF.x + 26, j.elbowF.y - 30};
    j.elbowB = {j.shoulderB.x + 12, j.shoulderB.y - 46};
    j.handB = {j.elbowB.x + 22, j.elbowB.y - 34};
    Humanoid body(j, L);
    dressZombie(body, s);
    Pt throat = lerp(j.neck, j.headTop, 0.15);
    throat.x += 16;
    body.after["head"].push_back([&](Rig& r) {
        r.bone("sac", "head", throat.x, throat.y, 0, 0);
        r.part("sac", "sac", Box{throat.x - 30, throat.y - 30, throat.x + 30, throat.y + 26}, [&](artkit::Canvas& c) {
            cel(c, blob({{throat.x - 22, throat.y + 8}, {throat.x + 4, throat.y + 20}, {throat.x + 26, throat.y + 2},
                         {throat.x + 18, throat.y - 24}, {throat.x - 10, throat.y - 22}}),
                hex("#7fb030"), -0.3, 6);
            flat(c, ellipse({throat.x + 2, throat.y - 4}, 8, 6), hex("#c8f060"));
            c.line({{throat.x + 20, throat.y - 10}, {throat.x + 24, throat.y - 40}}, hex("#9ae030"), 5);  // drool
        });
        Pt mouth = lerp(j.neck, j.headTop, 0.35);
        r.marker("attack", "head", mouth.x + 26, mouth.y);
    });
    Rig rig("jiangshi_02");
    body.build(rig);
    body.addWoundBones(rig);
    walkerMotions(rig, "jiangshi_02", {"idle", "walk", "run", "hit", "death_01", "death_02"}, j.hip.y);
    {
        // Spit: rears back while the sac swells, snaps forward at "attack".
        Motion m(rig, "jiangshi_02", "shoot");
        double hit = m.eventF("attack");
        m.rot("torso", {{0, 0}, {hit * 0.8, 18}, {hit, -16}, {hit + 0.15, -12}, {1, 0}});
        m.rot("head", {{0, 0}, {hit * 0.8, 22}, {hit, -20}, {hit + 0.15, -14}, {1, 0}});
        m.scale("sac", {{0, 1, 1}, {hit * 0.8, 1.5, 1.45}, {hit, 0.8, 0.8}, {hit + 0.2, 1, 1}, {1, 1, 1}});
        m.rot("arm_f_up", {{0, 0}, {hit * 0.8, -20}, {hit, 10}, {1, 0}});
    }
    {
        // Breath: head thrust forward, mouth held open while the cloud pours out.
        Motion m(rig, "jiangshi_02", "shoot_01");
        double hit = m.eventF("attack");
        m.rot("torso", {{0, 0}, {hit, -22}, {0.85, -20}, {1, 0}});
        m.rot("head", {{0, 0}, {hit * 0.6, 16}, {hit, -24}, {0.5, -20}, {0.7, -26}, {0.85, -22}, {1, 0}});
        m.scale("sac", {{0, 1, 1}, {hit, 1.4, 1.4}, {0.85, 0.85, 0.85}, {1, 1, 1}});
        m.move("hip", {{0, 0, 0}, {hit, 14, -4}, {0.85, 14, -4}, {1, 0, 0}});
    }
    return rig.write(ctx.path("enemy"));
}

}  // namespace artgen
