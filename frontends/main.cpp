#include "frontends/CommandLine.h"
#include "frontends/headless/HeadlessRunner.h"
#include "host/desktop/DesktopHost.h"

#include <cstdio>

int runDesktop(const CommandLine& commandLine);

int main(int argc, char** argv) {
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "zombie: %s\n%s", error.c_str(), commandLineUsage());
        return 2;
    }
    if (commandLine.help) {
        std::printf("%s", commandLineHelp().c_str());
        return 0;
    }
    // On the desktop every advertisement is granted and quitting ends the loop.
    host::DesktopHost desktopHost;
    host::setHostBridge(&desktopHost);
    int status = commandLine.launch.headless ? runHeadless(commandLine) : runDesktop(commandLine);
    host::setHostBridge(nullptr);
    return status;
}
