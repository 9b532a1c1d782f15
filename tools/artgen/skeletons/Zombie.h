// What the zombie figures share: a hunched body plan with the arms reaching forward, painters for
// rotting heads and torn clothes, and the walker animation set (idle, shuffle, run, claw, bite,
// flinch, getting up, three deaths).
#pragma once

#include "skeletons/Humanoid.h"
#include "skeletons/Motions.h"

#include <string>
#include <vector>

namespace artgen {

struct ZombieStyle {
    Rgba eye = hex("#e8e070");
    Rgba mouth = hex("#3a1414");
    Rgba blood = hex("#7a1010");
    Rgba tie = hex("#00000000");   // transparent: no tie
    Rgba collar = hex("#00000000");
    bool bald = false;
    bool longHair = false;        // hair down over the shoulders (and the face with `hairOverFace`)
    bool hairOverFace = false;
    bool dress = false;           // the torso flares into a skirt over the thighs
    bool hood = false;
    bool ribs = false;            // bare chest with ribs instead of a shirt
    int tears = 3;                // holes torn in the clothes
    int stains = 3;               // blood stains
};

// A walker's joints scaled from a 290-unit body (about 162 px on screen at 0.56).
Joints zombieJoints(double scale, double hunch);

void paintZombieHead(artkit::Canvas& c, const Humanoid& h, const ZombieStyle& s);
void paintZombieTorso(artkit::Canvas& c, const Humanoid& h, const ZombieStyle& s);
// Sets the head, torso and clawed hands of a humanoid to zombie painters.
void dressZombie(Humanoid& h, const ZombieStyle& s);

// Builds the walker animations listed in `names` (from the "walker" rows, or another group's
// rows of the same names) for a humanoid zombie with hip height hipY.
void walkerMotions(Rig& rig, const std::string& group, const std::vector<std::string>& names, double hipY);

}  // namespace artgen
