// The grabber (kunv): a weeping woman in a torn white dress, black hair hanging over her face.
// She lies on the street sobbing ("idle_1"), runs at the soldier on all fours, leaps ("pu") and
// pins him. Her footfalls fire "zuojiao" / "youjiao" (left / right foot).
#include "skeletons/Figures.h"
#include "skeletons/Zombie.h"

namespace artgen {

// Builds a long-haired crawling enemy from adjusted zombie joints and writes its skeleton to the
// enemy folder. Shared walker motions supply four of its animations and the blocks after them key
// the other seven, together covering the rows listed for this group in the animation table. Hip
// moves are offsets from the standing pose, so crouching, lying and leaping are all expressed as
// distances below or above it. Strikes and the landing take their key times from table events, so
// retuning the table shifts the poses with them.
bool makeGrabber(const Context& ctx) {
    Look L;
    L.skin = hex("#b4bcc4");
    L.shirt = hex("#dcd8cc");
    // Sleeve, forearm, trousers and shoe repeat the skin colour, leaving the limbs bare and the
    // shirt colour for the dress.
    L.sleeve = hex("#b4bcc4");
    L.forearm = hex("#b4bcc4");
    L.pants = hex("#b4bcc4");
    L.shoe = hex("#b4bcc4");
    L.hair = hex("#121012");
    L.torsoHip = 36;
    L.torsoChest = 44;
    L.upperArm = 19;
    L.lowerArm = 16;
    L.hand = 20;
    L.upperLeg = 26;
    L.lowerLeg = 20;
    L.foot = 16;
    L.headW = 40;
    L.seed = 97;
    ZombieStyle s;
    s.longHair = true;
    s.hairOverFace = true;
    s.dress = true;
    s.eye = hex("#ff4040");
    s.tears = 2;
    s.stains = 4;
    Joints j = zombieJoints(1.0, 30);
    // The hand moves further than the elbow, so the forearm takes most of the extra reach. These
    // edits must come before the body is constructed from the joints.
    j.handF = {j.handF.x + 20, j.handF.y - 20};
    j.elbowF = {j.elbowF.x + 8, j.elbowF.y - 8};
    j.handB = {j.handB.x + 16, j.handB.y - 14};
    Humanoid body(j, L);
    dressZombie(body, s);
    Rig rig("kunv");
    body.build(rig);
    body.addWoundBones(rig);
    const std::string G = "kunv";
    const double hipY = j.hip.y;
    walkerMotions(rig, G, {"idle", "walk", "hit", "death_01"}, hipY);
    {
        Motion m(rig, G, "hit1");
        flinch(m, "torso", -12);
        flinch(m, "head", -18);
    }
    {
        // Lying on the street, face in her hands, shoulders shaking with sobs.
        Motion m(rig, G, "idle_1");
        // Leaves the hip 26 above the ground whatever the standing height: a hip at 150 would drop
        // by 124.
        double down = hipY - 26;
        m.move("hip", {{0, 30, -down}, {1, 30, -down}});
        m.rot("hip", {{0, -82}, {1, -82}});
        // Three uneven heaves in the 2 s loop, peaking at 0.15, 0.45 and 0.8. The first and last
        // keys match so the loop has no jump.
        m.rot("torso", {{0, -4}, {0.15, 0}, {0.3, -5}, {0.45, -1}, {0.6, -5}, {0.8, -2}, {1, -4}});
        m.rot("head", {{0, 30}, {0.15, 24}, {0.3, 32}, {0.45, 26}, {0.6, 32}, {1, 30}});
        m.rot("arm_f_up", {{0, 70}, {0.3, 74}, {0.6, 70}, {1, 70}});
        m.rot("arm_f_lo", {{0, 90}, {1, 90}});
        m.rot("arm_b_up", {{0, 60}, {1, 60}});
        m.rot("arm_b_lo", {{0, 100}, {1, 100}});
        m.rot("leg_f_up", {{0, -20}, {1, -20}});
        m.rot("leg_f_lo", {{0, -60}, {1, -60}});
        m.rot("leg_b_up", {{0, -5}, {1, -5}});
        m.rot("leg_b_lo", {{0, -30}, {1, -30}});
    }
    {
        // Running on all fours, low and fast.
        Motion m(rig, G, "run");
        double low = 58;
        // Two bounds per cycle, each lifting the hip 12 above its low point.
        m.move("hip", {{0, 0, -low}, {0.25, 0, -low + 12}, {0.5, 0, -low}, {0.75, 0, -low + 12}, {1, 0, -low}});
        m.rot("hip", {{0, -40}, {0.5, -44}, {1, -40}});
        m.rot("torso", {{0, -20}, {0.5, -16}, {1, -20}});
        // Counters the forward pitch: hip -40 and torso -20 tip her 60 degrees, and the head turns
        // back 50 to keep her face ahead.
        m.rot("head", {{0, 50}, {0.5, 44}, {1, 50}});
        m.rot("leg_f_up", {{0, 80}, {0.5, 20}, {1, 80}});
        m.rot("leg_f_lo", {{0, -90}, {0.5, -60}, {1, -90}});
        m.rot("leg_b_up", {{0, 20}, {0.5, 80}, {1, 20}});
        m.rot("leg_b_lo", {{0, -60}, {0.5, -90}, {1, -60}});
        m.rot("arm_f_up", {{0, -70}, {0.5, -30}, {1, -70}});
        m.rot("arm_b_up", {{0, -30}, {0.5, -70}, {1, -30}});
        m.rot("arm_f_lo", {{0, -10}, {1, -10}});
        m.rot("arm_b_lo", {{0, -10}, {1, -10}});
    }
    {
        // Leap: coil, spring, fly with the arms out, land on the victim at "push".
        Motion m(rig, G, "pu");
        // The landing at 0.76 s of 0.8 s falls at 0.95. It has to stay between the flight key at
        // 0.35 and the end at 1 to keep the keys in order.
        double land = m.eventF("push");
        // Starts at the same depth as the run's first key, as do the hip angle, head and legs, so
        // the leap can follow the run without a visible jump.
        m.move("hip", {{0, 0, -58}, {0.15, -10, -70}, {0.35, 10, 10}, {land, 20, -30}, {1, 20, -40}});
        m.rot("hip", {{0, -40}, {0.15, -30}, {0.35, -70}, {land, -60}, {1, -50}});
        m.rot("head", {{0, 50}, {0.35, 60}, {1, 40}});
        m.rot("arm_f_up", {{0, -60}, {0.15, -80}, {0.35, 30}, {land, 10}, {1, 0}});
        m.rot("arm_b_up", {{0, -40}, {0.15, -70}, {0.35, 40}, {land, 20}, {1, 10}});
        m.rot("leg_f_up", {{0, 80}, {0.15, 100}, {0.35, -20}, {land, 40}, {1, 60}});
        m.rot("leg_f_lo", {{0, -90}, {0.15, -120}, {0.35, -10}, {land, -80}, {1, -90}});
        m.rot("leg_b_up", {{0, 20}, {0.15, 60}, {0.35, -30}, {land, 20}, {1, 40}});
        m.rot("leg_b_lo", {{0, -60}, {0.15, -110}, {0.35, -20}, {land, -70}, {1, -80}});
    }
    {
        // Pinning her victim: low over him, biting.
        Motion m(rig, G, "shoot");
        double hit = m.eventF("attack");
        m.move("hip", {{0, 10, -60}, {hit, 16, -66}, {1, 10, -60}});
        m.rot("hip", {{0, -30}, {1, -30}});
        // Rears back to -20 before driving down to -44 at the bite. The tracks here end on their
        // starting values, so bites can repeat while she holds on.
        m.rot("torso", {{0, -30}, {hit * 0.7, -20}, {hit, -44}, {1, -30}});
        m.rot("head", {{0, 10}, {hit * 0.7, 30}, {hit, -20}, {1, 10}});
        m.rot("arm_f_up", {{0, -60}, {hit, -70}, {1, -60}});
        m.rot("arm_b_up", {{0, -50}, {hit, -60}, {1, -50}});
        m.rot("leg_f_up", {{0, 70}, {1, 70}});
        m.rot("leg_f_lo", {{0, -110}, {1, -110}});
        m.rot("leg_b_up", {{0, 50}, {1, 50}});
        m.rot("leg_b_lo", {{0, -100}, {1, -100}});
    }
    {
        // Stance: crouched, slashing with both hands at "attack".
        Motion m(rig, G, "shoot_01");
        double hit = m.eventF("attack");
        m.move("hip", {{0, 0, -30}, {hit, 20, -36}, {1, 0, -30}});
        m.rot("torso", {{0, -20}, {hit * 0.7, 0}, {hit, -30}, {1, -20}});
        m.rot("arm_f_up", {{0, 0}, {hit * 0.7, 100}, {hit, -30}, {1, 0}});
        // The back hand trails the front one: with the hit at 0.5 it peaks at 0.4 and lands at
        // 0.6, about 0.07 s after the first claw.
        m.rot("arm_b_up", {{0, 10}, {hit * 0.8, 90}, {hit + 0.1, -20}, {1, 10}});
        m.rot("leg_f_up", {{0, 30}, {1, 30}});
        m.rot("leg_f_lo", {{0, -50}, {1, -50}});
        m.rot("leg_b_up", {{0, -10}, {1, -10}});
        m.rot("leg_b_lo", {{0, -40}, {1, -40}});
    }
    {
        // Kicked away: tumbles backward head over heels and lands on her back.
        Motion m(rig, G, "tifei");
        double down = hipY - 26;
        m.move("hip", {{0, 0, -40}, {0.3, -40, 60}, {0.6, -80, 20}, {0.8, -100, -down}, {1, -104, -down}});
        // Angles run past a full turn to make her tumble: 444 is 360 + 84, flat on her back.
        // Writing 84 instead would lose the somersault.
        m.rot("hip", {{0, -20}, {0.3, 120}, {0.6, 260}, {0.8, 440}, {1, 444}});
        m.rot("arm_f_up", {{0, 0}, {0.3, 120}, {0.8, 90}, {1, 100}});
        m.rot("arm_b_up", {{0, 0}, {0.3, 140}, {0.8, 110}, {1, 110}});
        m.rot("leg_f_up", {{0, 0}, {0.3, 70}, {0.8, 10}, {1, 6}});
        m.rot("leg_f_lo", {{0, 0}, {0.3, -90}, {0.8, -10}, {1, -6}});
    }
    return rig.write(ctx.path("enemy"));
}

}  // namespace artgen
