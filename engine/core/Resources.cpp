/*
 * Resolves content names against a root folder and reads whole files, looking among the files held
 * in memory before going to the disk.
 */
#include "engine/core/Resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace eng {

Resources::Resources() : root_(ZOMBIE_CONTENT_DIR) {}

void Resources::setRoot(const std::string& root) {
    // Trailing slashes go because fullPath adds its own: "content//" becomes "content". A lone "/"
    // stays.
    root_ = root;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    // "sod/shot.mp3" gives "sod/", ready to have another file name appended.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Resources::fullPath(const std::string& name) const {
    if (name.empty() || name.front() == '/') return name;
    return root_ + "/" + name;
}

bool Resources::exists(const std::string& name) const {
    if (!memoryFiles_.empty() && memoryFiles_.count(name)) return true;
    struct stat st;
    return ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Resources::readFile(const std::string& name, std::string& out, std::string* error) const {
    if (!memoryFiles_.empty()) {
        auto held = memoryFiles_.find(name);
        if (held != memoryFiles_.end()) {
            out = held->second;
            return true;
        }
    }
    std::string path = fullPath(name);
    std::ifstream in(path, std::ios::binary);
    // A stream may open on a directory on some platforms, so exists also checks for a regular
    // file.
    if (!in || !exists(name)) {
        if (error) *error = "cannot read " + path + ": " + (errno ? std::strerror(errno) : "not a file");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

} // namespace eng
