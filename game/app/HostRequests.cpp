/*
 * Passes the game's requests to the host through one bridge pointer and brings the host's reward
 * codes back to the game. A layer registers a route for a code, G_setAdv sends a request out, and
 * G_advListener runs the route registered for the code it receives. Without a bridge, requests do
 * nothing and quitting is reported as impossible.
 */
#include "game/app/HostRequests.h"

#include "game/data/GameProgress.h"
#include "host/HostBridge.h"

#include <array>

namespace host {
namespace {
HostBridge* g_bridge = nullptr;
} // namespace

HostBridge* hostBridge() { return g_bridge; }
// The pointer is only kept, not owned: the bridge must outlive its use here, or be replaced with
// null first.
void setHostBridge(HostBridge* bridge) { g_bridge = bridge; }

} // namespace host

namespace game {

std::string PlayName;

namespace {
constexpr int kAdvRequestBase = 100;
constexpr int kQuitArgument = 1;

// One slot per reward code, with kAdvRewardFirst at index 0; an empty slot means nobody is waiting
// for that code.
std::array<std::function<void()>, kAdvRewardLast - kAdvRewardFirst + 1>& routes() {
    static std::array<std::function<void()>, kAdvRewardLast - kAdvRewardFirst + 1> table;
    return table;
}
bool g_quit = false;
} // namespace

void G_setAdv(int n) {
    // The host sees the number shifted by the base: n = 3 goes out as 103.
    if (host::HostBridge* bridge = host::hostBridge()) bridge->setSMS(kAdvRequestBase + n);
}

void G_quitGame() {
    host::HostBridge* bridge = host::hostBridge();
    if (bridge && bridge->canQuit()) bridge->QuitGame(kQuitArgument);
}

bool G_canQuit() {
    host::HostBridge* bridge = host::hostBridge();
    return bridge && bridge->canQuit();
}

void setAdvRewardRoute(int code, std::function<void()> route) {
    // Keeps the index below inside the table, since a code under the first would wrap round to a
    // huge one.
    if (code < kAdvRewardFirst || code > kAdvRewardLast) return;
    routes()[std::size_t(code - kAdvRewardFirst)] = std::move(route);
}

void G_advListener(int code) {
    // A reward and what it uses up (today's allowance) land in one save.
    saveTogether([code] {
        if (code >= kAdvRewardFirst && code <= kAdvRewardLast) {
            // Copied first: paying may close the layer, which may take its route away.
            std::function<void()> route = routes()[std::size_t(code - kAdvRewardFirst)];
            if (route) route();
        }
        // Runs for every code, even one that is out of range or has no route.
        saveGame();
    });
}

// Only raises a flag; whoever polls isQuitRequested does the stopping.
void requestQuit() { g_quit = true; }
bool isQuitRequested() { return g_quit; }
void clearQuitRequest() { g_quit = false; }

} // namespace game
