#pragma once

namespace host {

// What the game asks of the application around it. On Android that is the Java host (rewarded
// advertisements, quitting); on the desktop a stand-in that grants every advertisement.
// The host reports back through the game's entries (G_advListener, PlayName, the quit request),
// always on the engine's main thread.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Show rewarded advertisement `code` (100 + n); a watched one is reported to G_advListener(code).
    virtual void setSMS(int code) = 0;
    // The player asked to leave the game (argument 1).
    virtual void QuitGame(int code) = 0;
    // Whether there is an application to leave (a browser page has none: the page stays).
    virtual bool canQuit() const { return true; }
};

// The bridge in use, borrowed; null when none is installed (requests then do nothing).
HostBridge* hostBridge();
void setHostBridge(HostBridge* bridge);

} // namespace host
