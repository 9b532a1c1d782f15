// zombie-content check [DIR]: every name of the game's content table, looked for with the
// engine's readers. Each file is read once; a file that cannot be read is said once, and every
// name that should be in it counts as missing.
#include "ContentCheck.h"
#include "Inspectors.h"

#include "engine/formats/SpriteSheet.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/spine/Bone.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAnimation.h"
#include "engine/spine/SpineAtlas.h"
#include "engine/tmx/TMXMapInfo.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "game/content/ContentNames.h"
#include "game/data/SXmlTools.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits.h>
#include <map>
#include <memory>
#include <set>
#include <stdlib.h>

namespace content {
namespace {

using game::content::DataNamed;
using game::content::Kind;
using game::content::Required;

// The search resumes after the inserted text, so a replacement that itself contains the token is
// not expanded again and the loop ends. Replacing ".." with " to " turns "1..5" into "1 to 5".
std::string replaceAll(std::string text, const std::string& token, const std::string& with) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
    return text;
}

// A null pattern gives an empty string, so a table row's optional texts can be passed in without a
// test first. With n = 3, "mash%d" becomes "mash3"; a pattern without "%d" comes back unchanged,
// which is how rows without a range go through the same code.
std::string numbered(const char* pattern, int n) {
    return pattern ? replaceAll(pattern, "%d", std::to_string(n)) : std::string();
}

// A map value as the game's text: whole numbers without a fraction.
std::string valueText(const eng::Value& v) {
    // The round trip through int decides: 3.0 becomes "3", while 2.5 differs from its integer part
    // and falls through to the value's own text. The short form matters because the result is
    // compared with record keys and must pass isDigits in the range checks.
    if (v.isNumber() && float(v.asInt()) == v.asFloat()) return std::to_string(v.asInt());
    return v.asString();
}

// "{field}" placeholders filled from `fields`; false when one names an absent field.
bool fillFields(std::string& text, const std::map<std::string, std::string>& fields) {
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        std::size_t close = text.find('}', open);
        // Returning false here or below can leave `text` partly filled, so a caller has to drop
        // the string, as lookNamed does.
        if (close == std::string::npos) return false;
        auto it = fields.find(text.substr(open + 1, close - open - 1));
        if (it == fields.end()) return false;
        text.replace(open, close - open + 1, it->second);
        // Steps over the value just inserted, so a brace inside a field's text is not taken for
        // another placeholder.
        open += it->second.size();
    }
    return true;
}

// The cast is needed because isdigit is undefined for negative char values, which non-ASCII bytes
// can be. An empty string is not a number, and neither is one with a sign; `allowed` strips a
// leading minus before it asks.
bool isDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Group patterns: "*" is any group, "mash*" is "mash" and a number, anything else itself.
bool groupMatches(const std::string& pattern, const std::string& name) {
    if (pattern == "*") return true;
    if (!pattern.empty() && pattern.back() == '*') {
        std::string prefix = pattern.substr(0, pattern.size() - 1);
        // The substr cannot throw, because the comparison succeeds only when the name is at least
        // as long as the prefix. "mash*" matches "mash12" but neither "mash" (no digits left) nor
        // "mashTop".
        return name.compare(0, prefix.size(), prefix) == 0 && isDigits(name.substr(prefix.size()));
    }
    return pattern == name;
}

// Object patterns: "npc*" is every name starting "npc".
bool objectMatches(const std::string& pattern, const std::string& name) {
    // Unlike a group pattern, the star here accepts whatever follows, including nothing: "npc*"
    // also matches "npc", and "*" alone matches every object, even one without a name.
    if (!pattern.empty() && pattern.back() == '*') return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == name;
}

// "group/object[condition]" or "@map" (the map's own properties).
struct Selector {
    // When this is set the three texts below stay empty, and lookMap reads the map's properties
    // instead of walking objects.
    bool mapProperties = false;
    std::string group, object, condition;
};

Selector parseSelector(const std::string& text) {
    Selector s;
    if (text == "@map") {
        s.mapProperties = true;
        return s;
    }
    std::size_t slash = text.find('/');
    s.group = text.substr(0, slash);
    std::string rest = slash == std::string::npos ? "*" : text.substr(slash + 1);
    std::size_t bracket = rest.find('[');
    s.object = rest.substr(0, bracket);
    if (bracket != std::string::npos) s.condition = rest.substr(bracket + 1, rest.find(']') - bracket - 1);
    return s;
}

// An absent key and a null value both give nullptr, so callers need one test for "not there". The
// pointer leads into the object's own map and is good only as long as that map is.
const eng::Value* findValue(const eng::ValueMap& object, const std::string& key) {
    auto it = object.find(key);
    return it == object.end() || it->second.isNull() ? nullptr : &it->second;
}

// "a=b" (text) or "a>=n" / "a>n" (numbers) on a record or an object.
bool conditionHolds(const std::string& condition, const std::map<std::string, std::string>& fields) {
    // No condition accepts everything, whereas a condition without an operator, or on a field the
    // record lacks, accepts nothing.
    if (condition.empty()) return true;
    std::size_t op = condition.find_first_of("=>");
    if (op == std::string::npos) return false;
    std::string key = condition.substr(0, op);
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (condition[op] == '=') return it->second == condition.substr(op + 1);
    // For "level>=3" the operator is found at index 5 and the next character is '=', so the limit
    // is read from index 7 and a level of 3 passes. With "level>3" it is read from index 6 and 3
    // fails. Text that is not a number counts as 0 on either side.
    bool orEqual = op + 1 < condition.size() && condition[op + 1] == '=';
    double limit = std::atof(condition.c_str() + op + (orEqual ? 2 : 1));
    double value = std::atof(it->second.c_str());
    return orEqual ? value >= limit : value > limit;
}

// Flattens a map object into the same text form as an XML record, so conditionHolds and fillFields
// serve both. Nulls, nested maps and lists are left out and therefore behave like absent fields.
std::map<std::string, std::string> asFields(const eng::ValueMap& object) {
    std::map<std::string, std::string> fields;
    for (const auto& [key, value] : object)
        if (!value.isNull() && !value.isMap() && !value.isVector()) fields[key] = valueText(value);
    return fields;
}

// Sound paths are formatted into the game's 32-byte short-text buffers: longer ones are cut.
constexpr std::size_t kShortTextLength = 31;

// Judges by the first bytes and not by the file name: either an ID3 tag or an audio frame straight
// away. The second byte needs its top three bits set, so FF FB passes, while a WAV, which starts
// with "RIFF", fails both tests.
bool looksLikeMp3(const std::string& bytes) {
    if (bytes.size() < 3) return false;
    if (bytes.compare(0, 3, "ID3") == 0) return true;
    auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0;  // an MPEG audio frame's sync word
}

// Holds the state of one run: the totals, a cache for each kind of file, and sets that keep
// messages and lookups from repeating. The caches keep a null entry for a file that failed to
// read, so it is neither opened nor complained about again, and nothing is erased from them, so
// pointers the readers hand out stay good for the whole run.
class Checker {
public:
    explicit Checker(std::ostream& out) : out_(out) {}

    CheckResult run() {
        // The counts come first because rows that take their length from a count field are skipped
        // while counts_ is empty. inspectWhole comes last because the lookups before it are what
        // fill wholes_.
        readCounts();
        for (const Required& r : game::content::requiredNames()) expand(r);
        for (const DataNamed& d : game::content::dataNamedNames()) expandData(d);
        inspectWhole();
        return result_;
    }

private:
    // The reader gets the atlas as a plain pointer, so the atlas is kept next to the data made
    // with it. Members are destroyed in reverse order, so `data` goes before `atlas`; keep them in
    // this order.
    struct Skeleton {
        eng::RefPtr<eng::SpineAtlas> atlas;
        eng::RefPtr<eng::SkeletonData> data;
    };
    // The screen pointers lead into objects owned by `info`. Moving a Map into the cache moves the
    // unique_ptr but not the map info behind it, so they remain valid. screenSums and screens run
    // in parallel: the same index means the same screen.
    struct Map {
        std::unique_ptr<eng::TMXMapInfo> info;      // null when it cannot be read
        std::vector<float> screenSums;              // "sum" of the screens, ordered by x as played
        std::vector<const eng::ValueMap*> screens;  // the screen objects in that order
    };

    std::ostream& out_;
    CheckResult result_;
    // Numbers from record "0" of the pub manager file, keyed by field name; `range` uses them as
    // row counts.
    std::map<std::string, int> counts_;
    // A null set marks a sheet that could not be read, as opposed to a sheet that has no frames.
    std::map<std::string, std::unique_ptr<std::set<std::string>>> sheets_;
    std::map<std::string, Skeleton> skeletons_;
    std::map<std::string, eng::RefPtr<eng::Widget>> layouts_;
    std::map<std::string, eng::RefPtr<game::SXmlTools>> xml_;
    std::map<std::string, Map> maps_;
    // Holds plain file paths from `unreadable` and "file#record" keys from lookField.
    std::set<std::string> said_;
    std::set<std::string> looked_;  // names the data gave, already looked for
    std::set<std::string> wholes_;  // layouts and sheets the table named, for inspectWhole

    eng::Resources& resources() { return eng::Director::get().resources(); }

    // The one place that raises the missing count. `unreadable` prints without counting, so a
    // broken file enters the total through the names that could not be found in it.
    void missing(const std::string& line) {
        ++result_.missing;
        out_ << line << "\n";
    }
    // A file that cannot be read is said once, before the first name it should have held.
    void unreadable(const std::string& file, const std::string& why) {
        if (said_.insert(file).second) out_ << file << ": cannot be read: " << why << "\n";
    }
    static std::string quoted(const std::string& s) { return "\"" + s + "\""; }
    static std::string asked(const std::string& who) { return " (asked by " + who + ")"; }

    void readCounts() {
        if (const game::XmlDict* pub = xml("xml/pubManager.xml")) {
            auto record = pub->find("0");
            if (record == pub->end()) return;
            // Text that is not a number gives 0, which makes the rows that depend on it stand for
            // nothing. If the file or its record "0" is absent, the field stays unknown and
            // `range` refuses those rows instead.
            for (const auto& [field, text] : record->second) counts_[field] = std::atoi(text.c_str());
        }
    }

    // --- Readers, once per file ----------------------------------------------------------

    const game::XmlDict* xml(const std::string& path) {
        auto it = xml_.find(path);
        if (it == xml_.end()) {
            // The record reader takes file name and folder separately, and the folder keeps its
            // trailing slash: "xml/pubManager.xml" becomes "pubManager.xml" and "xml/".
            std::size_t slash = path.rfind('/');
            std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
            std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            // The result is stored even when it is null, so the failure is remembered and later
            // calls return null without reading again.
            it = xml_.emplace(path, eng::RefPtr<game::SXmlTools>(game::SXmlTools::create(name, folder))).first;
            if (!it->second) unreadable(path, "missing, or not a well-formed record-XML file");
        }
        return it->second ? &it->second->getDict() : nullptr;
    }

    const std::set<std::string>* sheet(const std::string& path) {
        auto it = sheets_.find(path);
        if (it == sheets_.end()) {
            // Noted before the read is tried; inspectWhole skips the path later if the file cannot
            // be opened.
            wholes_.insert(path);
            eng::SpriteSheetInfo info;
            std::string error;
            std::unique_ptr<std::set<std::string>> frames;
            if (eng::readSpriteSheet(path, info, &error)) {
                frames = std::make_unique<std::set<std::string>>();
                for (const eng::SheetFrameInfo& f : info.frames) {
                    frames->insert(f.name);
                    // An alias is as good as a frame's own name to whoever asks, so both go into
                    // the one set.
                    frames->insert(f.aliases.begin(), f.aliases.end());
                }
            } else {
                unreadable(path, error);
            }
            it = sheets_.emplace(path, std::move(frames)).first;
        }
        return it->second.get();
    }

    const eng::SkeletonData* skeleton(const std::string& json) {
        auto it = skeletons_.find(json);
        if (it == skeletons_.end()) {
            Skeleton s;
            // The atlas is expected beside the skeleton under the same base name. The 5 is the
            // length of ".json", so "a/b.json" gives "a/b.atlas"; a path without that extension
            // simply gets ".atlas" appended.
            std::string atlasPath = hasExtension(json, ".json") ? json.substr(0, json.size() - 5) + ".atlas" : json + ".atlas";
            s.atlas = eng::SpineAtlas::createFromFile(atlasPath);
            if (!s.atlas) {
                // Reported under the skeleton's path, since that is the file the table rows ask
                // for; the message names the atlas as the reason.
                unreadable(json, "its atlas " + atlasPath + " cannot be read");
            } else {
                eng::SkeletonJson reader(s.atlas.get());
                s.data = reader.readSkeletonDataFile(json);
                if (!s.data) unreadable(json, reader.error());
            }
            it = skeletons_.emplace(json, std::move(s)).first;
        }
        return it->second.data.get();
    }

    // Keeps the loaded widget tree for the whole run, so many widget and animation rows can search
    // one layout without loading it again. Null means that it did not load.
    eng::Widget* layout(const std::string& path) {
        auto it = layouts_.find(path);
        if (it == layouts_.end()) {
            wholes_.insert(path);
            eng::LayoutReader& reader = eng::LayoutReader::get();
            eng::RefPtr<eng::Widget> root = reader.load(path);
            if (!root) unreadable(path, reader.lastError());
            it = layouts_.emplace(path, root).first;
        }
        return it->second.get();
    }

    // Besides caching the map, this works out the order of its screens once, since both the
    // "continuous" condition and the "#" references depend on it. The returned pointer survives
    // later loads, because std::map does not move its elements; `reference` relies on that when it
    // opens the talk map while still using another map.
    Map* map(const std::string& path) {
        auto it = maps_.find(path);
        if (it == maps_.end()) {
            Map m;
            m.info = std::make_unique<eng::TMXMapInfo>();
            std::string error;
            if (!m.info->loadFile(path, &error)) {
                unreadable(path, error);
                // Dropping the half-loaded info is what marks the entry as failed; the return
                // below tests for it. A map that loads but has no "mashTop" group is valid and
                // merely has no screens.
                m.info.reset();
            } else if (const eng::TMXObjectGroup* top = m.info->objectGroup("mashTop")) {
                // Screens are played left to right, whatever their order in the file.
                auto number = [](const eng::ValueMap& object, const char* key) {
                    const eng::Value* v = findValue(object, key);
                    return v ? v->asFloat() : 0.0f;
                };
                for (const eng::Value& o : top->objects()) {
                    const eng::Value* name = findValue(o.asValueMap(), "name");
                    if (name && name->asString() == "screen") m.screens.push_back(&o.asValueMap());
                }
                // The sort is stable so that screens with the same x, or with none (read as 0),
                // keep their file order and their numbers do not change from run to run.
                std::stable_sort(m.screens.begin(), m.screens.end(), [&](const eng::ValueMap* a, const eng::ValueMap* b) {
                    return number(*a, "x") < number(*b, "x");
                });
                // Filled after the sort, so that index n in both lists is screen n.
                for (const eng::ValueMap* screen : m.screens) m.screenSums.push_back(number(*screen, "sum"));
            }
            it = maps_.emplace(path, std::move(m)).first;
        }
        return it->second.info ? &it->second : nullptr;
    }

    // --- One name ----------------------------------------------------------------------------

    // Looks for a name of every kind but the record and map kinds; reports it when missing.
    void look(Kind kind, const std::string& file, const std::string& name, const std::string& who,
              const char* expectedType = nullptr) {
        // Counted before the outcome is known, so each call adds one to the total whichever way
        // the switch leaves.
        ++result_.checked;
        std::string what = std::string(game::content::kindName(kind)) + " " + quoted(name);
        switch (kind) {
        case Kind::File:
            if (!resources().exists(file)) missing(file + ": file is missing" + asked(who));
            return;
        case Kind::Sound: {
            std::string bytes;
            // The length is tested before the file is opened, since a sound under an overlong path
            // cannot be reached even if it exists. 31 characters still fit, because the buffer's
            // last byte is the terminator; 32 do not.
            if (file.size() > kShortTextLength)
                missing(file + ": sound " + quoted(name) + " has a path longer than the " +
                        std::to_string(kShortTextLength) + " characters the game formats it into" + asked(who));
            else if (!resources().readFile(file, bytes)) missing(file + ": sound " + quoted(name) + " is missing" + asked(who));
            else if (!looksLikeMp3(bytes)) missing(file + ": sound " + quoted(name) + " is not an MP3 file" + asked(who));
            return;
        }
        case Kind::Particle: {
            eng::ParticleConfig config;
            std::string error;
            std::string bytes;
            int width = 0, height = 0;
            // Reading goes in steps, and the first failure is the one reported: the config itself,
            // then the picture's bytes, then its header. A config that names no texture passes
            // without a picture.
            if (!eng::readParticleConfig(file, config, &error))
                missing(file + ": particle file does not read: " + error + asked(who));
            else if (!config.texturePath.empty() &&
                     !(resources().readFile(config.texturePath, bytes) && eng::readImageSize(bytes, width, height)))
                missing(file + ": particle picture " + quoted(config.texturePath) + " is missing or not a PNG or WebP picture" + asked(who));
            return;
        }
        case Kind::SheetFrame: {
            const std::set<std::string>* frames = sheet(file);
            // A sheet that did not read gives null, so every frame asked of it is missing, as the
            // file rules promise.
            if (!frames || !frames->count(name)) missing(file + ": " + what + " is missing" + asked(who));
            return;
        }
        case Kind::Skeleton:
            if (!skeleton(file)) missing(file + ": skeleton does not read" + asked(who));
            return;
        case Kind::Animation:
        case Kind::Event:
        case Kind::Bone:
        case Kind::Skin: {
            const eng::SkeletonData* data = skeleton(file);
            // Bones are found by index, where 0 is a valid answer and a negative one means not
            // found; the other three lookups return pointers.
            bool found = data && (kind == Kind::Animation ? data->findAnimation(name) != nullptr
                                  : kind == Kind::Event   ? data->findEvent(name) != nullptr
                                  : kind == Kind::Bone    ? data->findBone(name) >= 0
                                                          : data->findSkin(name) != nullptr);
            if (!found) missing(file + ": " + what + " is missing" + asked(who));
            return;
        }
        case Kind::AnimationEvent: {
            const eng::SkeletonData* data = skeleton(file);
            // The name has the form "animation:event", so "attack:hit" needs an event "hit" keyed
            // on the timeline of "attack". This is stricter than Kind::Event, which accepts an
            // event that the skeleton merely defines.
            std::size_t colon = name.find(':');
            const eng::SpineAnimation* animation = data ? data->findAnimation(name.substr(0, colon)) : nullptr;
            std::string eventName = colon == std::string::npos ? "" : name.substr(colon + 1);
            bool keyed = animation && std::any_of(animation->events().begin(), animation->events().end(),
                                                  [&](const eng::SpineEvent& e) { return e.name == eventName; });
            if (!keyed)
                missing(file + ": event " + quoted(eventName) + " is not keyed in animation " +
                        quoted(name.substr(0, colon)) + asked(who));
            return;
        }
        case Kind::BlowInReach:
            return;  // needs the bone as well: lookBlow
        case Kind::Widget: {
            // Tells two failures apart: no widget of that name, or a widget of another type. The
            // type is compared only when the row gives one, which `expand` passes on from its
            // target.
            eng::Widget* root = layout(file);
            eng::Widget* found = root ? eng::Widget::seekWidgetByName(root, name) : nullptr;
            if (!found) missing(file + ": " + what + " is missing" + asked(who));
            else if (expectedType && found->widgetType() != expectedType)
                missing(file + ": " + what + " is of type " + found->widgetType() + ", not " + expectedType + asked(who));
            return;
        }
        case Kind::LayoutAnimation: {
            eng::Widget* root = layout(file);
            if (!root || !root->layoutAnimation() || !root->layoutAnimation()->hasAnimation(name))
                missing(file + ": " + what + " is missing" + asked(who));
            return;
        }
        // `expand` sends these kinds to lookField, lookValue, lookMap and lookEndMarker, since
        // they need the whole table row and not just one name.
        case Kind::XmlField:
        case Kind::XmlValue:
        case Kind::TmxGroup:
        case Kind::TmxValue:
        case Kind::TmxReference:
        case Kind::EndMarker:
            return;  // checked by their own walks below
        }
    }

    // A record of "*" asks for the field in each record of the file and counts one check per
    // record. An unreadable file costs one missing name per call, since its records cannot be
    // listed.
    void lookField(const std::string& file, const std::string& record, const std::string& field, const std::string& who) {
        const game::XmlDict* dict = xml(file);
        if (!dict) {
            ++result_.checked;
            missing(file + ": field " + quoted(field) + " of record " + record + " is missing" + asked(who));
            return;
        }
        if (record == "*") {
            for (const auto& [key, fields] : *dict) {
                ++result_.checked;
                if (!fields.count(field))
                    missing(file + ": field " + quoted(field) + " is missing from record " + key + asked(who));
            }
            return;
        }
        ++result_.checked;
        auto it = dict->find(record);
        if (it == dict->end()) {
            // An absent record is reported once, not once per field. The later fields take back
            // the count added above, so three fields asked of one absent record give one check and
            // one missing name.
            if (said_.insert(file + "#" + record).second) missing(file + ": record " + record + " is missing" + asked(who));
            else --result_.checked;
        } else if (!it->second.count(field)) {
            missing(file + ": field " + quoted(field) + " is missing from record " + record + asked(who));
        }
    }

    // Every object the selector picks in `m`, with the group it is in.
    template <class Visit>
    void eachObject(Map& m, const Selector& s, Visit visit) {
        // Filters from cheap to costly: the group name, then the object name, and only then the
        // fields, which have to be copied to text for the condition.
        for (const eng::TMXObjectGroup& g : m.info->objectGroups()) {
            if (!groupMatches(s.group, g.name())) continue;
            int screen = -1;
            // "mash3" belongs to screen 3. "mashTop" has no digits after the prefix and keeps -1,
            // as does every other group.
            if (g.name().compare(0, 4, "mash") == 0 && isDigits(g.name().substr(4))) screen = std::atoi(g.name().c_str() + 4);
            for (const eng::Value& o : g.objects()) {
                const eng::ValueMap& object = o.asValueMap();
                const eng::Value* name = findValue(object, "name");
                std::string objectName = name ? name->asString() : "";
                if (!objectMatches(s.object, objectName)) continue;
                std::map<std::string, std::string> fields = asFields(object);
                // A word of its own rather than a comparison, because it depends on the group's
                // screen and not on the object. With sums of 10 and 0, objects in "mash0" are
                // passed over and those in "mash1" are visited; groups without a matching screen
                // are left out too.
                if (s.condition == "continuous") {
                    // Rate values belong to spawn points of screens that spawn continuously.
                    if (screen < 0 || screen >= int(m.screenSums.size()) || m.screenSums[screen] > 0) continue;
                } else if (!conditionHolds(s.condition, fields)) {
                    continue;
                }
                // A screen's number is its place among the screens as played, left to right.
                auto place = std::find(m.screens.begin(), m.screens.end(), &object);
                // Screens are recognised by address, which works because m.screens points at these
                // same objects. Objects that are not screens get -1.
                visit(g, object, objectName, place == m.screens.end() ? -1 : int(place - m.screens.begin()));
            }
        }
    }

    // Builds the part of a message that helps find the object in a map editor, for example: object
    // 12 "door" in group "mash0". The id is left out when the object has none.
    static std::string objectLabel(const eng::TMXObjectGroup& g, const eng::ValueMap& object, const std::string& name) {
        const eng::Value* id = findValue(object, "id");
        return "object " + (id ? valueText(*id) + " " : std::string()) + quoted(name) + " in group " + quoted(g.name());
    }

    void lookMap(const Required& r, const std::string& file, const std::string& who) {
        Map* m = map(file);
        if (!m) {
            // One missing name for the row, because without the map there is no telling how many
            // objects it would have covered.
            ++result_.checked;
            missing(file + ": " + game::content::kindName(r.kind) + " " + quoted(r.name) + " cannot be looked for" + asked(who));
            return;
        }
        if (r.kind == Kind::TmxGroup) {
            ++result_.checked;
            if (!m->info->objectGroup(r.name)) missing(file + ": object group " + quoted(r.name) + " is missing" + asked(who));
            return;
        }
        // A row without a record selects every object in every group.
        Selector s = parseSelector(r.record ? r.record : "*");
        if (s.mapProperties) {
            ++result_.checked;
            const eng::Value& v = m->info->property(r.name);
            // An absent property is an error only for a value row. A reference row checks where a
            // value leads, so it stays quiet when there is none.
            if (r.kind == Kind::TmxValue && v.isNull())
                missing(file + ": map property " + quoted(r.name) + " is missing" + asked(who));
            if (r.kind == Kind::TmxReference && !v.isNull()) reference(r, file, m, valueText(v), "map property", who);
            return;
        }
        eachObject(*m, s, [&](const eng::TMXObjectGroup& g, const eng::ValueMap& object, const std::string& name, int index) {
            ++result_.checked;
            std::string label = objectLabel(g, object, name);
            if (r.kind == Kind::TmxValue) {
                if (!findValue(object, r.name)) missing(file + ": value " + quoted(r.name) + " is missing from " + label + asked(who));
                return;
            }
            std::string value;
            if (std::string(r.name) == "#") value = std::to_string(index);  // the screen's number
            else if (const eng::Value* v = findValue(object, r.name)) value = valueText(*v);
            else return;  // an absent value is said by its own row
            reference(r, file, m, value, label, who);
        });
    }

    // Whether `value` (of r.name in `where`) names something r.target holds.
    void reference(const Required& r, const std::string& file, Map* m, const std::string& value, const std::string& where,
                   const std::string& who) {
        // The target is "how:what". With "group:mash%d" and a value of 2, how is "group", what is
        // "mash%d", and the map must hold a group "mash2". The xml form compares the value as text
        // with the record keys; the numbered forms use n.
        std::string target = r.target ? r.target : "";
        std::size_t colon = target.find(':');
        std::string how = target.substr(0, colon), what = target.substr(colon + 1);
        int n = std::atoi(value.c_str());
        std::string subject = file + ": " + (std::string(r.name) == "#" ? "screen " + value : quoted(r.name) + " " + value) +
                              " of " + where;
        if (how == "xml") {
            const game::XmlDict* dict = xml(what);
            // When the dictionary is null nothing is added here: xml() has already said that the
            // file cannot be read, and whether the value is right cannot be known. The talk map
            // below is treated the same way.
            if (dict && !dict->count(value)) missing(subject + " names no record of " + what + asked(who));
        } else if (how == "group") {
            std::string group = numbered(what.c_str(), n);
            if (!m->info->objectGroup(group)) missing(subject + " needs object group " + quoted(group) + asked(who));
        } else if (how == "talk") {
            if (n == 0) return;  // no talk
            std::string group = numbered(what.c_str(), n);
            Map* talk = map(game::names::kTalkMap);
            if (talk && !talk->info->objectGroup(group))
                missing(subject + " names conversation " + quoted(group) + ", missing from " + game::names::kTalkMap + asked(who));
        } else if (how == "file") {
            if (n <= 0) return;  // no drop
            std::string path = numbered(what.c_str(), n);
            if (!resources().exists(path)) missing(subject + " names " + path + ", which is missing" + asked(who));
        } else if (how == "range" && !allowed(target, value)) {
            missing(subject + " is outside " + replaceAll(what, "..", " to ") + asked(who));
        }
    }

    // Whether `value` is a whole number `rule` allows: "range:<a>..<b>" or "in:<a>,<b>,...".
    static bool allowed(const std::string& rule, const std::string& value) {
        // The minus is stripped for the digit test only, and only when something follows it, so
        // "-1" passes while "-", "1.5", "+1" and an empty value fail.
        std::string digits = value.size() > 1 && value[0] == '-' ? value.substr(1) : value;
        // Twelve digits at most: longer is outside every range, and atoi of it would be undefined.
        if (!isDigits(digits) || digits.size() > 12) return false;
        long long n = std::strtoll(value.c_str(), nullptr, 10);
        std::string what = rule.substr(rule.find(':') + 1);
        if (rule.compare(0, 6, "range:") == 0) {
            // Both ends are included. For "1..5" the first strtoll stops at the dot and reads 1,
            // and the second starts two characters past it and reads 5.
            std::size_t dots = what.find("..");
            return dots != std::string::npos && n >= std::strtoll(what.c_str(), nullptr, 10) &&
                   n <= std::strtoll(what.c_str() + dots + 2, nullptr, 10);
        }
        // Commas around both the list and the value make whole entries match: in ",10,20," the
        // value 1 is sought as ",1," and not found, though "10" begins with it.
        std::string list = "," + what + ",";
        return list.find("," + value + ",") != std::string::npos;
    }

    void lookValue(const Required& r, const std::string& file, const std::string& record, const std::string& who) {
        const game::XmlDict* dict = xml(file);
        if (!dict) return;  // said by the field rows
        std::string rule = r.target ? r.target : "";
        std::string shown = replaceAll(rule.substr(rule.find(':') + 1), "..", " to ");
        for (const auto& [key, fields] : *dict) {
            if (record != "*" && key != record) continue;
            // Copied into a std::map because that is the type conditionHolds takes. Records that
            // fail onlyIf are not counted at all, so the total reflects only values that were
            // judged.
            std::map<std::string, std::string> all(fields.begin(), fields.end());
            if (r.onlyIf && !conditionHolds(r.onlyIf, all)) continue;
            auto it = fields.find(r.name);
            if (it == fields.end()) continue;  // said by the field rows
            ++result_.checked;
            if (!allowed(rule, it->second))
                missing(file + ": field " + quoted(r.name) + " of record " + key + " is " + it->second + ", not one of " +
                        shown + asked(who));
        }
    }

    // Lists read until a negative value: drop groups (at most twenty rows) and conversations.
    void lookEndMarker(const Required& r, const std::string& file, const std::string& who) {
        if (hasExtension(file, ".tmx")) {
            Map* m = map(file);
            if (!m) return;
            for (const eng::TMXObjectGroup& g : m->info->objectGroups()) {
                if (!groupMatches(r.record ? r.record : "*", g.name())) continue;
                ++result_.checked;
                // One negative value anywhere in the group is enough, wherever its object stands.
                // An empty group fails, as any_of over nothing is false.
                bool ends = std::any_of(g.objects().begin(), g.objects().end(), [&](const eng::Value& o) {
                    const eng::Value* v = findValue(o.asValueMap(), r.name);
                    return v && v->asFloat() < 0;
                });
                if (!ends)
                    missing(file + ": group " + quoted(g.name()) + " has no line with a negative " + quoted(r.name) + asked(who));
            }
            return;
        }
        const game::XmlDict* dict = xml(file);
        if (!dict) return;
        ++result_.checked;
        constexpr int kMostRows = 20;  // the reader stops after this many rows in any case
        // Rows are looked up by the keys "0", "1", "2" and so on, so a gap in the numbering before
        // the end marker is reported as the missing record. Twenty rows without a negative value
        // pass, since the limit ends the list by itself.
        for (int row = 0; row < kMostRows; ++row) {
            auto record = dict->find(std::to_string(row));
            if (record == dict->end()) {
                missing(file + ": record " + std::to_string(row) + " is missing before any row with a negative " +
                        quoted(r.name) + asked(who));
                return;
            }
            auto value = record->second.find(r.name);
            // A row without the field, or with text that is not a number (read as 0), does not end
            // the list, and the walk goes on to the next row.
            if (value != record->second.end() && std::atof(value->second.c_str()) < 0) return;
        }
    }

    // The layouts and sheets the game opens are also read whole, as `inspect` reads them: a
    // layout's pictures must be there and its frames in the preloaded sheets, a sheet's frames
    // inside its texture.
    void inspectWhole() {
        for (const std::string& file : wholes_) {
            std::string path = resources().fullPath(file), text, error;
            if (!resources().readFile(file, text)) continue;  // said already
            const Inspector* inspector = findInspector(path, text);
            if (!inspector) continue;
            ++result_.checked;
            nlohmann::json ignored;
            // Only success or failure matters here; the description the inspector writes is thrown
            // away.
            if (inspector->inspect(path, ignored, error)) continue;
            std::string root = resources().root() + "/";
            // Cuts the content root out of the message, so paths read like those in the other
            // lines, relative to the content folder.
            for (std::size_t at = error.find(root); at != std::string::npos; at = error.find(root))
                error.erase(at, root.size());
            missing(error + " (found reading " + file + " whole)");
        }
    }

    // --- Table rows ---------------------------------------------------------------------------

    // The numbers a row stands for; empty when its count is unknown (the count's own row says why).
    bool range(int first, int last, const char* countField, int& from, int& to) {
        // With a count field `last` is ignored: first = 1 and a count of 4 give 1 to 4. A count of
        // 0 gives 1 to 0, an empty range, which is not the same as returning false for an unknown
        // count.
        from = first;
        to = last;
        if (countField) {
            auto it = counts_.find(countField);
            if (it == counts_.end()) return false;
            to = first + it->second - 1;
        }
        return true;
    }

    // Poses the skeleton at the event's time in its animation and finds the bone there, facing
    // right, at the size the game draws it: it must lie in front of the feet, no farther than
    // `box` ("ahead,up") ahead and no higher or lower than `up`.
    void lookBlow(const std::string& file, const std::string& animationEvent, const char* boneName, const char* box,
                  const std::string& who) {
        ++result_.checked;
        const eng::SkeletonData* data = skeleton(file);
        std::size_t colon = animationEvent.find(':');
        std::string animationName = animationEvent.substr(0, colon);
        std::string eventName = colon == std::string::npos ? "" : animationEvent.substr(colon + 1);
        const eng::SpineAnimation* animation = data ? data->findAnimation(animationName) : nullptr;
        // A row that lacks a bone or a box, or whose animation is absent, ends here without a
        // message, though it has been counted.
        if (!animation || !boneName || !box) return;  // the animation's own row says it is missing
        auto key = std::find_if(animation->events().begin(), animation->events().end(),
                                [&](const eng::SpineEvent& e) { return e.name == eventName; });
        if (key == animation->events().end()) return;  // its AnimationEvent row says so
        float ahead = 0, up = 0;
        if (std::sscanf(box, "%f,%f", &ahead, &up) != 2) return;
        // The subscript cannot create an empty entry here: skeleton() has filled this one, and an
        // animation was found in its data.
        eng::Skeleton posed(skeletons_[file].data.get());  // the same data, held by the cache
        // The order matters: the setup pose gives a known start, the animation moves the bones
        // from there at the event's time, and the world transform must be updated last, since the
        // position read below comes from it.
        posed.setToSetupPose();
        animation->apply(posed, key->time, 1);
        posed.updateWorldTransform();
        const eng::Bone* b = posed.findBone(boneName);
        if (!b) {
            missing(file + ": bone " + quoted(boneName) + " is missing" + asked(who));
            return;
        }
        eng::Vec2 at = b->worldPosition() * game::names::kCharacterScale;
        // Positions are measured from the skeleton's origin. With a box of "120,80", a bone at
        // (90, -60) passes, while (130, 0) is too far ahead and (-5, 0) is behind.
        if (at.x < 0 || at.x > ahead || std::abs(at.y) > up) {
            char where[96];
            std::snprintf(where, sizeof where, "(%.0f, %.0f) px from the feet, outside the box %.0f ahead and %.0f up or down",
                          at.x, at.y, ahead, up);
            missing(file + ": at " + quoted(animationEvent) + " bone " + quoted(boneName) + " lies at " + where +
                    " where the blow must land" + asked(who));
        }
    }

    void expand(const Required& r) {
        int from = 0, to = -1;
        if (!range(r.first, r.last, r.countField, from, to)) return;
        // A row with neither a usable range nor a count field runs once with n = 0. The count
        // field is tested as well so that a count of 0 runs no times, instead of being taken for
        // an unranged row.
        bool ranged = to >= from || r.countField;
        for (int n = ranged ? from : 0; ranged ? n <= to : n == 0; ++n) {
            std::string file = numbered(r.file, n), name = numbered(r.name, n), who = numbered(r.askedBy, n);
            // Done after the number is filled in, so a file pattern such as "%s.mp3" receives the
            // finished name.
            file = replaceAll(file, "%s", name);
            switch (r.kind) {
            case Kind::XmlField: lookField(file, numbered(r.record, n), name, who); break;
            case Kind::XmlValue: lookValue(r, file, numbered(r.record, n), who); break;
            case Kind::TmxGroup:
            case Kind::TmxValue:
            case Kind::TmxReference: lookMap(r, file, who); break;
            case Kind::EndMarker: lookEndMarker(r, file, who); break;
            // This kind uses the row's record as the bone name and its target as the box.
            case Kind::BlowInReach: lookBlow(file, name, r.record, r.target, who); break;
            default: look(r.kind, file, name, who, r.kind == Kind::Widget ? r.target : nullptr); break;
            }
            if (!ranged) break;
        }
    }

    // Follows one name found in the data. The field's value may be the name itself or may fill
    // placeholders in the row's own patterns. An empty or "null" value means the record names
    // nothing, and a pattern with a placeholder the record cannot fill is dropped without a
    // message.
    void lookNamed(const DataNamed& d, const std::map<std::string, std::string>& fields, int n) {
        auto value = fields.find(d.field);
        if (value == fields.end() || value->second.empty() || value->second == "null") return;
        if (d.onlyIf && !conditionHolds(d.onlyIf, fields)) return;
        std::string file = numbered(d.file, n), name = d.name ? d.name : value->second, who = numbered(d.askedBy, n);
        if (!fillFields(file, fields) || !fillFields(name, fields) || !fillFields(who, fields)) return;
        if (name.empty()) name = value->second;
        // Many records may name the same thing (every line of a speaker, one portrait): once is enough.
        if (!looked_.insert(std::string(game::content::kindName(d.kind)) + "|" + file + "|" + name).second) return;
        look(d.kind, file, name, who);
    }

    void expandData(const DataNamed& d) {
        int from = 0, to = -1;
        if (!range(d.first, d.last, d.countField, from, to)) return;
        bool ranged = to >= from || d.countField;
        for (int n = ranged ? from : 0; ranged ? n <= to : n == 0; ++n) {
            std::string source = numbered(d.xmlFile, n);
            if (hasExtension(source, ".tmx")) {
                Map* m = map(source);
                // In a ranged row this goes on to the next map; in an unranged one it raises n to
                // 1, which ends the loop.
                if (!m) continue;
                Selector s = parseSelector(std::string(d.records) + "/*");
                eachObject(*m, s, [&](const eng::TMXObjectGroup& g, const eng::ValueMap& object, const std::string&, int) {
                    std::map<std::string, std::string> fields = asFields(object);
                    // Lets patterns use {group}; it replaces any property of that name on the
                    // object.
                    fields["group"] = g.name();
                    lookNamed(d, fields, n);
                });
            } else if (const game::XmlDict* dict = xml(source)) {
                for (const auto& [key, record] : *dict) {
                    if (std::string(d.records) != "*" && key != d.records) continue;
                    std::map<std::string, std::string> fields(record.begin(), record.end());
                    // Makes the record's key available as {id}. emplace does not overwrite, so a
                    // record that has an "id" field of its own keeps it.
                    fields.emplace("id", key);
                    lookNamed(d, fields, n);
                }
            }
            if (!ranged) break;
        }
    }
};

// The exit code is 0 when everything is present, 1 when names are missing, and 2 for wrong usage
// or when nothing was checked, as happens when the folder does not exist.
int check(const std::vector<std::string>& args) {
    std::string dir = ZOMBIE_CONTENT_DIR;
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: zombie-content check [DIR]\n");
        return 2;
    }
    if (!args.empty()) dir = args[0];
    CheckResult result = checkContent(dir, std::cout);
    if (result.checked == 0) return 2;
    return result.missing == 0 ? 0 : 1;
}

// Constructing this object at program start is what makes the command known, so nothing else here
// refers to it. The help text is padded by hand to form a column.
const CommandRegistrar registrar(
    {"check", "[DIR]                    check that DIR (default: the repository's content/) holds every name the game asks for",
     check});

} // namespace

// Points the engine's shared resources at the folder and leaves them there, so a caller that goes
// on using the Director works with this root afterwards.
CheckResult checkContent(const std::string& dir, std::ostream& out) {
    char resolved[PATH_MAX];
    // Resolves links and relative parts to an absolute path. On failure the returned result has
    // nothing checked, which `check` turns into exit code 2.
    if (!realpath(dir.c_str(), resolved)) {
        out << dir << ": no such content folder\n";
        return {};
    }
    eng::Director::get().resources().setRoot(resolved);
    // The layout reader is shared by the whole process, so layouts it holds from an earlier root
    // must go before the same relative paths are asked for under the new one.
    eng::LayoutReader::get().purgeCache();
    // A new Checker for each call starts with empty caches, so nothing read from another folder
    // can answer for this one.
    CheckResult result = Checker(out).run();
    if (result.missing == 0)
        out << "content " << resolved << ": all " << result.checked << " names the game asks for are present\n";
    else
        out << "content " << resolved << ": " << result.missing << " of " << result.checked << " names missing\n";
    return result;
}

} // namespace content
