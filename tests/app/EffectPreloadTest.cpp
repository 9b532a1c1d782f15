// The loading bar decodes every sound effect ahead, so no frame of the battle or the hub waits for
// a sound's first decoding; an audio device still opening is asked again.
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "game/app/EffectPreload.h"
#include "game/app/GameOpenInit.h"
#include "game/app/LoadingLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::string formatted(const char* pattern, const std::string& value) {
    char out[128];
    std::snprintf(out, sizeof out, pattern, value.c_str());
    return out;
}

std::string formatted(const char* pattern, int value) {
    char out[128];
    std::snprintf(out, sizeof out, pattern, value);
    return out;
}

// Every sound the content table says the game plays, the music left out, and every gun's shot.
std::set<std::string> soundsTheContentNames() {
    std::set<std::string> out;
    for (const game::content::Required& row : game::content::requiredNames()) {
        if (row.kind != game::content::Kind::Sound || row.name == std::string(game::names::kMusicTitle)) continue;
        const bool template_ = std::string(row.file).find("%s") != std::string::npos;
        if (row.last < row.first) out.insert(template_ ? formatted(row.file, row.name) : row.file);
        for (int n = row.first; n <= row.last; ++n) out.insert(formatted(row.file, formatted(row.name, n)));
    }
    for (const game::GunData& gun : game::x_Gun) out.insert("sod/" + gun.firesod + ".mp3");
    return out;
}

class EffectPreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        auto recording = std::make_unique<eng::RecordingAudioEngine>();
        audio = recording.get();
        eng::Director::get().setAudio(std::move(recording));
    }
    void TearDown() override { eng::Director::get().setAudio(std::make_unique<eng::NullAudioEngine>()); }

    harness::GameHarness game;
    eng::RecordingAudioEngine* audio = nullptr;
};

} // namespace

TEST_F(EffectPreloadTest, TheListHoldsEverySoundEffectTheGameNamesOnce) {
    const std::vector<std::string> effects = game::EffectPreload::allEffects();
    const std::set<std::string> unique(effects.begin(), effects.end());
    EXPECT_EQ(unique.size(), effects.size()) << "each effect is decoded once";
    EXPECT_EQ(unique, soundsTheContentNames());
}

TEST_F(EffectPreloadTest, TheBattlesLoadingBarDecodesEveryEffectBeforeTheBattlePlaysOne) {
    audio->preloadsRefused = 2;  // the desktop's device opens after the first frame
    game::Game_LEVEL = 1;
    game::GameOpenInit();
    eng::RefPtr<game::LoadingLayer> loading = game::LoadingLayer::createLoading(game::LoadingLayer::kModeBattle);
    ASSERT_NE(loading.get(), nullptr);
    game.scene()->addChild(loading.get());
    game.step(3);  // the player reads the tip: the decoding has begun
    EXPECT_FALSE(audio->effectsPreloaded().empty());
    ASSERT_TRUE(game.tap("Button_5"));
    game.step(50);
    ASSERT_EQ(game.sceneName(), "InScene");
    loading.reset();

    const std::vector<std::string> preloaded = audio->effectsPreloaded();
    const std::vector<std::string> all = game::EffectPreload::allEffects();
    EXPECT_EQ(std::set<std::string>(preloaded.begin(), preloaded.end()), std::set<std::string>(all.begin(), all.end()))
        << "refused preloads are asked again, and all fit the bar";
    EXPECT_EQ(preloaded.size(), all.size()) << "none twice";

    // Level 1 opens with a talk on the radio; then a fight with the trigger held down: every
    // effect it plays was decoded behind the bar, and nothing more is decoded in the battle.
    for (int line = 0; line < 6; ++line) {
        game.step(28);
        ASSERT_TRUE(game.tap("Button_Talk")) << "line " << line;
    }
    const std::size_t before = audio->calls.size();
    eng::Widget* fire = game.findWidget("But_Fire");
    ASSERT_NE(fire, nullptr);
    const eng::Vec2 at = fire->convertToWorldSpace({fire->contentSize().width / 2, fire->contentSize().height / 2});
    eng::Director::get().postTouch(eng::TouchPhase::Began, 7, at);
    game.step(600);
    eng::Director::get().postTouch(eng::TouchPhase::Ended, 7, at);
    game.step();
    const std::set<std::string> decoded(preloaded.begin(), preloaded.end());
    std::set<std::string> played;
    for (std::size_t i = before; i < audio->calls.size(); ++i) {
        const eng::RecordingAudioEngine::Call& call = audio->calls[i];
        EXPECT_NE(call.what, "preload") << call.path;
        if (call.what == "effect") played.insert(call.path);
    }
    EXPECT_GE(played.size(), 2u) << "the gun's shot and a reload, at least";
    for (const std::string& path : played) EXPECT_TRUE(decoded.count(path)) << path << " was not decoded ahead";
}

TEST_F(EffectPreloadTest, TheHubsLoadingBarDecodesThemAsItFills) {
    eng::RefPtr<game::LoadingLayer> loading = game::LoadingLayer::createLoading(game::LoadingLayer::kModeHub);
    ASSERT_NE(loading.get(), nullptr);
    game.scene()->addChild(loading.get());
    game.step(1);
    const std::size_t afterOneFrame = audio->effectsPreloaded().size();
    EXPECT_GT(afterOneFrame, 0u);
    EXPECT_LT(afterOneFrame, game::EffectPreload::allEffects().size()) << "spread over the bar, not all in a frame";
    game.step(50);
    EXPECT_EQ(audio->effectsPreloaded().size(), game::EffectPreload::allEffects().size());
}
