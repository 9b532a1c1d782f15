#include "SpineTestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <sstream>

using namespace eng;
using Json = nlohmann::json;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Skeleton files (.json with bones) in a folder and the folders below it, relative to `root`.
void skeletonsUnder(const std::string& root, const std::string& folder, std::vector<std::string>& out) {
    DIR* dir = opendir((root + "/" + folder).c_str());
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string rel = folder.empty() ? name : folder + "/" + name;
        if (e->d_type == DT_DIR) {
            skeletonsUnder(root, rel, out);
        } else if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 &&
                   fileText(root + "/" + rel).find("\"bones\"") != std::string::npos) {
            out.push_back(rel);
        }
    }
    closedir(dir);
}

std::vector<std::string> atlasesIn(const std::string& root, const std::string& folder) {
    std::vector<std::string> out;
    DIR* dir = opendir((root + "/" + folder).c_str());
    if (!dir) return out;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".atlas") == 0)
            out.push_back(folder.empty() ? name : folder + "/" + name);
    }
    closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

// Where a skeleton file holds names its author chose (bones, slots, skins, attachments,
// animations, events, constraints) as keys, and where it holds lists keyed by timeline kind:
// the reader walks every key there, each one read or skipped with a word, so the names
// themselves are not fields it could leave out. "*" is any key, "[]" any list entry.
const std::vector<std::vector<std::string>> kWalkedLevels = {
    {"skins", "*"},                                     // 3.x: skins by name
    {"skins", "*", "*"},                                // 3.x: ... their slots
    {"skins", "*", "*", "*"},                           // 3.x: ... their attachments
    {"skins", "[]", "attachments", "*"},                // slots of a skin in the list form
    {"skins", "[]", "attachments", "*", "*"},           // ... their attachments
    {"events", "*"},
    {"animations", "*"},
    {"animations", "*", "*", "*"},                      // bone, slot, constraint, skin of a timeline group
    {"animations", "*", "*", "*", "*"},                 // timeline kinds; deform's slots
    {"animations", "*", "*", "*", "*", "*"},            // deform's attachments
    {"animations", "*", "attachments", "*", "*", "*", "*"},  // 4.x attachment timelines by kind
};

bool matches(const std::vector<std::string>& path, const std::vector<std::string>& pattern) {
    if (path.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (pattern[i] != path[i] && !(pattern[i] == "*" && path[i] != "[]")) return false;
    return true;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

// The words of what the reader skipped: each item's names ("walk/tail/rotate", "sway") and each
// kind's first word ("physics" of "physics constraint").
struct Skipped {
    std::set<std::string> itemWords, kinds;
    explicit Skipped(const std::map<std::string, std::vector<std::string>>& items) {
        for (const auto& [kind, list] : items) {
            kinds.insert(kind.substr(0, kind.find(' ')));
            for (const std::string& item : list) {
                std::string word;
                for (char c : item + " ") {
                    if (isNameChar(c)) word += c;
                    else if (!word.empty()) itemWords.insert(word), word.clear();
                }
            }
        }
    }
};

struct Walk {
    const std::set<std::string>& read;
    Skipped skipped;
    std::vector<std::string> dropped;

    // `said`: an enclosing key, or an enclosing item by its "name" or "type", is among what the
    // reader skipped and counted in its warning, so what lies inside went with a word.
    void visit(const Json& node, std::vector<std::string>& path, bool said) {
        if (node.is_array()) {
            path.push_back("[]");
            for (const Json& v : node) visit(v, path, said);
            path.pop_back();
            return;
        }
        if (!node.is_object()) return;
        bool itemSaid = said;
        auto name = node.find("name");
        if (name != node.end() && name->is_string() && skipped.itemWords.count(name->get<std::string>())) itemSaid = true;
        auto type = node.find("type");
        if (type != node.end() && type->is_string() && skipped.kinds.count(type->get<std::string>())) itemSaid = true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            path.push_back(it.key());
            bool walked = std::any_of(kWalkedLevels.begin(), kWalkedLevels.end(),
                                      [&](const std::vector<std::string>& p) { return matches(path, p); });
            const bool container = it.value().is_object() || it.value().is_array();
            bool keySaid = itemSaid || (container && (skipped.itemWords.count(it.key()) || skipped.kinds.count(it.key())));
            if (!walked && !keySaid && !read.count(it.key())) {
                std::string where;
                for (const std::string& p : path) where += (where.empty() ? "" : ".") + p;
                if (std::find(dropped.begin(), dropped.end(), where) == dropped.end()) dropped.push_back(where);
            }
            visit(it.value(), path, keySaid);
            path.pop_back();
        }
    }
};

} // namespace

// The check itself: a field nobody reads is caught where it stands, while what the warning names
// (a physics constraint, whole) and the names an author chose are not.
TEST_F(SpineTest, AKeyTheReaderNeverLooksAtIsCaught) {
    const std::string text = R"({
        "skeleton": { "spine": "4.2.10" },
        "bones": [ { "name": "root" }, { "name": "tail", "parent": "root", "wobble": 3 } ],
        "physics": [ { "name": "sway", "bone": "tail", "inertia": 0.5 } ],
        "animations": { "wag": { "bones": { "tail": { "rotate": [ { "time": 0.5, "value": 10, "ease": 1 } ] } } } }
    })";
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    ASSERT_NE(atlas, nullptr);
    SkeletonJson json(atlas);
    testing::internal::CaptureStderr();
    SkeletonData* data = json.readSkeletonData(text, "wag.json");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(data, nullptr) << json.error();
    EXPECT_NE(json.skipped().find("physics constraint"), std::string::npos) << json.skipped();
    Walk walk{json.keysRead(), Skipped(json.skippedItems()), {}};
    std::vector<std::string> path;
    walk.visit(Json::parse(text), path, false);
    EXPECT_EQ(walk.dropped, (std::vector<std::string>{"animations.wag.bones.tail.rotate.[].ease", "bones.[].wobble"}));
}

// Every key of every skeleton we hold is either read by the reader or named in the one warning
// it gives per file: a skeleton never loses a part without a word. Files the reader refuses say
// so in their error and are not counted here.
TEST_F(SpineTest, EveryKeyOfEverySkeletonFixtureIsReadOrNamedInTheWarning) {
    const std::vector<std::string> roots = {std::string(ZOMBIE_TEST_DATA), std::string(ZOMBIE_SOURCE_DIR) + "/content"};
    int checked = 0;
    for (const std::string& root : roots) {
        std::vector<std::string> files;
        skeletonsUnder(root, "", files);
        std::sort(files.begin(), files.end());
        Director::get().resources().setRoot(root);
        for (const std::string& file : files) {
            SCOPED_TRACE(root + "/" + file);
            const std::string folder = file.find('/') == std::string::npos ? "" : file.substr(0, file.rfind('/'));
            // The atlas of the same name first, then any other in the folder the file reads with.
            std::vector<std::string> atlases = atlasesIn(root, folder);
            const std::string own = file.substr(0, file.size() - 5) + ".atlas";
            std::stable_partition(atlases.begin(), atlases.end(), [&](const std::string& a) { return a == own; });
            for (const std::string& atlasFile : atlases) {
                testing::internal::CaptureStderr();
                SpineAtlas* atlas = SpineAtlas::createFromFile(atlasFile);
                SkeletonJson json(atlas);
                SkeletonData* data = atlas ? json.readSkeletonDataFile(file) : nullptr;
                testing::internal::GetCapturedStderr();
                if (!data) continue;
                Json doc = Json::parse(fileText(root + "/" + file));
                Walk walk{json.keysRead(), Skipped(json.skippedItems()), {}};
                std::vector<std::string> path;
                walk.visit(doc, path, false);
                std::string list;
                for (const std::string& d : walk.dropped) list += "\n  " + d;
                EXPECT_TRUE(walk.dropped.empty()) << "read with " << atlasFile << "; neither read nor named in the warning (\""
                                                  << json.skipped() << "\"):" << list;
                ++checked;
                break;
            }
        }
    }
    // The fixtures under test data alone hold more than a handful of skeletons that read.
    EXPECT_GE(checked, 10);
}
