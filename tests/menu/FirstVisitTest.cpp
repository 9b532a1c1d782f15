/*
 * Plays the first run of a new save through the game harness and checks what the player sees
 * together with the saved progress behind it. The fixture boots the game and taps through the
 * title until the hub scene is running, with the intro lying over the tutorial. The intro swallows
 * taps, so a test that works with the tutorial first steps 620 frames to let it run out. From
 * there next() moves the tutorial on one step at a time, and the tests compare its step, marker
 * and box with the popups published in Global and with globals such as s_HargData and s_FirstHelp.
 */
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/Global.h"
#include "game/app/LoadingLayer.h"
#include "game/battle/CGLayer.h"
#include "game/battle/HelpLayer.h"
#include "game/battle/TalkFile.h"
#include "game/data/GameProgress.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/EverDayLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/OutScene.h"
#include "game/player/HugDjLayer.h"
#include "game/player/RoleNode.h"
#include "game/player/LifeLayer.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;

namespace {
// Searches only the direct children of the running scene and returns the first one of type T. Null
// means no scene or no such layer, which is how the tests check that a layer has gone. The pointer
// owns nothing, so a test that keeps one across frames also holds it in a RefPtr.
template <class T>
T* shown(harness::GameHarness& game) {
    eng::Scene* scene = game.scene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

// Where a widget lies on the screen, its scale and its parents' taken in.
eng::Rect onScreen(eng::Node* w) {
    eng::Size size = w->contentSize();
    // Two opposite corners are enough for a node that is scaled or mirrored but not rotated. Under
    // a mirroring parent b can lie left of a: corners at x 200 and 120 still give a rectangle
    // starting at 120 and 80 wide, thanks to the min and abs below.
    eng::Vec2 a = w->convertToWorldSpace({0, 0}), b = w->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 100 and one starting at x 100 count as apart.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// A fresh save, from the title into the hub: the first visit of the house.
class FirstVisit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        ASSERT_EQ(s_FirstHelp, 0);
        ASSERT_TRUE(game.tap("menuStar"));
        // Leaves the loop as soon as the hub is running and gives up after 120 frames. The
        // assertion after it turns a hub that never came into a failure, and gtest then skips the
        // test body.
        for (int i = 0; i < 120 && game.sceneName() != "OutScene"; ++i) game.step();
        ASSERT_EQ(game.sceneName(), "OutScene");
    }
    // A tap on the tutorial's box, then the time to read the line it brings.
    void next() {
        // A fatal assertion leaves only next(), not the test that called it, so callers still
        // check help->step() themselves.
        ASSERT_TRUE(game.tap("Button_Talk"));
        game.step(30);
    }
    harness::GameHarness game;
};
} // namespace

TEST_F(FirstVisit, TheIntroShowsItsThreeCaptionsOverTheTutorialThenGoes) {
    CGLayer* intro = shown<CGLayer>(game);
    HelpLayer* help = shown<HelpLayer>(game);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(help, nullptr);
    // Keeps the intro alive while frames run, since the scene drops it once its last caption is
    // over.
    eng::RefPtr<CGLayer> hold(intro);
    game.step(1);
    EXPECT_EQ(intro->localZOrder(), 9999);
    EXPECT_EQ(help->localZOrder(), 9999);
    const auto& children = game.scene()->children();
    auto at = [&](eng::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    // With equal z-orders the place in the child list decides what is drawn on top, so the later
    // index is the upper layer.
    EXPECT_GT(at(intro), at(help)) << "added after it at the same z-order, the intro lies over the tutorial";

    EXPECT_EQ(intro->captionLabel()->string(), CGLayer::caption(0));
    EXPECT_NE(std::string(CGLayer::caption(1)).find("现在\t\t生存"), std::string::npos);
    ASSERT_TRUE(game.tap("Button_Talk"));
    EXPECT_EQ(help->step(), 0) << "the intro cannot be skipped and keeps taps from the tutorial";

    game.step(198);  // with the tap's two frames and the first, 201 frames
    EXPECT_EQ(intro->captionIndex(), 1);
    EXPECT_EQ(intro->captionLabel()->string(), CGLayer::caption(1));
    // The running count is now 402 frames, two captions of 201 each. The next 201 make 603, and
    // the intro is removed.
    game.step(201);
    EXPECT_EQ(intro->captionLabel()->string(), CGLayer::caption(2));
    game.step(201);
    EXPECT_EQ(shown<CGLayer>(game), nullptr) << "about 600 frames, then it is gone";
    EXPECT_EQ(shown<HelpLayer>(game), help);
}

TEST_F(FirstVisit, TheTutorialWalksThroughTheHubToTheFirstBattleAndIsDoneForGood) {
    game.step(620);  // the intro
    HelpLayer* help = shown<HelpLayer>(game);
    ASSERT_NE(help, nullptr);
    eng::RefPtr<HelpLayer> hold(help);
    std::vector<m_Lk> lines;
    ASSERT_TRUE(TalkFile::readConversation(20001, lines));
    // Has to be fatal, because the loop below indexes this vector by the tutorial's step.
    ASSERT_GE(lines.size(), 12u) << "the tutorial's script reaches its step 10";

    EXPECT_FALSE(help->pointer()->isVisible());
    ASSERT_TRUE(game.tap("Button_R_icon"));
    ASSERT_TRUE(game.tap("Button_R_icon_0"));
    EXPECT_EQ(help->step(), 0) << "the portraits do not lead on";

    EXPECT_EQ(shown<EverDayLayer>(game), nullptr) << "the day's reward does not hide what the tutorial shows";
    EXPECT_TRUE(b_EveryAuto) << "it opens on the next visit instead";
    int food = s_HargData[0];
    // 40 below the limit, so a tin worth 100 would end 60 above it without a cap.
    s_HargHp = s_RoleHugMax - 40;  // hungry enough that the tin would overfill him
    OutScene* hub = Singleton<Global>::instance()->outScene;
    ASSERT_NE(hub, nullptr);

    Global* g = Singleton<Global>::instance();
    struct Step {
        int step;          // after this many taps
        bool pointer;      // the marker is shown
        eng::Vec2 at;      // where it points, when shown
        bool shop, backpack;  // open in the house
    };
    // One row for each tap. The shop is open after taps 4 and 5 and the backpack after taps 7 and
    // 8, so the two are not open together. Rows 1 and 2 have no marker, and their empty position
    // is not compared.
    const Step steps[] = {{1, false, {}, false, false},         {2, false, {}, false, false},
                          {3, true, {443, 450}, false, false},  {4, true, {657, 261}, true, false},
                          {5, true, {732, 383}, true, false},   {6, true, {765, 66}, false, false},
                          {7, true, {380, 257}, false, true},   {8, true, {734, 387}, false, true},
                          {9, true, {754, 270}, false, false}};
    for (const Step& s : steps) {
        next();
        SCOPED_TRACE(s.step);
        EXPECT_EQ(help->step(), s.step);
        EXPECT_EQ(help->box().textLabel->string(), lines[std::size_t(s.step)].str);
        EXPECT_EQ(help->pointer()->isVisible(), s.pointer);
        if (s.pointer) {
            EXPECT_EQ(help->pointer()->position(), s.at);
        }
        // Global holds a popup's pointer only while it is open, so non-null is read as open.
        EXPECT_EQ(g->lifeLayer != nullptr, s.shop);
        EXPECT_EQ(g->hugDjLayer != nullptr, s.backpack);
        // In the house, and drawn over the soldier standing there.
        int soldierZ = g->houseLayer->soldier() ? g->houseLayer->soldier()->localZOrder() : 0;
        for (eng::Node* popup : {static_cast<eng::Node*>(g->lifeLayer), static_cast<eng::Node*>(g->hugDjLayer)}) {
            if (!popup) continue;
            EXPECT_EQ(popup->parent(), static_cast<eng::Node*>(g->houseLayer));
            EXPECT_GT(popup->localZOrder(), soldierZ);
        }
        // The messages name the step a tap leaves, while step() already gives the one it reaches.
        // The tap that leaves step 4 adds the tin, so the gain is visible at 5. In the same way
        // the tap that leaves step 7 eats it, and the count is back to its old value after the
        // loop.
        if (s.step == 5) {
            EXPECT_EQ(s_HargData[0], food + 1) << "step 4 gives a tin of the first food";
        }
    }
    EXPECT_EQ(s_HargData[0], food) << "and step 7 eats it";
    EXPECT_EQ(s_HargHp, s_RoleHugMax) << "its 100 fill him up to the limit and no further";
    EXPECT_EQ(hub->page(), OutScene::kPageHouse);
    next();  // step 9: the level map
    EXPECT_EQ(help->step(), 10);
    EXPECT_EQ(hub->page(), OutScene::kPageLevelMap);
    EXPECT_EQ(help->pointer()->position(), eng::Vec2(466, 282));
    // Still 0 on the last step: the tutorial counts as done only with the tap that leaves for the
    // battle.
    EXPECT_EQ(s_FirstHelp, 0);

    s_LevelSave = 1;
    next();  // step 10: off to the first battle
    EXPECT_EQ(s_FirstHelp, 1);
    EXPECT_EQ(Game_LEVEL, s_LevelSave);
    EXPECT_EQ(shown<HelpLayer>(game), nullptr) << "its end line follows, and it is gone";
    LoadingLayer* loading = shown<LoadingLayer>(game);
    ASSERT_NE(loading, nullptr);
    eng::Widget* start = eng::Widget::seekWidgetByName(loading, "Button_5");  // the gun shop has one too
    ASSERT_NE(start, nullptr);
    game.tapAt(start->convertToWorldSpace({start->contentSize().width / 2, start->contentSize().height / 2}));
    game.step(60);
    EXPECT_EQ(game.sceneName(), "InScene");

    ASSERT_TRUE(game.bootData());
    EXPECT_EQ(s_FirstHelp, 1) << "saved";
    ASSERT_TRUE(game.restart());
    // The same way in as SetUp takes, but with s_FirstHelp at 1, so neither intro nor tutorial
    // comes up and the daily reward held back on the first visit can open.
    ASSERT_TRUE(game.tap("menuStar"));
    game.step(60);
    ASSERT_EQ(game.sceneName(), "OutScene");
    EXPECT_EQ(shown<HelpLayer>(game), nullptr) << "the tutorial does not come back";
    EXPECT_EQ(shown<CGLayer>(game), nullptr);
    EXPECT_NE(shown<EverDayLayer>(game), nullptr) << "and the day's reward opens by itself";
}

// The sixth tap normally closes the shop and moves the marker from (732, 383) to (765, 66). Here
// the shop is closed by hand after the fifth, so that tap finds nothing to close: the step still
// goes on, but the marker keeps its place.
TEST_F(FirstVisit, AShopAlreadyClosedAtStepFiveStaysClosedAndTheMarkerStaysPut) {
    game.step(620);
    HelpLayer* help = shown<HelpLayer>(game);
    ASSERT_NE(help, nullptr);
    eng::RefPtr<HelpLayer> hold(help);
    for (int i = 0; i < 5; ++i) next();
    Global* g = Singleton<Global>::instance();
    ASSERT_NE(g->lifeLayer, nullptr);
    g->lifeLayer->closeLayer();
    game.step(2);
    ASSERT_EQ(g->lifeLayer, nullptr);
    eng::Vec2 at = help->pointer()->position();
    next();
    EXPECT_EQ(help->step(), 6);
    EXPECT_EQ(help->pointer()->position(), at);
}

TEST_F(FirstVisit, ATinAlreadyEatenWhenTheTutorialEatsItLeavesNoneNotMinusOne) {
    game.step(620);
    HelpLayer* help = shown<HelpLayer>(game);
    ASSERT_NE(help, nullptr);
    eng::RefPtr<HelpLayer> hold(help);
    // The checks below use absolute counts, 1 after the gift and 0 after eating, so the test has
    // to start from none.
    ASSERT_EQ(s_HargData[0], 0) << "a new game carries no food";
    for (int i = 0; i < 7; ++i) next();
    Global* g = Singleton<Global>::instance();
    ASSERT_NE(g->hugDjLayer, nullptr) << "step 6 opened the backpack";
    ASSERT_EQ(s_HargData[0], 1) << "with the tin step 4 gave";
    // Eats the only tin before the tutorial's own turn. The next tap leaves step 7, which would
    // take the count from 0 to -1 if it subtracted blindly.
    g->hugDjLayer->eat(0);
    ASSERT_EQ(s_HargData[0], 0);
    next();
    EXPECT_EQ(help->step(), 8);
    EXPECT_EQ(s_HargData[0], 0) << "step 7 takes back what is left, never more";
}

TEST_F(FirstVisit, TheTutorialsBoxAndPortraitHideNothingItPointsAt) {
    game.step(620);
    HelpLayer* help = shown<HelpLayer>(game);
    ASSERT_NE(help, nullptr);
    eng::RefPtr<HelpLayer> hold(help);
    Global* g = Singleton<Global>::instance();
    // What lies in front of the player: the box, and the portrait of whoever speaks.
    auto covers = [&](eng::Node* what) {
        std::vector<eng::Rect> tutorial{onScreen(help->box().talkButton)};
        for (int side = 0; side < 2; ++side)
            for (eng::Sprite* portrait : help->box().portraitsIn(side)) tutorial.push_back(onScreen(portrait));
        eng::Rect target = onScreen(what);
        return std::any_of(tutorial.begin(), tutorial.end(), [&](const eng::Rect& r) { return overlap(r, target); });
    };
    for (int step = 1; step <= 10; ++step) {
        next();
        SCOPED_TRACE(step);
        // Fatal, since the checks below are chosen by step and would look at the wrong screen if a
        // tap were lost.
        ASSERT_EQ(help->step(), step);
        // Every offer of the supply shop and every food of the backpack while the tutorial shows them.
        for (eng::Node* popup : {static_cast<eng::Node*>(g->lifeLayer), static_cast<eng::Node*>(g->hugDjLayer)}) {
            if (!popup) continue;
            for (int i = 0; i < 4; ++i) {
                // Searched from the popup and not from the house, whose own layout has a
                // "Button_1" and a "Button_2" as well.
                eng::Widget* card = eng::Widget::seekWidgetByName(popup, "Button_" + std::to_string(i));
                ASSERT_NE(card, nullptr);
                EXPECT_FALSE(covers(card)) << "card " << i;
            }
        }
        if (step == 6) {  // the marker points at the house's backpack button
            eng::Widget* backpack = eng::Widget::seekWidgetByName(g->houseLayer, "Button_Equl");
            ASSERT_NE(backpack, nullptr);
            EXPECT_TRUE(onScreen(backpack).containsPoint(help->pointer()->position()));
            EXPECT_FALSE(covers(backpack));
        }
        if (step == 10) {  // on the map, the hand points at the main mission and leaves its name in sight
            eng::Widget* card = eng::Widget::seekWidgetByName(g->outScene->levelMap(), "Button_sign0");
            eng::Widget* name = eng::Widget::seekWidgetByName(g->outScene->levelMap(), "Label_0");
            ASSERT_NE(card, nullptr);
            ASSERT_NE(name, nullptr);
            eng::Vec2 tip = help->pointer()->position();
            // The walkthrough test puts the marker at y 282 here, so the card's lower edge has to
            // lie between 270 and 294.
            EXPECT_LE(std::abs(tip.y - onScreen(card).minY()), 12) << "the fingertip is on the card's edge";
            // Uses the whole picture of the hand and not just its tip, as the hand could hide the
            // name while the tip is clear of it.
            EXPECT_FALSE(overlap(onScreen(help->pointer()), onScreen(name)));
            EXPECT_FALSE(covers(name));
            break;  // the next tap leaves for the battle
        }
    }
}
