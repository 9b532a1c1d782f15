// When things happen in every generated skeleton animation: lengths and event times, kept in one
// table (AnimationTable.cpp) so a designer can retune the game's rhythm in one place.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct TimedEvent {
    std::string name;
    double time;  // seconds from the start of the animation
};

struct AnimTiming {
    double duration = 0;  // seconds
    std::vector<TimedEvent> events;

    // Time of the first event of that name; -1 when it has none.
    double at(const std::string& event) const;
};

// The row for (skeleton group, animation). Aborts the generator with a message when the row is
// missing: a skeleton must never get a length nobody chose.
const AnimTiming& timing(const std::string& group, const std::string& animation);

// Every animation listed for a group, in table order.
std::vector<std::string> animationsOf(const std::string& group);

}  // namespace artgen
