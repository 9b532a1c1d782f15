#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "host/HostBridge.h"

#include <vector>

namespace host {

// The desktop stands in for the phone's host: every advertisement is "watched" at once and
// reported on the next frame (never inside the request, which may come from the very layer the
// reward goes to), and quitting asks the front end to end its loop. In a browser page there is
// nothing to quit (`quits` false): the page would only stop, frozen.
class DesktopHost : public HostBridge {
public:
    explicit DesktopHost(bool quits = true);
    ~DesktopHost() override;

    void setSMS(int code) override;
    void QuitGame(int code) override;
    bool canQuit() const override { return quits_; }

    // Requests not yet reported.
    const std::vector<int>& pending() const { return pending_; }

private:
    void armReport();
    void report();

    // Carries the report's schedule. It belongs to no scene (kept running by hand), so a scene
    // change between the request and the next frame cannot drop the report.
    eng::RefPtr<eng::Node> pump_;
    std::vector<int> pending_;
    bool quits_;
};

} // namespace host
