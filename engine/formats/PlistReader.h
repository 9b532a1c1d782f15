#pragma once

#include "engine/formats/Value.h"

#include <string>

namespace eng {

// XML property lists (sprite sheets, particle emitters) read into a Value tree: dict → map,
// array → vector, string/date → text, integer, real, true/false → bool, data → bytes.
//
// `source` names the document in messages. On failure returns false and sets `error` to
// "<source>:<line>: <what is wrong>".
bool parsePlist(const std::string& text, const std::string& source, Value& out, std::string* error = nullptr);
// Reads a content-relative (or absolute) file through the director's resources.
bool readPlistFile(const std::string& name, Value& out, std::string* error = nullptr);

// A plist content file as the reader of one kind of document (a sprite sheet, a particle emitter)
// takes it: read whole, then checked, each complaint naming the file by its full path.
class PlistFile {
public:
    // Reads `name`; on failure returns false and sets `error`, if given, to why.
    bool read(const std::string& name, std::string* error);
    const Value& root() const { return root_; }
    // Sets the error given to read() to "<full path>: <what>" and returns false, so a reader can
    // end with `return file.fail(...)`.
    bool fail(const std::string& what) const;

private:
    Value root_;
    std::string where_;
    std::string* error_ = nullptr;
};

} // namespace eng
