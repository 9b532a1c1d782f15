/*
 * Builds a Spine skeleton document from parts declared in code and writes it beside its packed
 * pictures. Skeleton collects the parts, problems() finds mistakes in how they refer to each
 * other, and toJson() turns them into JSON, leaving out many values that equal the format's
 * defaults. writeSkeleton() ties this together: it checks, packs the sheet if needed, poses the
 * document once through Pose to learn its bounds, then writes page, atlas and JSON with those
 * bounds in the header.
 */
#include "kit/SpineWriter.h"

#include "kit/Files.h"
#include "kit/SpinePose.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace artkit::spine {

// Rounds to two decimals: 3.14159 becomes 3.14, and -0.004 becomes plain 0. Callers compare the
// rounded value with the default, so 0.004 counts as 0 and 1.004 as 1.
double tidy(double v) {
    double r = std::round(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

namespace {

// A missing time means 0 in the format, so a key at 0.004 s is written as one at the start. Keys
// less than a hundredth of a second apart can end up with the same time.
void putTime(Json& j, double t) {
    if (tidy(t) != 0) j["time"] = tidy(t);
}

// neutral must be what a reader assumes for a missing value: 0 for rotate and translate, 1 for
// scale. A scale key (1, 0.5) is written as y 0.5 alone. With twoValues false, k.b is ignored.
Json keysJson(const std::vector<Key>& keys, bool twoValues, double neutral) {
    Json arr = Json::array();
    for (const Key& k : keys) {
        Json j = Json::object();
        putTime(j, k.time);
        if (twoValues) {
            if (tidy(k.a) != neutral) j["x"] = tidy(k.a);
            if (tidy(k.b) != neutral) j["y"] = tidy(k.b);
        } else if (tidy(k.a) != neutral) {
            j["value"] = tidy(k.a);
        }
        if (k.stepped) j["curve"] = "stepped";
        arr.push_back(j);
    }
    return arr;
}

// A short stable fingerprint of the document, standing in for the editor's hash.
std::string fingerprint(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Eleven characters of 6 bits, lowest bits first, cover the 64-bit value: ten take 60 bits and
    // the last holds the remaining 4, so it lies between A and P.
    for (int i = 0; i < 11; ++i) {
        out += digits[h & 63];
        h >>= 6;
    }
    return out;
}

}  // namespace

// Finds the bone's entry or adds an empty one, so its rotate, translate and scale keys share an
// entry. A second entry would overwrite the first in toJson(), where the bone's name is an object
// key.
Animation::BoneTimelines& Animation::boneLines(const std::string& bone) {
    for (auto& b : bones_)
        if (b.bone == bone) return b;
    bones_.push_back({bone, {}, {}, {}});
    return bones_.back();
}

Animation::SlotTimelines& Animation::slotLines(const std::string& slot) {
    for (auto& s : slots_)
        if (s.slot == slot) return s;
    slots_.push_back({slot, {}, {}});
    return slots_.back();
}

// Replaces the bone's earlier rotation keys instead of adding to them; the other key-list setters
// work the same way. Lists are kept in the order given, unsorted, so pass keys by rising time.
Animation& Animation::rotate(const std::string& bone, std::vector<Key> keys) {
    boneLines(bone).rotate = std::move(keys);
    return *this;
}
Animation& Animation::translate(const std::string& bone, std::vector<Key> keys) {
    boneLines(bone).translate = std::move(keys);
    return *this;
}
Animation& Animation::scale(const std::string& bone, std::vector<Key> keys) {
    boneLines(bone).scale = std::move(keys);
    return *this;
}
Animation& Animation::attachment(const std::string& slot, std::vector<AttachmentKey> keys) {
    slotLines(slot).attachment = std::move(keys);
    return *this;
}
Animation& Animation::rgba(const std::string& slot, std::vector<ColorKey> keys) {
    slotLines(slot).rgba = std::move(keys);
    return *this;
}
Animation& Animation::event(double time, const std::string& name) {
    events_.push_back({time, name});
    // Events may be added in any order; the stable sort keeps those of equal time in the order
    // they were added.
    std::stable_sort(events_.begin(), events_.end(), [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    return *this;
}

// The latest time among all keys and events, unrounded, or 0 when there are none.
double Animation::duration() const {
    double d = 0;
    for (const auto& b : bones_)
        for (const auto* v : {&b.rotate, &b.translate, &b.scale})
            for (const Key& k : *v) d = std::max(d, k.time);
    for (const auto& s : slots_) {
        for (const auto& k : s.attachment) d = std::max(d, k.time);
        for (const auto& k : s.rgba) d = std::max(d, k.time);
    }
    for (const auto& e : events_) d = std::max(d, e.time);
    return d;
}

Json Animation::toJson() const {
    Json j = Json::object();
    if (!slots_.empty()) {
        Json slots = Json::object();
        for (const auto& s : slots_) {
            Json sj = Json::object();
            if (!s.attachment.empty()) {
                Json arr = Json::array();
                for (const auto& k : s.attachment) {
                    Json kj = Json::object();
                    putTime(kj, k.time);
                    // An empty name becomes JSON null, which clears the slot from that time on.
                    kj["name"] = k.name.empty() ? Json(nullptr) : Json(k.name);
                    arr.push_back(kj);
                }
                sj["attachment"] = arr;
            }
            if (!s.rgba.empty()) {
                Json arr = Json::array();
                for (const auto& k : s.rgba) {
                    Json kj = Json::object();
                    putTime(kj, k.time);
                    kj["color"] = k.color;
                    if (k.stepped) kj["curve"] = "stepped";
                    arr.push_back(kj);
                }
                sj["rgba"] = arr;
            }
            slots[s.slot] = sj;
        }
        j["slots"] = slots;
    }
    if (!bones_.empty()) {
        Json bones = Json::object();
        for (const auto& b : bones_) {
            // A bone whose key lists are all empty still gets an object here, so problems() checks
            // its name too.
            Json bj = Json::object();
            if (!b.rotate.empty()) bj["rotate"] = keysJson(b.rotate, false, 0);
            if (!b.translate.empty()) bj["translate"] = keysJson(b.translate, true, 0);
            if (!b.scale.empty()) bj["scale"] = keysJson(b.scale, true, 1);
            bones[b.bone] = bj;
        }
        j["bones"] = bones;
    }
    if (!events_.empty()) {
        Json arr = Json::array();
        for (const auto& e : events_) {
            Json ej = Json::object();
            putTime(ej, e.time);
            ej["name"] = e.name;
            arr.push_back(ej);
        }
        j["events"] = arr;
    }
    return j;
}

Bone& Skeleton::bone(const Bone& b) {
    bones_.push_back(b);
    return bones_.back();
}
// The order of these calls is the setup draw order, the first slot at the back.
Slot& Skeleton::slot(const Slot& s) {
    slots_.push_back(s);
    return slots_.back();
}
Region& Skeleton::region(const Region& r) {
    regions_.push_back(r);
    return regions_.back();
}
// The first declaration of a name wins; a repeat is dropped even if its values differ.
void Skeleton::event(const Event& e) {
    for (const Event& have : events_)
        if (have.name == e.name) return;
    events_.push_back(e);
}

Animation& Skeleton::animation(const std::string& name) {
    for (auto& a : animations_)
        if (a.name() == name) return a;
    animations_.emplace_back(name);
    return animations_.back();
}

bool Skeleton::hasBone(const std::string& name) const {
    return std::any_of(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.name == name; });
}

std::vector<std::string> Skeleton::problems() const {
    std::vector<std::string> out;
    std::set<std::string> bones, slots, events;
    for (const Bone& b : bones_) {
        // The parent is looked up before this bone's own name goes in, so a bone that names itself
        // as parent is reported too.
        if (!b.parent.empty() && !bones.count(b.parent)) out.push_back("bone " + b.name + ": parent " + b.parent + " not declared before it");
        if (!bones.insert(b.name).second) out.push_back("bone " + b.name + " declared twice");
    }
    for (const Slot& s : slots_) {
        if (!bones.count(s.bone)) out.push_back("slot " + s.name + ": no bone " + s.bone);
        if (!slots.insert(s.name).second) out.push_back("slot " + s.name + " declared twice");
    }
    for (const Event& e : events_) events.insert(e.name);
    std::set<std::string> attachmentKeys;
    for (const Region& r : regions_) {
        if (!slots.count(r.slot)) out.push_back("region " + r.attachment + ": no slot " + r.slot);
        // An attachment name may recur in another skin or slot. Only the three together must be
        // unique, because toJson() uses them to find the region's place and a repeat would
        // overwrite it.
        if (!attachmentKeys.insert(r.skin + "/" + r.slot + "/" + r.attachment).second)
            out.push_back("region " + r.attachment + " twice in skin " + r.skin + " slot " + r.slot);
    }
    for (const Animation& a : animations_) {
        // Checked on the written form, so the names tested are the ones the file will hold.
        Json j = a.toJson();
        if (j.contains("bones"))
            for (auto it = j["bones"].begin(); it != j["bones"].end(); ++it)
                if (!bones.count(it.key())) out.push_back("animation " + a.name() + ": no bone " + it.key());
        if (j.contains("slots"))
            for (auto it = j["slots"].begin(); it != j["slots"].end(); ++it)
                if (!slots.count(it.key())) out.push_back("animation " + a.name() + ": no slot " + it.key());
        if (j.contains("events"))
            for (const auto& e : j["events"])
                if (!events.count(e["name"].get<std::string>()))
                    out.push_back("animation " + a.name() + ": event " + e["name"].get<std::string>() + " not declared");
    }
    return out;
}

// The box goes into the header and, through it, the hash; the parts are written the same whatever
// it is. That lets writeSkeleton() call this with zeros, measure, and call it again.
Json Skeleton::toJson(double x, double y, double width, double height) const {
    Json doc = Json::object();
    Json head = Json::object();
    head["hash"] = "";
    head["spine"] = "4.1.24";
    head["x"] = tidy(x);
    head["y"] = tidy(y);
    head["width"] = tidy(width);
    head["height"] = tidy(height);
    head["images"] = "./images/";
    head["audio"] = "";
    doc["skeleton"] = head;

    Json bones = Json::array();
    for (const Bone& b : bones_) {
        Json j = Json::object();
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        // Defaults are tested after rounding: a scaleX of 1.004 is left out, 1.01 is written.
        if (tidy(b.length) != 0) j["length"] = tidy(b.length);
        if (tidy(b.rotation) != 0) j["rotation"] = tidy(b.rotation);
        if (tidy(b.x) != 0) j["x"] = tidy(b.x);
        if (tidy(b.y) != 0) j["y"] = tidy(b.y);
        if (tidy(b.scaleX) != 1) j["scaleX"] = tidy(b.scaleX);
        if (tidy(b.scaleY) != 1) j["scaleY"] = tidy(b.scaleY);
        bones.push_back(j);
    }
    doc["bones"] = bones;

    Json slots = Json::array();
    for (const Slot& s : slots_) {
        Json j = Json::object();
        j["name"] = s.name;
        j["bone"] = s.bone;
        if (s.color != "ffffffff") j["color"] = s.color;
        if (!s.attachment.empty()) j["attachment"] = s.attachment;
        if (s.blend != "normal") j["blend"] = s.blend;
        slots.push_back(j);
    }
    doc["slots"] = slots;

    // Skins in first-use order, "default" first as the editor writes it.
    std::vector<std::string> skinNames{"default"};
    for (const Region& r : regions_)
        if (std::find(skinNames.begin(), skinNames.end(), r.skin) == skinNames.end()) skinNames.push_back(r.skin);
    Json skins = Json::array();
    for (const std::string& skin : skinNames) {
        Json atts = Json::object();
        // Regions are reached through the declared slots, so one whose slot is unknown would be
        // dropped without a word; problems() reports it beforehand. Slots with no region in this
        // skin are left out.
        for (const Slot& s : slots_) {
            Json perSlot = Json::object();
            for (const Region& r : regions_) {
                if (r.skin != skin || r.slot != s.name) continue;
                Json j = Json::object();
                if (!r.path.empty()) j["path"] = r.path;
                if (tidy(r.x) != 0) j["x"] = tidy(r.x);
                if (tidy(r.y) != 0) j["y"] = tidy(r.y);
                if (tidy(r.rotation) != 0) j["rotation"] = tidy(r.rotation);
                if (tidy(r.scaleX) != 1) j["scaleX"] = tidy(r.scaleX);
                if (tidy(r.scaleY) != 1) j["scaleY"] = tidy(r.scaleY);
                j["width"] = tidy(r.width);
                j["height"] = tidy(r.height);
                perSlot[r.attachment] = j;
            }
            if (!perSlot.empty()) atts[s.name] = perSlot;
        }
        Json sj = Json::object();
        sj["name"] = skin;
        sj["attachments"] = atts;
        skins.push_back(sj);
    }
    doc["skins"] = skins;

    if (!events_.empty()) {
        Json ev = Json::object();
        for (const Event& e : events_) {
            Json j = Json::object();
            if (e.intValue != 0) j["int"] = e.intValue;
            if (tidy(e.floatValue) != 0) j["float"] = tidy(e.floatValue);
            if (!e.stringValue.empty()) j["string"] = e.stringValue;
            ev[e.name] = j;
        }
        doc["events"] = ev;
    }

    Json anims = Json::object();
    for (const Animation& a : animations_) anims[a.name()] = a.toJson();
    doc["animations"] = anims;

    // Has to come last: the fingerprint covers every section above and the box in the header, so
    // equal documents get equal hashes.
    doc["skeleton"]["hash"] = fingerprint(doc.dump());
    return doc;
}

bool writeSkeleton(const std::string& dir, const std::string& name, const Skeleton& skeleton, Sheet& sheet) {
    std::vector<std::string> problems = skeleton.problems();
    // A sheet that already has frames is taken as packed and is not packed again, so add every
    // picture before the first call. Packing is tried only when the skeleton itself has no
    // problems.
    if (problems.empty() && sheet.frames().empty() && !sheet.pack()) problems.push_back("its pictures do not pack");
    // A region's picture is looked up by path, or by attachment name when path is empty. The first
    // one missing ends the search, so a run reports one at a time.
    for (const Region& r : skeleton.regions())
        if (problems.empty() && !sheet.find(r.path.empty() ? r.attachment : r.path))
            problems.push_back("region " + r.attachment + " has no picture");
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "artgen: %s: %s\n", name.c_str(), p.c_str());
        return false;
    }

    // Measure the setup pose as the game reads it, through the same poser the preview uses.
    std::string error;
    // The box is not known yet, so zeros go in; bounds() works from bones and attachments, not
    // from the header. Only the atlas text is needed, so the page need not be on disk.
    std::unique_ptr<Pose> pose = Pose::fromText(skeleton.toJson(0, 0, 0, 0).dump(), sheet.atlasText(name + ".png"), name, error);
    if (!pose) {
        std::fprintf(stderr, "artgen: %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    Bounds b = pose->bounds();
    Json doc = skeleton.toJson(b.x, b.y, b.w, b.h);

    // Page, atlas and JSON are written in that order; the first failure stops the rest and leaves
    // the files already written in place.
    return ensureParentDir(joinPath(dir, name + ".png")) && sheet.savePng(joinPath(dir, name + ".png")) &&
           writeTextFile(joinPath(dir, name + ".atlas"), sheet.atlasText(name + ".png")) &&
           writeTextFile(joinPath(dir, name + ".json"), doc.dump(1, '\t') + "\n");
}

}  // namespace artkit::spine
