#include "host/desktop/DesktopHost.h"

#include "engine/scene/Director.h"
#include "game/app/HostRequests.h"

namespace host {
namespace {
constexpr const char* kReportKey = "desktopHost.report";
} // namespace

DesktopHost::DesktopHost(bool quits) : pump_(eng::Node::create()), quits_(quits) { pump_->onEnter(); }

DesktopHost::~DesktopHost() {
    pump_->cleanup();
    pump_->onExit();
}

void DesktopHost::setSMS(int code) {
    pending_.push_back(code);
    armReport();
}

void DesktopHost::QuitGame(int) {
    if (quits_) game::requestQuit();
}

// Scheduled now, the report runs in the director's next frame, on the main thread.
void DesktopHost::armReport() {
    if (pump_->isScheduled(kReportKey)) return;
    pump_->scheduleOnce([this](float) { report(); }, 0, kReportKey);
}

void DesktopHost::report() {
    std::vector<int> codes;
    codes.swap(pending_);
    for (int code : codes) game::G_advListener(code);
}

} // namespace host
