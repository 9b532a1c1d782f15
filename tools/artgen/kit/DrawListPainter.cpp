#include "kit/DrawListPainter.h"

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>

namespace artkit {

namespace {

struct Point {
    double x = 0, y = 0;
};

cairo_operator_t operatorFor(eng::BlendMode blend) {
    switch (blend) {
    case eng::BlendMode::Additive:
    case eng::BlendMode::DarkTint: return CAIRO_OPERATOR_ADD;
    case eng::BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case eng::BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case eng::BlendMode::Normal: break;
    }
    return CAIRO_OPERATOR_OVER;
}

// Paints the part of `picture` that page points p[a], p[b], p[c] span onto canvas points s[a],
// s[b], s[c], inside `outline`: one affine piece of a quad or a triangle.
void paintPiece(cairo_t* cr, cairo_surface_t* picture, const Point* s, const Point* p, int a, int b, int c,
                const Point* outline, int corners, double alpha, cairo_operator_t op, bool wholePixels) {
    const double e1x = s[b].x - s[a].x, e2x = s[c].x - s[a].x, e1y = s[b].y - s[a].y, e2y = s[c].y - s[a].y;
    const double det = e1x * e2y - e2x * e1y;
    if (std::fabs(det) < 0.1) return;  // under a twentieth of a pixel: nothing to see
    // Canvas -> page: P * S^-1, where S and P hold the pieces' edge vectors.
    const double ia = e2y / det, ib = -e2x / det, ic = -e1y / det, id = e1x / det;
    const double f1x = p[b].x - p[a].x, f2x = p[c].x - p[a].x, f1y = p[b].y - p[a].y, f2y = p[c].y - p[a].y;
    const double xx = f1x * ia + f2x * ic, xy = f1x * ib + f2x * id, yx = f1y * ia + f2y * ic, yy = f1y * ib + f2y * id;
    cairo_matrix_t toPage;
    cairo_matrix_init(&toPage, xx, yx, xy, yy, p[a].x - (xx * s[a].x + xy * s[a].y), p[a].y - (yx * s[a].x + yy * s[a].y));
    // A piece squeezed to a line in the picture maps nothing: cairo refuses a matrix it cannot
    // invert, and stops drawing altogether after one. One drawn far thinner than its picture needs
    // a matrix cairo's fixed-point pattern sampling cannot hold, with the same result.
    cairo_matrix_t check = toPage;
    const double most = std::max({std::fabs(xx), std::fabs(xy), std::fabs(yx), std::fabs(yy)});
    if (!std::isfinite(most) || most > 1e4 || cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, outline[0].x, outline[0].y);
    for (int i = 1; i < corners; ++i) cairo_line_to(cr, outline[i].x, outline[i].y);
    cairo_close_path(cr);
    // Triangles cut on whole pixels, each pixel to one triangle or its neighbour: shared edges
    // leave no seam and are not painted twice. A quad's edge is the picture's own: smoothed.
    if (wholePixels) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_matrix(cairo_get_source(cr), &toPage);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

bool near(Point a, Point b, double tolerance) { return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance; }

}  // namespace

DrawListPainter::~DrawListPainter() {
    for (auto& [texture, surface] : decoded_)
        if (surface) cairo_surface_destroy(surface);
    for (auto& [key, surface] : tinted_)
        if (surface) cairo_surface_destroy(surface);
}

cairo_surface_t* DrawListPainter::decode(const eng::Texture* texture) {
    auto found = decoded_.find(texture);
    if (found != decoded_.end()) return found->second;
    cairo_surface_t* surface = nullptr;
    std::string bytes, why;
    const eng::Resources& files = eng::Director::get().resources();
    if (!files.readFile(texture->name(), bytes, &why)) {
        error_ = why;
    } else {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        const bool webp = bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0;
        int width = 0, height = 0, channels = 0;
        std::uint8_t* rgba = webp ? WebPDecodeRGBA(data, bytes.size(), &width, &height)
                                  : stbi_load_from_memory(data, int(bytes.size()), &width, &height, &channels, 4);
        if (!rgba) {
            error_ = files.fullPath(texture->name()) + " is not a PNG or WebP picture that decodes";
        } else {
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            unsigned char* out = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            // Cairo holds colour multiplied by alpha. A page exported premultiplied holds it so
            // already (kept within alpha, as cairo requires, should a broken file hold more).
            const bool premultiplied = texture->premultipliedAlpha();
            for (int y = 0; y < height && out; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(out + std::ptrdiff_t(y) * stride);
                const std::uint8_t* in = rgba + std::ptrdiff_t(y) * width * 4;
                for (int x = 0; x < width; ++x, in += 4) {
                    const std::uint32_t alpha = in[3];
                    auto channel = [&](std::uint32_t c) {
                        return premultiplied ? std::min(c, alpha) : (c * alpha + 127) / 255;
                    };
                    row[x] = alpha << 24 | channel(in[0]) << 16 | channel(in[1]) << 8 | channel(in[2]);
                }
            }
            cairo_surface_mark_dirty(surface);
            if (webp) WebPFree(rgba);
            else stbi_image_free(rgba);
        }
    }
    decoded_[texture] = surface;
    return surface;
}

cairo_surface_t* DrawListPainter::picture(const eng::Texture* texture, std::uint32_t rgb, bool dark) {
    cairo_surface_t* plain = decode(texture);
    if (!plain || (rgb == 0xffffff && !dark)) return plain;
    auto key = std::make_tuple(texture, rgb, dark);
    auto found = tinted_.find(key);
    if (found != tinted_.end()) return found->second;
    const int width = cairo_image_surface_get_width(plain), height = cairo_image_surface_get_height(plain);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const unsigned char* in = cairo_image_surface_get_data(plain);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int inStride = cairo_image_surface_get_stride(plain), outStride = cairo_image_surface_get_stride(surface);
    const std::uint32_t tint[3] = {rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff};
    for (int y = 0; y < height && out; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(in + std::ptrdiff_t(y) * inStride);
        auto* to = reinterpret_cast<std::uint32_t*>(out + std::ptrdiff_t(y) * outStride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = from[x] >> 24;
            std::uint32_t pixel = alpha << 24;
            for (int c = 0; c < 3; ++c) {
                std::uint32_t value = from[x] >> (16 - 8 * c) & 0xff;
                // The dark pass takes the picture's inverted colours (alpha kept).
                if (dark) value = alpha - std::min(value, alpha);
                pixel |= (value * tint[c] + 127) / 255 << (16 - 8 * c);
            }
            to[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(surface);
    tinted_[key] = surface;
    return surface;
}

bool DrawListPainter::paint(cairo_t* cr, const eng::DrawList& list, double originX, double originY, double scale) {
    bool all = true;
    for (const eng::DrawCommand& cmd : list.commands()) {
        Point s[4], p[4];
        for (int i = 0; i < 4; ++i) s[i] = {originX + scale * cmd.quad[i].x, originY - scale * cmd.quad[i].y};
        const eng::Color4B tint = cmd.quad[0].color;
        if (!cmd.texture) {
            // A solid fill in the vertex colour.
            cairo_save(cr);
            cairo_move_to(cr, s[0].x, s[0].y);
            for (int i = 1; i < 4; ++i) cairo_line_to(cr, s[i].x, s[i].y);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, tint.a / 255.0);
            cairo_set_operator(cr, operatorFor(cmd.blend));
            cairo_fill(cr);
            cairo_restore(cr);
            continue;
        }
        const bool dark = cmd.blend == eng::BlendMode::DarkTint;
        cairo_surface_t* source = picture(cmd.texture, std::uint32_t(tint.r) << 16 | std::uint32_t(tint.g) << 8 | tint.b, dark);
        if (!source) {
            all = false;
            continue;
        }
        const double w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
        for (int i = 0; i < 4; ++i) p[i] = {cmd.quad[i].u * w, cmd.quad[i].v * h};
        const double alpha = tint.a / 255.0;
        const cairo_operator_t op = operatorFor(cmd.blend);
        // A picture's quad is a parallelogram on the canvas and on the page: one piece. Anything
        // else (a mesh's triangle, a quad cut by a clipping mask) is two triangles.
        const Point sOpposite{s[1].x + s[3].x - s[0].x, s[1].y + s[3].y - s[0].y};
        const Point pOpposite{p[1].x + p[3].x - p[0].x, p[1].y + p[3].y - p[0].y};
        if (near(sOpposite, s[2], 1e-3) && near(pOpposite, p[2], 1e-3)) {
            paintPiece(cr, source, s, p, 0, 1, 3, s, 4, alpha, op, false);
            continue;
        }
        const Point first[3] = {s[0], s[1], s[2]}, second[3] = {s[0], s[2], s[3]};
        paintPiece(cr, source, s, p, 0, 1, 2, first, 3, alpha, op, true);
        paintPiece(cr, source, s, p, 0, 2, 3, second, 3, alpha, op, true);
    }
    return all;
}

}  // namespace artkit
