/*
 * Converts engine values to JSON by recursion, with vectors and maps calling toJson again for each
 * element, and gives floats their shortest decimal form for the geometry overloads and the
 * inspectors.
 */
#include "ValueJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content {

double shortest(float f) {
    // NaN never equals itself, so the loop could not match it.
    if (!std::isfinite(f)) return f;
    char buffer[32];
    // 0.2f already matches at one digit; a float that needs nine falls through and is returned
    // widened.
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(f));
        if (float(std::strtod(buffer, nullptr)) == f) return std::strtod(buffer, nullptr);
    }
    return f;
}

nlohmann::json toJson(const eng::ValueMap& map) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : map) out[key] = toJson(value);
    return out;
}

nlohmann::json toJson(const eng::Value& value) {
    using Type = eng::Value::Type;
    switch (value.type()) {
        case Type::Null: return nullptr;
        case Type::Bool: return value.asBool();
        case Type::Integer: return value.asInt64();
        case Type::Real: return value.asDouble();
        case Type::String: return value.asString();
        // Raw bytes need not be valid UTF-8, which a JSON string must be.
        case Type::Data: return {{"dataBytes", value.asString().size()}};
        case Type::Vector: {
            nlohmann::json out = nlohmann::json::array();
            for (const eng::Value& v : value.asValueVector()) out.push_back(toJson(v));
            return out;
        }
        case Type::Map: return toJson(value.asValueMap());
    }
    return nullptr;
}

} // namespace content
