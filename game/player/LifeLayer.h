#pragma once

#include "engine/scene/Layer.h"

namespace eng { class Widget; }

namespace game {

// The supply shop of the hub: higher hunger and health limits and food, for diamonds. The two
// limits stop at 2000, and their offers go once they get there.
class LifeLayer : public eng::Layer {
public:
    static constexpr int kOffers = 4;
    static constexpr int kLimitCap = 2000;
    static constexpr int kLimitStep = 100;
    // The offers: 0 more hunger limit, 1 a tin of meat (food 0), 2 more health limit, 3 water (food 2).
    static constexpr int kPrice[kOffers] = {100, 100, 100, 50};  // diamonds

    static LifeLayer* create();
    bool init() override;
    LifeLayer();

    // A tap on an offer: asks whether to spend its price, then buys it.
    void ask(int offer);
    // Pays for the offer and delivers it, saying so (or costMoney says the diamonds fall short).
    void buy(int offer);
    void closeLayer();
    bool isOffered(int offer) const;

protected:
    ~LifeLayer() override;

private:
    void hideFinishedOffers();
    // Pays for `offer` and gives what it sells (or says the diamonds fall short), then saves.
    void deliver(int offer);

    eng::Widget* offers_[kOffers] = {};  // "Button_0".."Button_3", held by the layout
};

} // namespace game
