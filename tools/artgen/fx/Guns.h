// The ten guns of the game drawn side-on, muzzle to the right, in one place so the shop picture,
// the pickup icon and the dropped magazine of a gun agree.
#pragma once

#include "kit/Canvas.h"

namespace artfx {

constexpr int kGunCount = 10;

// Which of the four gun types (0 pistol, 1 shotgun, 2 automatic, 3 piercing) a gun id is; kept
// in step with xml/gunData.xml "guntype".
int gunType(int gunId);

// Draws gun `gunId` fitted into the box (x, y, w, h); the drawing is made for a 300 x 150 box and
// scaled. `outline` is the outline width in box pixels after scaling.
void drawGun(artkit::Canvas& cv, int gunId, double x, double y, double w, double h, double outline);

// The magazine of a gun, fitted into (x, y, w, h): what the soldier drops on a reload.
void drawMagazine(artkit::Canvas& cv, int gunId, double x, double y, double w, double h);

}  // namespace artfx
