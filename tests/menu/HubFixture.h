#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Global.h"
#include "game/data/GameProgress.h"
#include "game/menu/EverDayLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/OutScene.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace menutest {

// A game booted on the shipped content and walked from the title into the hub, as a player does.
class HubTest : public ::testing::Test {
protected:
    // A player who has been through the first visit's tutorial, which would lie over the hub.
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        game::s_FirstHelp = 1;
    }

    // Title → loading → hub. True once the hub is running.
    bool enterHub() {
        if (!game.tap("menuStar")) return false;
        game.step(50);
        game.step();
        return hub() != nullptr;
    }
    // The same, with the daily reward that opens by itself on a new day closed first.
    bool enterHubAndCloseDaily() {
        if (!enterHub()) return false;
        if (daily()) {
            game.step(30);
            if (!game.tap("Button_close")) return false;
            game.step();
        }
        return daily() == nullptr;
    }

    game::OutScene* hub() const { return game::Singleton<game::Global>::instance()->outScene; }
    game::HouseLayer* house() const { return game::Singleton<game::Global>::instance()->houseLayer; }
    template <class T>
    T* childOf(eng::Node* parent) const {
        if (!parent) return nullptr;
        for (const auto& child : parent->children())
            if (T* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    template <class T>
    int countOf(eng::Node* parent) const {
        int n = 0;
        if (parent)
            for (const auto& child : parent->children()) n += dynamic_cast<T*>(child.get()) != nullptr;
        return n;
    }
    game::EverDayLayer* daily() const { return childOf<game::EverDayLayer>(game.scene()); }

    // Taps the widget `name` inside `root` only (two layouts of the hub share some names).
    bool tapIn(eng::Node* root, const std::string& name) {
        eng::Widget* w = root ? eng::Widget::seekWidgetByName(root, name) : nullptr;
        if (!w) return false;
        eng::Size size = w->contentSize();
        game.tapAt(w->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    // The top bar's back button (the house's layout has a marker of the same name).
    bool tapBack() { return tapIn(topBar(), "Button_18"); }
    eng::Node* topBar() const {
        game::OutScene* h = hub();
        if (!h) return nullptr;
        for (const auto& child : h->children())
            if (eng::Widget::seekWidgetByName(child.get(), "Label_coins_n")) return child.get();
        return nullptr;
    }

    apptest::RecordingHost host;
    harness::GameHarness game;
};

} // namespace menutest
