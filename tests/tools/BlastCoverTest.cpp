// Blood must not hide the soldier. A grenade kills three walkers right in front of him; frame by
// frame, on what the game draws, the effects drawn over him (at the opacity their pictures and
// their sprites give them) cover at most a quarter of his box.
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/TalkLayer.h"
#include "game/data/GameProgress.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyKinds.h"
#include "game/player/RoleNode.h"
#include "tests/harness/GameHarness.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string contentDir() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../../content";
}

// The alpha channel of a PNG, row by row from the top (as texture coordinates run).
struct AlphaMap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    explicit AlphaMap(const std::string& file) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            width = cairo_image_surface_get_width(s);
            height = cairo_image_surface_get_height(s);
            int stride = cairo_image_surface_get_stride(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            alpha.resize(std::size_t(width) * std::size_t(height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    std::uint32_t px;
                    std::memcpy(&px, data + y * stride + x * 4, 4);
                    alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint8_t(px >> 24);
                }
        }
        cairo_surface_destroy(s);
    }
    float at(float u, float v) const {
        int x = std::clamp(int(u * float(width)), 0, width - 1), y = std::clamp(int(v * float(height)), 0, height - 1);
        return float(alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]) / 255.0f;
    }
};

// How opaque quad `c` is at design point `p` (0 outside it). Quads are rectangles carried by an
// affine transform, so a point is its first corner plus s along one edge and t along the other.
float opacityAt(const eng::DrawCommand& c, const AlphaMap& picture, float px, float py) {
    const eng::Vertex &o = c.quad[0], &a = c.quad[1], &b = c.quad[3];
    float ax = a.x - o.x, ay = a.y - o.y, bx = b.x - o.x, by = b.y - o.y;
    float det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-6f) return 0;
    float dx = px - o.x, dy = py - o.y;
    float s = (dx * by - dy * bx) / det, t = (ax * dy - ay * dx) / det;
    if (s < 0 || s > 1 || t < 0 || t > 1) return 0;
    float u = o.u + s * (a.u - o.u) + t * (b.u - o.u), v = o.v + s * (a.v - o.v) + t * (b.v - o.v);
    return picture.at(u, v) * float(o.color.a) / 255.0f;
}

bool talkShown(const harness::GameHarness& game) {
    for (const auto& child : game.scene()->children())
        if (dynamic_cast<game::TalkLayer*>(child.get())) return true;
    return false;
}

} // namespace

class BlastCover : public ::testing::TestWithParam<long> {};

TEST_P(BlastCover, BloodAfterAThreeKillGrenadeCoversAtMostAQuarterOfTheSoldier) {
    const std::string effectSheet = "inFram_eff.png", soldierPage = "role/zhujiao1.png";
    AlphaMap effects(contentDir() + "/" + effectSheet);
    ASSERT_GT(effects.width, 0) << "the effect sheet's picture";

    harness::GameHarness game(std::string(), GetParam());
    game::LaunchOptions options;
    options.level = 1;
    options.spawn.push_back({0, 3});
    ASSERT_TRUE(game.boot(options));
    game.step(60);
    for (int line = 0; line < 100 && talkShown(game); ++line) {
        ASSERT_TRUE(game.tap("Button_Talk"));
        game.step(30);
    }
    game::CGameLayer* world = game::CGameLayer::current();
    ASSERT_NE(world, nullptr);
    game::RoleNode* soldier = world->role(game::CONST_ROLE);
    ASSERT_NE(soldier, nullptr);
    // The three walkers close in a line in front of him, where the grenade comes down.
    eng::Vec2 at = soldier->skeletonPosition();
    std::vector<game::Enemy*> walkers;
    for (const auto& e : world->enemies)
        if (e && e->skeleton) walkers.push_back(e.get());
    ASSERT_EQ(walkers.size(), 3u);
    for (std::size_t i = 0; i < walkers.size(); ++i) walkers[i]->skeleton->setPosition(at.x + 150 + 40 * float(i), at.y);
    int stock = game::s_LeiNum;
    ASSERT_TRUE(game.tap("But_Lei"));

    float worst = 0;
    int worstFrame = -1;
    for (int frame = 0; frame < 600; ++frame) {
        game.step(1);
        eng::DrawList list;
        eng::Director::get().draw(list);
        const auto& commands = list.commands();
        // His box is what his quads cover; what is drawn after his first quad is in front of him.
        std::size_t first = commands.size();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const eng::DrawCommand& c = commands[i];
            if (!c.texture || c.texture->name() != soldierPage) continue;
            first = std::min(first, i);
            for (const eng::Vertex& v : c.quad) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
        }
        ASSERT_LT(first, commands.size()) << "the soldier is drawn, frame " << frame;
        std::vector<const eng::DrawCommand*> over;
        for (std::size_t i = first; i < commands.size(); ++i) {
            const eng::DrawCommand& c = commands[i];
            // Light added over him brightens him; only what is laid over him can hide him.
            if (c.texture && c.texture->name() == effectSheet && c.blend == eng::BlendMode::Normal) over.push_back(&c);
        }
        double hidden = 0;
        int samples = 0;
        for (float y = minY + 1; y < maxY; y += 3)
            for (float x = minX + 1; x < maxX; x += 3) {
                float clear = 1;
                for (const eng::DrawCommand* c : over) clear *= 1 - opacityAt(*c, effects, x, y);
                hidden += 1 - clear;
                ++samples;
            }
        float cover = samples ? float(hidden / samples) : 0;
        if (cover > worst) {
            worst = cover;
            worstFrame = frame;
        }
    }
    int killed = 0;
    for (int kind = 0; kind < game::kEnemyKindCount; ++kind) killed += world->enemiesKilledByKind[kind];
    EXPECT_EQ(game::s_LeiNum, stock - 1) << "one grenade thrown";
    EXPECT_EQ(killed, 3) << "the blast kills all three";
    EXPECT_LE(worst, 0.25f) << "at frame " << worstFrame << " after the throw, the effects hide " << worst * 100
                            << " % of him";
    RecordProperty("worstCoverPercent", int(worst * 100));
}

// Seeds whose kills throw the most blood about.
INSTANTIATE_TEST_SUITE_P(Seeds, BlastCover, ::testing::Values(1L, 6L, 9L));
