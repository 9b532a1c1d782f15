#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawRuns.h"
#include "frontends/desktop/ScreenMapping.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace desktop {

// Turns a draw list into runs of triangles for SDL_RenderGeometry: commands that share a texture and
// a blend mode become one run wherever depth allows (eng::DrawRuns), so a frame of sprites from one
// page is a handful of calls. Every quad is four vertices (its corners in draw-list order) and two triangles.
class QuadBatcher {
public:
    struct Batch {
        const eng::Texture* texture = nullptr;
        eng::BlendMode blend = eng::BlendMode::Normal;
        int firstVertex = 0;  // into vertices()
        int quadCount = 0;
    };

    // Whether pictures on shared pages are drawn from their page (the default) or each from its own
    // texture (a renderer that cannot take pages).
    void setSharedPages(bool on) { sharedPages_ = on; }

    // Where a text lies on the renderer's text page, as texture coordinates (left, top, right,
    // bottom); false: the text is drawn from a texture of its own. Without one, every text is.
    using TextPlacer = std::function<bool(const eng::Texture& text, float (&where)[4])>;
    void setTextPlacer(TextPlacer placer) { textPlacer_ = std::move(placer); }

    // Rebuilds the runs for one frame, with design coordinates mapped onto the target.
    void build(const eng::DrawList& list, const ScreenMapping& mapping);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    // Indices for a run of `quadCount` quads, relative to the run's first vertex (shared by all runs).
    const int* indices(int quadCount);

private:
    eng::DrawRuns runs_;
    std::vector<Batch> batches_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool sharedPages_ = true;
    TextPlacer textPlacer_;
};

} // namespace desktop
