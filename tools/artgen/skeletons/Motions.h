// Motions shared by every two-legged figure (Humanoid bone names). Angles are degrees added to
// the setup pose; `lying` is the hip height of the body on the ground; a positive leg angle swings the foot forward (toward the facing), a negative
// torso angle leans forward. `hipY` is the hip's setup height, needed to lay a body on the ground.
#pragma once

#include "skeletons/Motion.h"

namespace artgen {

struct Gait {
    double thigh = 28;     // thigh swing, degrees each way
    double knee = 55;      // knee bend at the recovery
    double bob = 6;        // hip rise, units
    double lean = -8;      // torso lean while moving
    double armSwing = 0;   // arm swing (0 keeps the arms for the other track)
};

void gaitCycle(Motion& m, const Gait& g);
void breathe(Motion& m, double depth = 2.5);
// Thrown on the back: ends lying face up, head behind (to the left when facing right).
void fallBack(Motion& m, double hipY, double flop = 1, double lying = 24);
// Falls on the face, ending prone, head in front.
void fallForward(Motion& m, double hipY, double flop = 1, double lying = 22);
// Knees give way, then it slumps forward onto its side.
void slump(Motion& m, double hipY);
// A short recoil of the whole body from a hit.
void flinch(Motion& m, const std::string& bone, double degrees);

}  // namespace artgen
