/*
 * Writes generated text files and joins their paths, with writeTextFile() making the parent folder
 * before it opens the file.
 */
#include "kit/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace artkit {

bool ensureParentDir(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    // An existing folder is not an error here, so repeated calls for one folder succeed.
    std::filesystem::create_directories(parent, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create folder %s: %s\n", parent.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (!ensureParentDir(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late failure such as a full disk is seen by the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace artkit
