#pragma once

namespace game {

// Everything standing in the world is drawn in depth order: lower on the ground band (smaller y)
// is nearer the viewer and drawn later. 480 is the design screen's height.
inline int depthZ(float y) { return int((480 - y) * 10); }

} // namespace game
