#include "frontends/CommandLine.h"

#include <cstdio>

// Replaced by the SDL front end; until then the game runs headless only.
int runDesktop(const CommandLine&) {
    std::fprintf(stderr, "zombie: the desktop window is not available in this build; use --headless\n");
    return 1;
}
