#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace eng {

// Parses a JSON content file (a layout, a skeleton) without letting any of the library's
// exceptions out: a syntax error and a number that does not fit (1e999) are both refused with
// "line L, column C: <what>". Returns false and sets `error` on failure.
bool parseJsonDocument(const std::string& text, nlohmann::json& out, std::string& error);

} // namespace eng
