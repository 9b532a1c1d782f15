/*
 * Turns a start problem, given as a kind and its arguments, into a sentence in the language asked
 * for. A fixed table gives the template by kind, then by language, and startProblemText has the
 * arguments substituted into it. The title comes from the same table but takes no arguments, so it
 * is returned as it stands.
 */
#include "game/app/StartProblem.h"

#include "engine/text/StringTable.h"

#include <map>

namespace game {

namespace {

using Texts = std::map<std::string, std::string>;  // language -> text

// Keyed by the kind of problem. The English texts are also the log's, which names files exactly.
const std::map<std::string, Texts>& carriedTexts() {
    static const std::map<std::string, Texts> texts = {
        {"title", {{"en", "The game cannot start"}, {"zh", "游戏无法启动"}}},
        {"no_content_folder",
         {{"en", "the content folder {0} does not exist (give the game's content/ with --content)"},
          {"zh", "内容文件夹 {0} 不存在（请用 --content 指定游戏的 content/ 文件夹）"}}},
        {"no_such_level",
         {{"en", "there is no level {0}: the content's levels are 1 to {1}"}, {"zh", "没有第 {0} 关：内容里的关卡是 1 到 {1}"}}},
        {"no_such_level_or_branch",
         {{"en", "there is no level {0}: the content's levels are 1 to {1} and 1001 to {2}"},
          {"zh", "没有第 {0} 关：内容里的关卡是 1 到 {1} 和 1001 到 {2}"}}},
        {"soldier_missing", {{"en", "the soldier's skeleton {0} is missing"}, {"zh", "缺少士兵的骨骼文件 {0}"}}},
        {"soldier_unreadable",
         {{"en", "the soldier's skeleton {0} cannot be read (said above)"}, {"zh", "无法读取士兵的骨骼 {0}（原因见日志）"}}},
        {"level_unplayable", {{"en", "level {0} cannot be played: {1}"}, {"zh", "第 {0} 关无法进行：{1}"}}},
        {"no_layout", {{"en", "there is no layout {0} to preview"}, {"zh", "没有可预览的界面布局 {0}"}}},
    };
    return texts;
}

std::string carried(const std::string& what, const std::string& language) {
    auto entry = carriedTexts().find(what);
    // A kind the table lacks becomes the template itself, so its arguments are still substituted
    // into it.
    if (entry == carriedTexts().end()) return what;
    auto text = entry->second.find(language);
    // A language without a text, such as "fr", gets the English one; at() throws if that is
    // absent, so every kind needs an "en" entry.
    return text != entry->second.end() ? text->second : entry->second.at("en");
}

} // namespace

// Kept apart from the table: a language listed here without texts there would show English.
const std::vector<std::string>& startProblemLanguages() {
    static const std::vector<std::string> languages = {"zh", "en"};
    return languages;
}

std::string startProblemText(const StartProblem& problem, const std::string& language) {
    return eng::substitute(carried(problem.what, language), problem.args);
}

std::string cannotStartTitle(const std::string& language) { return carried("title", language); }

} // namespace game
