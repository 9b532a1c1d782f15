#include "frontends/desktop/QuadBatcher.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace desktop {

namespace {

// Quads reaching further than this past the target are cut to it; a sprite just over an edge is
// not worth the work.
constexpr float kGuard = 256;

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixByte = [&](Uint8 x, Uint8 y) { return Uint8(std::clamp(mix(x, y) + 0.5f, 0.0f, 255.0f)); };
    SDL_Vertex v;
    v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    v.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
               mixByte(a.color.a, b.color.a)};
    v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    return v;
}

// Cuts a convex polygon to the side of one edge of the clip rectangle where `inside` holds;
// `cross` gives where an edge meets it (0..1 along the edge).
template <class Inside, class Cross>
int clipAgainst(const SDL_Vertex* in, int n, SDL_Vertex* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = lerp(a, b, cross(a, b));
    }
    return m;
}

} // namespace

void QuadBatcher::build(const eng::DrawList& list, const ScreenMapping& mapping) {
    batches_.clear();
    // Every vertex is written in place: the buffer only grows, and the mapping's two scales are
    // worked out once for the frame instead of for every corner.
    if (vertices_.size() < list.size() * 4) vertices_.resize(list.size() * 4);
    std::size_t used = 0;
    const float sx = mapping.scaleX(), sy = mapping.scaleY();
    const float width = mapping.targetWidth(), top = mapping.targetHeight();  // design y 0 is the bottom row
    runs_.build(list, mapping.design(), sharedPages_);
    const std::vector<eng::DrawCommand>& commands = list.commands();
    const std::vector<int>& order = runs_.order();
    for (const eng::DrawRuns::Run& run : runs_.runs()) {
        Batch* batch = nullptr;
        const bool texts = run.texture == eng::Texture::textPage();
        const bool fromPage = !texts && run.texture && run.texture->kind() == eng::Texture::Kind::Page;
        for (int at = run.first; at < run.first + run.count; ++at) {
            const eng::DrawCommand& command = commands[std::size_t(order[std::size_t(at)])];
            // A run drawn from a page holds pictures on it: their coordinates move onto it. A text
            // the renderer could not set on its text page is drawn from its own texture.
            const eng::Texture* paged = fromPage ? command.texture : nullptr;
            float where[4] = {0, 0, 1, 1};
            const eng::Texture* texture = run.texture;
            if (texts && !(textPlacer_ && textPlacer_(*command.texture, where))) texture = command.texture;
            const bool placedText = texts && texture == run.texture;
            if (!batch || batch->texture != texture) {
                if (batch && batch->quadCount == 0) batches_.pop_back();
                batches_.push_back({texture, run.blend, int(used), 0});
                batch = &batches_.back();
            }
            if (used + 4 > vertices_.size()) vertices_.resize(vertices_.size() + 16);
            SDL_Vertex* corners = &vertices_[used];  // written where it goes, moved only when cut
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            // The texture coordinates' rule is chosen once a quad, not once a corner.
            auto write = [&](auto texCoord) {
                for (int i = 0; i < 4; ++i) {
                    const eng::Vertex& v = command.quad[i];
                    SDL_Vertex& out = corners[i];
                    out.position.x = v.x * sx;
                    out.position.y = top - v.y * sy;
                    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
                    out.tex_coord = texCoord(v);
                    minX = std::min(minX, out.position.x);
                    maxX = std::max(maxX, out.position.x);
                    minY = std::min(minY, out.position.y);
                    maxY = std::max(maxY, out.position.y);
                }
            };
            if (paged) write([paged](const eng::Vertex& v) { return SDL_FPoint{paged->pageU(v.u), paged->pageV(v.v)}; });
            else if (placedText)
                write([&where](const eng::Vertex& v) {
                    return SDL_FPoint{where[0] + v.u * (where[2] - where[0]), where[1] + v.v * (where[3] - where[1])};
                });
            else write([](const eng::Vertex& v) { return SDL_FPoint{v.u, v.v}; });
            if (maxX < 0 || minX > width || maxY < 0 || minY > top) continue;  // nothing of it shows

            // A quad far across the target's edge becomes the polygon of its part inside, cut into fans of
            // quads (four corners, two triangles each) like every other run: SDL's software
            // rasteriser crashes on triangles that reach far past the target (a blast flash blown up
            // fifteen times), and what is off the target costs nothing to fill.
            SDL_Vertex polygon[12], scratch[12];
            int n = 4;
            bool cut = minX < -kGuard || maxX > width + kGuard || minY < -kGuard || maxY > top + kGuard;
            if (cut) {
                std::copy(corners, corners + 4, polygon);
                auto x = [](const SDL_Vertex& v) { return v.position.x; };
                auto y = [](const SDL_Vertex& v) { return v.position.y; };
                n = clipAgainst(polygon, n, scratch, [&](const SDL_Vertex& v) { return x(v) >= 0; },
                                [&](const SDL_Vertex& a, const SDL_Vertex& b) { return (0 - x(a)) / (x(b) - x(a)); });
                n = clipAgainst(scratch, n, polygon, [&](const SDL_Vertex& v) { return x(v) <= width; },
                                [&](const SDL_Vertex& a, const SDL_Vertex& b) { return (width - x(a)) / (x(b) - x(a)); });
                n = clipAgainst(polygon, n, scratch, [&](const SDL_Vertex& v) { return y(v) >= 0; },
                                [&](const SDL_Vertex& a, const SDL_Vertex& b) { return (0 - y(a)) / (y(b) - y(a)); });
                n = clipAgainst(scratch, n, polygon, [&](const SDL_Vertex& v) { return y(v) <= top; },
                                [&](const SDL_Vertex& a, const SDL_Vertex& b) { return (top - y(a)) / (y(b) - y(a)); });
                if (n < 3) continue;
            }

            if (!cut) {
                used += 4;
                ++batch->quadCount;
                continue;
            }
            // Fans of the polygon, two triangles a quad: (0, i, i+1) and (0, i+1, i+2).
            const SDL_Vertex* shape = polygon;
            for (int i = 1; i + 1 < n; i += 2) {
                if (used + 4 > vertices_.size()) vertices_.resize(vertices_.size() + 16);
                SDL_Vertex* out = &vertices_[used];
                out[0] = shape[0];
                out[1] = shape[i];
                out[2] = shape[i + 1];
                out[3] = shape[std::min(i + 2, n - 1)];  // an odd count leaves the last triangle flat
                used += 4;
                ++batch->quadCount;
            }
        }
        if (batch && batch->quadCount == 0) batches_.pop_back();  // every quad of it was cut away
    }
}

const int* QuadBatcher::indices(int quadCount) {
    // Corners run bottom-left, bottom-right, top-right, top-left: triangles 0-1-2 and 0-2-3.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int q = int(indices_.size() / 6); q < quadCount; ++q)
        for (int corner : kQuad) indices_.push_back(q * 4 + corner);
    return indices_.data();
}

} // namespace desktop
