#pragma once

#include <string>

namespace game {

// A calendar day in local time.
struct LocalDate {
    int month = 1;  // 1 .. 12
    int day = 1;    // 1 .. 31
};

// Where the game learns today's date (the once-a-day bookkeeping). The system clock unless a
// test sets another.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDate today() const = 0;
};

class SystemClock : public Clock {
public:
    LocalDate today() const override;
};

// A clock that says whatever day it was told.
class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDate date = {}) : date_(date) {}
    void set(LocalDate date) { date_ = date; }
    LocalDate today() const override { return date_; }

private:
    LocalDate date_;
};

// The clock in use; null puts the system clock back. The clock is borrowed, not owned. Returns
// the clock set before (null: the system clock), for whoever puts it back.
Clock& gameClock();
Clock* setGameClock(Clock* clock);

// "MMDD" as a date, if it is a day of the year (29 February included).
bool parseMonthDay(const std::string& text, LocalDate& out);

} // namespace game
