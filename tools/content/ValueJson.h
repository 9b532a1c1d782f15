#pragma once

#include "engine/formats/Value.h"
#include "engine/math/Geometry.h"

#include <nlohmann/json.hpp>

namespace content {

// A loaded value as JSON, keeping its type: numbers stay numbers, texts texts; raw data shows
// as its size.
nlohmann::json toJson(const eng::Value& value);
nlohmann::json toJson(const eng::ValueMap& map);
// A float as the shortest decimal that reads back as it (0.2, not 0.20000000298023224).
double shortest(float f);
inline nlohmann::json toJson(eng::Vec2 v) { return {shortest(v.x), shortest(v.y)}; }
inline nlohmann::json toJson(eng::Size s) { return {shortest(s.width), shortest(s.height)}; }
inline nlohmann::json toJson(const eng::Rect& r) {
    return {shortest(r.origin.x), shortest(r.origin.y), shortest(r.size.width), shortest(r.size.height)};
}

} // namespace content
