/*
 * Turns a JSON document into per-language texts and answers lookups from them. Loading reads the
 * document through the director's resources and hands it to the parser, which checks it in full
 * before replacing the table's languages and entries. Lookups go through the current language,
 * fall back to the first listed one and then to the key, and formatted lookups pass that result on
 * to placeholder substitution. A revision counter moves with each replacement, clearing or real
 * language switch, so holders of copied texts can compare it. Two free functions, which touch no
 * table, fill placeholders and match system locales to a language.
 */
#include "engine/text/StringTable.h"

#include "engine/core/Log.h"
#include "engine/formats/JsonDocument.h"
#include "engine/scene/Director.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace eng {

// Built on the first call and the same object from then on.
StringTable& StringTable::shared() {
    static StringTable table;
    return table;
}

bool StringTable::parse(const std::string& document, const std::string& file, std::string& error) {
    nlohmann::json j;
    std::string why;
    if (!parseJsonDocument(document, j, why)) {
        error = file + " is not valid JSON (" + why + ")";
        return false;
    }
    // Returns false so that each check can report and leave in one statement.
    auto bad = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    // The order matters: the type and presence are tested before indexing, and the list must be
    // non-empty because its first entry serves as the fallback language.
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_array() || j["languages"].empty())
        return bad("\"languages\" must be a list of language codes");
    std::vector<std::string> languages;
    for (const auto& l : j["languages"]) {
        if (!l.is_string() || l.get<std::string>().empty()) return bad("\"languages\" holds something not a language code");
        if (std::find(languages.begin(), languages.end(), l.get<std::string>()) != languages.end())
            return bad("\"languages\" names " + l.get<std::string>() + " twice");
        languages.push_back(l.get<std::string>());
    }
    if (!j.contains("texts") || !j["texts"].is_object()) return bad("\"texts\" must be an object of keys");
    // Filled locally, so an error in a late entry leaves the current table untouched.
    std::map<std::string, Texts> entries;
    for (auto it = j["texts"].begin(); it != j["texts"].end(); ++it) {
        if (!it.value().is_object()) return bad("text \"" + it.key() + "\" must be an object of languages");
        // Creates the entry even for an empty object, so such a key exists for `has` while `find`
        // gives null for it.
        Texts& texts = entries[it.key()];
        for (auto t = it.value().begin(); t != it.value().end(); ++t) {
            if (!t.value().is_string()) return bad("text \"" + it.key() + "\" in " + t.key() + " is not a string");
            if (std::find(languages.begin(), languages.end(), t.key()) == languages.end())
                return bad("text \"" + it.key() + "\" has a language not listed: " + t.key());
            texts[t.key()] = t.value().get<std::string>();
        }
    }
    languages_ = std::move(languages);
    entries_ = std::move(entries);
    // Must follow the move, since `hasLanguage` searches the new list. A reload keeps the chosen
    // language if it is still listed; otherwise, as on the first load, the first one is taken.
    if (!hasLanguage(language_)) language_ = languages_.front();
    ++revision_;
    return true;
}

bool StringTable::load(const std::string& file, std::string& error) {
    std::string document, why;
    if (!Director::get().resources().readFile(file, document, &why)) {
        error = file + (why.empty() ? " cannot be read" : ": " + why);
        return false;
    }
    return parse(document, file, error);
}

void StringTable::clear() {
    languages_.clear();
    entries_.clear();
    language_.clear();
    ++revision_;
}

bool StringTable::hasLanguage(const std::string& language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

// Choosing the language already in use succeeds without moving the revision, so nothing is
// refreshed needlessly.
bool StringTable::setLanguage(const std::string& language) {
    if (!hasLanguage(language)) return false;
    if (language != language_) {
        language_ = language;
        ++revision_;
    }
    return true;
}

// The pointer leads into the table itself; do not hold it across a `parse` or `clear`.
const std::string* StringTable::find(const std::string& key, const std::string& language) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    auto t = it->second.find(language);
    return t == it->second.end() ? nullptr : &t->second;
}

std::string StringTable::text(const std::string& key) const {
    if (const std::string* t = find(key, language_)) return *t;
    if (!has(key)) {
        logErrorOnce("text#" + key, "the string table has no text \"" + key + "\"");
        return key;
    }
    // The language is part of the log key, so a gap is reported separately for each language.
    logErrorOnce("text#" + key + "#" + language_, "the string table's text \"" + key + "\" has no " + language_);
    const std::string* first = languages_.empty() ? nullptr : find(key, languages_.front());
    return first ? *first : key;
}

std::string StringTable::format(const std::string& key, std::initializer_list<std::string> args) const {
    return substitute(text(key), std::vector<std::string>(args));
}

std::string StringTable::format(const std::string& key, const std::vector<std::string>& args) const {
    return substitute(text(key), args);
}

std::string substitute(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            // Takes one or two characters between the braces, which also keeps `stoul` far from
            // overflow: "{12}" has a distance of 3 and passes, "{}" and "{123}" are copied as they
            // stand.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                bool digits = std::all_of(pattern.begin() + i + 1, pattern.begin() + close,
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
                // Non-digits give an index just past the end, so they fail the next test like a
                // number too large: with two arguments, "{7}" and "{a}" both stay in the text.
                std::size_t n = digits ? std::stoul(pattern.substr(i + 1, close - i - 1)) : args.size();
                if (n < args.size()) {
                    out += args[n];
                    // The loop's increment then steps past the brace. Inserted arguments are not
                    // scanned again, so a "{0}" inside one stays literal.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string languageForLocales(const std::vector<std::string>& locales, const std::vector<std::string>& available,
                               const std::string& fallback) {
    // Locales are tried in the order given, so an earlier one wins whatever the order of
    // `available`.
    for (const std::string& locale : locales) {
        // "zh_CN.UTF-8", "zh-Hans", "en_GB@euro": the language is what stands before the region.
        std::string language;
        for (char c : locale) {
            if (c == '_' || c == '-' || c == '.' || c == '@') break;
            language += char(std::tolower(static_cast<unsigned char>(c)));
        }
        // "C.UTF-8" is cut to "c", which names no language, so the next locale gets its turn.
        if (language.empty() || language == "c" || language == "posix") continue;
        if (std::find(available.begin(), available.end(), language) != available.end()) return language;
    }
    // Returned as given, without checking that it is in `available`.
    return fallback;
}

} // namespace eng
