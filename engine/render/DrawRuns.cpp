#include "engine/render/DrawRuns.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DrawRuns::build(const DrawList& list, Size screen, bool pages) {
    const std::vector<DrawCommand>& commands = list.commands();
    runs_.clear();
    keys_.clear();
    order_.clear();
    runOf_.resize(commands.size());
    const int cols = std::max(1, int(std::ceil(screen.width / kCell)));
    const int rows = std::max(1, int(std::ceil(screen.height / kCell)));
    cells_.assign(std::size_t(cols) * std::size_t(rows), -1);
    // Truncation is floor here: whatever lies left of or below the screen goes to its first cell anyway.
    auto cellOf = [](float v, int count) {
        int c = int(v * (1.0f / kCell));
        return c < 0 ? 0 : c >= count ? count - 1 : c;
    };

    std::size_t lastKey = 0;
    const Texture* lastTexture = nullptr;
    BlendMode lastBlend = BlendMode::Normal;
    const Texture* drawn = nullptr;  // what lastTexture batches as
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        float minX = c.quad[0].x, maxX = minX, minY = c.quad[0].y, maxY = minY;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, c.quad[k].x);
            maxX = std::max(maxX, c.quad[k].x);
            minY = std::min(minY, c.quad[k].y);
            maxY = std::max(maxY, c.quad[k].y);
        }
        // Not `!(inside)`: a quad with a NaN corner is as good as nowhere.
        if (!(maxX >= 0 && minX <= screen.width && maxY >= 0 && minY <= screen.height)) {
            runOf_[i] = -1;
            continue;
        }
        if (c.texture != lastTexture || c.blend != lastBlend) {  // most quads share the last one's
            lastTexture = c.texture;
            lastBlend = c.blend;
            // Dark tinting draws the picture inverted, which only its own texture has.
            const bool shared = pages && c.texture && c.blend != BlendMode::DarkTint;
            drawn = c.texture;
            if (shared && c.texture->page()) drawn = c.texture->page();
            else if (shared && c.texture->kind() == Texture::Kind::Text) drawn = Texture::textPage();
        }
        if (lastKey >= keys_.size() || keys_[lastKey].texture != drawn || keys_[lastKey].blend != c.blend) {
            lastKey = 0;
            while (lastKey < keys_.size() && (keys_[lastKey].texture != drawn || keys_[lastKey].blend != c.blend))
                ++lastKey;
            if (lastKey == keys_.size()) keys_.push_back({drawn, c.blend, -1});
        }
        Key& key = keys_[lastKey];
        if (keys_.size() == 1) {
            // One texture and blend so far means one run, and a run's marks only ever hold back
            // quads of runs made before it: none before the first, so its quads leave the grid as
            // it is. That is the whole frame when everything draws from one page.
            if (runs_.empty()) {
                runs_.push_back({drawn, c.blend, 0, 0});
                key.latest = 0;
            }
            ++runs_[0].count;
            runOf_[i] = 0;
            order_.push_back(int(i));  // in case it stays the only run
            continue;
        }
        const int x0 = cellOf(minX, cols), x1 = cellOf(maxX, cols);
        const int y0 = cellOf(minY, rows), y1 = cellOf(maxY, rows);
        // Joining the last run is always right; joining an earlier one draws this quad before the
        // runs made since, and none of them may touch it.
        int run = key.latest;
        if (run >= 0 && run + 1 < int(runs_.size())) {
            int after = -1;  // the latest run this quad must be drawn after
            for (int y = y0; y <= y1 && after <= run; ++y)
                for (int x = x0; x <= x1; ++x) after = std::max(after, cells_[std::size_t(y) * cols + x]);
            if (after > run) run = -1;
        }
        if (run < 0) {
            run = int(runs_.size());
            runs_.push_back({drawn, c.blend, 0, 0});
            key.latest = run;
        }
        ++runs_[std::size_t(run)].count;
        runOf_[i] = run;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells_[std::size_t(y) * cols + x] = run;  // run >= every value here
    }

    if (runs_.size() <= 1) return;  // order_ holds the one run's quads already, or none
    int placed = 0;
    for (Run& r : runs_) {
        r.first = placed;
        placed += r.count;
        r.count = 0;
    }
    order_.resize(std::size_t(placed));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        int run = runOf_[i];
        if (run < 0) continue;
        Run& r = runs_[std::size_t(run)];
        order_[std::size_t(r.first + r.count++)] = int(i);
    }
}

} // namespace eng
