// What a player reads, in each language: every screen of a first start (the title, the story
// intro, the tutorial through the hub, the first battle with its talk, pause and settings, its
// result, the hub's house, map and gun shop with a gun's card, the daily reward) shows only the
// string table's texts of the language chosen, and in English not one Chinese character.
#include "engine/text/StringTable.h"
#include "engine/ui/TouchableWidgets.h"
#include "engine/ui/VisibleTexts.h"
#include "game/app/GameLanguage.h"
#include "game/player/LifeLayer.h"
#include "game/player/HugOverLayer.h"
#include "game/player/HugDjLayer.h"
#include "game/player/DeadLayer.h"
#include "game/player/BuyLeiLayer.h"
#include "game/menu/oneFoLBLayer.h"
#include "game/app/QuitLayer.h"
#include "game/app/ConfirmLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/data/GameProgress.h"
#include "game/menu/EverDayLayer.h"
#include "game/menu/GunShopLayer.h"
#include "game/menu/OutScene.h"
#include "game/menu/TostGunLayer.h"
#include "game/player/ResultLayer.h"
#include "tests/menu/HubFixture.h"

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace {

// A Chinese character's UTF-8 starts with one of these bytes (U+3000 to U+9FFF).
bool hasChinese(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

// Words, not just figures: "1000 / 1000" and "x3" are numbers the game fills in.
bool hasWords(const std::string& text) {
    int letters = 0;
    for (unsigned char c : text) {
        if (c >= 0xE3 && c <= 0xE9) return true;
        letters = std::isalpha(c) ? letters + 1 : 0;
        if (letters >= 2) return true;
    }
    return false;
}

class Languages : public menutest::HubTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        game::LaunchOptions options;
        options.language = GetParam();
        ASSERT_TRUE(game.boot(options));
        ASSERT_EQ(game::currentLanguage(), GetParam());
        // Every text of the language, a placeholder standing for whatever the game fills in.
        for (const auto& [key, texts] : eng::StringTable::shared().entries()) {
            auto it = texts.find(GetParam());
            if (it == texts.end()) continue;
            std::string pattern;
            for (char c : std::regex_replace(it->second, std::regex(R"(\{\d\})"), "\x01")) {
                if (c == '\x01') pattern += ".*";
                else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += std::string("\\") + c;
                else pattern += c;
            }
            if (pattern.find(".*") == std::string::npos) plain_.insert(it->second);
            else patterns_.insert(pattern);
        }
    }

    bool inTable(const std::string& text) const {
        if (plain_.count(text)) return true;
        for (const std::string& p : patterns_)
            if (std::regex_match(text, std::regex(p))) return true;
        // A table's text with the placeholders filled may itself sit in another (the daily toast).
        return false;
    }

    // What the screen shows now, each text with words checked against the table.
    void readScreen(const std::string& where) {
        for (const eng::VisibleText& t : eng::visibleTexts(game.scene())) {
            seen_.insert(t.text);
            if (!hasWords(t.text)) continue;
            if (std::string(GetParam()) == "en") {
                EXPECT_FALSE(hasChinese(t.text)) << where << ": " << t.layer << " shows \"" << t.text << "\"";
            }
            EXPECT_TRUE(inTable(t.text)) << where << ": " << t.layer << " shows \"" << t.text
                                         << "\", which is no text of the " << GetParam() << " table";
        }
    }

    void steps(int frames, const std::string& where) {
        for (int i = 0; i < frames; ++i) {
            game.step();
            if (i % 10 == 0) readScreen(where);
        }
        readScreen(where);
    }

    // Plays an input script of the simulator's taps, reading the screen as it goes.
    void play(const std::string& script) {
        std::ifstream in(script);
        ASSERT_TRUE(in) << script;
        std::string line;
        long frame = 0;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            long at = 0;
            std::string verb, name;
            if (line.empty() || line[0] == '#' || !(words >> at >> verb >> name) || verb != "tap") continue;
            steps(int(at - frame), "before tapping " + name);
            // As the simulator taps: the front-most widget of that name a finger could press.
            eng::TouchableWidget found;
            bool there = eng::findTouchableWidget(game.scene(), name, &found) != nullptr;
            if (there) game.tapAt(found.centre());
            ASSERT_TRUE(there) << "frame " << at << ": no " << name << " on screen, in "
                                        << game.sceneName() << " under " << popups();
            frame = at + 2;
        }
    }

    static std::string popups() {
        std::string all;
        for (const std::string& p : game::openPopups()) all += p + " ";
        return all;
    }

    bool saw(const std::string& text) const { return seen_.count(text) != 0; }

    std::set<std::string> plain_, patterns_, seen_;
};

TEST_P(Languages, EveryScreenOfAFirstStartReadsFromTheTable) {
    game::s_FirstHelp = 0;  // a first start: the intro and the tutorial
    play(std::string(ZOMBIE_SOURCE_DIR) + "/tests/cli/scripts/title_to_battle.txt");
    ASSERT_EQ(game.sceneName(), "InScene");
    steps(60, "the first battle");

    ASSERT_TRUE(game.tap("but_pause"));
    steps(30, "the pause screen");
    ASSERT_TRUE(game.tap("Button_hand"));
    steps(30, "the settings over the pause screen");
    ASSERT_TRUE(game.tap("Button_exit"));
    ASSERT_TRUE(game.tap("Button_continue"));
    steps(10, "the battle again");

    game::ResultLayer* result = game::ResultLayer::createResul(game::ResultLayer::kVictory);
    ASSERT_NE(result, nullptr);
    game.scene()->addChild(result, 100);
    steps(40, "the victory");
    ASSERT_TRUE(game.tap("Button_close"));
    steps(60, "back in the house");
    ASSERT_EQ(game.sceneName(), "OutScene");
    if (daily()) {
        ASSERT_TRUE(game.tap("Button_close"));
    }

    ASSERT_TRUE(tapIn(house(), "Button_ditu"));
    steps(30, "the level map");
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(tapIn(house(), "Button_1"));
    steps(30, "the gun shop");
    ASSERT_TRUE(tapIn(hub()->gunShop(), "Button_4"));
    steps(30, "a gun's card");
    ASSERT_TRUE(game.tap("Button_13"));  // its close button
    ASSERT_TRUE(tapBack());

    game.scene()->addChild(game::EverDayLayer::create(), 50);
    steps(30, "the daily reward");
    ASSERT_TRUE(game.tap("Button_lingqu"));
    steps(20, "the daily reward's toast");

    // The walk passed the screens it meant to, in the language asked for.
    bool english = std::string(GetParam()) == "en";
    for (const char* text : english ? std::vector<const char*>{"Play", "Jack", "Paused", "Settings", "Mission Complete",
                                                               "Armory", "Daily Reward", "Claim"}
                                    : std::vector<const char*>{"开始游戏", "杰克", "暂停", "设置", "任务完成", "武器库",
                                                               "每日签到", "领取"})
        EXPECT_TRUE(saw(text)) << "the walk never showed \"" << text << "\"";
}

// The battle's popups and the questions, each opened over a battle in turn.
TEST_P(Languages, EveryPopupOfABattleReadsFromTheTable) {
    game::LaunchOptions battle;
    battle.language = GetParam();
    battle.level = 1;
    ASSERT_TRUE(game.restart(battle));
    for (int i = 0; i < 200 && game.sceneName() != "InScene"; ++i) game.step();
    ASSERT_EQ(game.sceneName(), "InScene");
    for (int i = 0; i < 40 && !game::openPopups().empty(); ++i) {  // the opening talk, read to its end
        if (!game.tap("Button_Talk")) game.step();
        game.step(10);
    }
    steps(30, "the battle");
    struct Popup {
        const char* name;
        std::function<eng::Node*()> make;
    };
    const Popup popups[] = {
        {"the defeat", [] { return game::DeadLayer::create(); }},
        {"the surrender", [] { return game::ResultLayer::createResul(game::ResultLayer::kSurrender); }},
        {"the survival's end", [] { return game::HugOverLayer::create(); }},
        {"the grenade offer", [] { return game::BuyLeiLayer::create(); }},
        {"the supply pack", [] { return game::oneFoLBLayer::create(); }},
        {"the backpack", [] { return game::HugDjLayer::create(); }},
        {"the supply shop", [] { return game::LifeLayer::create(); }},
        {"a purchase's question", [] { return game::ConfirmLayer::create(game::ConfirmLayer::question("M1911", 800, false), [] {}); }},
        {"the quit question", [] { return game::QuitLayer::create(); }},
    };
    for (const Popup& p : popups) {
        eng::Node* layer = p.make();
        ASSERT_NE(layer, nullptr) << p.name;
        eng::RefPtr<eng::Node> kept(layer);
        game.scene()->addChild(layer, 200);
        steps(30, p.name);
        layer->removeFromParent();
        game.step();
    }
    EXPECT_TRUE(saw(std::string(GetParam()) == "en" ? "Mission Failed" : "任务失败"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Languages, ::testing::Values("en", "zh"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace

namespace {

using menutest::HubTest;

bool shows(eng::Scene* scene, const std::string& text) {
    for (const eng::VisibleText& t : eng::visibleTexts(scene))
        if (t.text == text) return true;
    return false;
}

TEST_F(HubTest, TheSettingsSwitchTheLanguageAtOnceAndTheSaveKeepsIt) {
    ASSERT_TRUE(game.restart([] {
        game::LaunchOptions o;
        o.language = "zh";
        return o;
    }()));
    game::s_FirstHelp = 1;
    ASSERT_TRUE(enterHubAndCloseDaily());
    ASSERT_TRUE(tapIn(house(), "Button_set"));
    game.step(30);
    ASSERT_TRUE(shows(game.scene(), "设置"));
    ASSERT_TRUE(shows(game.scene(), "出发")) << "the house beneath";

    ASSERT_TRUE(game.tap("Button_lang"));
    EXPECT_EQ(game::currentLanguage(), "en");
    EXPECT_TRUE(shows(game.scene(), "Settings")) << "the settings redrawn in English";
    EXPECT_TRUE(shows(game.scene(), "Language: English"));
    EXPECT_TRUE(shows(game.scene(), "Go")) << "and the house beneath them";
    EXPECT_FALSE(shows(game.scene(), "出发"));
    ASSERT_TRUE(game.tap("Button_exit"));

    // The next launch, following the system (Chinese here), keeps the choice.
    game::LaunchOptions next;
    next.language.clear();
    next.systemLocales = {"zh_CN.UTF-8"};
    ASSERT_TRUE(game.restart(next));
    EXPECT_EQ(game::currentLanguage(), "en");
    // Twice more round the languages: back to Chinese, kept too.
    ASSERT_TRUE(game::chooseLanguage(game::nextLanguage()));
    EXPECT_EQ(game::currentLanguage(), "zh");
    next.systemLocales = {"en_US.UTF-8"};
    ASSERT_TRUE(game.restart(next));
    EXPECT_EQ(game::currentLanguage(), "zh");
}

} // namespace
