#include "game/data/XmlLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/data/XmlCache.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {

// Copies the field's text into `out`; false after saying (once per file, record and field) what
// is missing. Goes to the cache directly: a lookup needs no reader object of its own.
bool lookUp(const std::string& fileName, int n, const std::string& field, std::string& out) {
    std::string path = eng::Director::get().resources().fullPath(kXmlFolder + fileName);
    std::string error;
    std::shared_ptr<const XmlDict> dict = XmlCache::get().load(path, error);
    if (!dict) {
        eng::logErrorOnce(path, "data file " + path + ": " + error);
        return false;
    }
    // The place is named only when something is missing: a good read builds no message.
    auto where = [&] { return path + ": record " + std::to_string(n); };
    auto record = dict->find(std::to_string(n));
    if (record == dict->end()) {
        eng::logErrorOnce(where() + "#" + field, where() + " is missing (asked for field \"" + field + "\")");
        return false;
    }
    auto it = record->second.find(field);
    if (it == record->second.end()) {
        eng::logErrorOnce(where() + "#" + field, where() + " has no field \"" + field + "\"");
        return false;
    }
    out = it->second;
    return true;
}

} // namespace

float getXml_float(const std::string& fileName, int n, const std::string& field) {
    std::string text;
    if (!lookUp(fileName, n, field, text)) return 0.0f;
    float value = 0;
    if (!readTableNumber(text, value)) {
        std::string where = eng::Director::get().resources().fullPath(kXmlFolder + fileName) + ": record " + std::to_string(n);
        eng::logErrorOnce(where + "#" + field + "#number",
                          where + ", field \"" + field + "\" is \"" + text + "\", not a number; it reads as 0");
        return 0.0f;
    }
    return value;
}

bool readTableNumber(const std::string& text, float& out) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(start, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // Within a float's range and well inside an int's, so every whole-number use of it is defined.
    if (end == start || (end && *end) || !std::isfinite(v) || std::fabs(v) > kTableNumberLimit) return false;
    out = float(v);
    return true;
}

std::string getXml_char(const std::string& fileName, int n, const std::string& field) {
    std::string text;
    lookUp(fileName, n, field, text);
    return text;
}

} // namespace game
