#include "engine/formats/JsonDocument.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;

// Reads nothing, only remembers where and why the parser gave up: the DOM parse that failed
// without exceptions is run once more through it to find the place.
struct ErrorLocator : json::json_sax_t {
    std::size_t position = 0;
    std::string what;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) override {
        position = at;
        what = ex.what();
        return false;
    }
};

std::string lineAndColumn(const std::string& text, std::size_t position) {
    // The parser counts the byte it stopped at from 1.
    std::size_t end = position == 0 ? 0 : std::min(position - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

bool parseJsonDocument(const std::string& text, json& out, std::string& error) {
    try {
        json parsed = json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) {
            out = std::move(parsed);
            return true;
        }
        ErrorLocator locator;
        json::sax_parse(text, &locator);
        // The library's message starts with its own tag ("[json.exception.parse_error.101] ");
        // the reader wants the words only.
        std::string what = locator.what;
        auto tag = what.find("] ");
        if (tag != std::string::npos) what = what.substr(tag + 2);
        // A syntax error names its own line and column; the one place is given once, in front.
        if (what.rfind("parse error at line ", 0) == 0 && what.find(": ") != std::string::npos)
            what = what.substr(what.find(": ") + 2);
        error = lineAndColumn(text, locator.position) + ": " + (what.empty() ? "not valid JSON" : what);
    } catch (const json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
    } catch (const std::bad_alloc&) {
        error = "too large to read";
    }
    return false;
}

} // namespace eng
