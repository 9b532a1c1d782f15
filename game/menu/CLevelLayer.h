#pragma once

#include "engine/scene/Layer.h"
#include "game/menu/DragGuard.h"

namespace eng {
class ScrollView;
class Widget;
enum class ScrollEventType;
enum class TouchEventType;
}

namespace game {

// Page 2 of the hub, the level map: the next main level of the story and four different branch
// levels drawn at random when the hub is built. A tap starts that level's battle; a press that
// drags the map starts nothing.
class CLevelLayer : public eng::Layer {
public:
    static constexpr int kButtons = 21;       // "Button_sign0" .. "Button_sign20"; 0 main, 1-4 branch
    static constexpr int kBranchButtons = 4;
    static constexpr int kBranchLevelBase = 1000;  // branch record k is level 1000 + k

    static CLevelLayer* create();
    bool init() override;

    // True when one of the branch buttons already shows branch record `key`.
    virtual bool isGenerated(int key) const;

    // The branch record shown on button i (1-4), -1 when it shows none.
    int branchLevelOn(int button) const;
    DragGuard guard;

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void onScroll(eng::ScrollView* sender, eng::ScrollEventType type);
    void start(int button);

    eng::Widget* buttons_[kButtons] = {};  // held by the layout
    eng::ScrollView* scrollView_ = nullptr;
    int branchLevel_[kBranchButtons] = {-1, -1, -1, -1};
};

} // namespace game
