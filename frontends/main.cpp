#include "frontends/CommandLine.h"
#include "frontends/headless/HeadlessRunner.h"
#include "host/desktop/DesktopHost.h"

#include <cstdio>

#if ZOMBIE_WITH_SDL
int runDesktop(const CommandLine& commandLine);
#else
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// Replaces this process with zombie-desktop from this binary's own folder; returns only on failure.
int execDesktop(char** argv) {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, std::size_t(n)) : std::string(argv[0]);
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    std::string desktop = dir + "zombie-desktop";
    argv[0] = desktop.data();
    ::execv(desktop.c_str(), argv);
    std::fprintf(stderr, "zombie: cannot start the desktop game %s: %s\n", desktop.c_str(), std::strerror(errno));
    return 1;
}
int runDesktop(const CommandLine&) { return 1; }  // never reached: the desktop binary runs it
} // namespace
#endif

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
#if !ZOMBIE_WITH_SDL
    // This binary is the simulator alone, without SDL and the eighty libraries it loads, so a
    // headless run starts in a few milliseconds. A window, or a screenshot, is the desktop
    // binary's: it takes over this process with the same arguments.
    if (!commandLine.launch.headless || !commandLine.screenshot.empty()) return execDesktop(argv);
#endif
    // On the desktop every advertisement is granted and quitting ends the loop; a browser page
    // has nothing to quit (ending the loop would only freeze it). The page's loop leaves main by
    // unwinding its stack, which destroys main's locals while the game plays on: the page's host
    // is static, so the game never calls a host that is gone.
#ifdef __EMSCRIPTEN__
    static host::DesktopHost desktopHost(false);
#else
    host::DesktopHost desktopHost;
#endif
    host::setHostBridge(&desktopHost);
    int status = commandLine.launch.headless ? runHeadless(commandLine) : runDesktop(commandLine);
    host::setHostBridge(nullptr);
    return status;
}
