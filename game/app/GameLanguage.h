#pragma once

#include <string>
#include <vector>

namespace game {

// The file of every text a player reads, in each language, under the content folder.
inline constexpr const char* kStringTableFile = "text/strings.json";

// Reads the string table and picks the language: `forced` (a run's --lang) when set, else the one
// chosen in the settings and kept in the save, else the first of the system's `locales` the table
// has, else English. A broken table is said and the texts show as their keys; the game still runs.
void startLanguage(const std::string& forced, const std::vector<std::string>& locales);

// The language the texts are shown in ("zh", "en").
const std::string& currentLanguage();
// The language for words the game carries in itself, in the languages `carried` (listed in the
// table's order), for when the table may be missing or broken: the table's language when it is
// one of them; else, as startLanguage chooses, `forced`, the saved choice, the system's, English.
std::string carriedLanguage(const std::vector<std::string>& carried, const std::string& forced,
                            const std::vector<std::string>& locales);
// The language the settings offer next (the table's languages in turn).
std::string nextLanguage();
// Switches every text to `language` at once, what is on screen included, and keeps the choice in
// the save. False for a language the table does not have.
bool chooseLanguage(const std::string& language);

// The text of `key` in the current language; with "{0}"… filled from `args`.
std::string tr(const std::string& key);
std::string tr(const std::string& key, const std::vector<std::string>& args);

// A text the content's own files hold (a table's name, a map's line), in the current language.
// Its key is the file, the record and the field ("gunData.xml#3.name"); the table's first language
// holds the file's text as it stands. Where the table lacks the key, or its text is not the file's
// `source` any more, the source is shown (and that said once).
std::string contentTextKey(const std::string& file, const std::string& record, const std::string& field);
std::string contentText(const std::string& key, const std::string& source);
std::string contentText(const std::string& file, const std::string& record, const std::string& field,
                        const std::string& source);

} // namespace game
