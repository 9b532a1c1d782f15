#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Widget;
enum class TouchEventType;
}

namespace game {

// The daily reward: a ladder of seven rewards (coins, diamonds or a gun, from "day7.xml"), the
// ones taken ticked, today's marked, and a claim button while today's reward is still open. One
// claim a day; after the seventh the seven days start over.
class EverDayLayer : public eng::Layer {
public:
    static constexpr int kDays = 7;

    static EverDayLayer* create();
    bool init() override;

    // Grants the reward of record `key` of "day7.xml" and says in a toast what was given (a gun
    // already owned is given as its price).
    virtual void onListener(int key);

    eng::Widget* claimButton() const { return claim_; }

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void claim();

    eng::Widget* claim_ = nullptr;  // "Button_lingqu", held by the layout
    eng::Widget* close_ = nullptr;  // "Button_close"
};

} // namespace game
