#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace game {

// The grenade purchase, opened when the soldier reaches for a grenade with none left: five
// grenades for diamonds or coins (by the price in pubManager.xml). It holds the battle paused.
class BuyLeiLayer : public eng::Layer {
public:
    static constexpr int kPackSize = 5;
    static constexpr int kCoinPriceFrom = 100;  // a grenade priced this or more is paid in coins

    static BuyLeiLayer* create();
    bool init() override;
    BuyLeiLayer();

    int price() const { return price_; }            // of one grenade
    bool paidInCoins() const { return price_ >= kCoinPriceFrom; }
    // The offer as the popup words it.
    static std::string offerText(int price);

protected:
    ~BuyLeiLayer() override;

private:
    void buy();

    int price_ = 0;
    bool pausedBattle_ = false;
    bool bought_ = false;
};

} // namespace game
