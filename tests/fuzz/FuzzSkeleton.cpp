// Spine JSON skeletons against an atlas that holds every picture they name, then posed through
// every animation they have: a skeleton is read all the way through, not refused at its first
// attachment for a picture the atlas lacks.
#include "FuzzSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAnimation.h"
#include "engine/spine/SpineAtlas.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

// Enough for any real skeleton; an input naming more is read against the first of them.
constexpr std::size_t kMostNames = 4096;

// What an atlas line can hold as a region's name: the atlas trims lines, and a colon makes a
// line a key and value.
bool atlasSafe(const std::string& name) {
    return !name.empty() && name.size() < 256 && name.find_first_of(":\r\n") == std::string::npos &&
           name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t';
}

// Every key and text of the document may be a picture's name; an attachment with a numbered
// sequence also names each of its frames (its path and the frame's number, zero-padded).
void collectNames(const nlohmann::json& j, const std::string& key, std::set<std::string>& names) {
    if (names.size() >= kMostNames) return;
    if (j.is_string()) {
        if (atlasSafe(j.get<std::string>())) names.insert(j.get<std::string>());
        return;
    }
    if (j.is_array()) {
        for (const auto& item : j) collectNames(item, key, names);
        return;
    }
    if (!j.is_object()) return;
    auto sequence = j.find("sequence");
    if (sequence != j.end() && sequence->is_object()) {
        std::string path = key;
        for (const char* field : {"name", "path"})
            if (j.contains(field) && j[field].is_string()) path = j[field].get<std::string>();
        auto whole = [&](const char* field, int fallback) {
            auto it = sequence->find(field);
            return it != sequence->end() && it->is_number_integer() ? it->get<long long>() : fallback;
        };
        const long long count = whole("count", 0), start = whole("start", 1), digits = whole("digits", 0);
        for (long long i = 0; i < count && i < 64 && digits >= 0 && digits <= 9; ++i) {
            std::string number = std::to_string(start + i);
            if (number.size() < std::size_t(digits)) number.insert(0, std::size_t(digits) - number.size(), '0');
            if (atlasSafe(path + number)) names.insert(path + number);
        }
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (atlasSafe(it.key())) names.insert(it.key());
        collectNames(it.value(), it.key(), names);
    }
}

std::string atlasNaming(const std::set<std::string>& names) {
    std::string text = "page.png\nsize: 1024, 1024\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n";
    for (const std::string& name : names) text += name + "\n  bounds: 0, 0, 16, 16\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    const std::string input = fuzz::text(data, size);
    std::set<std::string> names;
    const nlohmann::json doc = nlohmann::json::parse(input, nullptr, false);
    if (!doc.is_discarded()) collectNames(doc, "", names);
    eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromText(atlasNaming(names), "", "fuzz.atlas", false);
    eng::SkeletonJson json(atlas.get());
    eng::RefPtr<eng::SkeletonData> skeleton = json.readSkeletonData(input, "fuzz.json");
    if (skeleton) {
        eng::RefPtr<eng::SkeletonAnimation> node = eng::SkeletonAnimation::createWithData(skeleton.get());
        for (const auto& animation : skeleton->animations()) {
            node->setAnimation(0, animation->name(), true);
            for (int frame = 0; frame < 4; ++frame) node->update(0.25f);
        }
    }
    fuzz::drain();
    return 0;
}
