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

} // namespace eng
