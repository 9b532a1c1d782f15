/*
 * Implements the value tree that content readers fill: conversions between its types, and storage
 * for arrays and dicts that is shared until written. Reading does not fail: a conversion without a
 * meaning gives zero, false or something empty, and looking up an absent key, or a key in a
 * non-dict, gives a null value, so lookups can be chained. Before a shared array or dict is opened
 * for writing it is copied, so the other holders keep what they had.
 */
#include "engine/formats/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {
// The const accessors return references, so their fallbacks must outlive the call; these statics
// do.
const ValueMap& emptyMap() {
    static const ValueMap map;
    return map;
}
const ValueVector& emptyVector() {
    static const ValueVector vector;
    return vector;
}
const Value& nullValue() {
    static const Value value;
    return value;
}
} // namespace

// Finds the fewest digits that read back as the same number: 0.25 fails with one digit and gives
// "0.25" with two. Seventeen significant digits are enough for any finite double.
std::string formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::Map), map_(std::make_shared<ValueMap>(std::move(m))) {}

Value Value::data(std::string bytes) {
    Value v;
    v.type_ = Type::Data;
    v.text_ = std::move(bytes);
    return v;
}

std::int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_;
        case Type::Real: {
            // Saturate instead of overflowing: a huge number in a content file must not be undefined.
            if (std::isnan(real_)) return 0;
            // The bound lies a little below 2^63 (about 9.22e18), as casting a double outside the
            // integer's range is undefined.
            if (real_ >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
            if (real_ <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
            return static_cast<std::int64_t>(real_);
        }
        // Takes the leading number: "12px" gives 12, "abc" gives 0.
        case Type::String: return std::strtoll(text_.c_str(), nullptr, 10);
        default: return 0;
    }
}

int Value::asInt() const {
    std::int64_t v = asInt64();
    // Clamps instead of dropping the high bits: 3000000000 gives 2147483647.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::String: return std::strtod(text_.c_str(), nullptr);
        default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        case Type::String:
            // The spellings are compared exactly; other text, even "0.0", counts as true.
            return !(text_.empty() || text_ == "0" || text_ == "false" || text_ == "no" || text_ == "NO" ||
                     text_ == "False");
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return int_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Real: return formatNumber(real_);
        case Type::String:
        case Type::Data: return text_;
        default: return std::string();
    }
}

const ValueMap& Value::asValueMap() const { return type_ == Type::Map ? *map_ : emptyMap(); }
const ValueVector& Value::asValueVector() const { return type_ == Type::Vector ? *vector_ : emptyVector(); }

// Opening a value of another type for writing discards its content and makes it an empty dict.
ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) *this = Value(ValueMap{});
    else if (map_.use_count() > 1) map_ = std::make_shared<ValueMap>(*map_);
    return *map_;
}

ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector) *this = Value(ValueVector{});
    else if (vector_.use_count() > 1) vector_ = std::make_shared<ValueVector>(*vector_);
    return *vector_;
}

const Value& Value::operator[](const std::string& key) const {
    if (type_ != Type::Map) return nullValue();
    auto it = map_->find(key);
    return it == map_->end() ? nullValue() : it->second;
}

// Tells an absent key from one that holds null, which operator[] cannot.
bool Value::has(const std::string& key) const { return type_ == Type::Map && map_->count(key) > 0; }

const char* Value::typeName() const {
    switch (type_) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Integer: return "integer";
        case Type::Real: return "real";
        case Type::String: return "string";
        case Type::Data: return "data";
        case Type::Vector: return "array";
        case Type::Map: return "dict";
    }
    return "?";
}

} // namespace eng
