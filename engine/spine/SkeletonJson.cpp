/*
 * Turns a skeleton's JSON text into SkeletonData ready to be posed. readSkeletonData parses the
 * text, runs one SkeletonJsonReader over it and turns its errors into a logged message and a null
 * result. The reader goes from what is named to what names it: bones, slots, constraints, skins,
 * events and then animations, since later parts look up earlier ones. Content it cannot use is
 * refused by throwing ReadError or, where the rest still makes sense, noted as skipped and summed
 * up in one warning. Distances are multiplied by the reader's scale as they are read.
 */
#include "engine/spine/SkeletonJson.h"

#include "engine/core/Log.h"
#include "engine/formats/JsonDocument.h"
#include "engine/scene/Director.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace eng {

namespace {

using Json = nlohmann::json;

// Thrown and caught inside this file only: a content problem, already worded for the reader.
struct ReadError {
    // Holds the problem without the file: readSkeletonData puts the skeleton's label before it.
    std::string message;
};

// Does not return, so code after a failed test may go on as if the tested condition holds. The
// partly filled SkeletonData is abandoned, not repaired.
[[noreturn]] void fail(const std::string& message) { throw ReadError{message}; }

// The key names the read in progress looked at, so what a file holds can be checked against
// what was read; null outside a read.
thread_local std::set<std::string>* tKeysRead = nullptr;

// Only the name is kept, not where it stood: an "x" read on a bone also counts for an "x" anywhere
// else in the file.
void noteRead(const std::string& key) {
    if (tKeysRead) tKeysRead->insert(key);
}

// True for a key whose value is null as well, unlike the typed getters below, which treat null as
// absent.
bool has(const Json& obj, const std::string& key) {
    noteRead(key);
    return obj.contains(key);
}

// Numbers a skeleton may hold: beyond any pose or timing, small enough that every conversion of
// them (to float, to whole numbers) is defined.
constexpr double kNumberLimit = 1e9;

// The type is tested first, because asking a non-number for a double makes the JSON library throw.
// The limit itself passes: 1e9 is accepted, 1000000001 is not.
bool isNumber(const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kNumberLimit; }

float number(const Json& obj, const char* key, float fallback, const std::string& where) {
    noteRead(key);
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!isNumber(*it)) fail(where + ": \"" + key + "\" must be a number from -1e9 to 1e9");
    return it->get<float>();
}

// The value is compared with its floor as a double, so 3 and 3.0 both pass and 3.5 does not. The
// limit of 1e9 keeps the cast inside a 32-bit int.
int wholeNumber(const Json& obj, const char* key, int fallback, const std::string& where) {
    noteRead(key);
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!isNumber(*it) || it->get<double>() != std::floor(it->get<double>()))
        fail(where + ": \"" + key + "\" must be a whole number from -1e9 to 1e9");
    return int(it->get<double>());
}

// An empty string that is present in the file is returned as it is; only an absent or null key
// takes the fallback.
std::string text(const Json& obj, const char* key, const std::string& fallback, const std::string& where) {
    noteRead(key);
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_string()) fail(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

// Only JSON true and false are accepted; 0 and 1 are errors.
bool flag(const Json& obj, const char* key, const std::string& where, bool fallback = false) {
    noteRead(key);
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) fail(where + ": \"" + key + "\" must be true or false");
    return it->get<bool>();
}

// Gives a reference into the document, or to one shared empty object, so callers can loop over the
// result without testing for absence. The object passed in must outlive the result.
const Json& objectAt(const Json& obj, const char* key, const std::string& where) {
    noteRead(key);
    static const Json empty = Json::object();
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return empty;
    if (!it->is_object()) fail(where + ": \"" + key + "\" must be an object");
    return *it;
}

// The list counterpart of objectAt, with the same rule: the result refers into the object passed
// in and lives no longer than it.
const Json& arrayAt(const Json& obj, const char* key, const std::string& where) {
    noteRead(key);
    static const Json empty = Json::array();
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return empty;
    if (!it->is_array()) fail(where + ": \"" + key + "\" must be a list");
    return *it;
}

// "rrggbbaa" or "rrggbb" hexadecimal.
Color4F parseColor(const std::string& hex, const std::string& where) {
    // The length decides the form: eight digits include alpha, six leave it at the 1 set below. An
    // empty string has neither length and fails, so callers with an optional colour test for it
    // first or pass a default.
    if (hex.size() != 8 && hex.size() != 6) fail(where + ": colour \"" + hex + "\" is not rrggbbaa");
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = hex[i * 2 + k];
            int d = ch >= '0' && ch <= '9' ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) fail(where + ": colour \"" + hex + "\" is not rrggbbaa");
            // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
            v = v * 16 + d;
        }
        c[i] = v / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// A mesh's texture coordinates in the page: `regionUVs` run 0..1 over the untrimmed upright
// picture (v down); the region may be trimmed and stored turned.
void mapMeshUVs(const std::vector<float>& regionUVs, const AtlasRegion& region, std::vector<float>& out) {
    out.resize(regionUVs.size());
    const float ow = float(region.originalWidth), oh = float(region.originalHeight);
    const float w = float(region.width), h = float(region.height);
    // Corners of the packed picture: [3] top-left, [2] top-right, [0] bottom-left.
    const float rightU = region.u[2] - region.u[3], rightV = region.v[2] - region.v[3];
    // The picture's edges are kept as vectors in the page rather than as a smallest and largest u
    // and v. For a picture stored turned, a step to the right then simply runs along v instead of
    // u.
    const float downU = region.u[0] - region.u[3], downV = region.v[0] - region.v[3];
    for (std::size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        // With an untrimmed width of 100, an offset of 10 and a packed width of 80, u = 0.5 is
        // pixel 50, which lies 40 into the packed picture: 0.5 across. u = 0 gives -0.125 and is
        // not clamped.
        float across = (regionUVs[i] * ow - float(region.offsetX)) / w;
        // The offset counts from the bottom while v runs down, so the rows trimmed off the top are
        // the full height less the offset and the packed height. For 100, 5 and 80 that is 15
        // rows, and v = 0.55 gives (55 - 15) / 80 = 0.5.
        float down = (regionUVs[i + 1] * oh - (oh - float(region.offsetY) - h)) / h;
        out[i] = region.u[3] + across * rightU + down * downU;
        out[i + 1] = region.v[3] + across * rightV + down * downV;
    }
}

// The newest editor version whose files this reader knows.
constexpr int kKnownMajor = 4, kKnownMinor = 3;

// The editor version a document says wrote it ("4.3.39"), empty when it says none.
std::string versionOf(const Json& root) {
    // Tests the type at each step and throws nothing for a wrong one: it also runs on documents
    // that were just refused, where the root may be a list or "skeleton" a number.
    if (!root.is_object()) return {};
    auto skel = root.find("skeleton");
    if (skel == root.end() || !skel->is_object()) return {};
    auto spine = skel->find("spine");
    return spine != skel->end() && spine->is_string() ? spine->get<std::string>() : std::string();
}

// -1 older than the newest version known, 0 that one, 1 newer; -1 too when no version is given.
int compareToKnown(const std::string& version) {
    // Major and minor are compared as numbers, so "4.10" is newer than 4.3 and "3.8.99" older. "4"
    // alone leaves minor at 0 and counts as older; text that starts with no number does too.
    int major = 0, minor = 0;
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) < 1) return -1;
    if (major != kKnownMajor) return major > kKnownMajor ? 1 : -1;
    return minor == kKnownMinor ? 0 : minor > kKnownMinor ? 1 : -1;
}

} // namespace

// Reads one document into SkeletonData; its errors are thrown as ReadError and caught by
// SkeletonJson.
class SkeletonJsonReader {
public:
    // The atlas is borrowed and may be null: bones, paths and clipping polygons still read, and
    // the first attachment that needs a picture fails.
    SkeletonJsonReader(SpineAtlas* atlas, float scale, const std::string& label) : atlas_(atlas), scale_(scale), file_(label) {}

    // Fills the given data in place and leaves it half filled when it throws. The names gathered
    // in known_ and unposed_ are not cleared, so one reader serves one document.
    void read(const Json& root, SkeletonData& data, std::map<std::string, std::vector<std::string>>& skipped);

private:
    void readBones(const Json& root, SkeletonData& data);
    void readSlots(const Json& root, SkeletonData& data);
    // Every constraint by its kind ("ik", "transform", "path", "physics", "slider"): the lists
    // of each kind older files write, joined by the one typed "constraints" list of newer ones.
    Json constraintsByKind(const Json& root);
    void readIk(const Json& root, SkeletonData& data);
    // Whether a posed constraint (ik, transform or path) is called `name`; of `kind` only, if given.
    static bool hasConstraint(const SkeletonData& data, const std::string& name, const char* kind = nullptr);
    // The bones named by the array `key` of `owner` (a constraint or a skin), each one known.
    std::vector<int> namedBones(const Json& owner, const char* key, const SkeletonData& data, const std::string& where);
    // The bone a constraint aims at, named by its "target".
    int targetBone(const Json& constraint, const SkeletonData& data, const std::string& where);
    // Keys that switch rather than ease (no curves): each an object, none earlier than the one
    // before; the animation lasts to the latest. `readKey(key, time)` takes the rest of each.
    template <class ReadKey>
    void readSwitchKeys(const Json& keys, const std::string& where, float& duration, ReadKey&& readKey);
    void readSequenceKeys(const Json& keys, int slot, const RegionAttachment& shown, const std::string& where, float& duration,
                          std::vector<std::unique_ptr<SpineTimeline>>& timelines);
    void readTransformConstraints(const Json& root, SkeletonData& data);
    void readPathConstraints(const Json& root, SkeletonData& data);
    // The constraints in the order they apply, and the bones each one works out again.
    void orderConstraints(SkeletonData& data);
    void readSkins(const Json& root, SkeletonData& data);
    void readSkin(const std::string& name, const Json& attachments, SkeletonData& data);
    void readEvents(const Json& root, SkeletonData& data);
    void readAnimation(const std::string& name, const Json& anim, SkeletonData& data);
    // Keys of a curve timeline: `fields` name each key's values, `defaults` fill absent ones,
    // `scales` multiply them (positions by the reader scale).
    void readCurveKeys(CurveTimeline& timeline, const Json& keys, const std::vector<const char*>& fields,
                       const std::vector<float>& defaults, const std::vector<float>& scales,
                       const std::string& where, float& duration);
    void readColorKeys(SlotColorTimeline& timeline, const Json& keys, int width, const std::string& where,
                       float& duration);
    // Needs skipped_, which read sets as its first step, so it must not be called before that.
    void skip(const std::string& kind, const std::string& item) { (*skipped_)[kind].push_back(item); }
    // A mesh's or clipping polygon's "vertices", plain (x, y per vertex) or weighted.
    void readVertices(const std::vector<float>& vertices, MeshData& mesh, int boneCount, const std::string& item);
    std::shared_ptr<const MeshData> readMesh(const Json& att, const AtlasRegion& region, int boneCount,
                                             const std::string& item, RegionAttachment& r);
    void resolveLinkedMeshes(SkeletonData& data);
    // What readSkin knows of a linked mesh, put aside until the skins are read because its parent
    // may stand in a later one. The region points into the atlas; sequenceFrames is empty for a
    // mesh without a picture sequence.
    struct LinkedMesh {
        std::string skin;
        int slot;
        RegionAttachment attachment;
        std::string parent, parentSkin;
        const AtlasRegion* region;
        std::string item;
        std::vector<std::string> sequenceFrames;
        int sequenceSetup;
    };
    // The pictures of a sequence, each placed as `r` places its own (a mesh keeps its shape).
    std::shared_ptr<const SequenceData> sequenceOf(const RegionAttachment& r, const std::vector<std::string>& paths, int setup,
                                                   const std::string& item) const;
    std::vector<LinkedMesh> linked_;
    // A skipped timeline still counts towards its animation's length: the latest key in it.
    static void extendBy(const Json& skippedTimeline, float& duration) {
        // Works down through nested objects and lists and takes each number called "time". If the
        // keys read so far end at 1.2 s and a skipped timeline has one at 2 s, the animation
        // becomes 2 s long.
        if (skippedTimeline.is_object()) {
            auto t = skippedTimeline.find("time");
            if (t != skippedTimeline.end() && isNumber(*t)) duration = std::max(duration, t->get<float>());
        }
        if (skippedTimeline.is_object() || skippedTimeline.is_array())
            for (const Json& inner : skippedTimeline) extendBy(inner, duration);
    }

    // Answers for the skins together, not for one: the key holds only the slot's index and the
    // attachment's name. The index is digits, so a slash inside a name cannot make two pairs look
    // alike.
    bool knownAttachment(int slot, const std::string& name) const {
        return known_.count(std::to_string(slot) + "/" + name) > 0;
    }

    SpineAtlas* atlas_;
    // Applied to positions, lengths and offsets, but not to angles, scale factors, weights or
    // mixes.
    float scale_;
    std::string file_;
    std::set<std::string> known_;  // "slot/attachment" of every skin entry, skipped kinds included
    std::set<std::string> unposed_;  // names of the constraints read but not applied (physics, sliders)
    bool legacyCurves_ = false;  // 3.x files give Bézier handles as fractions of the key span
    std::map<std::string, std::vector<std::string>>* skipped_ = nullptr;
};

// The bone inherit modes by the names the editor writes; some exports capitalise them
// ("Normal", "NoScale"), which names the same mode.
static bool inheritNamed(std::string name, BoneInherit& out) {
    // Lowers the first letter alone: "NoScale" must become "noScale", and lowering the rest would
    // lose the inner capital the table has. The cast is there because tolower is undefined for
    // negative values. An unknown name leaves the output untouched, so the result must be tested.
    if (!name.empty()) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    static const std::pair<const char*, BoneInherit> kModes[] = {
        {"normal", BoneInherit::Normal},
        {"onlyTranslation", BoneInherit::OnlyTranslation},
        {"noRotationOrReflection", BoneInherit::NoRotationOrReflection},
        {"noScale", BoneInherit::NoScale},
        {"noScaleOrReflection", BoneInherit::NoScaleOrReflection},
    };
    for (const auto& [n, mode] : kModes)
        if (name == n) {
            out = mode;
            return true;
        }
    return false;
}

void SkeletonJsonReader::read(const Json& root, SkeletonData& data, std::map<std::string, std::vector<std::string>>& skipped) {
    skipped_ = &skipped;
    if (!root.is_object()) fail("the document is not a JSON object");
    // What the editor keeps for itself: the file's hash, where its pictures and sounds lie, its
    // dope-sheet frame rate, a bone's icon and a mesh's hull and edges as drawn in the editor.
    // Nothing of them shows in the game, so leaving them out is no loss to warn of.
    for (const char* editorOnly : {"hash", "images", "audio", "fps", "icon", "hull", "edges"}) noteRead(editorOnly);
    const Json& skel = objectAt(root, "skeleton", "skeleton");
    data.version_ = text(skel, "spine", "", "skeleton");
    // Searching backwards from position 0 is a test of the beginning: "3.8.99" is legacy, "4.3.39"
    // is not. A file that gives no version is read by the newer rules.
    legacyCurves_ = data.version_.rfind("3.", 0) == 0 || data.version_.rfind("2.", 0) == 0;
    data.x_ = number(skel, "x", 0, "skeleton") * scale_;
    data.y_ = number(skel, "y", 0, "skeleton") * scale_;
    data.width_ = number(skel, "width", 0, "skeleton") * scale_;
    data.height_ = number(skel, "height", 0, "skeleton") * scale_;

    readBones(root, data);
    readSlots(root, data);
    // A merged copy, kept in a local because the three readers below take references into it while
    // they run.
    const Json constraints = constraintsByKind(root);
    readIk(constraints, data);
    readTransformConstraints(constraints, data);
    readPathConstraints(constraints, data);
    for (const char* kind : {"physics", "slider"})
        for (const Json& c : arrayAt(constraints, kind, kind))
            if (c.is_object()) {
                // Remembered so that readSkins can tell a skin that names an unsupported
                // constraint, which is skipped, from one that names nothing known, which is an
                // error.
                unposed_.insert(text(c, "name", "?", kind));
                skip(std::string(kind) + " constraint", text(c, "name", "?", kind));
            } else {
                skip(std::string(kind) + " constraint", "?");
            }
    // Has to follow the three constraint readers and come before the animations: constraint
    // timelines store indices into these lists, and sorting later would make them point at other
    // constraints.
    orderConstraints(data);
    readSkins(root, data);
    // Possible only now, since readSkins fills the set of known attachments. An attachment of a
    // skipped kind is in that set, so a slot may name one in its setup.
    for (const SlotData& slot : data.slots_)
        if (!slot.attachment.empty() && !knownAttachment(slot.index, slot.attachment))
            fail("slot \"" + slot.name + "\": its attachment \"" + slot.attachment + "\" is in no skin");
    readEvents(root, data);
    const Json& anims = objectAt(root, "animations", "animations");
    // This JSON type keeps an object's keys sorted, so animations are stored by name and not in
    // the order of the file.
    for (auto it = anims.begin(); it != anims.end(); ++it) {
        if (!it.value().is_object()) fail("animation \"" + it.key() + "\" must be an object");
        readAnimation(it.key(), it.value(), data);
    }
}

Json SkeletonJsonReader::constraintsByKind(const Json& root) {
    Json lists = Json::object();
    // The per-kind lists go in first, so entries of the typed list are appended after them.
    for (const char* kind : {"ik", "transform", "path", "physics"}) lists[kind] = arrayAt(root, kind, kind);
    // There is no separate list for sliders; the empty one makes "slider" a known type for the
    // test below.
    lists["slider"] = Json::array();
    const Json& all = arrayAt(root, "constraints", "constraints");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Json& c = all[i];
        const std::string where = "constraints: entry " + std::to_string(i + 1);
        if (!c.is_object()) fail(where + " must be an object");
        const std::string type = text(c, "type", "", where);
        // The object holds exactly the five kinds, so its keys double as the check on the type. An
        // entry without a type has an empty one and is refused here.
        if (!lists.contains(type))
            fail(where + (has(c, "name") && c["name"].is_string() ? " (\"" + c["name"].get<std::string>() + "\")" : "") +
                 ": unknown constraint type \"" + type + "\" (ik, transform, path, physics or slider)");
        // One list for every kind, applied in the order it is written.
        Json entry = c;
        // The place in the list becomes the order, counted across kinds: the third entry gets 2
        // even if it is the first path. That lets orderConstraints weave the kinds together again.
        // An order the entry gives itself is kept.
        if (!entry.contains("order")) entry["order"] = int(i);
        lists[type].push_back(std::move(entry));
    }
    return lists;
}

// The name index holds only the bones read so far, so a parent must stand before its children and
// has the smaller index. orderConstraints depends on this to find descendants in one pass.
void SkeletonJsonReader::readBones(const Json& root, SkeletonData& data) {
    const Json& bones = arrayAt(root, "bones", "bones");
    for (const Json& b : bones) {
        if (!b.is_object()) fail("bones: every bone must be an object");
        BoneData bone;
        bone.index = int(data.bones_.size());
        bone.name = text(b, "name", "", "bones");
        std::string where = "bone \"" + bone.name + "\"";
        if (bone.name.empty()) fail("bones: a bone has no name");
        if (data.boneIndex_.count(bone.name)) fail(where + " is defined twice");
        std::string parent = text(b, "parent", "", where);
        if (!parent.empty()) {
            auto p = data.boneIndex_.find(parent);
            if (p == data.boneIndex_.end()) fail(where + ": parent \"" + parent + "\" is not defined before it");
            bone.parent = p->second;
        }
        bone.length = number(b, "length", 0, where) * scale_;
        bone.x = number(b, "x", 0, where) * scale_;
        bone.y = number(b, "y", 0, where) * scale_;
        bone.rotation = number(b, "rotation", 0, where);
        bone.scaleX = number(b, "scaleX", 1, where);
        bone.scaleY = number(b, "scaleY", 1, where);
        bone.shearX = number(b, "shearX", 0, where);
        bone.shearY = number(b, "shearY", 0, where);
        // 4.2 calls it "inherit", earlier versions "transform".
        std::string inherit = text(b, "inherit", text(b, "transform", "normal", where), where);
        if (!inheritNamed(inherit, bone.inherit)) fail(where + ": unknown inherit mode \"" + inherit + "\"");
        // Bones so marked are posed only with a skin that lists them under "bones"; readSkins
        // collects those lists.
        bone.skinRequired = flag(b, "skin", where);
        data.boneIndex_[bone.name] = bone.index;
        data.bones_.push_back(bone);
    }
    // Tested after the loop, so a missing list, a null one and an empty one are refused alike.
    // Bone 0 therefore exists in any skeleton that reads.
    if (data.bones_.empty()) fail("bones: the skeleton has no bones");
}

// A slot's index is its place in this list, and the offsets in draw order keys are counted from
// that same order.
void SkeletonJsonReader::readSlots(const Json& root, SkeletonData& data) {
    for (const Json& s : arrayAt(root, "slots", "slots")) {
        if (!s.is_object()) fail("slots: every slot must be an object");
        SlotData slot;
        slot.index = int(data.slots_.size());
        slot.name = text(s, "name", "", "slots");
        std::string where = "slot \"" + slot.name + "\"";
        if (slot.name.empty()) fail("slots: a slot has no name");
        if (data.slotIndex_.count(slot.name)) fail(where + " is defined twice");
        std::string bone = text(s, "bone", "", where);
        int b = data.findBone(bone);
        if (b < 0) fail(where + ": unknown bone \"" + bone + "\"");
        slot.bone = b;
        slot.color = parseColor(text(s, "color", "ffffffff", where), where);
        // Only stored here. Whether some skin has it is checked in read, once the skins are known.
        slot.attachment = text(s, "attachment", "", where);
        std::string blend = text(s, "blend", "normal", where);
        if (blend == "additive") slot.blend = BlendMode::Additive;
        else if (blend == "multiply") slot.blend = BlendMode::Multiply;
        else if (blend == "screen") slot.blend = BlendMode::Screen;
        else if (blend != "normal") fail(where + ": unknown blend mode \"" + blend + "\"");
        std::string dark = text(s, "dark", "", where);
        if (!dark.empty()) {
            slot.hasDark = true;
            slot.dark = parseColor(dark, where);
            // An alpha given with the dark colour is dropped: draw takes the dark pass's alpha
            // from the light colour.
            slot.dark.a = 1;
        }
        data.slotIndex_[slot.name] = slot.index;
        data.slots_.push_back(slot);
    }
}

// Keeps the order of the list, which readIk needs because the first bone must be the parent of the
// second. An entry that is not a string is treated as an unknown bone and printed as JSON in the
// error.
std::vector<int> SkeletonJsonReader::namedBones(const Json& owner, const char* key, const SkeletonData& data,
                                                const std::string& where) {
    std::vector<int> bones;
    for (const Json& b : arrayAt(owner, key, where)) {
        const int bone = b.is_string() ? data.findBone(b.get<std::string>()) : -1;
        if (bone < 0) fail(where + ": unknown bone " + b.dump());
        bones.push_back(bone);
    }
    return bones;
}

// A missing target becomes an empty name. readBones refuses bones without a name, so the lookup
// fails and the constraint is reported.
int SkeletonJsonReader::targetBone(const Json& constraint, const SkeletonData& data, const std::string& where) {
    const std::string target = text(constraint, "target", "", where);
    const int bone = data.findBone(target);
    if (bone < 0) fail(where + ": unknown target bone \"" + target + "\"");
    return bone;
}

void SkeletonJsonReader::readIk(const Json& root, SkeletonData& data) {
    for (const Json& c : arrayAt(root, "ik", "ik")) {
        if (!c.is_object()) fail("ik: every constraint must be an object");
        IkConstraintData ik;
        ik.name = text(c, "name", "", "ik");
        std::string where = "ik constraint \"" + ik.name + "\"";
        ik.order = wholeNumber(c, "order", 0, where);
        ik.bones = namedBones(c, "bones", data, where);
        if (ik.bones.empty() || ik.bones.size() > 2) fail(where + ": needs one or two bones");
        // The second bone has to hang directly from the first; a grandchild is refused.
        // orderConstraints counts on this too, since the second bone's subtree is then part of the
        // first's.
        if (ik.bones.size() == 2 && data.bones_[std::size_t(ik.bones[1])].parent != ik.bones[0])
            fail(where + ": its second bone must be a child of its first");
        ik.target = targetBone(c, data, where);
        for (int b : ik.bones)
            if (b == ik.target) fail(where + ": a bone cannot be its own target");
        ik.mix = number(c, "mix", 1, where);
        // Read by hand instead of through flag, so that an absent or null key leaves the default
        // IkConstraintData itself holds.
        noteRead("bendPositive");
        auto bend = c.find("bendPositive");
        if (bend != c.end() && !bend->is_null()) {
            if (!bend->is_boolean()) fail(where + ": \"bendPositive\" must be true or false");
            ik.bendPositive = bend->get<bool>();
        }
        ik.skinRequired = flag(c, "skin", where);
        // A distance, so it is scaled like a position. Softness keys in animations are scaled in
        // the same way, which keeps setup and keyed values comparable.
        ik.softness = number(c, "softness", 0, where) * scale_;
        if (ik.softness < 0) fail(where + ": \"softness\" must not be negative");
        ik.compress = flag(c, "compress", where);
        ik.stretch = flag(c, "stretch", where);
        ik.uniform = flag(c, "uniform", where);
        data.ikConstraints_.push_back(std::move(ik));
    }
}

template <class ReadKey>
void SkeletonJsonReader::readSwitchKeys(const Json& keys, const std::string& where, float& duration, ReadKey&& readKey) {
    if (!keys.is_array()) fail(where + " must be a list of keys");
    // Below 0, so a first key at 0 passes. Only an earlier time is refused, so two keys may share
    // one.
    float last = -1;
    for (const Json& k : keys) {
        if (!k.is_object()) fail(where + ": every key must be an object");
        const float time = number(k, "time", 0, where);
        if (time < last) fail(where + ": keys are out of time order");
        last = time;
        readKey(k, time);
        duration = std::max(duration, time);
    }
}

// The attachment must have a sequence, whose frame count is read here without a test; the caller
// checks it. Its address goes into the timeline, so it has to be the entry stored in the skin and
// not a copy.
void SkeletonJsonReader::readSequenceKeys(const Json& keys, int slot, const RegionAttachment& shown, const std::string& where,
                                          float& duration, std::vector<std::unique_ptr<SpineTimeline>>& timelines) {
    using Mode = SequenceTimeline::Mode;
    static const std::pair<const char*, Mode> modes[] = {
        {"hold", Mode::Hold}, {"once", Mode::Once}, {"loop", Mode::Loop}, {"pingpong", Mode::PingPong},
        {"onceReverse", Mode::OnceReverse}, {"loopReverse", Mode::LoopReverse}, {"pingpongReverse", Mode::PingPongReverse}};
    auto tl = std::make_unique<SequenceTimeline>(slot, &shown, int(shown.sequence->frames.size()));
    readSwitchKeys(keys, where, duration, [&](const Json& k, float time) {
        std::string modeName = text(k, "mode", "hold", where);
        const auto* mode = std::find_if(std::begin(modes), std::end(modes), [&](const auto& m) { return modeName == m.first; });
        if (mode == std::end(modes)) fail(where + ": unknown mode \"" + modeName + "\"");
        float delay = number(k, "delay", 0, where);
        if (delay < 0) fail(where + ": \"delay\" must not be negative");
        tl->addKey(time, mode->second, wholeNumber(k, "index", 0, where), delay);
    });
    timelines.push_back(std::move(tl));
}

void SkeletonJsonReader::readTransformConstraints(const Json& root, SkeletonData& data) {
    for (const Json& c : arrayAt(root, "transform", "transform")) {
        if (!c.is_object()) fail("transform: every constraint must be an object");
        TransformConstraintData t;
        t.name = text(c, "name", "", "transform");
        std::string where = "transform constraint \"" + t.name + "\"";
        t.skinRequired = flag(c, "skin", where);
        t.local = flag(c, "local", where);
        t.relative = flag(c, "relative", where);
        t.order = wholeNumber(c, "order", 0, where);
        t.bones = namedBones(c, "bones", data, where);
        if (t.bones.empty()) fail(where + ": constrains no bones");
        t.target = targetBone(c, data, where);
        for (int b : t.bones)
            if (b == t.target) fail(where + ": a bone cannot be its own target");
        t.offsetRotation = number(c, "rotation", 0, where);
        t.offsetX = number(c, "x", 0, where) * scale_;
        t.offsetY = number(c, "y", 0, where) * scale_;
        t.offsetScaleX = number(c, "scaleX", 0, where);
        t.offsetScaleY = number(c, "scaleY", 0, where);
        t.offsetShearY = number(c, "shearY", 0, where);
        // 4.1 names each mix; 4.0 and older share "translateMix" and "scaleMix".
        t.mix.rotate = number(c, "mixRotate", number(c, "rotateMix", 1, where), where);
        // The older name's value is the fallback for the newer one, and 1 is used if neither is
        // there. The inner read runs in either case, so both names are recorded, and a wrong type
        // under the old name is an error even beside a good new one.
        t.mix.x = number(c, "mixX", number(c, "translateMix", 1, where), where);
        // Falls back on the x mix just found: a shared "translateMix" of 0.5 gives 0.5 to both,
        // and so does a "mixX" of 0.5 without a "mixY".
        t.mix.y = number(c, "mixY", t.mix.x, where);
        t.mix.scaleX = number(c, "mixScaleX", number(c, "scaleMix", 1, where), where);
        t.mix.scaleY = number(c, "mixScaleY", t.mix.scaleX, where);
        t.mix.shearY = number(c, "mixShearY", number(c, "shearMix", 1, where), where);
        data.transformConstraints_.push_back(std::move(t));
    }
}

void SkeletonJsonReader::readPathConstraints(const Json& root, SkeletonData& data) {
    for (const Json& c : arrayAt(root, "path", "path")) {
        if (!c.is_object()) fail("path: every constraint must be an object");
        PathConstraintData p;
        p.name = text(c, "name", "", "path");
        std::string where = "path constraint \"" + p.name + "\"";
        p.order = wholeNumber(c, "order", 0, where);
        p.skinRequired = flag(c, "skin", where);
        p.bones = namedBones(c, "bones", data, where);
        if (p.bones.empty()) fail(where + ": constrains no bones");
        std::string target = text(c, "target", "", where);
        // The target is a slot here, not a bone as for the other two kinds, because the path is an
        // attachment and attachments are shown by slots.
        p.targetSlot = data.findSlot(target);
        if (p.targetSlot < 0) fail(where + ": unknown target slot \"" + target + "\"");
        using P = PathConstraintData;
        std::string mode = text(c, "positionMode", "percent", where);
        if (mode == "fixed") p.positionMode = P::Position::Fixed;
        else if (mode != "percent") fail(where + ": unknown position mode \"" + mode + "\"");
        mode = text(c, "spacingMode", "length", where);
        if (mode == "fixed") p.spacingMode = P::Spacing::Fixed;
        else if (mode == "percent") p.spacingMode = P::Spacing::Percent;
        else if (mode == "proportional") p.spacingMode = P::Spacing::Proportional;
        else if (mode != "length") fail(where + ": unknown spacing mode \"" + mode + "\"");
        mode = text(c, "rotateMode", "tangent", where);
        if (mode == "chain") p.rotateMode = P::Rotate::Chain;
        else if (mode == "chainScale") p.rotateMode = P::Rotate::ChainScale;
        else if (mode != "tangent") fail(where + ": unknown rotate mode \"" + mode + "\"");
        p.offsetRotation = number(c, "rotation", 0, where);
        p.position = number(c, "position", 0, where);
        // Only a fixed position is a distance. A percentage is a share of the path and has to
        // stay: at scale 0.5, halfway along would otherwise become a quarter.
        if (p.positionMode == P::Position::Fixed) p.position *= scale_;
        p.spacing = number(c, "spacing", 0, where);
        // Length and fixed spacings are distances, the other two are proportions. readAnimation
        // makes the same choice for keyed spacings, and the two must stay in step.
        if (p.spacingMode == P::Spacing::Length || p.spacingMode == P::Spacing::Fixed) p.spacing *= scale_;
        // 4.1 names each mix; 4.0 and older share "translateMix".
        p.mix.rotate = number(c, "mixRotate", number(c, "rotateMix", 1, where), where);
        p.mix.x = number(c, "mixX", number(c, "translateMix", 1, where), where);
        p.mix.y = number(c, "mixY", p.mix.x, where);
        data.pathConstraints_.push_back(std::move(p));
    }
}

// Sorts each kind's list, merges the kinds into one order of application and then notes which
// bones each constraint affects. The indices stored in constraintOrder_ are places in the sorted
// lists, so those lists must not be rearranged afterwards.
void SkeletonJsonReader::orderConstraints(SkeletonData& data) {
    using Kind = SkeletonData::ConstraintKind;
    struct Entry { int order; Kind kind; int index; };
    auto byOrder = [](const auto& a, const auto& b) { return a.order < b.order; };
    // The sorts are stable, so constraints of one kind with equal orders keep the order of the
    // file.
    std::stable_sort(data.ikConstraints_.begin(), data.ikConstraints_.end(), byOrder);
    std::stable_sort(data.transformConstraints_.begin(), data.transformConstraints_.end(), byOrder);
    std::stable_sort(data.pathConstraints_.begin(), data.pathConstraints_.end(), byOrder);
    std::vector<Entry> all;
    // Collected kind by kind after the sorts above, so an index is a final place. Since the merge
    // is stable too, equal orders across kinds run ik first, then transform, then path.
    for (std::size_t i = 0; i < data.ikConstraints_.size(); ++i) all.push_back({data.ikConstraints_[i].order, Kind::Ik, int(i)});
    for (std::size_t i = 0; i < data.transformConstraints_.size(); ++i)
        all.push_back({data.transformConstraints_[i].order, Kind::Transform, int(i)});
    for (std::size_t i = 0; i < data.pathConstraints_.size(); ++i)
        all.push_back({data.pathConstraints_[i].order, Kind::Path, int(i)});
    // With ik orders 0 and 2 and one transform of order 1, the result is ik 0, transform 0, ik 1.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : all) data.constraintOrder_.push_back({e.kind, e.index});

    // Which bones are worked out again after a constraint moves some: parents come before their
    // children in the file, so one pass in bone order finds what hangs from them, parents first.
    const std::vector<BoneData>& bones = data.bones_;
    std::vector<std::uint8_t> mark(bones.size());
    // mark: 1 moved by the constraint, 2 hanging from a moved bone. `withMoved` keeps both kinds.
    auto hanging = [&](const std::vector<int>& moved, bool withMoved) {
        // The marks are shared between calls, so those of the last constraint have to go first.
        std::fill(mark.begin(), mark.end(), std::uint8_t(0));
        for (int m : moved) mark[std::size_t(m)] = 1;
        std::vector<int> out;
        // In a chain of bones 0, 1, 2 and 3, each the parent of the next, moving bone 1 gives the
        // marks 0, 1, 2, 2. The result is 2 and 3, or 1, 2 and 3 when the moved bones are wanted
        // as well.
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const int parent = bones[i].parent;
            // Only unmarked bones turn into 2. A moved bone below another moved one stays 1 and so
            // is left out unless the moved ones are asked for.
            if (!mark[i] && parent >= 0 && mark[std::size_t(parent)]) mark[i] = 2;
            if (mark[i] == 2 || (withMoved && mark[i] == 1)) out.push_back(int(i));
        }
        return out;
    };
    for (IkConstraintData& ik : data.ikConstraints_) {
        // The first list starts with the first bone itself. The second, for constraints of two
        // bones, is the part of it from the second bone down.
        ik.firstSubtree = hanging({ik.bones[0]}, true);
        if (ik.bones.size() > 1) ik.secondSubtree = hanging({ik.bones[1]}, true);
    }
    // A local constraint changes its bones' own poses from its target's, so all of them, and what
    // hangs from them, are worked out once afterwards.
    for (TransformConstraintData& t : data.transformConstraints_) t.followers = hanging(t.bones, t.local);
    // Holds only what hangs from the constrained bones, not those bones themselves.
    for (PathConstraintData& p : data.pathConstraints_) p.followers = hanging(p.bones, false);
}

// Without a kind the three posed lists are searched in turn. The kind is made a string so that its
// text is compared, not the address of a literal.
bool SkeletonJsonReader::hasConstraint(const SkeletonData& data, const std::string& name, const char* kind) {
    const std::string k = kind ? kind : "";
    auto named = [&](const auto& list, const char* listKind) {
        if (!k.empty() && k != listKind) return false;
        for (const auto& c : list)
            if (c.name == name) return true;
        return false;
    };
    return named(data.ikConstraints_, "ik") || named(data.transformConstraints_, "transform") ||
           named(data.pathConstraints_, "path");
}

void SkeletonJsonReader::readSkins(const Json& root, SkeletonData& data) {
    noteRead("skins");
    auto it = root.find("skins");
    // A skeleton without skins is accepted and has no default skin. Nothing is then a known
    // attachment, so a slot that names one in its setup is refused by read.
    if (it == root.end() || it->is_null()) return;
    if (it->is_array()) {
        // 4.x: a list of {name, attachments}.
        for (const Json& s : *it) {
            if (!s.is_object()) fail("skins: every skin must be an object");
            std::string name = text(s, "name", "", "skins");
            if (name.empty()) fail("skins: a skin has no name");
            const std::string where = "skin \"" + name + "\"";
            readSkin(name, objectAt(s, "attachments", where), data);
            // readSkin appends the skin it has read, so the last one is the skin these bones and
            // constraints belong to.
            Skin& skin = *data.skins_.back();
            // Bones posed only while this skin is shown.
            for (int bone : namedBones(s, "bones", data, where)) skin.addBone(bone);
            for (const char* kind : {"ik", "transform", "path"})
                for (const Json& c : arrayAt(s, kind, where)) {
                    // Each a constraint of that kind, applied only while this skin is shown.
                    const std::string constraint = c.is_string() ? c.get<std::string>() : std::string();
                    // The search is limited to the list's own kind: the name of an ik constraint
                    // under "transform" is an error.
                    if (!hasConstraint(data, constraint, kind)) fail(where + ": unknown " + kind + " constraint " + c.dump());
                    skin.addConstraint(constraint);
                }
            // 4.3 lists a skin's constraints of every kind together, by name.
            for (const Json& c : arrayAt(s, "constraints", where)) {
                const std::string constraint = c.is_string() ? c.get<std::string>() : std::string();
                // Three outcomes: a posed constraint is tied to the skin, one that was read but is
                // not applied is noted as skipped, and a name found in neither place is an error.
                if (hasConstraint(data, constraint)) skin.addConstraint(constraint);
                else if (unposed_.count(constraint)) skip("skin constraint", name + " (" + constraint + ")");
                else fail(where + ": unknown constraint " + c.dump());
            }
            if (!arrayAt(s, "physics", where).empty()) skip("skin constraint", name + " (physics)");
        }
    } else if (it->is_object()) {
        // 3.7 and earlier: skin name → attachments.
        for (auto s = it->begin(); s != it->end(); ++s) {
            if (!s.value().is_object()) fail("skin \"" + s.key() + "\" must be an object");
            // This layout has only attachments, so no bones or constraints are tied to the skin.
            readSkin(s.key(), s.value(), data);
        }
    } else {
        fail("\"skins\" must be a list");
    }
    // Runs once the skins are complete, and before the animations, whose deform keys look up
    // meshes in their skins and need the linked ones there.
    resolveLinkedMeshes(data);
    for (const auto& skin : data.skins_)
        if (skin->name() == "default") data.defaultSkin_ = skin.get();
}

// The shape's vertexCount must be set by the caller beforehand: it decides how the numbers are
// understood. On return deformLength tells how many x and y numbers a deform key can move.
void SkeletonJsonReader::readVertices(const std::vector<float>& vertices, MeshData& mesh, int boneCount, const std::string& item) {
    // The length alone tells the two forms apart. A weighted vertex takes at least five numbers, a
    // count and one bone's four, so weighted data cannot come to two per vertex.
    if (vertices.size() == std::size_t(mesh.vertexCount) * 2) {
        mesh.deformLength = int(vertices.size());
        mesh.vertices = vertices;
        for (float& v : mesh.vertices) v *= scale_;
    } else {
        // Weighted: per vertex a bone count, then bone, x, y, weight for each.
        mesh.weighted = true;
        // Walks the list by hand, since vertices differ in length. One held by two bones is a 2
        // followed by two groups of four, nine numbers in all, and adds 4 to deformLength.
        std::size_t at = 0;
        for (int i = 0; i < mesh.vertexCount; ++i) {
            if (at >= vertices.size()) fail(item + ": \"vertices\" ends before its " + std::to_string(mesh.vertexCount) + " vertices");
            float count = vertices[at];
            // The count must be whole, at least 1 and leave room for its four numbers per bone.
            // The part about whole numbers comes first, so the cast to a size is made only on a
            // usable value.
            if (count < 1 || count != std::floor(count) || at + 1 + std::size_t(count) * 4 > vertices.size())
                fail(item + ": weighted vertex " + std::to_string(i) + " has a bad bone count");
            mesh.vertices.push_back(count);
            ++at;
            for (int k = 0; k < int(count); ++k, at += 4) {
                float bone = vertices[at];
                // Bones are given by their place in the skeleton's list, so only whole numbers
                // from 0 to the bone count less one pass; posing can then use them as indices.
                if (bone < 0 || bone != std::floor(bone) || bone >= float(boneCount))
                    fail(item + ": weighted vertex " + std::to_string(i) + " names no bone of the skeleton");
                // Only x and y are distances; the bone's index and the weight are copied as they
                // are.
                mesh.vertices.insert(mesh.vertices.end(), {bone, vertices[at + 1] * scale_, vertices[at + 2] * scale_, vertices[at + 3]});
                mesh.deformLength += 2;
            }
        }
        // Numbers left over mean that the counts and the vertices do not fit together, so the
        // shape is refused rather than cut short.
        if (at != vertices.size()) fail(item + ": \"vertices\" holds more than its " + std::to_string(mesh.vertexCount) + " vertices");
    }
}

std::shared_ptr<const MeshData> SkeletonJsonReader::readMesh(const Json& att, const AtlasRegion& region, int boneCount,
                                                             const std::string& item, RegionAttachment& r) {
    auto numbers = [&](const char* key) {
        std::vector<float> out;
        for (const Json& n : arrayAt(att, key, item)) {
            if (!isNumber(n)) fail(item + ": \"" + key + "\" must hold only numbers");
            out.push_back(n.get<float>());
        }
        return out;
    };
    auto mesh = std::make_shared<MeshData>();
    mesh->regionUVs = numbers("uvs");
    std::vector<float> vertices = numbers("vertices");
    std::vector<float> triangles = numbers("triangles");
    if (mesh->regionUVs.empty() || mesh->regionUVs.size() % 2 != 0) fail(item + ": a mesh needs \"uvs\" in u, v pairs");
    // Has to be set before readVertices, which uses it to tell plain vertices from weighted ones.
    mesh->vertexCount = int(mesh->regionUVs.size() / 2);
    readVertices(vertices, *mesh, boneCount, item);
    if (triangles.empty() || triangles.size() % 3 != 0) fail(item + ": a mesh needs \"triangles\" in threes");
    // Read as floats like the other lists, then checked to be whole and in range, because draw
    // indexes the posed vertices and the coordinates with them without a test.
    for (float t : triangles) {
        if (t < 0 || t != std::floor(t) || t >= float(mesh->vertexCount))
            fail(item + ": a triangle names a vertex the mesh does not have");
        mesh->triangles.push_back(int(t));
    }
    // The coordinates over the untrimmed picture are kept beside the mapped ones: linked meshes
    // and sequence frames map the same ones onto other pictures.
    mapMeshUVs(mesh->regionUVs, region, mesh->uvs);
    if (!mesh->weighted) {
        // The box round the setup shape stands in for the quad when the skeleton's extent is asked.
        float x0 = mesh->vertices[0], x1 = x0, y0 = mesh->vertices[1], y1 = y0;
        for (std::size_t i = 0; i + 1 < mesh->vertices.size(); i += 2) {
            x0 = std::min(x0, mesh->vertices[i]);
            x1 = std::max(x1, mesh->vertices[i]);
            y0 = std::min(y0, mesh->vertices[i + 1]);
            y1 = std::max(y1, mesh->vertices[i + 1]);
        }
        // The corners as x, y pairs going round from the smallest x and y. There is at least one
        // vertex to measure, since a mesh without "uvs" was refused above.
        const float box[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
        std::copy(box, box + 8, r.offset);
    } else {
        // Weighted vertices are given relative to several bones, so no one box in the slot's bone
        // describes them; the quad is left empty.
        std::fill(r.offset, r.offset + 8, 0.0f);
    }
    return mesh;
}

std::shared_ptr<const SequenceData> SkeletonJsonReader::sequenceOf(const RegionAttachment& r, const std::vector<std::string>& paths,
                                                                   int setup, const std::string& item) const {
    auto frames = std::make_shared<SequenceData>();
    frames->setup = setup;
    for (const std::string& framePath : paths) {
        // The atlas is used without a test: both callers come here only after finding the
        // attachment's own picture in it.
        const AtlasRegion* picture = atlas_->findRegion(framePath);
        if (!picture) fail(item + ": sequence picture \"" + framePath + "\" is not in the atlas " + atlas_->label());
        SequenceData::Frame f;
        f.texture = atlas_->pages()[picture->page].texture.get();
        if (r.mesh) {
            // A mesh keeps its shape and takes each frame's picture over it.
            std::copy(r.offset, r.offset + 8, f.offset);
            mapMeshUVs(r.mesh->regionUVs, *picture, f.meshUVs);
        } else {
            RegionAttachment placed = r;
            // Works on a copy, so the offsets and coordinates of the attachment itself stay those
            // of its setup picture. Trimming can differ from frame to frame, hence a placement for
            // each.
            placed.place(*picture);
            std::copy(placed.offset, placed.offset + 8, f.offset);
            std::copy(placed.uv, placed.uv + 8, f.uv);
        }
        frames->frames.push_back(std::move(f));
    }
    return frames;
}

// Entries are taken in the order they were read and added to their skin at once, so a later one
// can use an earlier one as its parent.
void SkeletonJsonReader::resolveLinkedMeshes(SkeletonData& data) {
    for (LinkedMesh& l : linked_) {
        const Skin* parentSkin = nullptr;
        Skin* own = nullptr;
        for (const auto& skin : data.skins_) {
            if (skin->name() == l.parentSkin) parentSkin = skin.get();
            if (skin->name() == l.skin) own = skin.get();
        }
        if (!own) continue;
        if (!parentSkin) fail(l.item + ": its parent's skin \"" + l.parentSkin + "\" does not exist");
        const RegionAttachment* parent = parentSkin->find(l.slot, l.parent);
        if (!parent || !parent->mesh)
            fail(l.item + ": parent \"" + l.parent + "\" is no mesh of skin \"" + l.parentSkin + "\" in this slot");
        // The parent's shape, this attachment's own picture.
        auto mesh = std::make_shared<MeshData>(*parent->mesh);
        // The coordinates just copied still lie in the parent's picture. They are mapped again
        // from the unmapped ones, which both meshes share.
        mapMeshUVs(mesh->regionUVs, *l.region, mesh->uvs);
        RegionAttachment r = std::move(l.attachment);
        // The box goes with the shape, so it comes from the parent as well.
        std::copy(parent->offset, parent->offset + 8, r.offset);
        r.mesh = std::move(mesh);
        // Needs the mesh in place already: sequenceOf looks at it to choose between mesh
        // coordinates and a placed quad for the frames.
        if (!l.sequenceFrames.empty()) r.sequence = sequenceOf(r, l.sequenceFrames, l.sequenceSetup, l.item);
        own->add(l.slot, std::move(r));
    }
    linked_.clear();
}

void SkeletonJsonReader::readSkin(const std::string& name, const Json& attachments, SkeletonData& data) {
    for (const auto& existing : data.skins_)
        if (existing->name() == name) fail("skin \"" + name + "\" is defined twice");
    // Built apart and appended at the end, so a skin that fails halfway does not reach the data.
    // The slot count is given because attachments are filed by slot index.
    auto skin = std::make_unique<Skin>(name, data.slots_.size());
    for (auto s = attachments.begin(); s != attachments.end(); ++s) {
        std::string where = "skin \"" + name + "\", slot \"" + s.key() + "\"";
        int slot = data.findSlot(s.key());
        if (slot < 0) fail("skin \"" + name + "\": unknown slot \"" + s.key() + "\"");
        if (!s.value().is_object()) fail(where + " must be an object");
        for (auto a = s.value().begin(); a != s.value().end(); ++a) {
            std::string item = where + ", attachment \"" + a.key() + "\"";
            const Json& att = a.value();
            if (!att.is_object()) fail(item + " must be an object");
            std::string type = text(att, "type", "region", item);
            // Older exports' names for what is now a mesh with weights and a linked mesh: 2.x
            // wrote "skinnedmesh", 3.0 to 3.2 "weightedmesh" and "weightedlinkedmesh".
            if (type == "skinnedmesh" || type == "weightedmesh") type = "mesh";
            else if (type == "weightedlinkedmesh") type = "linkedmesh";
            // Recorded before the kinds part ways below, where several leave by continue.
            known_.insert(std::to_string(slot) + "/" + a.key());
            if (type == "clipping") {
                // A polygon that cuts what is drawn from its slot to its end slot.
                RegionAttachment r;
                r.name = a.key();
                auto clip = std::make_shared<ClipData>();
                std::string end = text(att, "end", "", item);
                // An absent end slot is stored as -1 and a named one must exist. The slot's index
                // is what draw compares with the slot it is drawing.
                clip->endSlot = end.empty() ? -1 : data.findSlot(end);
                if (!end.empty() && clip->endSlot < 0) fail(item + ": unknown end slot \"" + end + "\"");
                clip->shape.vertexCount = wholeNumber(att, "vertexCount", 0, item);
                if (clip->shape.vertexCount < 3 || clip->shape.vertexCount > 4096)
                    fail(item + ": a clipping polygon needs from 3 to 4096 vertices");
                std::vector<float> vertices;
                for (const Json& n : arrayAt(att, "vertices", item)) {
                    if (!isNumber(n)) fail(item + ": \"vertices\" must hold only numbers");
                    vertices.push_back(n.get<float>());
                }
                readVertices(vertices, clip->shape, int(data.bones_.size()), item);
                r.clip = std::move(clip);
                skin->add(slot, std::move(r));
                continue;
            }
            if (type == "path") {
                // Bézier curves through knots, which path constraints place bones along.
                RegionAttachment r;
                r.name = a.key();
                auto path = std::make_shared<PathData>();
                path->closed = flag(att, "closed", item);
                path->constantSpeed = flag(att, "constantSpeed", item, true);
                path->shape.vertexCount = wholeNumber(att, "vertexCount", 0, item);
                // A knot takes three vertices with its two handles. A closed path can return to
                // its only knot, so 3 are enough; an open one needs a second knot to run to.
                const int minimum = path->closed ? 3 : 6;
                if (path->shape.vertexCount < minimum || path->shape.vertexCount > 3 * 4096 || path->shape.vertexCount % 3 != 0)
                    fail(item + ": a path needs its vertices in threes (handle, knot, handle), at least " +
                         std::to_string(minimum) + " (two knots unless closed)");
                std::vector<float> vertices;
                for (const Json& n : arrayAt(att, "vertices", item)) {
                    if (!isNumber(n)) fail(item + ": \"vertices\" must hold only numbers");
                    vertices.push_back(n.get<float>());
                }
                readVertices(vertices, path->shape, int(data.bones_.size()), item);
                for (const Json& n : arrayAt(att, "lengths", item)) {
                    if (!isNumber(n)) fail(item + ": \"lengths\" must hold only numbers");
                    // Measured along the curves, so they are scaled together with the vertices.
                    path->lengths.push_back(n.get<float>() * scale_);
                }
                r.pathData = std::move(path);
                skin->add(slot, std::move(r));
                continue;
            }
            if (type != "region" && type != "mesh" && type != "linkedmesh") {
                // An unsupported kind does not stop the read. Its name is already in known_, so
                // slots and attachment keys may still mention it.
                skip(type + " attachment", s.key() + "/" + a.key());
                continue;
            }
            RegionAttachment r;
            r.name = a.key();
            // The picture is found by "path", else by "name", else by the key the attachment
            // stands under.
            r.path = text(att, "path", text(att, "name", a.key(), item), item);
            std::vector<std::string> sequenceFrames;
            int sequenceSetup = 0;
            noteRead("sequence");
            auto sequence = att.find("sequence");
            if (sequence != att.end() && !sequence->is_null()) {
                // A numbered run of pictures; this runtime shows the frame the setup pose shows.
                if (!sequence->is_object()) fail(item + ": \"sequence\" must be an object");
                int count = wholeNumber(*sequence, "count", 0, item), start = wholeNumber(*sequence, "start", 1, item);
                int digits = wholeNumber(*sequence, "digits", 0, item), setup = wholeNumber(*sequence, "setup", 0, item);
                // Checked before the names are made: the setup frame is used as an index into
                // them, and the number of digits as a width to pad to.
                if (count <= 0 || setup < 0 || setup >= count || digits < 0 || digits > 9)
                    fail(item + ": the sequence needs a count above 0, a setup frame below it and at most 9 digits");
                // Each frame is a picture of the atlas: a count beyond them is refused before the
                // frames' names are made (a count of a billion asked for gigabytes).
                const std::size_t pictures = atlas_ ? atlas_->regions().size() : 0;
                if (std::size_t(count) > pictures)
                    fail(item + ": the sequence has " + std::to_string(count) + " frames, more than the " +
                         std::to_string(pictures) + " pictures of the atlas");
                auto frameName = [&](int i) {
                    // With path "run", start 1 and four digits, frame 0 is "run0001". Numbers
                    // already longer than the width are not cut.
                    std::string number = std::to_string(start + i);
                    if (int(number.size()) < digits) number.insert(0, std::size_t(digits) - number.size(), '0');
                    return r.path + number;
                };
                sequenceFrames.clear();
                for (int i = 0; i < count; ++i) sequenceFrames.push_back(frameName(i));
                sequenceSetup = setup;
                // The setup frame becomes the attachment's own picture, so the lookup below covers
                // it and it shows while no frame is keyed.
                r.path = sequenceFrames[std::size_t(setup)];
            }
            r.x = number(att, "x", 0, item) * scale_;
            r.y = number(att, "y", 0, item) * scale_;
            r.rotation = number(att, "rotation", 0, item);
            r.scaleX = number(att, "scaleX", 1, item);
            r.scaleY = number(att, "scaleY", 1, item);
            r.width = number(att, "width", 32, item) * scale_;
            r.height = number(att, "height", 32, item) * scale_;
            r.color = parseColor(text(att, "color", "ffffffff", item), item);
            const AtlasRegion* region = atlas_ ? atlas_->findRegion(r.path) : nullptr;
            if (!region)
                fail(item + ": picture \"" + r.path + "\" is not in the atlas" +
                     (atlas_ ? " " + atlas_->label() : std::string()));
            // A plain pointer: SkeletonData holds a counted reference to the atlas, which keeps
            // the pages and their textures alive.
            r.texture = atlas_->pages()[region->page].texture.get();
            if (type == "linkedmesh") {
                // Its shape is another mesh's, found once every skin is read.
                // 4.3 calls the mesh it takes its shape from "source", earlier versions "parent".
                std::string parent = text(att, "source", text(att, "parent", "", item), item);
                if (parent.empty()) fail(item + ": a linked mesh names no \"source\" (\"parent\" before 4.3)");
                // The picture has been looked up by now, so a missing one is reported from here.
                // What is left for later is the shape, and with it the sequence, whose frames need
                // that shape.
                linked_.push_back({name, slot, std::move(r), parent, text(att, "skin", "default", item), region, item,
                                   sequenceFrames, sequenceSetup});
                continue;
            }
            // Runs for meshes too and must come first: readMesh then replaces the offsets with the
            // box round the mesh, or with zeros when it is weighted.
            r.place(*region);
            if (type == "mesh") r.mesh = readMesh(att, *region, int(data.bones_.size()), item, r);
            if (!sequenceFrames.empty()) r.sequence = sequenceOf(r, sequenceFrames, sequenceSetup, item);
            skin->add(slot, std::move(r));
        }
    }
    data.skins_.push_back(std::move(skin));
}

void SkeletonJsonReader::readEvents(const Json& root, SkeletonData& data) {
    const Json& events = objectAt(root, "events", "events");
    for (auto e = events.begin(); e != events.end(); ++e) {
        std::string where = "event \"" + e.key() + "\"";
        if (!e.value().is_object()) fail(where + " must be an object");
        SpineEventData ev;
        ev.name = e.key();
        // These three values are defaults for the event: a key in an animation that leaves one out
        // takes it from here.
        ev.intValue = wholeNumber(e.value(), "int", 0, where);
        ev.floatValue = number(e.value(), "float", 0, where);
        ev.stringValue = text(e.value(), "string", "", where);
        // "audio", "volume" and "balance" are for runtimes that play sound; the game plays its own.
        for (const char* sound : {"audio", "volume", "balance"}) noteRead(sound);
        data.events_.push_back(ev);
    }
}

// Reads the keys in two passes: times and values first, curves second, because a curve needs the
// time and values of the key after it. The three lists must have the same length, one entry for
// each value of a key.
void SkeletonJsonReader::readCurveKeys(CurveTimeline& timeline, const Json& keys, const std::vector<const char*>& fields,
                           const std::vector<float>& defaults, const std::vector<float>& scales,
                           const std::string& where, float& duration) {
    if (!keys.is_array()) fail(where + " must be a list of keys");
    const int width = int(fields.size());
    // A curve put off to the second pass, with the index of the key it starts from. The other
    // three members hold the rest of the older form, where one curve is spread over four keys of
    // the object.
    struct Pending { int key; Json curve; Json c2, c3, c4; };
    std::vector<Pending> curves;
    std::vector<float> times, values;
    float last = -1;
    for (const Json& k : keys) {
        if (!k.is_object()) fail(where + ": every key must be an object");
        float t = number(k, "time", 0, where);
        // Only an earlier time fails; keys at the same time are accepted.
        if (t < last) fail(where + ": keys are out of time order at " + std::to_string(t) + " s");
        last = t;
        float v[8];  // the widest timeline: tint black's light and dark colours
        for (int i = 0; i < width && i < 8; ++i) {
            const char* field = fields[i];
            // 3.x calls a rotation's value "angle".
            if (!has(k, field) && std::string(field) == "value" && has(k, "angle")) field = "angle";
            // Defaults are scaled like values from the file, so they have to be given unscaled.
            v[i] = number(k, field, defaults[i], where) * scales[i];
        }
        timeline.addKey(t, v);
        times.push_back(t);
        // One flat list: value v of key i is at i * width + v, already scaled.
        values.insert(values.end(), v, v + width);
        if (has(k, "curve"))
            curves.push_back({timeline.keyCount() - 1, k["curve"], k.value("c2", Json()), k.value("c3", Json()),
                              k.value("c4", Json())});
        duration = std::max(duration, t);
    }
    for (const Pending& p : curves) {
        int i = p.key;
        if (p.curve.is_string()) {
            if (p.curve.get<std::string>() != "stepped") fail(where + ": unknown curve \"" + p.curve.get<std::string>() + "\"");
            timeline.setStepped(i);
            continue;
        }
        // Comes after the "stepped" case, so a last key can still be marked as stepped; any other
        // curve on it has no span to shape.
        if (std::size_t(i + 1) >= times.size()) continue;  // the last key shapes nothing
        float t0 = times[i], t1 = times[i + 1];
        std::vector<float> c;
        if (isNumber(p.curve)) {
            // 3.8: "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2, as fractions.
            auto frac = [&](const Json& j, float fallback) { return isNumber(j) ? j.get<float>() : fallback; };
            // Handles left out give 0, 1 and 1 for the last three, so a curve written as 0.25
            // alone becomes 0.25, 0, 1, 1.
            c = {p.curve.get<float>(), frac(p.c2, 0), frac(p.c3, 1), frac(p.c4, 1)};
        } else if (p.curve.is_array()) {
            for (const Json& n : p.curve) {
                if (!isNumber(n)) fail(where + ": curve values must be numbers");
                c.push_back(n.get<float>());
            }
        } else {
            fail(where + ": a curve must be \"stepped\" or a list of numbers");
        }
        // A curve that is a single number is in fractions whatever the version; a list is only in
        // files whose version begins with 2 or 3.
        bool fractions = isNumber(p.curve) || legacyCurves_;
        if (fractions && c.size() == 4) {
            // One handle pair, as fractions of the key span, shared by every value.
            for (int v = 0; v < width; ++v) {
                // The fractions are laid over the span between two keys. From value 10 at 1 s to
                // value 20 at 3 s, the curve 0.25, 0, 0.75, 1 puts its handles at (1.5, 10) and
                // (2.5, 20). The values are scaled already, so the handles need no scaling.
                float v0 = values[i * width + v], v1 = values[(i + 1) * width + v];
                timeline.setBezier(i, v, t0 + c[0] * (t1 - t0), v0 + c[1] * (v1 - v0), t0 + c[2] * (t1 - t0),
                                   v0 + c[3] * (v1 - v0));
            }
        } else if (!fractions && c.size() == std::size_t(width) * 4) {
            // Newer files give four numbers per value, time and value of both handles, in absolute
            // terms. A timeline of two values has eight: 0 to 3 for the first and 4 to 7 for the
            // second. Here the values are still unscaled, the times need no scale.
            for (int v = 0; v < width; ++v)
                timeline.setBezier(i, v, c[v * 4], c[v * 4 + 1] * scales[v], c[v * 4 + 2], c[v * 4 + 3] * scales[v]);
        } else {
            fail(where + ": a Bezier curve needs " + std::to_string(width * 4) + " numbers, this one has " +
                 std::to_string(c.size()));
        }
    }
}

void SkeletonJsonReader::readColorKeys(SlotColorTimeline& timeline, const Json& keys, int width, const std::string& where,
                           float& duration) {
    // Colours are written as hex text; turn them into numbered channels and read them as curves.
    if (!keys.is_array()) fail(where + " must be a list of keys");
    // Works on a rewritten list, so the document itself stays as it was read.
    Json numeric = Json::array();
    for (const Json& k : keys) {
        if (!k.is_object()) fail(where + ": every key must be an object");
        // Copies the whole key, which carries its time and curve along; only the channels are
        // added.
        Json n = k;
        // Alpha keys already hold a plain number under "value", so they pass unchanged.
        if (width == 1) {
            numeric.push_back(n);
            continue;
        }
        // A width of 7 has light with alpha and then dark, 6 has light without it. The alpha
        // parseColor fills in is still written at width 6, but readCurveKeys is not asked for it
        // there.
        if (width >= 6) {
            // Tint black: "light" as the colour, "dark" (rrggbb) after it.
            Color4F light = parseColor(text(k, "light", width == 7 ? "ffffffff" : "ffffff", where), where);
            Color4F dark = parseColor(text(k, "dark", "000000", where), where);
            n["r"] = light.r; n["g"] = light.g; n["b"] = light.b; n["a"] = light.a;
            n["r2"] = dark.r; n["g2"] = dark.g; n["b2"] = dark.b;
            numeric.push_back(n);
            continue;
        }
        Color4F c = parseColor(text(k, "color", width == 4 ? "ffffffff" : "ffffff", where), where);
        n["r"] = c.r; n["g"] = c.g; n["b"] = c.b; n["a"] = c.a;
        numeric.push_back(n);
    }
    // The order of the names matters twice: it is the order of the values in a timeline's key and
    // the order in which the file lists the Bézier handles.
    if (width == 1) readCurveKeys(timeline, numeric, {"value"}, {1}, {1}, where, duration);
    else if (width == 3) readCurveKeys(timeline, numeric, {"r", "g", "b"}, {1, 1, 1}, {1, 1, 1}, where, duration);
    else if (width == 4) readCurveKeys(timeline, numeric, {"r", "g", "b", "a"}, {1, 1, 1, 1}, {1, 1, 1, 1}, where, duration);
    else if (width == 6)
        readCurveKeys(timeline, numeric, {"r", "g", "b", "r2", "g2", "b2"}, std::vector<float>(6, 1), std::vector<float>(6, 1),
                      where, duration);
    else
        readCurveKeys(timeline, numeric, {"r", "g", "b", "a", "r2", "g2", "b2"}, std::vector<float>(7, 1),
                      std::vector<float>(7, 1), where, duration);
}

// Gathers the timelines and events of one animation and stores it only when the whole of it has
// been read. Names are looked up in the data, so bones, slots, skins, events and the sorted
// constraints must be there already.
void SkeletonJsonReader::readAnimation(const std::string& name, const Json& anim, SkeletonData& data) {
    std::string where = "animation \"" + name + "\"";
    std::vector<std::unique_ptr<SpineTimeline>> timelines;
    std::vector<SpineEvent> events;
    // Handed by reference to the key readers, which raise it to the latest key time. Keys of
    // skipped timelines count as well, so dropping one does not shorten a loop.
    float duration = 0;

    const Json& bones = objectAt(anim, "bones", where);
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        int bone = data.findBone(b.key());
        if (bone < 0) fail(where + ": unknown bone \"" + b.key() + "\"");
        if (!b.value().is_object()) fail(where + ", bone \"" + b.key() + "\" must be an object");
        for (auto t = b.value().begin(); t != b.value().end(); ++t) {
            using P = BoneTimeline::Property;
            std::string line = where + ", bone \"" + b.key() + "\", " + t.key();
            const std::string& kind = t.key();
            const float s = scale_;
            std::unique_ptr<BoneTimeline> tl;
            // In the branches below, absent values are 0 for turning, moving and shearing and 1
            // for scaling. Only the moves take the reader's scale.
            if (kind == "rotate") {
                tl = std::make_unique<BoneTimeline>(P::Rotate, bone);
                readCurveKeys(*tl, t.value(), {"value"}, {0}, {1}, line, duration);
            } else if (kind == "translate") {
                tl = std::make_unique<BoneTimeline>(P::Translate, bone);
                readCurveKeys(*tl, t.value(), {"x", "y"}, {0, 0}, {s, s}, line, duration);
            } else if (kind == "translatex" || kind == "translatey") {
                tl = std::make_unique<BoneTimeline>(kind == "translatex" ? P::TranslateX : P::TranslateY, bone);
                readCurveKeys(*tl, t.value(), {"value"}, {0}, {s}, line, duration);
            } else if (kind == "scale") {
                tl = std::make_unique<BoneTimeline>(P::Scale, bone);
                readCurveKeys(*tl, t.value(), {"x", "y"}, {1, 1}, {1, 1}, line, duration);
            } else if (kind == "scalex" || kind == "scaley") {
                tl = std::make_unique<BoneTimeline>(kind == "scalex" ? P::ScaleX : P::ScaleY, bone);
                readCurveKeys(*tl, t.value(), {"value"}, {1}, {1}, line, duration);
            } else if (kind == "shear") {
                tl = std::make_unique<BoneTimeline>(P::Shear, bone);
                readCurveKeys(*tl, t.value(), {"x", "y"}, {0, 0}, {1, 1}, line, duration);
            } else if (kind == "shearx" || kind == "sheary") {
                tl = std::make_unique<BoneTimeline>(kind == "shearx" ? P::ShearX : P::ShearY, bone);
                readCurveKeys(*tl, t.value(), {"value"}, {0}, {1}, line, duration);
            } else if (kind == "inherit") {
                // Switches of what the bone takes on of its parent; no curves.
                auto modes = std::make_unique<InheritTimeline>(bone);
                readSwitchKeys(t.value(), line, duration, [&](const Json& k, float time) {
                    std::string mode = text(k, "inherit", "normal", line);
                    BoneInherit inherit;
                    if (!inheritNamed(mode, inherit)) fail(line + ": unknown inherit mode \"" + mode + "\"");
                    modes->addKey(time, inherit);
                });
                timelines.push_back(std::move(modes));
                continue;
            } else {
                // A kind this reader does not know is noted instead of refused, and its keys still
                // count for the length.
                skip("bone timeline", name + "/" + b.key() + "/" + kind);
                extendBy(t.value(), duration);
                continue;
            }
            timelines.push_back(std::move(tl));
        }
    }

    const Json& slots = objectAt(anim, "slots", where);
    for (auto sl = slots.begin(); sl != slots.end(); ++sl) {
        int slot = data.findSlot(sl.key());
        if (slot < 0) fail(where + ": unknown slot \"" + sl.key() + "\"");
        if (!sl.value().is_object()) fail(where + ", slot \"" + sl.key() + "\" must be an object");
        for (auto t = sl.value().begin(); t != sl.value().end(); ++t) {
            std::string line = where + ", slot \"" + sl.key() + "\", " + t.key();
            const std::string& kind = t.key();
            if (kind == "attachment") {
                auto tl = std::make_unique<AttachmentTimeline>(slot);
                readSwitchKeys(t.value(), line, duration, [&](const Json& k, float time) {
                    // A key with no name, or a null one, gives an empty string, which needs no
                    // entry in a skin.
                    std::string shown = text(k, "name", "", line);
                    if (!shown.empty() && !knownAttachment(slot, shown))
                        fail(line + ": attachment \"" + shown + "\" is in no skin");
                    tl->addKey(time, std::move(shown));
                });
                timelines.push_back(std::move(tl));
            } else if (kind == "rgba" || kind == "color" || kind == "rgb" || kind == "alpha") {
                auto channels = kind == "rgb" ? SlotColorTimeline::Channels::RGB
                              : kind == "alpha" ? SlotColorTimeline::Channels::Alpha
                                                : SlotColorTimeline::Channels::RGBA;
                auto tl = std::make_unique<SlotColorTimeline>(channels, slot);
                readColorKeys(*tl, t.value(), kind == "rgb" ? 3 : kind == "alpha" ? 1 : 4, line, duration);
                timelines.push_back(std::move(tl));
            } else if (kind == "rgba2" || kind == "rgb2" || kind == "twoColor") {
                // Tint black: the light colour (with alpha but in "rgb2") and the dark one's red,
                // green and blue, each key's Bézier handles for all of them in that order. 3.x calls
                // it "twoColor" (light with alpha).
                const bool alpha = kind != "rgb2";
                auto tl = std::make_unique<SlotColorTimeline>(
                    alpha ? SlotColorTimeline::Channels::RGBA2 : SlotColorTimeline::Channels::RGB2, slot);
                readColorKeys(*tl, t.value(), alpha ? 7 : 6, line, duration);
                timelines.push_back(std::move(tl));
                // A slot keyed so has tint black on, from black, even if its setup says nothing.
                data.slots_[std::size_t(slot)].hasDark = true;
            } else {
                skip("slot timeline", name + "/" + sl.key() + "/" + kind);
                extendBy(t.value(), duration);
            }
        }
    }

    // Either spelling is taken, the one with the capital first. The key is tested before it is
    // used, because indexing a const object needs the key to exist.
    const Json* drawOrder = has(anim, "drawOrder") ? &anim["drawOrder"] : has(anim, "draworder") ? &anim["draworder"] : nullptr;
    if (drawOrder && !drawOrder->is_null()) {
        std::string line = where + ", drawOrder";
        if (!drawOrder->is_array()) fail(line + " must be a list of keys");
        auto tl = std::make_unique<DrawOrderTimeline>();
        const int count = int(data.slots_.size());
        for (const Json& k : *drawOrder) {
            if (!k.is_object()) fail(line + ": every key must be an object");
            float time = number(k, "time", 0, line);
            const Json& offsets = arrayAt(k, "offsets", line);
            // Stays empty for a key without offsets, instead of being filled with the slots in
            // their setup order.
            std::vector<int> order;
            if (!offsets.empty()) {
                // Named slots move by their offset; the others keep their order in the gaps left.
                order.assign(count, -1);
                std::vector<int> unchanged;
                // The next slot not yet dealt with. With four slots and slot 0 moved by 2,
                // order[2] becomes 0 and slots 1, 2 and 3 go to the unchanged list. Filling the
                // gaps from the back puts 3, 2 and 1 into places 3, 1 and 0, so the order is 1, 2,
                // 0, 3.
                int original = 0;
                for (const Json& o : offsets) {
                    if (!o.is_object()) fail(line + ": every offset must be an object");
                    std::string slotName = text(o, "slot", "", line);
                    int slot = data.findSlot(slotName);
                    if (slot < 0) fail(line + ": unknown slot \"" + slotName + "\"");
                    // After a slot is placed the counter stands one past it, so naming the same
                    // slot twice fails here as well.
                    if (slot < original) fail(line + ": offsets must follow the slot order");
                    while (original < slot) unchanged.push_back(original++);
                    int to = original + wholeNumber(o, "offset", 0, line);
                    // The place is tested for range before it is used as an index, and two slots
                    // may not be sent to the same one.
                    if (to < 0 || to >= count || order[to] != -1)
                        fail(line + ": slot \"" + slotName + "\" moves out of the draw order");
                    order[to] = original++;
                }
                while (original < count) unchanged.push_back(original++);
                // Goes backwards because the list is taken from its end. A slot is either placed
                // or in that list, so there are as many left as there are gaps.
                for (int i = count - 1; i >= 0; --i)
                    if (order[i] == -1) {
                        order[i] = unchanged.back();
                        unchanged.pop_back();
                    }
            }
            tl->addKey(time, std::move(order));
            duration = std::max(duration, time);
        }
        timelines.push_back(std::move(tl));
    }

    for (const Json& k : arrayAt(anim, "events", where)) {
        std::string line = where + ", events";
        if (!k.is_object()) fail(line + ": every key must be an object");
        std::string evName = text(k, "name", "", line);
        // A key can only fire an event the skeleton declares. What the key leaves out is filled
        // from that declaration, as the fallbacks below show.
        const SpineEventData* ev = data.findEvent(evName);
        if (!ev) fail(where + ": unknown event \"" + evName + "\"");
        SpineEvent e;
        e.name = ev->name;
        e.time = number(k, "time", 0, line);
        e.intValue = wholeNumber(k, "int", ev->intValue, line);
        e.floatValue = number(k, "float", ev->floatValue, line);
        e.stringValue = text(k, "string", ev->stringValue, line);
        duration = std::max(duration, e.time);
        // Stored as a full copy of its values, so playing an event needs no lookup of its
        // declaration.
        events.push_back(e);
    }

    // Deform keys: 4.0 writes "deform" (3.x also "ffd") as skin / slot / attachment / keys; 4.1
    // writes "attachments" as skin / slot / attachment / {"deform": keys, "sequence": keys}.
    for (const char* kind : {"deform", "ffd", "attachments"}) {
        const Json& bySkin = objectAt(anim, kind, where);
        for (auto sk = bySkin.begin(); sk != bySkin.end(); ++sk) {
            const Skin* skin = data.findSkin(sk.key());
            if (!skin) fail(where + ", " + kind + ": unknown skin \"" + sk.key() + "\"");
            if (!sk.value().is_object()) fail(where + ", " + kind + ", skin \"" + sk.key() + "\" must be an object");
            for (auto sl = sk.value().begin(); sl != sk.value().end(); ++sl) {
                int slot = data.findSlot(sl.key());
                if (slot < 0) fail(where + ", " + kind + ": unknown slot \"" + sl.key() + "\"");
                if (!sl.value().is_object()) fail(where + ", " + kind + ", slot \"" + sl.key() + "\" must be an object");
                for (auto at = sl.value().begin(); at != sl.value().end(); ++at) {
                    std::string line = where + ", " + kind + ", attachment \"" + sl.key() + "/" + at.key() + "\"";
                    // Points at the attachment's own value at first. In the "attachments" layout
                    // it is moved to the "deform" list inside that value, so the code after it
                    // handles the layouts alike.
                    const Json* keys = &at.value();
                    if (std::string(kind) == "attachments") {
                        if (!keys->is_object()) fail(line + " must be an object");
                        for (auto t = keys->begin(); t != keys->end(); ++t) {
                            if (t.key() == "deform") continue;
                            const RegionAttachment* shown = skin->find(slot, at.key());
                            // Sequence keys are read only for an attachment that has a sequence,
                            // as readSequenceKeys requires; elsewhere they are skipped like an
                            // unknown kind.
                            if (t.key() == "sequence" && shown && shown->sequence) {
                                readSequenceKeys(t.value(), slot, *shown, line + ", sequence", duration, timelines);
                                continue;
                            }
                            skip(t.key() + " timeline", name + "/" + sl.key() + "/" + at.key());
                            extendBy(t.value(), duration);
                        }
                        auto d = keys->find("deform");
                        if (d == keys->end()) continue;
                        keys = &*d;
                    }
                    const RegionAttachment* mesh = skin->find(slot, at.key());
                    if (!mesh) fail(line + ": no such attachment in the skin");
                    if (!mesh->mesh && !mesh->pathData && !mesh->clip)
                        fail(line + ": deforms an attachment that is not a mesh, a path or a clipping polygon");
                    if (!keys->is_array()) fail(line + " must be a list of keys");
                    // In a weighted shape this counts one x, y pair for each bone of each vertex:
                    // a vertex held by two bones takes four numbers, not two.
                    const int length = mesh->mesh       ? mesh->mesh->deformLength
                                       : mesh->pathData ? mesh->pathData->shape.deformLength
                                                        : mesh->clip->shape.deformLength;
                    auto tl = std::make_unique<DeformTimeline>(slot, mesh, length);
                    // The curve runs through the key numbers: key i's value is i, and its Bézier
                    // handles, given from 0 to 1 over the span, are lifted by i.
                    Json numbered = Json::array();
                    std::vector<std::vector<float>> offsets;
                    for (const Json& k : *keys) {
                        if (!k.is_object()) fail(line + ": every key must be an object");
                        // The key's own number, taken before it is appended: 0 for the first, 1
                        // for the next. Blending between two keys thus reads as a value between
                        // their numbers.
                        float i = float(numbered.size());
                        Json n = Json::object();
                        if (has(k, "time")) n["time"] = k["time"];
                        n["value"] = i;
                        noteRead("curve");
                        auto curve = k.find("curve");
                        if (curve != k.end() && curve->is_array() && !legacyCurves_) {
                            Json c = *curve;
                            // The odd places of a handle list are values, the even ones times. For
                            // key 3, values of 0 and 1 become 3 and 4, the span from this key's
                            // number to the next.
                            for (std::size_t e = 1; e < c.size(); e += 2)
                                if (isNumber(c[e])) c[e] = c[e].get<float>() + i;
                            n["curve"] = c;
                        } else if (curve != k.end()) {
                            // Handles in fractions are not lifted: readCurveKeys lays them over
                            // the span from this key's number to the next. "stepped" passes
                            // through here too.
                            n["curve"] = *curve;
                            for (const char* extra : {"c2", "c3", "c4"})
                                if (has(k, extra)) n[extra] = k[extra];
                        }
                        numbered.push_back(n);
                        int offset = wholeNumber(k, "offset", 0, line);
                        // A key lists only the stretch that moves, and the rest stays 0. With a
                        // length of 8, an offset of 4 and two values, the result is four zeros,
                        // the two values and two more zeros.
                        std::vector<float> moved(std::size_t(length), 0.0f);
                        const Json& values = arrayAt(k, "vertices", line);
                        // The sign is tested first, since a negative offset cast to an unsigned
                        // size would turn into a huge one.
                        if (offset < 0 || std::size_t(offset) + values.size() > std::size_t(length))
                            fail(line + ": a key moves vertices the mesh does not have");
                        for (std::size_t v = 0; v < values.size(); ++v) {
                            if (!isNumber(values[v])) fail(line + ": \"vertices\" must hold only numbers");
                            moved[std::size_t(offset) + v] = values[v].get<float>() * scale_;
                        }
                        offsets.push_back(std::move(moved));
                    }
                    // Times and curves are read as for any curve; the offsets go in alongside.
                    readCurveKeys(*tl, numbered, {"value"}, {0}, {1}, line, duration);
                    // One set of offsets for each key, in the order of the keys. Both lists were
                    // built in the same loop, which keeps them in step.
                    for (std::vector<float>& o : offsets) tl->addOffsets(std::move(o));
                    timelines.push_back(std::move(tl));
                }
            }
        }
    }

    const Json& ikKeys = objectAt(anim, "ik", where);
    for (auto c = ikKeys.begin(); c != ikKeys.end(); ++c) {
        std::string line = where + ", ik \"" + c.key() + "\"";
        // An index into the list as orderConstraints sorted it; -1 until the name is found.
        int constraint = -1;
        for (std::size_t i = 0; i < data.ikConstraints_.size(); ++i)
            if (data.ikConstraints_[i].name == c.key()) constraint = int(i);
        if (constraint < 0) fail(where + ": unknown ik constraint \"" + c.key() + "\"");
        if (!c.value().is_array()) fail(line + " must be a list of keys");
        auto tl = std::make_unique<IkTimeline>(constraint);
        Json keys = Json::array();
        const Json& given = c.value();
        for (std::size_t i = 0; i < given.size(); ++i) {
            const Json& k = given[i];
            if (!k.is_object()) fail(line + ": every key must be an object");
            Json n = Json::object();
            if (has(k, "time")) n["time"] = k["time"];
            n["mix"] = number(k, "mix", 1, line);
            n["softness"] = number(k, "softness", 0, line);
            for (const char* extra : {"c2", "c3", "c4"})
                if (has(k, extra)) n[extra] = k[extra];
            noteRead("curve");
            auto curve = k.find("curve");
            // The timeline has two values and so needs eight handle numbers, while four are given.
            // The next key must exist and be an object, because its time and softness are read
            // just below; a last key keeps its curve as it is.
            if (curve != k.end() && curve->is_array() && curve->size() == 4 && !legacyCurves_ && i + 1 < given.size() &&
                given[i + 1].is_object()) {
                // The mix's handles alone: the softness goes straight along the same times.
                Json full = *curve;
                const float t0 = number(k, "time", 0, line), t1 = number(given[i + 1], "time", 0, line);
                const float s0 = number(k, "softness", 0, line), s1 = number(given[i + 1], "softness", 0, line);
                for (std::size_t h = 0; h < 4; h += 2) {
                    // The places 0 and 2 hold the handles' times, which the softness handles
                    // share.
                    const float at = isNumber((*curve)[h]) ? (*curve)[h].get<float>() : t0;
                    full.push_back(at);
                    // The softness on the straight line at that time: going from 0 to 10 over 0 to
                    // 2 s, a handle at 0.5 s gives 2.5. Keys at the same time would divide by
                    // zero, so they take the first softness. It stays unscaled here, since
                    // readCurveKeys multiplies it.
                    full.push_back(t1 > t0 ? s0 + (s1 - s0) * (at - t0) / (t1 - t0) : s0);
                }
                n["curve"] = full;
            } else if (curve != k.end()) {
                n["curve"] = *curve;
            }
            keys.push_back(n);
            // These switch from key to key and have no curve, so they are kept beside the two
            // eased values. One set is added for each key, which keeps them in step with the list
            // read below.
            tl->addFlags(flag(k, "bendPositive", line, true), flag(k, "compress", line), flag(k, "stretch", line));
        }
        readCurveKeys(*tl, keys, {"mix", "softness"}, {1, 0}, {1, scale_}, line, duration);
        timelines.push_back(std::move(tl));
    }

    // Mixes keyed as 4.x names them; 3.x shared one for both translations and one for both scales.
    auto mixKeys = [&](const Json& given, const std::string& line, bool withScaleAndShear) {
        if (!given.is_array()) fail(line + " must be a list of keys");
        Json keys = Json::array();
        for (const Json& k : given) {
            if (!k.is_object()) fail(line + ": every key must be an object");
            // Rewrites the key under short names, whichever version's names it had, so transform
            // and path mixes can both go through readCurveKeys.
            Json n = Json::object();
            if (has(k, "time")) n["time"] = k["time"];
            if (has(k, "curve")) n["curve"] = k["curve"];
            for (const char* extra : {"c2", "c3", "c4"})
                if (has(k, extra)) n[extra] = k[extra];
            n["r"] = number(k, "mixRotate", number(k, "rotateMix", 1, line), line);
            n["x"] = number(k, "mixX", number(k, "translateMix", 1, line), line);
            // Uses the x mix already worked out, so a y left out follows x under either naming.
            n["y"] = number(k, "mixY", n["x"].get<float>(), line);
            if (withScaleAndShear) {
                n["sx"] = number(k, "mixScaleX", number(k, "scaleMix", 1, line), line);
                n["sy"] = number(k, "mixScaleY", n["sx"].get<float>(), line);
                n["sh"] = number(k, "mixShearY", number(k, "shearMix", 1, line), line);
            }
            keys.push_back(n);
        }
        return keys;
    };
    const Json& transformKeys = objectAt(anim, "transform", where);
    for (auto c = transformKeys.begin(); c != transformKeys.end(); ++c) {
        std::string line = where + ", transform \"" + c.key() + "\"";
        int constraint = -1;
        for (std::size_t i = 0; i < data.transformConstraints_.size(); ++i)
            if (data.transformConstraints_[i].name == c.key()) constraint = int(i);
        if (constraint < 0) fail(where + ": unknown transform constraint \"" + c.key() + "\"");
        auto tl = std::make_unique<TransformConstraintTimeline>(constraint);
        readCurveKeys(*tl, mixKeys(c.value(), line, true), {"r", "x", "y", "sx", "sy", "sh"}, {1, 1, 1, 1, 1, 1},
                      {1, 1, 1, 1, 1, 1}, line, duration);
        timelines.push_back(std::move(tl));
    }
    // 3.5 to 3.7 name them "paths".
    const Json& pathKeys = has(anim, "path") || !has(anim, "paths") ? objectAt(anim, "path", where)
                                                                            : objectAt(anim, "paths", where);
    for (auto c = pathKeys.begin(); c != pathKeys.end(); ++c) {
        std::string line = where + ", path \"" + c.key() + "\"";
        int constraint = -1;
        for (std::size_t i = 0; i < data.pathConstraints_.size(); ++i)
            if (data.pathConstraints_[i].name == c.key()) constraint = int(i);
        if (constraint < 0) fail(where + ": unknown path constraint \"" + c.key() + "\"");
        if (!c.value().is_object()) fail(line + " must be an object");
        // Needed for its modes, which decide whether keyed positions and spacings are distances.
        const PathConstraintData& pc = data.pathConstraints_[std::size_t(constraint)];
        using PT = PathConstraintTimeline;
        for (auto t = c.value().begin(); t != c.value().end(); ++t) {
            std::string part = line + ", " + t.key();
            if (t.key() == "mix") {
                auto tl = std::make_unique<PT>(PT::Property::Mix, constraint);
                readCurveKeys(*tl, mixKeys(t.value(), part, false), {"r", "x", "y"}, {1, 1, 1}, {1, 1, 1}, part, duration);
                timelines.push_back(std::move(tl));
            } else if (t.key() == "position" || t.key() == "spacing") {
                const bool position = t.key() == "position";
                if (!t.value().is_array()) fail(part + " must be a list of keys");
                // 3.x names the value after the timeline.
                Json keys = t.value();
                // Changes the copy, not the document: an older key with "position": 20 gets
                // "value": 20 as well. Keys that have a "value" are left alone.
                for (Json& k : keys)
                    if (k.is_object() && !has(k, "value") && has(k, t.key())) k["value"] = k[t.key()];
                // The same choice as in readPathConstraints: keyed values are scaled exactly where
                // the setup value was, so both are in the same units.
                const bool scaled = position ? pc.positionMode == PathConstraintData::Position::Fixed
                                             : pc.spacingMode == PathConstraintData::Spacing::Length ||
                                                   pc.spacingMode == PathConstraintData::Spacing::Fixed;
                auto tl = std::make_unique<PT>(position ? PT::Property::Position : PT::Property::Spacing, constraint);
                readCurveKeys(*tl, keys, {"value"}, {0}, {scaled ? scale_ : 1.0f}, part, duration);
                timelines.push_back(std::move(tl));
            } else {
                skip("path timeline", name + "/" + c.key() + "/" + t.key());
                extendBy(t.value(), duration);
            }
        }
    }

    for (const char* kind : {"physics", "slider"}) {
        auto it = anim.find(kind);
        // Noted once for the animation, however many constraints are keyed, and left out if the
        // block is empty. The key times inside still count for its length.
        if (it != anim.end() && !it->empty()) {
            skip(std::string(kind) + " timeline", name);
            extendBy(*it, duration);
        }
    }
    // Reached only when nothing above has failed, so the list never holds a partly read animation.
    data.animations_.push_back(std::make_unique<SpineAnimation>(name, duration, std::move(timelines), std::move(events)));
}

// A file that cannot be read gives null, with the reason logged and kept in error_. Otherwise the
// path serves as the label, which is what file() returns and what messages name.
SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) {
    std::string text, error;
    if (!Director::get().resources().readFile(path, text, &error)) {
        error_ = "skeleton: " + error;
        skippedMessage_.clear();
        logError(error_);
        return nullptr;
    }
    return readSkeletonData(text, path);
}

// Gives an autoreleased object, so a caller that wants to keep it must retain it, or null when the
// text is refused. After a success skippedMessage_ may still tell of content left out.
SkeletonData* SkeletonJson::readSkeletonData(const std::string& jsonText, const std::string& label) {
    // What an earlier read left behind goes first. The code below takes a non-empty error_ to mean
    // that this read failed.
    error_.clear();
    skippedMessage_.clear();
    skippedItems_.clear();
    keysRead_.clear();
    Json root;
    std::string why;
    if (!parseJsonDocument(jsonText, root, why)) {
        // The editor's other export, the binary .skel, starts with its hash and version as bytes:
        // say what it is and how to get the JSON instead of pointing at its first byte.
        std::size_t first = jsonText.find_first_not_of(" \t\r\n");
        // Two signs are needed: the text does not begin with a brace, and the label ends in
        // ".skel" or the text holds a zero byte. A damaged text file with neither of the latter
        // keeps the parser's own message.
        const bool binary = first != std::string::npos && jsonText[first] != '{' &&
                            ((label.size() >= 5 && label.compare(label.size() - 5, 5, ".skel") == 0) ||
                             jsonText.find('\0') != std::string::npos);
        error_ = binary ? "skeleton " + label + ": a binary skeleton (.skel), not JSON; export it from the editor as JSON "
                                                "(Export > JSON) and load the .json"
                        : "skeleton " + label + ": not valid JSON (" + why + ")";
        logError(error_);
        return nullptr;
    }

    RefPtr<SkeletonData> data = createAutoreleased<SkeletonData>();
    data->file_ = label;
    // The data holds its own counted reference, so the textures its attachments point to outlive
    // this reader and the caller's use of it.
    data->atlas_ = atlas_;
    std::map<std::string, std::vector<std::string>>& skipped = skippedItems_;
    // Directs the recording of key names to this object's set for as long as the reading lasts.
    // The destructor sets the pointer back to null even if an exception not caught below passes
    // through.
    struct Recording {
        explicit Recording(std::set<std::string>& keys) { tKeysRead = &keys; }
        ~Recording() { tKeysRead = nullptr; }
    } recording(keysRead_);
    try {
        SkeletonJsonReader(atlas_.get(), scale_, label).read(root, *data, skipped);
    } catch (const ReadError& e) {
        error_ = "skeleton " + label + ": " + e.message;
    } catch (const Json::exception& e) {
        // An error thrown by the JSON library itself is turned into an ordinary refusal, worded
        // like the reader's own.
        error_ = "skeleton " + label + ": " + e.what();
    }
    // A file as new as the newest layout known, or newer, says its version when it is refused;
    // a newer one says it is newer even when it reads.
    const std::string version = versionOf(root);
    const int age = compareToKnown(version);
    const std::string newer = "written by " + version + ", newer than the " + std::to_string(kKnownMajor) + "." +
                              std::to_string(kKnownMinor) + " this reader knows: what is new in it may be missing";
    // The partly filled data is given up here. An older version, or none, adds nothing to the
    // message; the newest known is named and a newer one explained.
    if (!error_.empty()) {
        if (age >= 0) error_ += " (" + (age > 0 ? newer : "written by " + version) + ")";
        logError(error_);
        return nullptr;
    }
    // When something was skipped, the same remark is added to that message instead, so a file that
    // reads gives at most one warning from here.
    if (skipped.empty() && age > 0) {
        skippedMessage_ = newer;
        logWarning("skeleton " + label + ": " + newer);
    }
    if (!skipped.empty()) {
        // One line for the whole file: what kinds were skipped, how many, and the first of each.
        std::string msg;
        // Kinds come in alphabetical order, as the map sorts them. Two physics constraints of
        // which the first is "tail" read as "2 physics constraints (tail, ...)".
        for (const auto& [kind, items] : skipped) {
            if (!msg.empty()) msg += "; ";
            msg += std::to_string(items.size()) + " " + kind + (items.size() > 1 ? "s" : "") + " (" + items.front() +
                   (items.size() > 1 ? ", ..." : "") + ")";
        }
        // What each skipped kind means on screen, said once each.
        const std::pair<const char*, const char*> notes[] = {
            {"physics constraint", "physics is not simulated: those bones keep their animated pose"},
            {"slider constraint", "sliders are not applied: what they drive keeps its animated pose"},
        };
        for (const auto& [kind, note] : notes) {
            if (skipped.count(kind)) msg += std::string(" (") + note + ")";
        }
        if (age > 0) msg += "; " + newer;
        skippedMessage_ = msg;
        logWarning("skeleton " + label + ": skipped what this runtime does not support: " + msg);
    }
    // The local reference goes at the return; the autorelease from its creation keeps the object
    // alive until the caller can retain it.
    return data.get();
}

} // namespace eng
