#include "engine/render/StraightAlpha.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

namespace {

// c x 255 / a rounded, for every a from 1 to 255 as a 16.16 multiplier: one multiply a channel.
struct Reciprocals {
    std::uint32_t of[256];
    Reciprocals() {
        of[0] = 0;
        for (std::uint32_t a = 1; a < 256; ++a) of[a] = (255u * 65536u + a / 2) / a;
    }
};

std::uint32_t straightChannel(std::uint32_t c, std::uint32_t scale) {
    return std::min<std::uint32_t>(255u, (c * scale + 32768u) >> 16);
}

} // namespace

void straightenAlpha(std::uint32_t* pixels, int width, int height, int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < width) return;
    static const Reciprocals reciprocals;
    bool anyClear = false;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x], a = p >> 24;
            if (a == 255) continue;
            if (a == 0) {
                anyClear = true;
                continue;
            }
            const std::uint32_t s = reciprocals.of[a];
            row[x] = (a << 24) | (straightChannel((p >> 16) & 0xFF, s) << 16) |
                     (straightChannel((p >> 8) & 0xFF, s) << 8) | straightChannel(p & 0xFF, s);
        }
    }
    if (!anyClear) return;
    // Only clear pixels are written below and only visible ones are read, so the order of the
    // walk does not change what a pixel takes. `near` marks the columns with a visible pixel in
    // the row or the rows either side, so most clear pixels are passed over at a glance.
    std::vector<std::uint8_t> near(std::size_t(width) + 2, 0);
    auto visible = [&](int x, int y) { return std::uint8_t(pixels[std::ptrdiff_t(y) * stride + x] >> 24 != 0); };
    for (int y = 0; y < height; ++y) {
        const int top = std::max(0, y - 1), bottom = std::min(height - 1, y + 1);
        for (int x = 0; x < width; ++x) near[std::size_t(x) + 1] = visible(x, top) | visible(x, y) | visible(x, bottom);
        std::uint32_t* row = pixels + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[x] >> 24) continue;
            if (!(near[std::size_t(x)] | near[std::size_t(x) + 1] | near[std::size_t(x) + 2])) {
                row[x] = 0;
                continue;
            }
            std::uint32_t sum[3] = {0, 0, 0}, count = 0;
            for (int ny = top; ny <= bottom; ++ny) {
                const std::uint32_t* around = pixels + std::ptrdiff_t(ny) * stride;
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const std::uint32_t q = around[nx];
                    if (!(q >> 24)) continue;
                    sum[0] += (q >> 16) & 0xFF;
                    sum[1] += (q >> 8) & 0xFF;
                    sum[2] += q & 0xFF;
                    ++count;
                }
            }
            row[x] = (((sum[0] + count / 2) / count) << 16) | (((sum[1] + count / 2) / count) << 8) |
                     ((sum[2] + count / 2) / count);
        }
    }
}

} // namespace eng
