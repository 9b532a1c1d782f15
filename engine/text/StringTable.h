#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace eng {

// The texts a player reads, one per language, each under a key naming its use ("set.title",
// "xml/gunData.xml#3.name"). A document lists its languages and, per key, a text in each:
//
//   {"languages": ["zh", "en"], "texts": {"set.title": {"zh": "设置", "en": "Settings"}}}
//
// One table serves the whole game; the current language picks the text every lookup returns.
class StringTable {
public:
    using Texts = std::map<std::string, std::string>;  // language -> text

    static StringTable& shared();

    // Replaces the table with the document's; on failure keeps the old one and says what and where.
    bool parse(const std::string& document, const std::string& file, std::string& error);
    // Reads `file` (a path under the content folder) through the director's resources.
    bool load(const std::string& file, std::string& error);

    // No languages and no texts: every lookup shows its key.
    void clear();

    const std::vector<std::string>& languages() const { return languages_; }
    bool hasLanguage(const std::string& language) const;
    const std::string& language() const { return language_; }
    // False (and nothing changes) for a language the table does not have.
    bool setLanguage(const std::string& language);
    // Counts the changes of language, so a screen can tell its texts are stale.
    int revision() const { return revision_; }

    bool has(const std::string& key) const { return entries_.count(key) != 0; }
    // The text of `key` in the current language. A key the table lacks, or lacks in this language,
    // is said once and shown as the first language's text, or as the key itself.
    std::string text(const std::string& key) const;
    // text(key) with "{0}", "{1}", … replaced by the arguments; other braces stay as they are.
    std::string format(const std::string& key, std::initializer_list<std::string> args) const;
    std::string format(const std::string& key, const std::vector<std::string>& args) const;
    // The text in one language, or null.
    const std::string* find(const std::string& key, const std::string& language) const;
    const std::map<std::string, Texts>& entries() const { return entries_; }

private:
    std::vector<std::string> languages_;
    std::map<std::string, Texts> entries_;
    std::string language_;
    int revision_ = 0;
};

// Substitutes "{0}", "{1}", … in `pattern`.
std::string substitute(const std::string& pattern, const std::vector<std::string>& args);

// The language of the table that the system's locale names ("zh_CN.UTF-8", "zh-TW", "en-GB"):
// the first locale whose language the table has wins; none found picks `fallback`.
std::string languageForLocales(const std::vector<std::string>& locales, const std::vector<std::string>& available,
                               const std::string& fallback);

} // namespace eng
