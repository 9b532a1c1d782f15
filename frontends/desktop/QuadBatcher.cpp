#include "frontends/desktop/QuadBatcher.h"

namespace desktop {

void QuadBatcher::build(const eng::DrawList& list, const ScreenMapping& mapping) {
    batches_.clear();
    // Every vertex is written in place: the buffer only grows, and the mapping's two scales are
    // worked out once for the frame instead of for every corner.
    vertices_.resize(list.size() * 4);
    SDL_Vertex* out = vertices_.data();
    const float sx = mapping.scaleX(), sy = mapping.scaleY();
    const float top = mapping.targetHeight();  // design y 0 is the target's bottom row
    const eng::Texture* texture = nullptr;
    eng::BlendMode blend = eng::BlendMode::Normal;
    Batch* batch = nullptr;
    for (const eng::DrawCommand& command : list.commands()) {
        if (!batch || texture != command.texture || blend != command.blend) {
            texture = command.texture;
            blend = command.blend;
            batches_.push_back({texture, blend, int(out - vertices_.data()), 0});
            batch = &batches_.back();
        }
        ++batch->quadCount;
        for (const eng::Vertex& v : command.quad) {
            out->position.x = v.x * sx;
            out->position.y = top - v.y * sy;
            out->color.r = v.color.r;
            out->color.g = v.color.g;
            out->color.b = v.color.b;
            out->color.a = v.color.a;
            out->tex_coord.x = v.u;
            out->tex_coord.y = v.v;
            ++out;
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
