#pragma once

#include <map>
#include <string>

namespace eng {

// Finds content files under one root folder (the game's content/ unless --content says otherwise).
class Resources {
public:
    Resources();

    void setRoot(const std::string& root);
    const std::string& root() const { return root_; }

    // The path of `name` under the root; absolute names are kept as they are.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Reads a whole file. On failure returns false and, if asked, an error naming the full path.
    bool readFile(const std::string& name, std::string& out, std::string* error = nullptr) const;

    // A file held in memory under `name` (exists and reads like one on disk, found before the
    // disk): a picture that came embedded in another file. Kept until replaced.
    void addMemoryFile(const std::string& name, std::string bytes) { memoryFiles_[name] = std::move(bytes); }
    bool isMemoryFile(const std::string& name) const { return memoryFiles_.count(name) != 0; }
    void clearMemoryFiles() { memoryFiles_.clear(); }

private:
    std::string root_;
    std::map<std::string, std::string> memoryFiles_;
};

// The folder part of a content path, with its trailing slash ("" for a bare name): where files named
// inside another file are looked for.
std::string directoryOf(const std::string& path);

} // namespace eng
