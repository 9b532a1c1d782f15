/*
 * Prints prefixed messages to stderr, one per line.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace eng {

void logError(const std::string& message) { std::fprintf(stderr, "error: %s\n", message.c_str()); }

void logWarning(const std::string& message) { std::fprintf(stderr, "warning: %s\n", message.c_str()); }

void logErrorOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> said;
    // insert reports true only for a new key; the static set keeps keys until exit.
    if (said.insert(key).second) logError(message);
}

} // namespace eng
