// The two-legged body plan every soldier and most enemies share: the same bone names, so walk,
// attack and death motions are written once (Motions.h) and fit every figure.
//
// Bones: root, hip, [flinch], torso, head, arm_b_up/lo, hand_b (far arm), arm_f_up/lo, hand_f
// (near arm), leg_b_up/lo, foot_b, leg_f_up/lo, foot_f. With `restBones` each arm also gets
// arm_?_rest (shoulder) and elbow_?_rest: body animations pose those, arm animations key the
// arm bones themselves, so the two tracks combine without fighting over a bone.
#pragma once

#include "skeletons/Paint.h"
#include "skeletons/Rig.h"

#include <functional>
#include <map>
#include <string>

namespace artgen {

struct Joints {
    Pt hip{0, 130}, neck{4, 212}, headTop{8, 268};
    Pt shoulderB{-2, 202}, elbowB{20, 168}, handB{48, 150};
    Pt shoulderF{4, 200}, elbowF{10, 160}, handF{36, 148};
    Pt hipB{-8, 128}, kneeB{-16, 70}, ankleB{-24, 14}, toeB{-4, 6};
    Pt hipF{10, 128}, kneeF{20, 70}, ankleF{26, 14}, toeF{46, 6};
};

struct Look {
    Rgba skin = hex("#8f9a7a");
    Rgba shirt = hex("#5d6b7a");
    Rgba sleeve = hex("#5d6b7a");  // upper arm
    Rgba forearm = hex("#8f9a7a"); // lower arm (bare skin unless sleeved)
    Rgba pants = hex("#3b3f4a");
    Rgba shoe = hex("#2a2622");
    Rgba hair = hex("#2b241f");
    double torsoHip = 46, torsoChest = 58;   // widths at the hip and at the chest
    double upperArm = 22, lowerArm = 18, hand = 20;
    double upperLeg = 28, lowerLeg = 22, foot = 18;
    double headW = 44;
    bool hunch = false;
    unsigned seed = 1;
};

using PartPainter = std::function<void(artkit::Canvas&)>;

class Humanoid {
public:
    Humanoid(Joints j, Look look) : j(j), look(look) {}

    Joints j;
    Look look;
    bool restBones = false;
    bool flinchBone = false;

    // Replace the painting of a part: "torso", "head", "arm_b_up", "hand_f", "foot_b", ...
    std::map<std::string, PartPainter> paint;
    // Extra parts declared right after the named slot (for draw order), e.g. a gun after hand_f.
    std::map<std::string, std::vector<std::function<void(Rig&)>>> after;
    // Extra parts declared before any body part (drawn behind everything).
    std::vector<std::function<void(Rig&)>> behind;

    // Bones, then every part in the default skin.
    void build(Rig& rig);
    // The same parts again for another skin (this figure's Look and painters), over the bones
    // an earlier build() made: a skin that changes clothes and skin tone.
    void buildSkin(Rig& rig, const std::string& skin);
    // Extra bones "wound" (chest) and "blood" (mouth) that the game reads on enemies.
    void addWoundBones(Rig& rig) const;

    // Default painters, usable from overrides that add to them.
    void paintLimb(artkit::Canvas& c, Pt a, Pt b, double wa, double wb, Rgba color) const;
    void paintTorso(artkit::Canvas& c) const;
    void paintHead(artkit::Canvas& c) const;
    void paintHand(artkit::Canvas& c, Pt wrist, Pt toward, double size, Rgba color, bool claws) const;
    void paintFoot(artkit::Canvas& c, Pt ankle, Pt toe, double size, Rgba color) const;

    Box boxAround(std::initializer_list<Pt> pts, double pad) const;

private:
    void buildBones(Rig& rig);
    void buildParts(Rig& rig, const std::string& skin);
};

double angleOf(Pt a, Pt b);  // degrees
Pt lerp(Pt a, Pt b, double t);

}  // namespace artgen
