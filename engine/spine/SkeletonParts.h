#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // Posed (and its slots drawn) only while the skin shown lists it, and its parent is posed.
    bool skinRequired = false;
};

// A slot: a place in the draw order, attached to a bone, showing at most one attachment.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // shown in the setup pose; empty for none
    BlendMode blend = BlendMode::Normal;
    // Tint black: the colour the picture's darkest parts take (two-colour tinting), drawn as a
    // second, DarkTint pass over the slot's picture while it is not black.
    bool hasDark = false;
    Color4F dark{0, 0, 0, 1};
};

// An inverse-kinematics constraint: turns one bone, or a parent and its child, so that the last
// one's tip reaches for a target bone.
struct IkConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;  // applied only while the skin shown lists it
    std::vector<int> bones;  // one bone, or a parent and its child
    int target = -1;
    float mix = 1;           // 0 leaves the pose as animated, 1 reaches fully
    bool bendPositive = true;  // with two bones: the child turns counter-clockwise from the parent
    // Two bones: how far short of full reach the pair starts to slow its straightening, so that
    // it never snaps straight (scaled like positions).
    float softness = 0;
    // One bone: scales along its length to end on a nearer target (compress) or a farther one
    // (stretch), across too when uniform. Two bones: stretch scales the parent to reach.
    bool compress = false, stretch = false, uniform = false;
    // The bones worked out again after the first, and after the second, is turned: each one
    // and what hangs from it, parents first.
    std::vector<int> firstSubtree, secondSubtree;
};

// How much of a transform or path constraint an animation has keyed: its mixes, in 0..1.
struct ConstraintMix {
    float rotate = 1, x = 1, y = 1, scaleX = 1, scaleY = 1, shearY = 1;
};

// A transform constraint: moves its bones' turn, position, scale and shear towards the target
// bone's, offset, by each mix. In world space (the default) it works on world transforms; local
// ones work on the bones' own poses. Relative ones add the target's values instead of taking them.
struct TransformConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;  // applied only while the skin shown lists it
    std::vector<int> bones;
    int target = -1;
    bool local = false, relative = false;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    ConstraintMix mix;
    // The bones worked out again afterwards, parents first: in world space those hanging from the
    // constrained ones (not constrained themselves); local, the constrained ones too.
    std::vector<int> followers;
};

// A path constraint: places its bones one after another along the path its target slot shows,
// turned along it.
struct PathConstraintData {
    enum class Position : std::uint8_t { Fixed, Percent };
    enum class Spacing : std::uint8_t { Length, Fixed, Percent, Proportional };
    enum class Rotate : std::uint8_t { Tangent, Chain, ChainScale };
    std::string name;
    int order = 0;
    bool skinRequired = false;  // applied only while the skin shown lists it
    std::vector<int> bones;
    int targetSlot = -1;
    Position positionMode = Position::Percent;
    Spacing spacingMode = Spacing::Length;
    Rotate rotateMode = Rotate::Tangent;
    float offsetRotation = 0;
    float position = 0, spacing = 0;  // fixed ones scaled like positions
    ConstraintMix mix;                // rotate, x and y are used
    std::vector<int> followers;       // as for a world-space transform constraint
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

// A mesh's shape: its vertices in bone space, or weighted over several bones, and the triangles
// that cover them, with each vertex's place in the atlas page.
struct MeshData {
    int vertexCount = 0;
    // Unweighted: x, y per vertex, in the slot's bone's space. Weighted: per vertex a bone count,
    // then for each bone its index, x, y (in that bone's space) and weight.
    std::vector<float> vertices;
    bool weighted = false;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<float> uvs;      // u, v per vertex in the page, v down from the page's top row
    std::vector<float> regionUVs;  // as the file gives them: 0..1 over the untrimmed picture, v down
    // How many numbers a deform key holds: x, y per vertex, or per bone a vertex weighs.
    int deformLength = 0;

    // The vertices posed by `bones` (world transforms) into the skeleton's space, x, y pairs;
    // `deform` (deformLength numbers, or null) moves them off the setup shape first.
    template <class Bones>
    void worldVertices(const Bones& bones, int slotBone, std::vector<float>& out, const float* deform = nullptr) const;
};

// A numbered run of pictures one region or mesh attachment steps through: each frame's picture, as the
// attachment would place it.
struct SequenceData {
    struct Frame {
        const Texture* texture = nullptr;
        float offset[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        std::vector<float> meshUVs;  // a mesh's texture coordinates in this frame's picture
    };
    int setup = 0;
    std::vector<Frame> frames;
};

// A clipping polygon: what the slots from its own to `endSlot` draw is cut to its inside.
struct ClipData {
    int endSlot = -1;  // -1: to the last slot drawn
    MeshData shape;    // its vertices (no triangles, no picture)
};

// A path: a chain of cubic Bézier curves through knots, each knot with a handle before and after
// it (three vertices a knot: in-handle, knot, out-handle). No picture; path constraints follow it.
struct PathData {
    bool closed = false;
    bool constantSpeed = true;
    std::vector<float> lengths;  // as the editor measured the setup shape (scaled); kept for tools
    MeshData shape;              // its vertices, plain or weighted
};

// A picture from the atlas placed in its bone's space. The quad corners and texture coordinates
// are worked out once when the skeleton is read, so drawing is a transform per corner.
struct RegionAttachment {
    std::string name;
    std::string path;  // the atlas region it shows
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    const Texture* texture = nullptr;   // borrowed from the atlas the skeleton data holds
    // Set for a mesh (the picture bent over triangles instead of a quad); `offset` then holds the
    // setup shape's box in bone space. Set for a clipping polygon, which has no picture.
    std::shared_ptr<const MeshData> mesh;
    std::shared_ptr<const ClipData> clip;
    std::shared_ptr<const SequenceData> sequence;  // a region that steps through pictures
    // Corners in bone space: bottom-left, bottom-right, top-right, top-left (x, y pairs).
    float offset[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // A path, which has no picture either. Last, so what every frame reads stays together.
    std::shared_ptr<const PathData> pathData;

    // Works out `offset` and `uv` from the placement and `region`.
    void place(const AtlasRegion& region);
};

template <class Bones>
void MeshData::worldVertices(const Bones& bones, int slotBone, std::vector<float>& out, const float* deform) const {
    out.resize(std::size_t(vertexCount) * 2);
    if (!weighted) {
        const auto& b = bones[std::size_t(slotBone)];
        for (int i = 0; i < vertexCount; ++i) {
            float x = vertices[std::size_t(i) * 2], y = vertices[std::size_t(i) * 2 + 1];
            if (deform) {
                x += deform[std::size_t(i) * 2];
                y += deform[std::size_t(i) * 2 + 1];
            }
            out[std::size_t(i) * 2] = b.a() * x + b.b() * y + b.worldX();
            out[std::size_t(i) * 2 + 1] = b.c() * x + b.d() * y + b.worldY();
        }
        return;
    }
    std::size_t at = 0, moved = 0;
    for (int i = 0; i < vertexCount; ++i) {
        int count = int(vertices[at++]);
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, at += 4, moved += 2) {
            const auto& b = bones[std::size_t(vertices[at])];
            float x = vertices[at + 1], y = vertices[at + 2], w = vertices[at + 3];
            if (deform) {
                x += deform[moved];
                y += deform[moved + 1];
            }
            wx += (b.a() * x + b.b() * y + b.worldX()) * w;
            wy += (b.c() * x + b.d() * y + b.worldY()) * w;
        }
        out[std::size_t(i) * 2] = wx;
        out[std::size_t(i) * 2 + 1] = wy;
    }
}

} // namespace eng
