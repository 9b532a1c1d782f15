#pragma once

#include "engine/scene/Layer.h"
#include "game/app/GameLanguage.h"

#include <functional>
#include <string>

namespace game {

// The question a purchase asks before it spends anything: "spend so much on this?", with a
// cancel and a buy button. Buy runs the purchase once and closes; cancel only closes.
class ConfirmLayer : public eng::Layer {
public:
    // Asks, over the running scene, whether to spend `price` coins (or diamonds) on `item`, and
    // runs `buy` if the player says yes. A price the balance does not cover asks nothing: `buy`
    // runs at once, and the purchase's own refusal says what is missing.
    static void askToBuy(const std::string& item, int price, bool inDiamonds, std::function<void()> buy);

    // The question for `price` coins or diamonds on `item` ("Buy the Desert Eagle for 800 coins?").
    static std::string question(const std::string& item, int price, bool inDiamonds);

    static ConfirmLayer* create(const std::string& question, std::function<void()> buy);
    using eng::Layer::init;  // the factory calls the overload below; this one stays visible
    bool init(const std::string& question, std::function<void()> buy);

private:
    void answer(bool yes);

    std::function<void()> buy_;
    bool answered_ = false;  // a second press in the same frame buys nothing more
};

} // namespace game
