#include "frontends/desktop/QuadBatcher.h"

namespace desktop {

void QuadBatcher::build(const eng::DrawList& list, const ScreenMapping& mapping) {
    batches_.clear();
    vertices_.clear();
    vertices_.reserve(list.size() * 4);
    for (const eng::DrawCommand& command : list.commands()) {
        if (batches_.empty() || batches_.back().texture != command.texture || batches_.back().blend != command.blend)
            batches_.push_back({command.texture, command.blend, int(vertices_.size()), 0});
        ++batches_.back().quadCount;
        for (const eng::Vertex& v : command.quad) {
            eng::Vec2 p = mapping.toTarget({v.x, v.y});
            SDL_Vertex out;
            out.position = {p.x, p.y};
            out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
            out.tex_coord = {v.u, v.v};
            vertices_.push_back(out);
        }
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
