// The five sceneries: 1 city street at dusk, 2 shopping street, 3 elevated highway with wrecked
// cars, 4 industrial yard, 5 hospital and lab at night. For each, the background tile, the small
// foreground decoration, and the skeleton that moves on the tile ("idle") and in front of the
// street ("top").
#pragma once

#include "backgrounds/Painter.h"
#include "kit/SpineWriter.h"

namespace artbg {

constexpr int kSceneCount = 5;

// Top of the walkable band in design pixels (bg.xml "map_y"); the kerb of the far pavement is
// drawn at 480 - mapY.
int mapY(int scene);

Canvas paintScene(int scene);
Canvas paintTopDecoration(int scene);

// Builds the skeleton and adds its pictures to `sheet`.
void rigScene(int scene, artkit::spine::Skeleton& skeleton, artkit::Sheet& sheet);

}  // namespace artbg
