// Writing generated files: parent folders are made, failures are said on stderr.
#pragma once

#include <string>

namespace artkit {

bool ensureParentDir(const std::string& path);
bool writeTextFile(const std::string& path, const std::string& text);
// "a/b" + "c.png" -> "a/b/c.png" (no doubled slash).
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace artkit
