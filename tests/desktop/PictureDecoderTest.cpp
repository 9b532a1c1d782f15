/*
 * Checks a picture decoder against the pixels SDL_image loads from the same file: a result must be
 * the picture plus a one-pixel border that repeats its edges. The helpers build a request, load
 * the reference pixels and compare the two. With worker threads a result is fetched by id through
 * take(); with none, the caller drives the work through decodeOne() and collects it with
 * takeFinished(). Unreadable files, sizes that no longer match and changes of order are covered
 * too.
 */
#include "frontends/desktop/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using desktop::PictureDecoder;

// The size is what the caller believes the file has; nothing here checks it, which lets a test
// pass a wrong one on purpose.
PictureDecoder::Request request(std::uint64_t id, const std::string& file, int width, int height) {
    PictureDecoder::Request r;
    r.id = id;
    r.name = file;
    r.path = std::string(ZOMBIE_TEST_DATA) + "/" + file;
    r.width = width;
    r.height = height;
    return r;
}

// The file's own pixels, as ARGB8888.
std::vector<Uint32> filePixels(const std::string& file, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load((std::string(ZOMBIE_TEST_DATA) + "/" + file).c_str());
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and the empty result tells the caller; w and h then keep their old values.
    EXPECT_NE(loaded, nullptr);
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    w = argb->w;
    h = argb->h;
    std::vector<Uint32> out;
    // Rows are stepped by pitch in bytes, since a surface may pad them, and only then indexed as
    // 32-bit pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x]);
    SDL_FreeSurface(argb);
    return out;
}

// Each pixel of the picture sits one in from the decoded block's corner, and the border round it
// repeats the nearest edge pixel.
void expectBordered(const PictureDecoder::Picture& picture, const std::vector<Uint32>& file, int w, int h) {
    // These stop the comparison before a wrong size could send the indexes below past the end of
    // the pixels.
    ASSERT_EQ(picture.width, w + 2);
    ASSERT_EQ(picture.height, h + 2);
    ASSERT_EQ(picture.pixels.size(), std::size_t((w + 2) * (h + 2)));
    int differ = 0;
    for (int y = 0; y < h + 2; ++y)
        for (int x = 0; x < w + 2; ++x) {
            // For w = 4, x runs from 0 to 5 and sx is 0, 0, 1, 2, 3, 3: both ends repeat their
            // neighbour.
            const int sx = std::clamp(x - 1, 0, w - 1), sy = std::clamp(y - 1, 0, h - 1);
            differ += picture.pixels[std::size_t(y * (w + 2) + x)] != file[std::size_t(sy * w + sx)];
        }
    EXPECT_EQ(differ, 0);
}

} // namespace

TEST(PictureDecoderTest, PicturesComeBackBorderedByTheirEdgesOnThreadsOrOnTheCaller) {
    int w = 0, h = 0;
    const std::vector<Uint32> corners = filePixels("corners.png", w, h);
    ASSERT_FALSE(corners.empty());
    for (int threads : {0, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        PictureDecoder decoder(threads);
        EXPECT_EQ(decoder.threaded(), threads > 0);
        decoder.add(request(1, "corners.png", w, h));
        decoder.add(request(2, "no-such-picture.png", 8, 8));
        decoder.add(request(3, "corners.png", w, h));
        std::vector<PictureDecoder::Picture> done;
        if (threads == 0) {
            EXPECT_TRUE(decoder.decodeOne());
            decoder.takeFinished(done);
            ASSERT_EQ(done.size(), 1u) << "one decoded, the rest wait for the caller";
        } else {
            done.push_back(decoder.take(1));
        }
        EXPECT_EQ(done[0].id, 1u);
        EXPECT_TRUE(done[0].error.empty()) << done[0].error;
        expectBordered(done[0], corners, w, h);

        // A file that cannot be read comes back empty with why; the one after it still decodes.
        PictureDecoder::Picture missing = decoder.take(2);
        EXPECT_TRUE(missing.pixels.empty());
        EXPECT_NE(missing.error.find("no-such-picture.png"), std::string::npos) << missing.error;
        // Without threads only request 1 was decoded above, so take() has to decode 2 and 3
        // itself.
        expectBordered(decoder.take(3), corners, w, h);
        EXPECT_FALSE(decoder.decodeOne()) << "nothing left";
    }
}

TEST(PictureDecoderTest, AFileThatChangedSizeIsCutOrStretchedIntoItsRoomAndSaidSo) {
    int w = 0, h = 0;
    const std::vector<Uint32> corners = filePixels("corners.png", w, h);
    // Keeps w - 2 at least 1, so the narrowed picture still has a column.
    ASSERT_GT(w, 2);
    PictureDecoder decoder(1);
    // Read as smaller than it is now: the top-left part, its last column and row repeated outwards.
    decoder.add(request(1, "corners.png", w - 2, h - 2));
    PictureDecoder::Picture smaller = decoder.take(1);
    EXPECT_NE(smaller.error.find("changed size"), std::string::npos);
    // Source rows are still w wide: with w = 4, row 1 of the cut takes pixels 4 and 5.
    std::vector<Uint32> cut;
    for (int y = 0; y < h - 2; ++y)
        for (int x = 0; x < w - 2; ++x) cut.push_back(corners[std::size_t(y * w + x)]);
    expectBordered(smaller, cut, w - 2, h - 2);
    // Read as larger: its room filled out with its right column and bottom row.
    decoder.add(request(2, "corners.png", w + 3, h + 1));
    PictureDecoder::Picture larger = decoder.take(2);
    EXPECT_NE(larger.error.find("changed size"), std::string::npos);
    // With w = 4, the seven columns read 0, 1, 2, 3, 3, 3, 3; the border then goes round that.
    std::vector<Uint32> grown;
    for (int y = 0; y < h + 1; ++y)
        for (int x = 0; x < w + 3; ++x) grown.push_back(corners[std::size_t(std::min(y, h - 1) * w + std::min(x, w - 1))]);
    expectBordered(larger, grown, w + 3, h + 1);
}

TEST(PictureDecoderTest, AHurriedRequestGoesAheadOfThoseNotBegun) {
    int w = 0, h = 0;
    filePixels("corners.png", w, h);
    // No threads, so nothing can be decoded before hurry() is called and the order is the same on
    // each run.
    PictureDecoder decoder(0);
    for (std::uint64_t id : {1, 2, 3}) decoder.add(request(id, "corners.png", w, h));
    decoder.hurry(3);
    decoder.hurry(7);  // never asked for: nothing happens
    std::vector<std::uint64_t> order;
    // Collecting after each decode records the order in which requests were served.
    while (decoder.decodeOne()) {
        std::vector<PictureDecoder::Picture> done;
        decoder.takeFinished(done);
        for (const auto& picture : done) order.push_back(picture.id);
    }
    EXPECT_EQ(order, (std::vector<std::uint64_t>{3, 1, 2}));
}
