
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/StringTable.h"
#include "engine/ui/Relocalize.h"
#include "game/app/GameLanguage.h"
#include "game/data/ProgressStore.h"

#include <algorithm>

namespace game {
namespace {

// The save keeps the choice as the language's place in the table's list, from 1; 0 or none
// follows the system. New languages go at the end of the list, so saved choices keep their meaning.
constexpr const char* kSavedLanguage = "language";
constexpr const char* kFallbackLanguage = "en";

eng::StringTable& table() { return eng::StringTable::shared(); }

// The saved choice among `languages` (the table's, in its order).
std::string savedLanguage(const std::vector<std::string>& languages) {
    ProgressStore& store = progressStore();
    if (!store.has(kSavedLanguage)) return "";
    int place = store.getInt(kSavedLanguage, 0);
    if (place <= 0) return "";
    if (place > int(languages.size())) {
        eng::logError(store.path() + ": the saved language " + std::to_string(place) +
                      " is not one the game has; it follows the system");
        return "";
    }
    return languages[std::size_t(place - 1)];
}

} // namespace

void startLanguage(const std::string& forced, const std::vector<std::string>& locales) {
    std::string error;
    if (!eng::Director::get().resources().exists(kStringTableFile)) {
        // Content made for a test may have no texts of its own to show.
        table().clear();
        eng::logWarning(std::string(kStringTableFile) + " is not in the content; the texts show as their keys");
        return;
    }
    if (!table().load(kStringTableFile, error)) {
        table().clear();
        eng::logError(error + "; the texts show as their keys");
        return;
    }
    std::string language = forced;
    if (!language.empty() && !table().hasLanguage(language)) {
        eng::logError("the language \"" + language + "\" is not in " + kStringTableFile);
        language.clear();
    }
    if (language.empty()) language = savedLanguage(table().languages());
    if (language.empty()) {
        std::string fallback = table().hasLanguage(kFallbackLanguage) ? kFallbackLanguage : table().languages().front();
        language = eng::languageForLocales(locales, table().languages(), fallback);
    }
    table().setLanguage(language);
}

const std::string& currentLanguage() { return table().language(); }

std::string carriedLanguage(const std::vector<std::string>& carried, const std::string& forced,
                            const std::vector<std::string>& locales) {
    auto has = [&](const std::string& language) {
        return std::find(carried.begin(), carried.end(), language) != carried.end();
    };
    if (has(currentLanguage())) return currentLanguage();
    if (has(forced)) return forced;
    std::string saved = savedLanguage(carried);
    if (has(saved)) return saved;
    return eng::languageForLocales(locales, carried, kFallbackLanguage);
}

std::string nextLanguage() {
    const auto& languages = table().languages();
    if (languages.empty()) return currentLanguage();
    auto at = std::find(languages.begin(), languages.end(), currentLanguage());
    if (at == languages.end() || ++at == languages.end()) at = languages.begin();
    return *at;
}

bool chooseLanguage(const std::string& language) {
    if (!table().setLanguage(language)) return false;
    const auto& languages = table().languages();
    int place = int(std::find(languages.begin(), languages.end(), language) - languages.begin()) + 1;
    progressStore().transaction([&] { progressStore().setInt(kSavedLanguage, place); });
    eng::relocalizeTree(eng::Director::get().runningScene());
    return true;
}

std::string tr(const std::string& key) { return table().text(key); }

std::string tr(const std::string& key, const std::vector<std::string>& args) { return table().format(key, args); }

std::string contentTextKey(const std::string& file, const std::string& record, const std::string& field) {
    return file + "#" + record + "." + field;
}

std::string contentText(const std::string& key, const std::string& source) {
    // Without a table (content made for a test) the files' own texts are all there is.
    if (table().languages().empty()) return source;
    const std::string* original = table().find(key, table().languages().front());
    const std::string* shown = table().find(key, table().language());
    if (original && *original == source && shown) return *shown;
    // A text changed in its file and not yet in the table: its other languages were written for
    // the old one, so the file's own text is shown until the table catches up.
    eng::logErrorOnce("text#" + key, std::string(kStringTableFile) + (original ? " holds another text for \"" : " has no text \"") +
                                         key + "\" than its file; the file's own text is shown");
    return source;
}

std::string contentText(const std::string& file, const std::string& record, const std::string& field,
                        const std::string& source) {
    return contentText(contentTextKey(file, record, field), source);
}

} // namespace game
