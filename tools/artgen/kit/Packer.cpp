#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "kit/Packer.h"

#include <algorithm>

namespace artkit {

std::optional<std::vector<PackPos>> packOnPage(const std::vector<PackSize>& sizes, int pageW, int pageH, int padding) {
    if (sizes.empty()) return std::vector<PackPos>{};
    // Pack padded rectangles into a page shrunk by the padding, so every rectangle keeps `padding`
    // to its neighbours and to both page edges.
    int innerW = pageW - padding, innerH = pageH - padding;
    if (innerW <= 0 || innerH <= 0) return std::nullopt;
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].w <= 0 || sizes[i].h <= 0) return std::nullopt;
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].w + padding;
        rects[i].h = sizes[i].h + padding;
    }
    std::vector<stbrp_node> nodes(static_cast<size_t>(innerW));
    stbrp_context ctx;
    stbrp_init_target(&ctx, innerW, innerH, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) return std::nullopt;
    std::vector<PackPos> out(sizes.size());
    for (const stbrp_rect& r : rects) out[static_cast<size_t>(r.id)] = {r.x + padding, r.y + padding};
    return out;
}

std::optional<PackResult> packSmallest(const std::vector<PackSize>& sizes, int padding, int maxSide) {
    long area = 0;
    int widest = 1, tallest = 1;
    for (const PackSize& s : sizes) {
        area += static_cast<long>(s.w + padding) * (s.h + padding);
        widest = std::max(widest, s.w + 2 * padding);
        tallest = std::max(tallest, s.h + 2 * padding);
    }
    // Candidate pages in order of area: 32x32, 64x32, 64x64, 128x64, 128x128, ...
    std::vector<PackSize> pages;
    for (int side = 32; side <= maxSide; side *= 2) {
        if (side * 2 <= maxSide) pages.push_back({side * 2, side});
        pages.push_back({side, side});
    }
    std::stable_sort(pages.begin(), pages.end(), [](const PackSize& a, const PackSize& b) {
        long aa = static_cast<long>(a.w) * a.h, bb = static_cast<long>(b.w) * b.h;
        return aa < bb;
    });
    for (const PackSize& page : pages) {
        if (static_cast<long>(page.w) * page.h < area || page.w < widest || page.h < tallest) continue;
        if (auto pos = packOnPage(sizes, page.w, page.h, padding)) {
            // Cut to what the rectangles reach: what lies beyond would be memory spent on nothing
            // wherever the page is loaded.
            int usedW = 0, usedH = 0;
            for (size_t i = 0; i < sizes.size(); ++i) {
                usedW = std::max(usedW, (*pos)[i].x + sizes[i].w + padding);
                usedH = std::max(usedH, (*pos)[i].y + sizes[i].h + padding);
            }
            return PackResult{std::max(usedW, 1), std::max(usedH, 1), std::move(*pos)};
        }
    }
    return std::nullopt;
}

}  // namespace artkit
