#pragma once

#include <string>

namespace eng {

// Problems with content or saved data go to stderr, in plain words naming what and where.
void logError(const std::string& message);
void logWarning(const std::string& message);
// Says `message` the first time `key` is seen, so a data error repeated every frame is said once.
void logErrorOnce(const std::string& key, const std::string& message);
// While muted nothing is said, and logErrorOnce keeps no keys: a fuzzer reads millions of broken
// files, and only a crash of the reader matters there, not its (correct) messages.
void setLogMuted(bool muted);

} // namespace eng
