// Builds a Spine 4.1 skeleton (bones, slots, region attachments in skins, events, animations) and
// writes it as the editor exports it: <name>.json beside <name>.atlas and <name>.png.
//
// Defaults are left out as the editor leaves them out (rotation 0, scale 1, white slots, linear
// curves, time 0), so the files stay small and diff well.
#pragma once

#include "kit/Sheet.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace artkit::spine {

using Json = nlohmann::ordered_json;

struct Bone {
    std::string name, parent;  // parent empty only for the root
    double x = 0, y = 0, rotation = 0, length = 0, scaleX = 1, scaleY = 1;
};

struct Slot {
    std::string name, bone, attachment;  // attachment shown in the setup pose; empty for none
    std::string color = "ffffffff";
    std::string blend = "normal";        // normal, additive, multiply, screen
};

// A region attachment: the picture `attachment` (an atlas region of that name, or `path`) placed in
// its bone's space, centre at (x, y), y up.
struct Region {
    std::string skin = "default", slot, attachment, path;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct Event {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

// One key of a timeline. For rotate `a` is the angle in degrees added to the setup rotation; for
// translate (a, b) is added to the setup position; for scale (a, b) multiplies the setup scale.
struct Key {
    double time = 0, a = 0, b = 0;
    bool stepped = false;  // hold this value until the next key instead of blending to it
};

struct AttachmentKey {
    double time = 0;
    std::string name;  // empty hides the slot
};

struct ColorKey {
    double time = 0;
    std::string color;     // rrggbbaa
    bool stepped = false;  // hold this colour until the next key instead of blending
};

struct EventKey {
    double time = 0;
    std::string name;
};

class Animation {
public:
    explicit Animation(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Animation& rotate(const std::string& bone, std::vector<Key> keys);
    Animation& translate(const std::string& bone, std::vector<Key> keys);
    Animation& scale(const std::string& bone, std::vector<Key> keys);
    Animation& attachment(const std::string& slot, std::vector<AttachmentKey> keys);
    Animation& rgba(const std::string& slot, std::vector<ColorKey> keys);
    Animation& event(double time, const std::string& name);

    double duration() const;
    Json toJson() const;

    struct BoneTimelines {
        std::string bone;
        std::vector<Key> rotate, translate, scale;
    };
    struct SlotTimelines {
        std::string slot;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> rgba;
    };
    const std::vector<BoneTimelines>& bones() const { return bones_; }

private:
    BoneTimelines& boneLines(const std::string& bone);
    SlotTimelines& slotLines(const std::string& slot);

    std::string name_;
    std::vector<BoneTimelines> bones_;
    std::vector<SlotTimelines> slots_;
    std::vector<EventKey> events_;
};

class Skeleton {
public:
    Bone& bone(const Bone& b);
    Slot& slot(const Slot& s);
    Region& region(const Region& r);
    void event(const Event& e);  // a second event of the same name is ignored
    Animation& animation(const std::string& name);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Region>& regions() const { return regions_; }
    const std::vector<Animation>& animations() const { return animations_; }
    bool hasBone(const std::string& name) const;

    // Names used but never declared (a slot's bone, a region's slot, a timeline's bone or slot,
    // an event key's event), bones listed before their parents, and repeated names; empty when
    // the skeleton is sound.
    std::vector<std::string> problems() const;

    // The whole document. Bounds (x, y, width, height) of the setup pose go into "skeleton".
    Json toJson(double x, double y, double width, double height) const;

private:
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Region> regions_;
    std::vector<Event> events_;
    std::vector<Animation> animations_;
};

// Rounds to 1/100 so that floating noise never reaches the files.
double tidy(double v);

// Writes dir/name.png, dir/name.atlas and dir/name.json from a skeleton whose regions are the
// pictures of `sheet` (packed here, untrimmed pictures keep their attachment sizes exact). The
// setup pose's bounds are measured from the regions. False on any problem, said on stderr.
bool writeSkeleton(const std::string& dir, const std::string& name, const Skeleton& skeleton, Sheet& sheet);

}  // namespace artkit::spine
