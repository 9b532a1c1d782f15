/*
 * Checks how DrawRuns gathers draw commands into runs of one texture and blend, letting a quad
 * join an earlier run only if it touches nothing drawn in between. `build` takes the DrawList;
 * each run is then a span of `order()`, whose entries are indexes into that list. One test
 * compares small lists with their expected runs written as text. The other builds random crowds
 * and checks on a grid of pixels that quads covering the same point keep their list order.
 */
#include "engine/render/DrawRuns.h"

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace eng;

namespace {

// `build` leaves out quads wholly outside this area. The pixel loops of the random test spell out
// the same 854 and 480 and have to change with it.
constexpr Size kScreen{854, 480};

// Stand-ins for pictures, numbered from 0: texts, batched each as itself (shared pages off).
const Texture* picture(int n) {
    // Static, so each picture keeps one address for all tests, which tell textures apart by
    // pointer. It grows in order: asking for 3 first makes 0 to 3.
    static std::vector<RefPtr<Texture>> made;
    while (int(made.size()) <= n) made.push_back(Texture::createText(std::to_string(made.size()), TextStyle{}, {10, 10}));
    return made[std::size_t(n)].get();
}
// Finds the number by trying 0 to 7, making pictures not made yet, so tests must stay below 8.
// Null matches none and gives -1, the same number `quad` takes for a solid fill.
int number(const Texture* t) {
    for (int n = 0; n < 8; ++n)
        if (picture(n) == t) return n;
    return -1;
}

// The corners go round from (x, y), with the texture's v running against y: 1 at y and 0 at y + h.
// A negative number means no texture.
DrawCommand quad(int texture, float x, float y, float w, float h, BlendMode blend = BlendMode::Normal) {
    DrawCommand c;
    c.texture = texture < 0 ? nullptr : picture(texture);
    c.blend = blend;
    c.quad[0] = {x, y, 0, 1, {}};
    c.quad[1] = {x + w, y, 1, 1, {}};
    c.quad[2] = {x + w, y + h, 1, 0, {}};
    c.quad[3] = {x, y + h, 0, 0, {}};
    return c;
}

// The runs as text, "texture:commands texture:commands", each command by its place in the list.
std::string describe(const DrawRuns& runs) {
    // A run's first and count point into `order()`, not into the list. Commands 0 and 2 with
    // picture 0, then command 1 with picture 1, read "0:0,2 1:1".
    std::string out;
    for (const DrawRuns::Run& r : runs.runs()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(number(r.texture)) + ':';
        for (int i = r.first; i < r.first + r.count; ++i)
            out += (i > r.first ? "," : "") + std::to_string(runs.order()[std::size_t(i)]);
    }
    return out;
}

} // namespace

TEST(DrawRuns, QuadsMovePastOnlyWhatTheyDoNotTouch) {
    // In the case of touching edges, picture 1 spans x 64 to 74 and the last quad begins at 74, so
    // the shared edge alone keeps it out of the first run. In the off-screen case only the last
    // quad shows, reaching from y -5 to 5.
    struct Case {
        const char* what;
        std::vector<DrawCommand> list;
        const char* runs;
    } cases[] = {
        {"one picture is one run", {quad(0, 0, 0, 10, 10), quad(0, 100, 0, 10, 10)}, "0:0,1"},
        {"apart: the third joins the first",
         {quad(0, 0, 0, 10, 10), quad(1, 200, 0, 10, 10), quad(0, 400, 0, 10, 10)}, "0:0,2 1:1"},
        {"over what came between: it stays after it",
         {quad(0, 0, 0, 10, 10), quad(1, 200, 0, 50, 50), quad(0, 220, 20, 10, 10)}, "0:0 1:1 0:2"},
        {"touching edges count as overlapping",
         {quad(0, 0, 0, 64, 10), quad(1, 64, 0, 10, 10), quad(0, 74, 0, 10, 10)}, "0:0 1:1 0:2"},
        {"a blend of its own is a run of its own",
         {quad(0, 0, 0, 10, 10), quad(0, 300, 0, 10, 10, BlendMode::Additive), quad(0, 600, 0, 10, 10)},
         "0:0,2 0:1"},
        {"solid fills batch as one key",
         {quad(-1, 0, 0, 10, 10), quad(2, 0, 0, 10, 10), quad(-1, 5, 5, 10, 10)}, "-1:0 2:1 -1:2"},
        {"wholly off the screen: left out; partly on it: kept",
         {quad(0, -100, 0, 50, 50), quad(0, 900, 0, 10, 10), quad(0, 0, 500, 10, 10), quad(0, 0, -5, 10, 10)},
         "0:3"},
        {"the runs keep their order within",
         {quad(0, 0, 0, 10, 10), quad(1, 600, 0, 10, 10), quad(0, 5, 5, 10, 10), quad(0, 300, 300, 10, 10)},
         "0:0,2,3 1:1"},
        {"beside the last quad of its run, over what came between: it stays after it",
         {quad(0, 0, 0, 10, 10), quad(1, 40, 0, 10, 10), quad(0, 70, 0, 10, 10), quad(0, 40, 0, 10, 10)},
         "0:0,2 1:1 0:3"},
        {"reaching up from the last quad of its run into what came between: it stays after it",
         {quad(0, 0, 0, 10, 10), quad(1, 0, 100, 10, 10), quad(0, 0, 70, 10, 10), quad(0, 0, 80, 10, 25)},
         "0:0,2 1:1 0:3"},
        {"a frame's first picture leaves its mark before a second one comes",
         {quad(0, 0, 0, 10, 10), quad(0, 100, 0, 10, 10), quad(1, 0, 0, 50, 50), quad(0, 5, 5, 10, 10),
          quad(1, 200, 200, 10, 10), quad(0, 105, 5, 10, 10)},
         "0:0,1 1:2,4 0:3,5"},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (const DrawCommand& cmd : c.list) list.add(cmd);
        DrawRuns runs;
        runs.build(list, kScreen, false);  // each stand-in as itself
        EXPECT_EQ(describe(runs), c.runs) << c.what;
    }
}

TEST(DrawRuns, EveryPixelSeesItsQuadsInListOrder) {
    // Random crowds of five pictures and two blends, turned quads among them; for every pixel of a
    // coarse raster, the quads covering it (by bounding box, a superset of what is filled) must come
    // in the same order before and after.
    unsigned seed = 99;
    // A fixed seed lets a failing trial come back the same in the same build. Unsigned arithmetic
    // wraps by definition, and the low 8 bits are dropped because they repeat after short periods
    // in such a generator. Gives 0 to range - 1, so range must be above zero.
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(range));
    };
    for (int trial = 0; trial < 30; ++trial) {
        DrawList list;
        int count = 50 + next(400);
        // Every third crowd opens with a long stretch of one picture, as a frame drawn mostly from
        // one page does, before the others mix in.
        int alone = trial % 3 == 2 ? next(count) : 0;
        for (int i = 0; i < count; ++i) {
            // Odd trials get widths of 4 to 43, even ones up to 203, so both sparse and heavily
            // overlapping crowds occur.
            float w = float(4 + next(trial % 2 ? 40 : 200)), h = float(4 + next(120));
            bool mixed = i >= alone;
            // x runs from -30 to 869 and y from -20 to 499, so some quads hang over the screen's
            // edge or miss it altogether.
            DrawCommand c = quad(mixed ? next(5) : 0, float(next(900) - 30), float(next(520) - 20), w, h,
                                 mixed && next(4) == 0 ? BlendMode::Additive : BlendMode::Normal);
            // The first quad has none before it to follow, and `back()` on an empty list would be
            // undefined.
            if (i > 0 && next(3) == 0) {
                // A part of the same figure as the quad before: its picture and blend, close by and
                // often within the same cells, the way a skeleton's parts come.
                const DrawCommand& before = list.commands().back();
                c = quad(number(before.texture), before.quad[0].x + float(next(41) - 20),
                         before.quad[0].y + float(next(41) - 20), float(4 + next(40)), float(4 + next(40)), before.blend);
            }
            float lean = float(next(21) - 10);
            // Moving two corners by up to 10 px makes the shape lopsided, so its box can no longer
            // be read off x, y, w and h and has to come from all four corners.
            c.quad[1].y += lean;
            c.quad[3].x -= lean;
            list.add(c);
        }
        DrawRuns runs;
        runs.build(list, kScreen, false);  // each stand-in as itself

        std::vector<Rect> boxes;
        for (const DrawCommand& c : list.commands()) {
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const Vertex& v : c.quad) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
            boxes.push_back(Rect(minX, minY, maxX - minX, maxY - minY));
        }
        // Turns `order()` round: position[i] tells when command i is drawn. What stays at -1 was
        // left out, which is allowed only if no sampled pixel lies in its box.
        std::vector<int> position(list.size(), -1);
        for (std::size_t i = 0; i < runs.order().size(); ++i) position[std::size_t(runs.order()[i])] = int(i);
        int placed = 0;
        for (const DrawRuns::Run& r : runs.runs()) {
            // Each run has to begin where the one before ended, so the runs cover the order
            // without gaps or overlaps.
            ASSERT_EQ(r.first, placed);
            placed += r.count;
            for (int i = r.first; i < r.first + r.count; ++i) {
                const DrawCommand& c = list.commands()[std::size_t(runs.order()[std::size_t(i)])];
                ASSERT_EQ(c.texture, r.texture);
                ASSERT_EQ(c.blend, r.blend);
            }
        }
        // Every fourth pixel is enough, because no quad is narrower than 4 px and the corners
        // start on whole numbers.
        for (int py = 0; py <= 480; py += 4)
            for (int px = 0; px <= 854; px += 4) {
                int lastPosition = -1, lastIndex = -1;
                for (int i = 0; i < int(list.size()); ++i) {
                    if (!boxes[std::size_t(i)].containsPoint({float(px), float(py)})) continue;
                    ASSERT_GE(position[std::size_t(i)], 0) << "quad " << i << " shows but was left out";
                    // Going through the list in order, positions must strictly rise. Comparing
                    // with the last covering quad is enough, since that one was already after all
                    // earlier ones.
                    ASSERT_GT(position[std::size_t(i)], lastPosition)
                        << "trial " << trial << ": at (" << px << ", " << py << ") quad " << i << " is drawn before "
                        << lastIndex << " though it came after it";
                    lastPosition = position[std::size_t(i)];
                    lastIndex = i;
                }
            }
        // Leaving every quad in a run of its own would pass the order checks too, so this demands
        // that some were joined.
        EXPECT_LT(runs.runs().size(), list.size()) << "trial " << trial << ": nothing merged";
    }
}
