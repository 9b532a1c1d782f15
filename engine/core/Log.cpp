#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace eng {

namespace {
bool g_muted = false;
} // namespace

void setLogMuted(bool muted) { g_muted = muted; }

void logError(const std::string& message) {
    if (!g_muted) std::fprintf(stderr, "error: %s\n", message.c_str());
}

void logWarning(const std::string& message) {
    if (!g_muted) std::fprintf(stderr, "warning: %s\n", message.c_str());
}

void logErrorOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> said;
    if (!g_muted && said.insert(key).second) logError(message);
}

} // namespace eng
