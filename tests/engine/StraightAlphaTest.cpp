#include "engine/render/StraightAlpha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using eng::straightenAlpha;

namespace {

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// What a packer stores for a straight colour c at alpha a.
std::uint32_t premultiplied(std::uint32_t c, std::uint32_t a) { return (c * a + 127) / 255; }

} // namespace

TEST(StraightAlpha, EveryColourAtEveryAlphaDrawsWhatThePremultipliedPixelDraws) {
    // Drawn in straight alpha a pixel gives colour x alpha; that must be the stored premultiplied
    // colour again, within half a step, for every colour and alpha a file can hold.
    for (std::uint32_t a = 1; a < 256; ++a) {
        std::vector<std::uint32_t> row;
        for (std::uint32_t c = 0; c < 256; ++c) row.push_back(argb(a, premultiplied(c, a), premultiplied(255 - c, a), premultiplied(c / 2, a)));
        const std::vector<std::uint32_t> stored = row;
        straightenAlpha(row.data(), int(row.size()), 1, int(row.size()));
        for (std::size_t i = 0; i < row.size(); ++i) {
            ASSERT_EQ(row[i] >> 24, a) << "alpha is kept";
            for (int shift : {0, 8, 16}) {
                const double drawn = double((row[i] >> shift) & 0xFF) * a / 255.0;
                const double want = double((stored[i] >> shift) & 0xFF);
                ASSERT_LE(std::abs(drawn - want), 0.5 + 1e-9) << "alpha " << a << ", stored " << want;
            }
        }
    }
}

TEST(StraightAlpha, OpaquePixelsStayAsTheyAreAndTooMuchColourIsHeldAtFull) {
    std::uint32_t px[] = {argb(255, 1, 128, 254), argb(255, 0, 0, 0), argb(100, 200, 100, 50), argb(128, 64, 0, 128)};
    straightenAlpha(px, 4, 1, 4);
    EXPECT_EQ(px[0], argb(255, 1, 128, 254));
    EXPECT_EQ(px[1], argb(255, 0, 0, 0));
    EXPECT_EQ(px[2], argb(100, 255, 255, 128)) << std::hex << px[2];  // a broken file: 200 of colour at 100 of alpha
    EXPECT_EQ(px[3], argb(128, 128, 0, 255)) << std::hex << px[3];
}

TEST(StraightAlpha, ClearPixelsTakeTheColourOfTheVisibleOnesBesideThem) {
    // 4 x 3 in rows of 5 (the fifth word is padding and must not be touched):
    //   red   clear  clear  clear
    //   clear clear  blue   clear
    //   clear clear  clear  clear
    const std::uint32_t pad = 0xDEADBEEFu, red = argb(255, 255, 0, 0), blue = argb(51, 0, 0, 51);
    std::uint32_t px[] = {red, 0, 0, 0, pad, 0, 0, blue, 0, pad, 0, 0, 0, 0, pad};
    straightenAlpha(px, 4, 3, 5);
    const std::uint32_t straightBlue = argb(51, 0, 0, 255);
    EXPECT_EQ(px[0], red);
    EXPECT_EQ(px[7], straightBlue);
    EXPECT_EQ(px[1], argb(0, 128, 0, 128)) << std::hex << px[1];  // beside red and blue: their mean
    EXPECT_EQ(px[5], argb(0, 255, 0, 0)) << std::hex << px[5];    // beside red only
    EXPECT_EQ(px[3], argb(0, 0, 0, 255)) << std::hex << px[3];    // beside blue only
    EXPECT_EQ(px[10], argb(0, 0, 0, 0));                           // beside nothing visible
    for (int at : {4, 9, 14}) EXPECT_EQ(px[at], pad) << "padding at " << at;
    for (std::uint32_t p : px)
        if (p != pad && p != red && p != straightBlue) {
            EXPECT_EQ(p >> 24, 0u) << "a clear pixel stays clear";
        }
}
