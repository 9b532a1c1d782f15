#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

#include <string>

namespace eng {

struct AtlasRegion;
class Texture;

// How much of its parent's transform a bone takes on. Every bone inherits its parent's position.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

// A bone's setup pose, as the skeleton file gives it (positions and length already scaled).
struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for the root
    float length = 0;
    float x = 0, y = 0, rotation = 0;  // rotation in degrees, counter-clockwise
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
};

// A slot: a place in the draw order, attached to a bone, showing at most one attachment.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // shown in the setup pose; empty for none
    BlendMode blend = BlendMode::Normal;
    // Tint black: the colour the picture's darkest parts take (two-colour tinting). Read and kept;
    // the renderers tint with one colour, so it does not show (the reader says so once).
    bool hasDark = false;
    Color4F dark{0, 0, 0, 1};
};

// A named event an animation can fire, with its default values.
struct SpineEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// An event as a listener receives it: the event's name and the values its key gives.
struct SpineEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;  // where in its animation it sits, seconds
};
using Event = SpineEvent;

// A picture from the atlas placed in its bone's space. The quad corners and texture coordinates
// are worked out once when the skeleton is read, so drawing is a transform per corner.
struct RegionAttachment {
    std::string name;
    std::string path;  // the atlas region it shows
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    const Texture* texture = nullptr;   // borrowed from the atlas the skeleton data holds
    // Corners in bone space: bottom-left, bottom-right, top-right, top-left (x, y pairs).
    float offset[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // Works out `offset` and `uv` from the placement and `region`.
    void place(const AtlasRegion& region);
};

} // namespace eng
