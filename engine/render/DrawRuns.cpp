#include "engine/render/DrawRuns.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DrawRuns::build(const DrawList& list, Size screen, bool pages) {
    const std::vector<DrawCommand>& commands = list.commands();
    runs_.clear();
    boxes_.clear();
    keys_.clear();
    runOf_.resize(commands.size());
    const int cols = std::max(1, int(std::ceil(screen.width / kCell)));
    const int rows = std::max(1, int(std::ceil(screen.height / kCell)));
    cells_.assign(std::size_t(cols) * std::size_t(rows), -1);
    // Truncation is floor here: whatever lies left of or below the screen goes to its first cell anyway.
    auto cellOf = [](float v, int count) {
        int c = int(v * (1.0f / kCell));
        return c < 0 ? 0 : c >= count ? count - 1 : c;
    };

    // A quad's bounding box; false when none of it is on the screen. Not `!(inside)`: a quad with a
    // NaN corner is as good as nowhere.
    float minX, maxX, minY, maxY;
    auto onScreen = [&](const DrawCommand& c) {
        minX = c.quad[0].x, maxX = minX, minY = c.quad[0].y, maxY = minY;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, c.quad[k].x);
            maxX = std::max(maxX, c.quad[k].x);
            minY = std::min(minY, c.quad[k].y);
            maxY = std::max(maxY, c.quad[k].y);
        }
        return maxX >= 0 && minX <= screen.width && maxY >= 0 && minY <= screen.height;
    };
    const Texture* lastTexture = nullptr;
    BlendMode lastBlend = BlendMode::Normal;
    const Texture* drawn = nullptr;  // what lastTexture batches as
    auto sameAsLast = [&](const DrawCommand& c) {  // most quads share the last one's texture and blend
        if (c.texture == lastTexture && c.blend == lastBlend) return;
        lastTexture = c.texture;
        lastBlend = c.blend;
        // Dark tinting draws the picture inverted, which only its own texture has.
        const bool shared = pages && c.texture && c.blend != BlendMode::DarkTint;
        drawn = c.texture;
        if (shared && c.texture->page()) drawn = c.texture->page();
        else if (shared && c.texture->kind() == Texture::Kind::Text) drawn = Texture::textPage();
    };

    const std::size_t count = commands.size();
    int* const runOf = runOf_.data();
    if (order_.size() < count) order_.resize(count);
    int* const order = order_.data();
    int alone = 0;  // quads placed while the first run is the only one: order_ holds them already
    // While a frame has drawn from one texture and blend only, it has one run, and a run's marks on
    // the grid only ever hold back quads of runs made before it: none come before the first, so its
    // quads need no cells at all. When everything draws from one page, that is the whole frame;
    // this stretch of one picture is its quickest part.
    std::size_t i = 0;
    if (count > 0) sameAsLast(commands[0]);
    for (; i < count; ++i) {
        const DrawCommand& c = commands[i];
        if (c.texture != lastTexture || c.blend != lastBlend) break;
        if (!onScreen(c)) {
            runOf[i] = -1;
            continue;
        }
        if (runs_.empty()) {
            keys_.push_back({drawn, c.blend, 0});
            runs_.push_back({drawn, c.blend, 0, 0});
        }
        runOf[i] = 0;
        order[alone++] = int(i);
    }
    if (!runs_.empty()) runs_[0].count = alone;

    std::size_t lastKey = 0;
    // The cells the last quad on the screen covers, and its run: every one of them holds that run
    // until a quad of another run comes.
    int lastX0 = 0, lastX1 = -1, lastY0 = 0, lastY1 = -1, lastRun = -1;
    int* const cells = cells_.data();
    for (; i < count; ++i) {
        const DrawCommand& c = commands[i];
        if (!onScreen(c)) {
            runOf[i] = -1;
            continue;
        }
        sameAsLast(c);
        if (lastKey >= keys_.size() || keys_[lastKey].texture != drawn || keys_[lastKey].blend != c.blend) {
            lastKey = 0;
            while (lastKey < keys_.size() && (keys_[lastKey].texture != drawn || keys_[lastKey].blend != c.blend))
                ++lastKey;
            if (lastKey == keys_.size()) keys_.push_back({drawn, c.blend, -1});
        }
        Key& key = keys_[lastKey];
        if (keys_.size() == 1) {  // one run still (pictures of one page, say): no cells, as above
            if (runs_.empty()) {
                runs_.push_back({drawn, c.blend, 0, 0});
                key.latest = 0;
            }
            ++runs_[0].count;
            runOf[i] = 0;
            order[alone++] = int(i);
            continue;
        }
        const int x0 = cellOf(minX, cols), x1 = cellOf(maxX, cols);
        const int y0 = cellOf(minY, rows), y1 = cellOf(maxY, rows);
        int run = key.latest;
        if (run >= 0 && run == lastRun && x0 >= lastX0 && x1 <= lastX1 && y0 >= lastY0 && y1 <= lastY1) {
            // Within the cells of the quad just before it, of its own run: they hold that run and
            // nothing else, so it joins without looking and marks nothing new. A skeleton's parts
            // mostly come like this.
            ++runs_[std::size_t(run)].count;
            runOf[i] = run;
            continue;
        }
        // Joining the last run is always right; joining an earlier one draws this quad before the
        // runs made since, and none of them may touch it.
        if (run >= 0 && run + 1 < int(runs_.size())) {
            // A later run can only have marked cells inside its box: when no box of the few runs
            // made since meets this quad's, the cells need no look.
            bool blocked = false, near = true;
            const std::size_t later = runs_.size() - std::size_t(run) - 1;
            if (later <= kBoxesLooked) {
                near = false;
                for (std::size_t r = std::size_t(run) + 1; r < runs_.size() && !near; ++r) {
                    const Box& b = boxes_[r];
                    near = b.x0 <= x1 && x0 <= b.x1 && b.y0 <= y1 && y0 <= b.y1;
                }
            }
            const int* row = cells + std::size_t(y0) * std::size_t(cols);
            for (int y = y0; y <= y1 && near && !blocked; ++y, row += cols)
                for (int x = x0; x <= x1; ++x)
                    if (row[x] > run) {  // stops at the first: no need to know which run it is
                        blocked = true;
                        break;
                    }
            if (blocked) run = -1;
        }
        if (run < 0) {
            run = int(runs_.size());
            runs_.push_back({drawn, c.blend, 0, 0});
            boxes_.resize(runs_.size(), {x0, x1, y0, y1});
            key.latest = run;
        }
        ++runs_[std::size_t(run)].count;
        runOf[i] = run;
        Box& box = boxes_[std::size_t(run)];
        box = {std::min(box.x0, x0), std::max(box.x1, x1), std::min(box.y0, y0), std::max(box.y1, y1)};
        int* row = cells + std::size_t(y0) * std::size_t(cols);
        for (int y = y0; y <= y1; ++y, row += cols) {
            // Two or three cells a row for most quads: written out, not set up as a long loop.
            int* at = row + x0;
            switch (x1 - x0) {
            case 2: at[2] = run; [[fallthrough]];
            case 1: at[1] = run; [[fallthrough]];
            case 0: at[0] = run; break;
            default: std::fill(at, row + x1 + 1, run);  // run >= every value here
            }
        }
        lastX0 = x0, lastX1 = x1, lastY0 = y0, lastY1 = y1, lastRun = run;
    }

    if (runs_.size() <= 1) {  // order_ holds the one run's quads already, or none
        order_.resize(std::size_t(alone));
        return;
    }
    int placed = 0;
    for (Run& r : runs_) {
        r.first = placed;
        placed += r.count;
        r.count = 0;
    }
    order_.resize(std::size_t(placed));
    for (std::size_t i = 0; i < count; ++i) {
        int run = runOf[i];
        if (run < 0) continue;
        Run& r = runs_[std::size_t(run)];
        order_[std::size_t(r.first + r.count++)] = int(i);
    }
}

} // namespace eng
