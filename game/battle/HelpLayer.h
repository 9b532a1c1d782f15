#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/battle/LevelRecords.h"
#include "game/battle/TalkBox.h"

#include <vector>

namespace game {

// The first-run tutorial in the hub's house: conversation 20001 in the story dialogue's box, with
// a pointing marker. Each tap on the box or the marker is one step: at some steps the tutorial
// moves the marker, opens and closes the supply shop and the backpack, gives one food and eats
// it, turns the hub to the level map and finally starts the first battle and records that the
// tutorial is done. Nothing is paused: the hub has no battle.
class HelpLayer : public eng::Layer {
public:
    // Null when the tutorial cannot be shown (no layout, or no conversation 20001).
    static HelpLayer* create();
    bool init() override;

    // The step number, which is also the line shown.
    int step() const { return step_; }
    const std::vector<m_Lk>& lines() const { return lines_; }
    const TalkBox& box() const { return box_; }
    eng::Widget* pointer() const { return pointer_; }

private:
    void onTouch(eng::Widget* sender, eng::TouchEventType type);
    // What the tutorial does itself at step `s`, before it shows line s + 1.
    void act(int s);
    void showLine(int n);
    void movePointer(float x, float y);

    std::vector<m_Lk> lines_;
    TalkBox box_;
    eng::Widget* pointer_ = nullptr;  // "Button_pen", held by the layout
    int step_ = 0;
    bool finished_ = false;
};

} // namespace game
