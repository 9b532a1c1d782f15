#pragma once

#include <functional>
#include <string>

namespace game {

// The host's package name, as the host gave it (any length).
extern std::string PlayName;

// Asks the host to show rewarded advertisement n (request code 100 + n). Codes 100–103 pay a
// reward when watched; 110, 111 and 220 are shown without one.
void G_setAdv(int n);
// Asks the host to end the application (the back key in the hub).
void G_quitGame();
// Whether the host has an application to end (not in a browser page).
bool G_canQuit();
// The host reports advertisement `code` watched: codes 100–103 pay through the layer that asked
// (if it still exists), and every code saves the progress.
void G_advListener(int code);

// Rewarded advertisements pay through the layer that asked: the defeat layer (100), the result
// layer (101), the house (102) and the supply pack (103). Each installs its route, which tests
// its registry entry and calls its onVioLis(); an empty route pays nothing.
constexpr int kAdvRewardFirst = 100;
constexpr int kAdvRewardLast = 103;
void setAdvRewardRoute(int code, std::function<void()> route);

// The host asked the game to end (exitApp, or QuitGame on the desktop): front ends stop their
// frame loop when they see it.
void requestQuit();
bool isQuitRequested();
void clearQuitRequest();

} // namespace game
