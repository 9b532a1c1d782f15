#include "TextCheck.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/text/StringTable.h"
#include "engine/tmx/TMXMapInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/app/GameLanguage.h"
#include "game/content/ContentNames.h"
#include "game/data/XmlLookup.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace content {
namespace {

// A title keeps this much room from each edge of its button.
constexpr float kTitleMargin = 6;
// What a placeholder stands for when a text is measured: as wide as its widest likely value.
const char* const kWidestNumber = "88888";

// A text of words: Chinese characters, or two Latin letters together. Numbers and marks alone
// ("1000 / 1000", "x3", "v1.0") are the game's figures, not words to translate.
bool hasWords(const std::string& text) {
    int letters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xE3 && c <= 0xE9) return true;  // the leading byte of a CJK character
        letters = std::isalpha(c) ? letters + 1 : 0;
        if (letters >= 2) return true;
    }
    return false;
}

std::string filled(const std::string& pattern) {
    std::vector<std::string> args(4, kWidestNumber);
    return eng::substitute(pattern, args);
}

// Where the game shows a text its code puts into a layout's widget: the key's pattern, the
// layout and the widget's name.
struct Shown {
    const char* keys;
    const char* layout;
    const char* widget;
};

const Shown kShownInWidgets[] = {
    {R"(toast\..*)", "tost.csb", "Label_28"},
    {R"(buylei\.offer_.*)", "buylei.csb", "Label_28_0_0"},
    {R"(loading(_ZhiXian)?\.xml#\d+\.mustr)", "loading.csb", "Label_ts"},
    {R"(loading\.xml#\d+\.iconId)", "level.csb", "Label_0"},
    {R"(loading_ZhiXian\.xml#\d+\.iconId)", "level.csb", "Label_1"},
    {R"(gunData\.xml#\d+\.name)", "gun_detail.csb", "Label_39_0"},
    {R"(intro\.\d)", "loding_cg.csb", "Label_ts"},
    {R"(level\.cleared)", "level.csb", "Label_kind0"},
    {R"(beibao\.owned)", "beibao.csb", "Label_0"},
};

class TextChecker {
public:
    TextChecker(const TextMeasure& measure, std::ostream& out) : measure_(measure), out_(out) {}

    TextCheckResult run() {
        std::string error;
        if (!table_.load(game::kStringTableFile, error)) {
            problem(error);
            return result_;
        }
        languages_ = table_.languages();
        everyKeyInEveryLanguage();
        contentTextsHaveKeys();
        layoutsReadFromTheTable();
        codeTextsFit();
        return result_;
    }

private:
    void problem(const std::string& what) {
        out_ << game::kStringTableFile << ": " << what << "\n";
        result_.problems += 1;
    }

    void everyKeyInEveryLanguage() {
        for (const auto& [key, texts] : table_.entries())
            for (const std::string& language : languages_) {
                result_.checked += 1;
                auto it = texts.find(language);
                if (it == texts.end() || it->second.empty()) problem("text \"" + key + "\" has no " + language);
            }
    }

    // The tables' names and tips and the maps' lines are kept in their files in the first language;
    // the table holds each under its file, record and field, with the file's text as it stands.
    void contentText(const std::string& file, const std::string& record, const std::string& field,
                     const std::string& text) {
        if (!hasWords(text)) return;
        result_.checked += 1;
        std::string key = game::contentTextKey(file, record, field);
        const std::string* first = table_.find(key, languages_.front());
        if (!first) problem("no text \"" + key + "\" for " + file + "'s \"" + text + "\"");
        else if (*first != text)
            problem("text \"" + key + "\" in " + languages_.front() + " is \"" + *first + "\" but " + file + " says \"" +
                    text + "\"");
    }

    void contentTextsHaveKeys() {
        struct Field {
            const char* file;
            const char* field;
        };
        for (const Field& f : {Field{"loading.xml", "iconId"}, Field{"loading.xml", "mustr"},
                               Field{"loading_ZhiXian.xml", "iconId"}, Field{"loading_ZhiXian.xml", "mustr"},
                               Field{"gunData.xml", "name"}, Field{"day7.xml", "name"}, Field{"map.xml", "name"}})
            for (int record : recordIds(f.file))
                contentText(f.file, std::to_string(record), f.field, game::getXml_char(f.file, record, f.field));
        std::vector<std::string> maps = {game::names::kTalkMap};
        for (int level = 1; level <= 2000; ++level) {
            char file[32];
            std::snprintf(file, sizeof file, game::names::kLevelMap, level);
            if (eng::Director::get().resources().exists(file)) maps.push_back(file);
        }
        for (const std::string& file : maps) {
            eng::TMXMapInfo map;
            std::string error;
            if (!map.loadFile(file, &error)) continue;  // the content check says why
            for (const auto& group : map.objectGroups())
                for (const eng::Value& entry : group.objects()) {
                    const eng::ValueMap& o = entry.asValueMap();
                    auto id = o.find("id");
                    std::string record = id == o.end() ? "" : id->second.asString();
                    for (const char* field : {"str", "t_name", "sk"}) {
                        auto v = o.find(field);
                        if (v != o.end()) contentText(file, record, field, v->second.asString());
                    }
                    if (file == game::names::kTalkMap) talkFits(group.name(), record);
                }
        }
    }

    // A conversation's line in the box that shows it: the tutorial's over the hub, the others' in
    // a battle; the speaker's name above it.
    void talkFits(const std::string& group, const std::string& record) {
        char tutorial[32];
        std::snprintf(tutorial, sizeof tutorial, game::names::kTalkGroup, game::names::kTutorialTalk);
        const char* box = group == tutorial ? game::names::kLayoutHelp : game::names::kLayoutTalk;
        struct Part {
            const char* field;
            const char* widget;
        };
        for (const Part& part : {Part{"str", game::names::kWidgetTalkText}, Part{"t_name", game::names::kWidgetTalkName}}) {
            std::string key = game::contentTextKey(game::names::kTalkMap, record, part.field);
            eng::Widget* root = layout(box);
            auto* text = root ? dynamic_cast<eng::Text*>(root->seekWidgetByName(part.widget)) : nullptr;
            if (text && table_.has(key)) fits(key, std::string("Zom/") + box, part.widget, textStyle(text), {}, 0);
        }
    }

    // The record keys of a record-XML file, read as the game reads them: from 0 up while they last.
    std::vector<int> recordIds(const std::string& file) {
        std::vector<int> ids;
        std::string all;
        if (!eng::Director::get().resources().readFile(std::string(game::kXmlFolder) + file, all)) return ids;
        std::regex id(R"(<id>\s*(-?\d+)\s*</id>)");
        for (auto it = std::sregex_iterator(all.begin(), all.end(), id); it != std::sregex_iterator(); ++it)
            ids.push_back(std::stoi((*it)[1].str()));
        return ids;
    }

    eng::Widget* layout(const std::string& name) {
        auto it = layouts_.find(name);
        if (it != layouts_.end()) return it->second.get();
        eng::Widget* root = eng::LayoutReader::get().load("Zom/" + name);
        layouts_[name] = root;
        return root;
    }

    void walk(eng::Node* node, const std::string& file) {
        if (auto* text = dynamic_cast<eng::Text*>(node)) {
            if (!text->textKey().empty()) {
                fits(text->textKey(), file, text->name(), textStyle(text), {}, 0);
                if (text->textAreaSize().width <= 0 && table_.has(text->textKey())) ownSizeFits(text, file);
            } else if (hasWords(text->string())) {
                result_.checked += 1;
                problem(file + ": text \"" + text->name() + "\" shows \"" + text->string() + "\" without a key");
            }
        } else if (auto* button = dynamic_cast<eng::Button*>(node)) {
            if (!button->titleKey().empty()) {
                fits(button->titleKey(), file, button->name(), button->titleStyle(), button->contentSize(),
                     titleRoom(button));
            } else if (hasWords(button->titleText())) {
                result_.checked += 1;
                problem(file + ": button \"" + button->name() + "\" shows \"" + button->titleText() + "\" without a key");
            }
        }
        for (const eng::RefPtr<eng::Node>& child : node->children()) walk(child.get(), file);
    }

    // The width a button's title may take: centred where the title sits (moved aside for an icon),
    // clear of the icon's pictures beside it and of the button's edges.
    static float titleRoom(eng::Button* button) {
        float width = button->contentSize().width;
        float centre = width / 2 + button->titleOffset().x;
        float left = kTitleMargin, right = width - kTitleMargin;
        for (const eng::RefPtr<eng::Node>& child : button->children()) {
            eng::Rect r = child->boundingBox();
            if (r.size.width <= 0 || !child->isVisible()) continue;
            if (r.midX() < centre) left = std::max(left, r.maxX() + 2);
            else right = std::min(right, r.minX() - 2);
        }
        return 2 * std::min(centre - left, right - centre);
    }

    // A text that takes its own size stays inside the card or panel holding it and clear of the
    // other such texts beside it, in every language.
    void ownSizeFits(eng::Text* text, const std::string& file) {
        eng::Node* parent = text->parent();
        if (!parent) return;
        eng::Size room = parent->contentSize();
        for (const std::string& language : languages_) {
            const std::string* shown = table_.find(text->textKey(), language);
            if (!shown) continue;
            eng::Rect r = laidRect(text, *shown);
            float over = std::max(-r.minX(), r.maxX() - room.width);
            if (room.width > 0 && over > 0.5f)
                problem("text \"" + text->textKey() + "\" in " + language + " does not fit " + file + "'s " + text->name() +
                        " in " + parent->name() + " (" + std::to_string(int(std::ceil(over))) + " px too wide)");
            for (const eng::RefPtr<eng::Node>& child : parent->children()) {
                auto* other = dynamic_cast<eng::Text*>(child.get());
                if (!other || other == text || other->textKey().empty() || other->textAreaSize().width > 0) continue;
                if (!other->isVisible() || !text->isVisible() || other->name() < text->name()) continue;  // each pair once
                const std::string* beside = table_.find(other->textKey(), language);
                if (!beside) continue;
                eng::Rect o = laidRect(other, *beside);
                float across = std::min(r.maxX(), o.maxX()) - std::max(r.minX(), o.minX());
                float up = std::min(r.maxY(), o.maxY()) - std::max(r.minY(), o.minY());
                if (across > 0.5f && up > 0.5f)
                    problem("text \"" + text->textKey() + "\" in " + language + " runs into " + other->name() + " in " + file +
                            " (" + std::to_string(int(std::ceil(across))) + " px)");
            }
        }
    }

    // Where `shown` lies in the text's parent, laid out in the text's style at its own size.
    eng::Rect laidRect(eng::Text* text, const std::string& shown) {
        eng::TextStyle style = textStyle(text);
        style.box = {};
        eng::Size s = measure_(filled(shown), style);
        eng::Vec2 at = text->position(), anchor = text->anchorPoint();
        return eng::Rect(at.x - anchor.x * s.width, at.y - anchor.y * s.height, s.width, s.height);
    }

    static eng::TextStyle textStyle(const eng::Text* text) {
        eng::TextStyle style;
        style.font = text->fontName();
        style.size = text->fontSize();
        style.box = text->textAreaSize();
        style.align = text->textHorizontalAlignment();
        style.valign = text->textVerticalAlignment();
        return style;
    }

    // `key` in each language, shown in `style` (a text's box) or as the title of a button of size
    // `button` with `titleRoom` across for it.
    void fits(const std::string& key, const std::string& file, const std::string& widget, eng::TextStyle style,
              eng::Size button, float titleRoom) {
        for (const std::string& language : languages_) {
            result_.checked += 1;
            const std::string* text = table_.find(key, language);
            if (!table_.has(key)) {
                problem(file + ": " + widget + " shows \"" + key + "\", a key the table lacks");
                return;
            }
            if (!text) continue;  // said once for the key
            float roomW = 0, roomH = 0;
            if (button.width > 0) {
                style.box = {};
                roomW = titleRoom;
                roomH = button.height;
            } else {
                roomW = style.box.width;
                roomH = style.box.height;
                style.box.height = 0;
            }
            if (roomW <= 0 && roomH <= 0) continue;  // the text takes its own size: nothing to overflow
            eng::Size laid = measure_(filled(*text), style);
            float overW = roomW > 0 ? laid.width - roomW : 0;
            float overH = roomH > 0 ? laid.height - roomH : 0;
            if (overW > 0.5f || overH > 0.5f) {
                std::string by;
                if (overW > 0.5f) by += std::to_string(int(std::ceil(overW))) + " px too wide";
                if (overH > 0.5f) by += std::string(by.empty() ? "" : ", ") + std::to_string(int(std::ceil(overH))) + " px too tall";
                problem("text \"" + key + "\" in " + language + " does not fit " + file + "'s " + widget + " (" + by + ")");
            }
        }
    }

    void layoutsReadFromTheTable() {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::path(eng::Director::get().resources().fullPath("Zom"));
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::string ext = entry.path().extension().string();
            if (ext == ".csb" || ext == ".json") names.insert(entry.path().filename().string());
        }
        for (const std::string& name : names)
            if (eng::Widget* root = layout(name)) walk(root, "Zom/" + name);
    }

    void codeTextsFit() {
        for (const Shown& shown : kShownInWidgets) {
            eng::Widget* root = layout(shown.layout);
            auto* text = root ? dynamic_cast<eng::Text*>(root->seekWidgetByName(shown.widget)) : nullptr;
            if (!text) {
                problem(std::string("Zom/") + shown.layout + " has no text \"" + shown.widget + "\" to show " + shown.keys);
                continue;
            }
            std::regex keys(shown.keys);
            for (const auto& [key, texts] : table_.entries())
                if (std::regex_match(key, keys)) fits(key, std::string("Zom/") + shown.layout, shown.widget, textStyle(text), {}, 0);
        }
    }

    const TextMeasure& measure_;
    std::ostream& out_;
    eng::StringTable& table_ = eng::StringTable::shared();  // the layouts read their keys from it too
    std::vector<std::string> languages_;
    std::map<std::string, eng::RefPtr<eng::Widget>> layouts_;
    TextCheckResult result_;
};

} // namespace

TextCheckResult checkTexts(const TextMeasure& measure, std::ostream& out) { return TextChecker(measure, out).run(); }

} // namespace content
