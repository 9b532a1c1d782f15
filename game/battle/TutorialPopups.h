#pragma once

namespace eng { class Node; }

namespace game {

// The two survival popups the tutorial opens in the house and closes again: the supply shop
// (LifeLayer) and the food backpack (HugDjLayer).
//
// Opening adds a new popup to `parent` (nothing without a parent). Closing closes the one the
// registry holds and says whether there was one.
void openSupplyShop(eng::Node* parent);
bool closeSupplyShop();
void openBackpack(eng::Node* parent);
bool closeBackpack();

} // namespace game
