/*
 * Posts key presses to the Director and checks which button the focus lands on, which buttons get
 * pressed and which keys are left for the scene. The fixture binds six keys, puts layouts written
 * as JSON into the scene and keeps three logs: buttons pressed, keys heard going down and keys
 * heard coming up. Most tests follow one path: add() a layout, send keys with key(), then compare
 * focused() and the logs. Popups go in at a higher z than the menu, which is how they come to lie
 * over it and take the focus from it.
 */
#include "UiTestSupport.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"

#include <map>
#include <vector>

using namespace eng;
using Command = FocusNavigator::Command;

namespace {

// A menu screen: a row of three under a wide one, a lone button up right and one below the row.
const char* kMenu = R"({"root": {"type": "Panel", "name": "menu", "size": [854, 480], "children": [
  {"type": "Button", "name": "Button_wide", "position": [427, 360], "size": [400, 60]},
  {"type": "Button", "name": "Button_left", "position": [227, 200], "size": [120, 60]},
  {"type": "Button", "name": "Button_mid", "focus": "start", "position": [427, 200], "size": [120, 60]},
  {"type": "Button", "name": "Button_right", "position": [627, 200], "size": [120, 60]},
  {"type": "Button", "name": "Button_corner", "position": [800, 380], "size": [60, 60]},
  {"type": "Button", "name": "Button_mute", "position": [427, 60], "size": [60, 60]}]}})";

// A popup over it: a backdrop, a box that only keeps taps off the backdrop, and two buttons.
const char* kPopup = R"({"root": {"type": "Panel", "name": "popup", "size": [854, 480], "touchEnabled": true, "children": [
  {"type": "Panel", "name": "Panel_box", "position": [227, 140], "size": [400, 200], "touchEnabled": true},
  {"type": "Button", "name": "Button_no", "focus": "back", "position": [327, 200], "size": [150, 60]},
  {"type": "Button", "name": "Button_yes", "focus": "start", "position": [527, 200], "size": [150, 60]}]}})";

class FocusTest : public UiTest {
protected:
    // The base SetUp runs first because the key listener below needs the scene. Old bindings are
    // cleared so that just the six keys bound here drive the focus. The listener logs what reaches
    // the scene: a key-down missing from heard is one the focus kept for itself.
    void SetUp() override {
        UiTest::SetUp();
        FocusNavigator& focus = Director::get().focus();
        focus.clearBindings();
        const std::pair<const char*, Command> keys[] = {{"up", Command::Up},       {"down", Command::Down},
                                                        {"left", Command::Left},   {"right", Command::Right},
                                                        {"return", Command::Press}, {"escape", Command::Back}};
        for (const auto& [key, command] : keys) focus.bind(key, command);
        Director::get().eventDispatcher().addKeyListener(scene, [this](const std::string& key, bool down) {
            (down ? heard : heardUp).push_back(key);
        });
    }
    // The navigator belongs to the Director, which is reached through a global accessor, so
    // bindings left in place could carry over into the next test.
    void TearDown() override {
        Director::get().focus().clearBindings();
        UiTest::TearDown();
    }

    // Loads a layout into the scene; every button in it answers by writing down its name.
    Widget* add(const char* json, const char* name, int z = 0) {
        Widget* root = LayoutReader::get().loadFromString(json, name);
        if (!root) return nullptr;
        listen(root);
        scene->addChild(root, z);
        return root;
    }
    // Walks the whole subtree, since buttons may sit inside panels or scroll views. The listener
    // captures the fixture, so presses from several layouts end up in the one list, in order.
    void listen(Node* node) {
        if (auto* w = dynamic_cast<Widget*>(node); w && w->widgetType() == "Button")
            w->addTouchEventListener([this](Widget* sender, TouchEventType type) {
                // A touch reports several phases; counting just Ended gives one entry per
                // completed press.
                if (type == TouchEventType::Ended) pressed.push_back(sender->name());
            });
        for (const auto& child : node->children()) listen(child.get());
    }
    // A whole keystroke, down and up, and then a tick, so that expectations read the state after a
    // frame has run and not halfway through the key.
    void key(const std::string& name) {
        Director::get().postKey(name, true);
        Director::get().postKey(name, false);
        tick();
    }
    // A scene may have nothing focused; the placeholder keeps that case comparable as a string and
    // avoids reading a name through null.
    std::string focused() {
        Widget* w = Director::get().focus().focused();
        return w ? w->name() : std::string("<none>");
    }

    // Names in the order they were pressed. Tests compare the whole list, so an extra press fails
    // them as surely as a missing one.
    std::vector<std::string> pressed;
    // Keys the scene's own listener was left, going down and coming up.
    std::vector<std::string> heard, heardUp;
};

// The expected moves follow from the positions in kMenu. From Button_left (227, 200), Button_wide
// at (427, 360) is 200 across and 160 up, so more than 45 degrees off, yet up still takes it. From
// Button_wide, right prefers Button_corner, 373 across and 20 up, to Button_right, 200 across but
// 160 down. Each step starts where the last one ended, so the order of the table matters.
TEST_F(FocusTest, TheArrowsMoveToTheNearestButtonThatWayAndEnterPressesIt) {
    ASSERT_NE(add(kMenu, "menu"), nullptr);
    EXPECT_EQ(focused(), "Button_mid") << "the screen's main action first";
    // Each step: the key, and where the focus is after it.
    const std::pair<const char*, const char*> steps[] = {
        {"left", "Button_left"},   {"left", "Button_left"},  // nothing further left: it stays
        {"up", "Button_wide"},                               // up and across: none lies within 45 degrees
        {"right", "Button_corner"},                          // a little higher, nearly level: nearer than the row below
        {"down", "Button_right"},  {"left", "Button_mid"},   // the next one along, not the nearer one below
        {"left", "Button_left"},   {"right", "Button_mid"},
        {"down", "Button_mute"},   {"down", "Button_mute"},
    };
    for (const auto& [name, then] : steps) {
        key(name);
        EXPECT_EQ(focused(), then) << "after " << name;
    }
    // The walk ended on Button_mute, so return must press that one and not Button_mid, where the
    // focus started.
    key("return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Button_mute"});
    EXPECT_TRUE(heard.empty()) << "the menu's keys are the focus's, not the scene's";
}

TEST_F(FocusTest, LeftGoesToTheButtonBesideNotToANearerOneDownTheScreen) {
    // The house: its way out on the right, the weapon slots far on the left, an advert below.
    const char* house = R"({"root": {"type": "Panel", "name": "house", "size": [854, 480], "children": [
      {"type": "Button", "name": "Button_go", "focus": "start", "position": [744, 262], "size": [180, 100]},
      {"type": "Button", "name": "Button_slot", "position": [112, 280], "size": [180, 100]},
      {"type": "Button", "name": "Button_advert", "position": [590, 74], "size": [84, 84]}]}})";
    // From Button_go at (744, 262), the slot is 632 to the left and 18 up, while the advert is 154
    // to the left and 188 down. Left must weigh direction above plain distance, or it would pick
    // the advert.
    ASSERT_NE(add(house, "house"), nullptr);
    key("left");
    EXPECT_EQ(focused(), "Button_slot");
    key("right");
    key("down");
    EXPECT_EQ(focused(), "Button_advert") << "down and across, when nothing lies straighter that way";
}

// A popup made after another was closed and freed may be given the freed one's memory (its middle
// button the old middle button's); it is a new popup all the same, and starts on its own start,
// not where the focus was in the old one.
TEST_F(FocusTest, APopupOpenedAgainStartsAfreshThoughItTakesTheClosedOnesPlace) {
    const char* trio = R"({"root": {"type": "Panel", "name": "trio", "size": [854, 480], "touchEnabled": true, "children": [
      {"type": "Button", "name": "Button_a", "focus": "start", "position": [227, 200], "size": [120, 60]},
      {"type": "Button", "name": "Button_b", "position": [427, 200], "size": [120, 60]},
      {"type": "Button", "name": "Button_c", "position": [627, 200], "size": [120, 60]}]}})";
    ASSERT_NE(add(kMenu, "menu"), nullptr);
    // Whether freed memory is handed out again is up to the allocator, so several rounds give it
    // more chances to happen.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Widget* popup = add(trio, "trio", 10);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(focused(), "Button_a");
        key("right");
        // The focus has to leave the popup's start before closing. Otherwise a remembered focus
        // and a fresh one would both show Button_a in the next round and the test could not tell
        // them apart.
        ASSERT_EQ(focused(), "Button_b");
        popup->removeFromParent();
        tick(2);  // the closed popup is let go
        EXPECT_EQ(focused(), "Button_mid") << "the screen's focus again";
    }
}

TEST_F(FocusTest, APopupHoldsTheFocusUntilItClosesAndBackPressesItsWayBack) {
    ASSERT_NE(add(kMenu, "menu"), nullptr);
    // Moves off Button_mid, the menu's start, so that the check after closing tells a restored
    // focus from one that began again.
    key("right");
    ASSERT_EQ(focused(), "Button_right");
    Widget* popup = add(kPopup, "popup", 10);
    ASSERT_NE(popup, nullptr);
    // The popup closes itself from inside its own button's touch callback, so this also covers a
    // widget tree removed while one of its buttons is being pressed.
    popup->seekWidgetByName("Button_no")->addTouchEventListener([&](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) popup->removeFromParent();
    });
    EXPECT_EQ(focused(), "Button_yes") << "a popup starts on its confirm";
    // Button_wide of the menu lies above Button_yes, at (427, 360) against (527, 200). If the menu
    // still took part, up could leave the popup and left would then not end on Button_no.
    key("up");
    key("left");
    EXPECT_EQ(focused(), "Button_no") << "nothing behind the backdrop takes part";
    // Puts the focus back on Button_yes, so escape has to find Button_no by its back role and not
    // by pressing whatever is focused.
    key("right");
    key("escape");
    EXPECT_EQ(focused(), "Button_right") << "back closed the popup; the focus is where it was";
    EXPECT_TRUE(heard.empty());

    key("escape");
    EXPECT_EQ(heard, std::vector<std::string>{"escape"}) << "with no popup, back is the scene's";
}

TEST_F(FocusTest, APopupWithoutAWayBackLeavesTheBackKeyToTheScene) {
    ASSERT_NE(add(kMenu, "menu"), nullptr);
    Widget* popup = add(kPopup, "popup", 10);
    ASSERT_NE(popup, nullptr);
    // Button_no was the one widget in the popup with the back role. Without it escape has nothing
    // to press, so the key must pass on to the scene and the popup's buttons stay untouched.
    popup->seekWidgetByName("Button_no")->setFocusBack(false);
    key("escape");
    EXPECT_EQ(heard, std::vector<std::string>{"escape"});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, AScenePlayingByKeysLendsThemOnlyToItsPopups) {
    // With this off, the menu gets no focus at all, and both the arrow and the press key go to the
    // scene's listener.
    scene->setKeysMoveFocus(false);
    ASSERT_NE(add(kMenu, "menu"), nullptr);
    key("right");
    key("return");
    EXPECT_EQ(focused(), "<none>");
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"right", "return"}));

    // The first two keys left entries in both lists; clearing them lets the checks below speak for
    // the popup's keys alone.
    heard.clear();
    heardUp.clear();
    ASSERT_NE(add(kPopup, "popup", 10), nullptr);
    // The popup starts on Button_yes, so left and return press Button_no. The key-downs stay with
    // the focus while the key-ups still reach the scene.
    key("left");
    key("return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Button_no"});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(heardUp, (std::vector<std::string>{"left", "return"})) << "a key-up always reaches whoever saw it go down";
}

TEST_F(FocusTest, TheRingShowsUntilATouchAndComesBackWithAKey) {
    ASSERT_NE(add(kMenu, "menu"), nullptr);
    // Counts what the Director draws beyond the scene itself: one list takes the full frame, the
    // other the running scene alone, and the difference is the ring. Sizes are unsigned, so this
    // relies on the full frame never holding less than the scene.
    auto ringQuads = [] {
        DrawList withRing, scenery;
        Director::get().draw(withRing);
        Director::get().runningScene()->visit(scenery, RenderState{});
        return withRing.size() - scenery.size();
    };
    EXPECT_GT(ringQuads(), 0u);
    // The point (10, 470) is clear of the menu's buttons, so the touch hides the ring without
    // pressing anything or moving the focus.
    touch(TouchPhase::Began, {10, 470});
    touch(TouchPhase::Ended, {10, 470});
    EXPECT_EQ(ringQuads(), 0u) << "a finger on the screen needs no ring";
    EXPECT_EQ(focused(), "Button_mid") << "the focus stays where it was";
    key("down");
    EXPECT_GT(ringQuads(), 0u);
}

TEST_F(FocusTest, ACardOutOfSightInAScrollViewIsScrolledIntoView) {
    const char* shop = R"({"root": {"type": "Panel", "name": "shop", "size": [854, 480], "children": [
      {"type": "ScrollView", "name": "ScrollView_cards", "direction": "horizontal", "position": [0, 100], "size": [854, 300],
       "innerSize": [1654, 300], "children": [
        {"type": "Button", "name": "Button_0", "focus": "start", "position": [300, 150], "size": [200, 200]},
        {"type": "Button", "name": "Button_1", "position": [700, 150], "size": [200, 200]},
        {"type": "Button", "name": "Button_2", "position": [1100, 150], "size": [200, 200]},
        {"type": "Button", "name": "Button_3", "position": [1500, 150], "size": [200, 200]}]}]}})";
    Widget* root = add(shop, "shop");
    ASSERT_NE(root, nullptr) << LayoutReader::get().lastError();
    // The view is 854 wide over 1654 of content. Button_1, centred at 700 and 200 wide, ends at
    // 800 and is in sight from the start. Button_2 ends at 1200 and needs a scroll of at least
    // 346, Button_3 ends at 1600 and needs 746, within the 800 available.
    for (const char* card : {"Button_1", "Button_2", "Button_3"}) {
        key("right");
        ASSERT_EQ(focused(), card);
        // Read after key() has ticked, so the scroll must have brought the card into sight by
        // then.
        Rect r = FocusNavigator::screenRect(root->seekWidgetByName(card));
        EXPECT_GE(r.minX(), 0) << card;
        EXPECT_LE(r.maxX(), 854) << card << " is wholly in sight";
    }
    // Pressing the last card shows that a press still lands on the right button once the content
    // has been scrolled.
    key("return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Button_3"});
}

TEST_F(FocusTest, ALayoutsFocusRoleIsReadAndAnUnknownOneRefusedSayingWhere) {
    Widget* popup = LayoutReader::get().loadFromString(kPopup, "popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->seekWidgetByName("Button_yes")->isFocusStart());
    EXPECT_FALSE(popup->seekWidgetByName("Button_yes")->isFocusBack());
    EXPECT_TRUE(popup->seekWidgetByName("Button_no")->isFocusBack());
    // The focus value can list several roles separated by a space, and one widget may hold both.
    Widget* both = LayoutReader::get().loadFromString(
        R"({"root": {"type": "Button", "name": "Button_ok", "focus": "start back", "size": [10, 10]}})", "both");
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->isFocusStart() && both->isFocusBack());
    EXPECT_EQ(LayoutReader::get().loadFromString(
                  R"({"root": {"type": "Button", "name": "Button_ok", "focus": "first", "size": [10, 10]}})", "bad"),
              nullptr);
    // Only the widget's name and the word focus are looked for, so the message can be reworded as
    // long as it still says where the mistake is.
    EXPECT_NE(LayoutReader::get().lastError().find("Button_ok"), std::string::npos) << LayoutReader::get().lastError();
    EXPECT_NE(LayoutReader::get().lastError().find("focus"), std::string::npos);
}

} // namespace
