#pragma once

#include "frontends/CommandLine.h"

// Runs the game with no window and no audio device for a number of frames at 1/60 s, then prints
// one JSON line describing how things stand. Returns the process exit code.
int runHeadless(const CommandLine& commandLine);
