#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// A loosely typed value as content files deliver them: property lists, map objects and their
// properties. The `as` accessors convert the way the game reads them, so a number stored as text
// ("12") reads as 12 and a number reads as its text; a value of the wrong shape reads as 0, false,
// an empty text or an empty map.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Vector, Map };

    Value() = default;
    explicit Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    explicit Value(int i) : type_(Type::Integer), int_(i) {}
    explicit Value(std::int64_t i) : type_(Type::Integer), int_(i) {}
    explicit Value(double d) : type_(Type::Real), real_(d) {}
    explicit Value(float f) : type_(Type::Real), real_(f) {}
    explicit Value(const char* s) : type_(Type::String), text_(s) {}
    explicit Value(std::string s) : type_(Type::String), text_(std::move(s)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap m);
    // Raw bytes (a property list's <data>).
    static Value data(std::string bytes);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isMap() const { return type_ == Type::Map; }
    bool isVector() const { return type_ == Type::Vector; }

    // Numbers truncate toward zero; texts are read as their leading number ("12.7px" is 12).
    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    // Texts "0", "false", "no" and "" are false; numbers are true when not 0.
    bool asBool() const;
    // Numbers in their shortest exact form ("3", "0.5"); booleans "true"/"false".
    std::string asString() const;

    // Empty containers for values that are not maps or vectors.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    ValueVector& asValueVector();

    // Map lookup: the value under `key`, or a null value when absent (or this is not a map).
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

    const char* typeName() const;

private:
    Type type_ = Type::Null;
    std::int64_t int_ = 0;
    double real_ = 0;
    std::string text_;  // String and Data
    // Shared for cheap copies; copy-on-write is not needed because loaded trees are read-only in
    // practice, but the mutable accessors detach first to keep value semantics.
    std::shared_ptr<ValueVector> vector_;
    std::shared_ptr<ValueMap> map_;
};

// The shortest text that reads back as the same double ("0.1", "3", "1e+20").
std::string formatNumber(double value);

} // namespace eng
