/*
 * Gives the current local date through a replaceable global clock and checks four-digit month-day
 * text against the calendar.
 */
#include "game/data/Clock.h"

#include <ctime>

namespace game {

LocalDate SystemClock::today() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so January's 0 becomes month 1.
    return {local.tm_mon + 1, local.tm_mday};
}

namespace {
Clock* g_clock = nullptr;
} // namespace

Clock& gameClock() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

Clock* setGameClock(Clock* clock) {
    Clock* before = g_clock;
    g_clock = clock;
    return before;
}

bool parseMonthDay(const std::string& text, LocalDate& out) {
    static const int daysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (text.size() != 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int month = (text[0] - '0') * 10 + (text[1] - '0');
    int day = (text[2] - '0') * 10 + (text[3] - '0');
    // The month test comes first because it guards the daysIn index; "0230" fails as 30 > 29,
    // leaving out untouched.
    if (month < 1 || month > 12 || day < 1 || day > daysIn[month - 1]) return false;
    out = {month, day};
    return true;
}

} // namespace game
