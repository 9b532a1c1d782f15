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

    // The path of `name` under the root (absolute names are kept as they are); empty for a name
    // that climbs out of the root (see staysInside).
    std::string fullPath(const std::string& name) const;
    // Content is shared between players (levels made in Tiled, skeletons, sheets), and a name
    // written in it must not reach other files on the machine: false for an empty name or one
    // whose "../" climbs past the root. An absolute name is the program's own (a tool's argument,
    // a test's scratch file): names written inside content are held to isContentName as well.
    static bool staysInside(const std::string& name);
    bool exists(const std::string& name) const;
    // Reads a whole file. On failure returns false and, if asked, an error naming the full path (or
    // the name, when it leaves the root).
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

// True when a file name `written` inside a content file reaches outside the content folder: it is
// absolute (it would reach any file on the machine), or `joined` (the name once joined with the
// writing file's folder) climbs out of the root. Said by the readers naming the file, the name
// refused.
bool leavesContentFolder(const std::string& written, const std::string& joined);
// How a reader says it: "<what> \"<written>\" is outside the content folder (...)".
std::string outsideContentFolder(const std::string& what, const std::string& written);

// The folder part of a content path, with its trailing slash ("" for a bare name): where files named
// inside another file are looked for.
std::string directoryOf(const std::string& path);

} // namespace eng
