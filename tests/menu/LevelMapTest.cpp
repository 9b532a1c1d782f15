/*
 * Checks the hub's level map: the main mission on button 0, the randomly drawn branch missions on
 * buttons 1 to 4, and the spare buttons after them. The map takes its captions and draws its
 * branch levels when it is created, so tests set the progress globals before openMap. A started
 * level shows in Game_LEVEL, in a request to the host and in a LoadingLayer on the scene; tests of
 * inert buttons check that the last two are absent.
 */
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/app/LoadingLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/XmlLookup.h"
#include "game/menu/CLevelLayer.h"
#include "tests/menu/HubFixture.h"

#include <set>

namespace {

using game::CLevelLayer;
using game::LoadingLayer;
using menutest::HubTest;

// Adds to the hub fixture a way onto the map and readers for it. map() goes through hub(), so it
// is usable only while the hub scene is alive.
class LevelMapTest : public HubTest {
protected:
    bool openMap() {
        if (!enterHubAndCloseDaily()) return false;
        if (!tapIn(hub()->house(), "Button_ditu")) return false;
        // The house and its map button have made requests of their own; dropping them lets later
        // checks count only what the map asks for.
        host.requests.clear();
        return hub()->page() == game::OutScene::kPageLevelMap;
    }
    CLevelLayer* map() const { return hub()->levelMap(); }
    LoadingLayer* loading() const { return childOf<LoadingLayer>(game.scene()); }
    std::string label(const std::string& name) const {
        auto* t = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(map(), name));
        return t ? t->string() : std::string("<none>");
    }
    // Presses `name`, drags the finger `dx` across the map, and lifts it.
    void pressAndDrag(const std::string& name, float dx) {
        eng::Widget* w = eng::Widget::seekWidgetByName(map(), name);
        // A fatal assertion ends only this helper, not the test that called it.
        ASSERT_NE(w, nullptr);
        eng::Size size = w->contentSize();
        eng::Vec2 at = w->convertToWorldSpace({size.width / 2, size.height / 2});
        eng::Director& director = eng::Director::get();
        // The same touch id runs through all phases, which makes them one gesture.
        director.postTouch(eng::TouchPhase::Began, 77, at);
        game.step();
        // With dx = -200 the finger moves to -40, -80 and so on to -200, one frame each, so the
        // map sees a gradual drag and not a single jump.
        for (int i = 1; i <= 5; ++i) {
            director.postTouch(eng::TouchPhase::Moved, 77, {at.x + dx * float(i) / 5, at.y});
            game.step();
        }
        director.postTouch(eng::TouchPhase::Ended, 77, {at.x + dx, at.y});
        game.step();
    }
};

TEST_F(LevelMapTest, TheMainButtonOffersTheHighestLevelReachedAndStartsIt) {
    game::s_LevelSave = 3;
    ASSERT_TRUE(openMap());
    EXPECT_EQ(label("Label_lv"), "3");
    // Levels count from 1 and the table from 0, so level 3 is entry 2.
    EXPECT_EQ(label("Label_0"), game::x_Linding[2].iconId);
    // Keeps the comparison above from passing on two empty strings.
    EXPECT_FALSE(game::x_Linding[2].iconId.empty());
    EXPECT_EQ(game::n_LevelName, game::x_Linding[2].iconId) << "the result screen shows it";
    ASSERT_TRUE(tapIn(map(), "Button_sign0"));
    EXPECT_EQ(game::Game_LEVEL, 3);
    EXPECT_EQ(host.requests, std::vector<int>{220});
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->mode(), LoadingLayer::kModeBattle);
}

TEST_F(LevelMapTest, TheMainCardSaysWhenItsLevelIsAlreadyCleared) {
    game::s_LevelSave = 2;
    // Entry 1 belongs to level 2; the value 2 marks it cleared and 1 open.
    game::s_LevelList[1] = 2;
    ASSERT_TRUE(openMap());
    EXPECT_EQ(label("Label_kind0"), "主线·已通关");
    game::s_LevelList[1] = 1;
    // The caption is set at creation, so the map already open would not show the change. This
    // layer is outside the hub, so label() cannot read it.
    game::CLevelLayer* open = game::CLevelLayer::create();
    ASSERT_NE(open, nullptr);
    auto* kind = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(open, "Label_kind0"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->string(), "主线任务") << "an open level keeps the layout's caption";
}

TEST_F(LevelMapTest, FourDifferentBranchLevelsEachStartingItsOwnLevel) {
    ASSERT_TRUE(openMap());
    std::set<int> keys;
    for (int i = 1; i <= 4; ++i) {
        int k = map()->branchLevelOn(i);
        EXPECT_GE(k, 1);
        EXPECT_LE(k, game::n_ZhiNum);
        keys.insert(k);
        EXPECT_EQ(label("Label_" + std::to_string(i)), game::getXml_char("loading_ZhiXian.xml", k, "iconId"));
    }
    EXPECT_EQ(keys.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(tapIn(map(), "Button_sign" + std::to_string(i)));
        // Branch levels are numbered from 1000 upwards: branch 7 starts as level 1007.
        EXPECT_EQ(game::Game_LEVEL, 1000 + map()->branchLevelOn(i));
        ASSERT_NE(loading(), nullptr);
        loading()->removeFromParent();  // the loading screen takes the taps while it is up
    }
}

TEST_F(LevelMapTest, ManySeedsAlwaysDrawDistinctBranchLevels) {
    for (long seed = 1; seed <= 40; ++seed) {
        // The draw happens in create(), so the seed must be set before it. No hub is needed, as
        // the layer is asked directly.
        game.seed(seed);
        CLevelLayer* layer = CLevelLayer::create();
        ASSERT_NE(layer, nullptr);
        std::set<int> keys;
        for (int i = 1; i <= 4; ++i) keys.insert(layer->branchLevelOn(i));
        EXPECT_EQ(keys.size(), 4u) << "seed " << seed;
    }
}

TEST_F(LevelMapTest, APressThatScrollsTheMapStartsNothingAndTheNextTapStillWorks) {
    ASSERT_TRUE(openMap());
    pressAndDrag("Button_sign0", -200);
    EXPECT_EQ(loading(), nullptr);
    EXPECT_TRUE(host.requests.empty()) << "no advertisement either";
    // The drag count must be back at zero once the finger lifts, or the next tap could still be
    // taken for a drag.
    EXPECT_EQ(map()->guard.dragCount, 0);
    game.step(60);  // the glide settles
    ASSERT_TRUE(tapIn(map(), "Button_sign0"));
    EXPECT_NE(loading(), nullptr);
}

TEST_F(LevelMapTest, WithFewerThanFourBranchLevelsTheRestStayEmptyAndInert) {
    // Four distinct levels cannot be drawn from two, so buttons 3 and 4 get -1, an empty label and
    // a hidden image.
    game::n_ZhiNum = 2;
    ASSERT_TRUE(openMap());
    std::set<int> keys{map()->branchLevelOn(1), map()->branchLevelOn(2)};
    EXPECT_EQ(keys, (std::set<int>{1, 2}));
    for (int i : {3, 4}) {
        EXPECT_EQ(map()->branchLevelOn(i), -1);
        EXPECT_EQ(label("Label_" + std::to_string(i)), "");
        EXPECT_FALSE(eng::Widget::seekWidgetByName(map(), "Image_cc_" + std::to_string(i))->isVisible());
        // The tap must still land, so the checks after it show a button that was pressed and did
        // nothing.
        ASSERT_TRUE(tapIn(map(), "Button_sign" + std::to_string(i)));
        EXPECT_EQ(loading(), nullptr) << "button " << i;
    }
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(LevelMapTest, NoMissionCardIsCutByTheScreensEdgeAtEitherEndOfTheMap) {
    ASSERT_TRUE(openMap());
    auto* scroll = dynamic_cast<eng::ScrollView*>(eng::Widget::seekWidgetByName(map(), "ScrollView_74"));
    ASSERT_NE(scroll, nullptr);
    for (float percent : {0.0f, 100.0f}) {
        scroll->jumpToPercentHorizontal(percent);
        game.step();
        for (int b = 0; b <= CLevelLayer::kBranchButtons; ++b) {
            eng::Widget* card = eng::Widget::seekWidgetByName(map(), "Button_sign" + std::to_string(b));
            ASSERT_NE(card, nullptr);
            eng::Vec2 left = card->convertToWorldSpace({0, 0});
            eng::Vec2 right = card->convertToWorldSpace({card->contentSize().width, card->contentSize().height});
            // A card is cut when a screen edge lies strictly between its sides: 800 to 900 is cut
            // at 854, while 860 to 960 is wholly off the screen and allowed.
            bool cut = (left.x < 0 && right.x > 0) || (left.x < 854 && right.x > 854);
            EXPECT_FALSE(cut) << "card " << b << " at " << left.x << ".." << right.x << ", scrolled " << percent << " %";
            EXPECT_GE(left.y, 0);
            EXPECT_LE(right.y, 414) << "under the top bar";
        }
    }
}

TEST_F(LevelMapTest, TheSpareButtonsStartNothing) {
    ASSERT_TRUE(openMap());
    // Samples the buttons beyond the four branch ones; their images are hidden, yet the buttons
    // still take a tap.
    for (int i : {5, 12, 20}) {
        EXPECT_FALSE(eng::Widget::seekWidgetByName(map(), "Image_cc_" + std::to_string(i))->isVisible());
        ASSERT_TRUE(tapIn(map(), "Button_sign" + std::to_string(i)));
    }
    EXPECT_EQ(loading(), nullptr);
    EXPECT_TRUE(host.requests.empty());
}

} // namespace
