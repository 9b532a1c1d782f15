#pragma once

#include "game/enemy/SpawnOrders.h"

#include <string>
#include <vector>

namespace game {

// What the command line asks of a run, for whichever front end starts the game.
struct LaunchOptions {
    std::string contentDir;     // empty: the repository's content/
    std::string saveDir;        // empty: the per-user data folder
    long seed = 0;              // the game's random generator starts from it
    int level = 0;              // > 0: go straight into this level's battle
    std::string previewLayout;  // non-empty: show this one UI layout alone
    std::string date;           // "MMDD": the day the day bookkeeping sees; empty: today
    std::string language;       // "zh", "en": the texts' language for this run; empty: as chosen or the system's
    std::vector<std::string> systemLocales;  // the system's locales, preferred first ("zh_CN.UTF-8", "en-GB")
    bool headless = false;
    std::vector<SpawnOrder> spawn;  // enemies placed in front of the soldier once the battle starts
};

} // namespace game
