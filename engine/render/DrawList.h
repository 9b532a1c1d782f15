#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace eng {

class Texture;

// How a picture is laid over what is drawn behind it: alpha blending, light added, colours
// multiplied (darkening), or screened (lightening without blowing out to white as fast as adding).
// DarkTint is the second half of two-colour tinting: the picture with its colours inverted (1 - rgb,
// alpha kept) times the vertex colour, added. Drawn right after the same quad drawn Normal with the
// light colour, it gives rgb = picture * light + (1 - picture) * dark, so the picture's dark parts
// take the dark colour instead of going black.
enum class BlendMode { Normal, Additive, Multiply, Screen, DarkTint };

struct Vertex {
    float x, y;  // design coordinates, y up
    float u, v;  // texture coordinates 0..1, v down from the image's top row
    Color4B color;
};

// One textured, tinted quad; corners bottom-left, bottom-right, top-right, top-left.
// A null texture is a solid fill in the vertex colour.
struct DrawCommand {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    Vertex quad[4];
};

// What one frame draws, in order, back to front. Nodes append; a renderer consumes.
class DrawList {
public:
    void add(const DrawCommand& command) { commands_.push_back(command); }
    // Appends one quad: `corners` in node space (bottom-left, bottom-right, top-right, top-left)
    // are carried to design space by `world`; `u`, `v` are each corner's texture coordinates.
    // Inline, as the overloads below: sprites, particles and skeletons add thousands a frame.
    void addQuad(const AffineTransform& world, const Vec2 (&corners)[4], const float (&u)[4], const float (&v)[4],
                 Color4B tint, const Texture* texture, BlendMode blend = BlendMode::Normal) {
        DrawCommand cmd;  // not emplace_back(): value-initialising zeroes the vertices first, measurably
        cmd.texture = texture;
        cmd.blend = blend;
        for (int i = 0; i < 4; ++i) {
            Vec2 p = world.apply(corners[i]);
            cmd.quad[i] = {p.x, p.y, u[i], v[i], tint};
        }
        commands_.push_back(cmd);
    }
    // The same over a rectangle of node space.
    void addQuad(const AffineTransform& world, const Rect& rect, const float (&u)[4], const float (&v)[4],
                 Color4B tint, const Texture* texture) {
        const Vec2 corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()},
                                 {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
        addQuad(world, corners, u, v, tint, texture);
    }
    // Appends `rect` (node space) filled in `fill`.
    void addSolid(const AffineTransform& world, const Rect& rect, Color4B fill) {
        static constexpr float zero[4] = {0, 0, 0, 0};
        addQuad(world, rect, zero, zero, fill, nullptr);
    }
    void clear() { commands_.clear(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
};

// Turns a frame's draw list into pixels (the desktop front end) or nothing (headless).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list) = 0;
};

} // namespace eng
