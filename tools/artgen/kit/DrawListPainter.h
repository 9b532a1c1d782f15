// Paints what the engine would hand a renderer (a draw list of textured, tinted quads) onto a
// Cairo surface, so a tool's picture shows exactly what the game draws: the pictures the draw list
// names are read from their files (PNG or WebP, straight or premultiplied) and mapped through the
// commands' texture coordinates; tints, blend modes and the dark pass of two-colour tinting are
// applied as the game applies them.
#pragma once

#include "engine/render/DrawList.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace artkit {

class DrawListPainter {
public:
    DrawListPainter() = default;
    DrawListPainter(const DrawListPainter&) = delete;
    DrawListPainter& operator=(const DrawListPainter&) = delete;
    ~DrawListPainter();

    // Draws `list` onto `cr`: design (0, 0) lands at (originX, originY), y up, one unit `scale`
    // pixels. False if a picture it names cannot be read (error() says which); the rest is drawn.
    bool paint(cairo_t* cr, const eng::DrawList& list, double originX, double originY, double scale);
    const std::string& error() const { return error_; }

private:
    // The picture of `texture` as cairo holds it (premultiplied), tinted by `rgb` (0xRRGGBB) or,
    // for the dark pass, turned into its inverted colours times `rgb`. Null if it cannot be read.
    cairo_surface_t* picture(const eng::Texture* texture, std::uint32_t rgb, bool dark);
    cairo_surface_t* decode(const eng::Texture* texture);

    std::map<const eng::Texture*, cairo_surface_t*> decoded_;
    std::map<std::tuple<const eng::Texture*, std::uint32_t, bool>, cairo_surface_t*> tinted_;
    std::string error_;
};

}  // namespace artkit
