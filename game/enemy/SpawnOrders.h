#pragma once

#include <string>
#include <vector>

namespace game {

// Enemies asked for on the command line (--spawn), for trying a kind, tests and benchmarks.
struct SpawnOrder {
    int kind = 0;
    int count = 1;
};

// More than a screen can hold many times over, few enough to make at once.
constexpr int kMostSpawned = 300;

// Reads "KIND[xN][,KIND[xN]...]" (kinds 0-10, N at least 1, at most kMostSpawned in all). False with
// the reason in `error`.
bool parseSpawnOrders(const std::string& text, std::vector<SpawnOrder>& out, std::string& error);

// Orders to place once the next battle has started.
void setPendingSpawnOrders(std::vector<SpawnOrder> orders);
// Places the pending orders if a battle with its soldier is running (then forgets them): awake
// enemies on the current screen, spread out 250 to 650 px to the soldier's right, counted for
// no screen. Returns how many were placed.
int placePendingSpawnOrders();
// Places `orders` now, as above.
int placeSpawnOrders(const std::vector<SpawnOrder>& orders);

} // namespace game
