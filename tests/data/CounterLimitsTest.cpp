// Counters a save may hold at any value are played with, not only read: whatever was saved, the
// next battle, claim or purchase leaves them within what play can reach, and the launch after
// that reads them back as they were left (a counter that wrapped was saved negative and then
// read as 0).
#include "engine/storage/KeyValueStore.h"
#include "game/app/Global.h"
#include "game/data/GameProgress.h"
#include "game/data/ProgressStore.h"
#include "game/menu/OutScene.h"
#include "game/player/LifeLayer.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>

namespace {

void edit(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

bool enterHub(harness::GameHarness& game) {
    if (!game.boot()) return false;
    game::s_FirstHelp = 1;
    if (!game.tap("menuStar")) return false;
    game.step(51);
    game.step(30);  // the daily reward opens by itself
    return game::Singleton<game::Global>::instance()->outScene != nullptr;
}

struct Counter {
    const char* key;
    int* value;
    int most;
    std::function<bool(harness::GameHarness&)> grow;  // plays what adds one to it
};

const Counter kCounters[] = {
    {"s_max_day", &game::s_max_day, game::kMostBattles,
     [](harness::GameHarness& game) {
         game::LaunchOptions options;
         options.level = 1;
         if (!game.boot(options)) return false;
         game.step(60);  // the loading bar fills and the battle starts
         return game.sceneName() == "InScene";
     }},
    {"s_EveryDay_Index", &game::s_EveryDay_Index, game::kMostClaims,
     [](harness::GameHarness& game) { return enterHub(game) && game.tap("Button_lingqu"); }},
    {"s_HargData0", &game::s_HargData[0], game::kMostFood,
     [](harness::GameHarness& game) {
         if (!enterHub(game) || !game.tap("Button_close")) return false;
         game::LifeLayer* shop = game::LifeLayer::create();
         game.scene()->addChild(shop, game::OutScene::kPopupZOrder);
         game.step(30);
         shop->buy(1);  // a meat, for 100 diamonds
         return true;
     }},
};

TEST(CounterLimits, WhateverWasSavedPlayLeavesCountersInReachAndTheNextLaunchKeepsThem) {
    std::mt19937 draw(28);
    for (const Counter& counter : kCounters) {
        std::vector<int> saved{INT_MIN, -1, 0, counter.most - 1, counter.most, counter.most + 1, INT_MAX - 1, INT_MAX};
        for (int i = 0; i < 2; ++i) saved.push_back(int(draw()));
        for (int value : saved) {
            SCOPED_TRACE(std::string(counter.key) + " saved as " + std::to_string(value));
            harness::GameHarness game;
            ASSERT_TRUE(game.bootData());
            game::closeProgressStore();
            edit(game.saveDir() + "/" + eng::KeyValueStore::kFileName,
                 "UPDATE kv SET value = " + std::to_string(value) + " WHERE key = '" + counter.key +
                     "'; UPDATE kv SET value = 1000 WHERE key = 'GameGod';");
            testing::internal::CaptureStderr();
            bool played = counter.grow(game);
            std::string said = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(played) << said;
            int expected = std::min(std::clamp(value, 0, counter.most) + 1, counter.most);
            EXPECT_EQ(*counter.value, expected) << said;
            if (value < 0 || value > counter.most) {
                EXPECT_NE(said.find(std::string("\"") + counter.key + "\" was " + std::to_string(value)), std::string::npos)
                    << said;
            }

            ASSERT_TRUE(game.bootData());  // the next launch
            EXPECT_EQ(*counter.value, expected);
            EXPECT_EQ(game::progressStore().getInt(counter.key, -1), expected);
        }
    }
}

} // namespace
