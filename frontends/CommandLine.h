#pragma once

#include "game/app/LaunchOptions.h"

#include <string>

// build/zombie's arguments, shared by the desktop game and the headless simulator.
struct CommandLine {
    game::LaunchOptions launch;
    long frames = -1;            // headless: how many frames; desktop: quit after them (-1: never)
    std::string inputScript;     // events to feed, one a line
    std::string record;          // write the run's input here, as an input script
    std::string screenshot;      // save the last frame as PNG here
    bool ui = false;             // the report lists the touchable widgets on screen
    bool autoplay = false;       // the bot plays the battle until it ends
    int campaign = 0;            // > 0: the bot plays this many battles from the title on
    bool help = false;
};

// Parses argv. On a bad argument returns false with the reason in `error`.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
// Every option with its meaning, for --help.
std::string commandLineHelp();
// One line pointing at --help, printed under an error.
const char* commandLineUsage();
