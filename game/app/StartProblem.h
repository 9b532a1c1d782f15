#pragma once

#include <string>
#include <vector>

namespace game {

// Why the game cannot start, kept as what kind of problem it is and what it names, so that the
// screen showing it can say it in the player's language. Its words are carried in the game itself,
// not in the string table: the content they would be read from may be what is missing.
struct StartProblem {
    std::string what;               // the kind of problem (a key of the carried texts); empty: none
    std::vector<std::string> args;  // what it names (a folder, a file, a level), for "{0}", "{1}", ...
    bool empty() const { return what.empty(); }
};

// The languages the words of a failed start are carried in, in the string table's order.
const std::vector<std::string>& startProblemLanguages();
// The problem in `language` ("en", "zh"; English for any other).
std::string startProblemText(const StartProblem& problem, const std::string& language);
// The heading of the screen that says it.
std::string cannotStartTitle(const std::string& language);

} // namespace game
