#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace eng {

// Sorts a frame's draw list into runs of one texture and blend mode, each run one draw call for a
// renderer that batches. Depth order is what the list says, but two quads that cover no common
// point may be drawn in either order: a quad joins the latest run of its texture and blend unless
// something drawn after that run's start overlaps it, so a crowd whose pictures share a page
// comes out as a few runs however its parts interleave. Overlap is judged on a grid of cells
// over the screen (a quad covers every cell its bounding box touches, edges included), which
// errs on the side of keeping the order. Quads wholly off the screen are left out.
//
// A picture placed on a shared page (Texture::page()) is drawn from the page: its runs name the
// page, and quads of every picture on it batch together (dark tinting excepted: it draws the
// picture inverted, from a texture of its own). Texts batch as Texture::textPage(), the page a
// renderer sets them on.
//
// Every pixel sees the quads that cover it in the order of the list: only quads that cannot
// touch the same pixel change places.
class DrawRuns {
public:
    struct Run {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        int first = 0;  // into order()
        int count = 0;
    };

    // Cell side in design points: small enough that a crowd's quads rarely share one by accident,
    // large enough that a full-screen quad touches a few hundred.
    static constexpr float kCell = 32;

    // Builds the runs of `list` for a screen of `screen` design points (origin bottom-left);
    // `pages`: pictures on a shared page batch as their page (false: each as itself, for a renderer
    // that draws them from their own textures).
    void build(const DrawList& list, Size screen, bool pages = true);

    const std::vector<Run>& runs() const { return runs_; }
    // Indices into the list's commands, run after run, each run's in list order.
    const std::vector<int>& order() const { return order_; }

private:
    struct Key {
        const Texture* texture;
        BlendMode blend;
        int latest;  // the last run made for this texture and blend
    };

    // A quad joining an earlier run first looks at the boxes of the runs made since, when they are
    // at most this many.
    static constexpr std::size_t kBoxesLooked = 8;

    struct Box {  // cells, inclusive
        int x0, x1, y0, y1;
    };

    std::vector<Run> runs_;
    std::vector<Box> boxes_;  // per run: the cells it has drawn into, as one box
    std::vector<int> order_;
    std::vector<int> runOf_;  // per command: its run, or -1 when off the screen
    std::vector<int> cells_;  // per cell: the latest run that drew into it, or -1
    std::vector<Key> keys_;
};

} // namespace eng
