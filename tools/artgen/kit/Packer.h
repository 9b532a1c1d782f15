// Rectangle packing for atlas pages and sprite sheets, over stb_rect_pack.
#pragma once

#include <optional>
#include <vector>

namespace artkit {

struct PackSize {
    int w = 0, h = 0;
};

struct PackPos {
    int x = 0, y = 0;
};

struct PackResult {
    int pageW = 0, pageH = 0;
    std::vector<PackPos> positions;  // same order as the sizes given
};

// Places every rectangle on one page of exactly pageW x pageH, `padding` pixels apart and from
// the page edges. Empty when they do not all fit.
std::optional<std::vector<PackPos>> packOnPage(const std::vector<PackSize>& sizes, int pageW, int pageH, int padding);

// The rectangles packed on the smallest power-of-two page (square or twice as wide as high, up to
// maxSide) that holds them all, the page then cut to what they reach (plus the padding). Empty
// when even maxSide x maxSide is too small. Deterministic for a given input.
std::optional<PackResult> packSmallest(const std::vector<PackSize>& sizes, int padding, int maxSide = 4096);

}  // namespace artkit
