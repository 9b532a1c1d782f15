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

bool Resources::staysInside(const std::string& name) {
    if (name.empty()) return false;
    if (name.front() == '/') return true;  // the program's own choice (see the header)
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(start, slash - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = slash + 1;
    }
    return true;
}

bool leavesContentFolder(const std::string& written, const std::string& joined) {
    return !written.empty() && (written.front() == '/' || !Resources::staysInside(joined));
}

std::string outsideContentFolder(const std::string& what, const std::string& written) {
    return what + " \"" + written + "\" is outside the content folder (content names files relative to itself, inside the folder)";
}

std::string Resources::fullPath(const std::string& name) const {
    if (!staysInside(name)) return std::string();
    return name.front() == '/' ? name : root_ + "/" + name;
}

bool Resources::exists(const std::string& name) const {
    if (!memoryFiles_.empty() && memoryFiles_.count(name)) return true;
    struct stat st;
    return staysInside(name) && ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Resources::readFile(const std::string& name, std::string& out, std::string* error) const {
    if (!memoryFiles_.empty()) {
        auto held = memoryFiles_.find(name);
        if (held != memoryFiles_.end()) {
            out = held->second;
            return true;
        }
    }
    if (!staysInside(name)) {
        if (error) {
            *error = name.empty() ? std::string("a file with no name cannot be read")
                                  : "\"" + name + "\" names a file outside the content folder " + root_ +
                                        " (names in content are relative to it and may not climb out of it)";
        }
        return false;
    }
    std::string path = fullPath(name);
    std::ifstream in(path, std::ios::binary);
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
