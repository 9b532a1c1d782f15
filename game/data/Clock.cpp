#include "game/data/Clock.h"

#include <ctime>

namespace game {

LocalDate SystemClock::today() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday};
}

namespace {
Clock* g_clock = nullptr;
} // namespace

Clock& gameClock() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void setGameClock(Clock* clock) { g_clock = clock; }

} // namespace game
