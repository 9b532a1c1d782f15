#pragma once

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

private:
    std::string root_;
};

// The folder part of a content path, with its trailing slash ("" for a bare name): where files named
// inside another file are looked for.
std::string directoryOf(const std::string& path);

} // namespace eng
