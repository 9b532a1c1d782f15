#pragma once

#include "game/app/StartProblem.h"

#include <string>

namespace game {

// What the game cannot start without: the content folder and, when a level is asked for on the
// command line, the soldier's skeleton and that level's map. Empty when all
// of it is there; otherwise what is missing or broken, naming the file. A level the content does
// not have is the command line's fault, not the content's: `unknownArgument` is then set.
StartProblem essentialContentProblem(int level, bool* unknownArgument = nullptr);

// A screen that could not be built while the game ran (its content is broken, which was said):
// the last such message, empty while none failed. The headless runner exits non-zero on it.
void noteContentFailure(const std::string& what);
const std::string& contentFailure();
void clearContentFailure();

} // namespace game
