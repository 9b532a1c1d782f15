#pragma once

#include "game/app/LaunchOptions.h"

#include <string>

// build/zombie's arguments, shared by the desktop game and the headless simulator.
struct CommandLine {
    game::LaunchOptions launch;
    long frames = -1;            // headless: how many frames; desktop: quit after them (-1: never)
    std::string inputScript;     // events to feed, one a line
    std::string screenshot;      // save the last frame as PNG here
    bool help = false;
};

// Parses argv. On a bad argument returns false with the reason in `error`.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* commandLineUsage();
