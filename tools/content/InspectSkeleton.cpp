// Spine skeletons (.json with "bones", read with the .atlas of the same name beside it, or the one
// given with --atlas): bones,
// slots, skins (with each attachment's kind), constraints, events and each animation's length and
// event times, as the runtime reads them.
#include "Inspectors.h"
#include "ValueJson.h"

#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAtlas.h"

#include <set>

namespace {

using content::shortest;

// The extension is shared with layouts, so the quoted key must also occur somewhere in the text,
// at whatever depth.
bool acceptsSkeleton(const std::string& path, const std::string& text) {
    return content::hasExtension(path, ".json") && text.find("\"bones\"") != std::string::npos;
}

// There is no default case, so a compiler that checks switches can point out a mode left
// unhandled. A value outside the enum comes out as "normal".
const char* inheritName(eng::BoneInherit mode) {
    switch (mode) {
    case eng::BoneInherit::Normal: return "normal";
    case eng::BoneInherit::OnlyTranslation: return "onlyTranslation";
    case eng::BoneInherit::NoRotationOrReflection: return "noRotationOrReflection";
    case eng::BoneInherit::NoScale: return "noScale";
    case eng::BoneInherit::NoScaleOrReflection: return "noScaleOrReflection";
    }
    return "normal";
}

const char* blendName(eng::BlendMode mode) {
    switch (mode) {
    case eng::BlendMode::Additive: return "additive";
    case eng::BlendMode::Multiply: return "multiply";
    case eng::BlendMode::Screen: return "screen";
    case eng::BlendMode::DarkTint:  // a drawing pass, never a slot's mode
    case eng::BlendMode::Normal: break;
    }
    return "normal";
}

bool inspectSkeleton(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string atlasPath = content::inspectOptions().atlas;
    // Drops the five characters of ".json", which acceptsSkeleton has already required in upper or
    // lower case: "a/hero.json" has 11 characters, keeps 6 and becomes "a/hero.atlas".
    if (atlasPath.empty()) atlasPath = path.substr(0, path.size() - 5) + ".atlas";
    eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile(atlasPath);
    if (!atlas) {
        error = path + ": its atlas " + atlasPath + " cannot be read (see above)";
        return false;
    }
    // The atlas is read first because the reader is built on it.
    eng::SkeletonJson reader(atlas);
    eng::SkeletonData* data = reader.readSkeletonDataFile(path);
    if (!data) {
        error = reader.error();
        return false;
    }
    // An instance is needed besides the data, because world positions and bounds come from a posed
    // skeleton. No animation is applied here, so both describe the setup pose.
    eng::Skeleton skeleton(data);

    out["atlas"] = {{"path", atlasPath}, {"pages", atlas->pages().size()}, {"regions", atlas->regions().size()}};
    // Pages exported with premultiplied alpha ("pma: true"); the renderer straightens them.
    nlohmann::json premultiplied = nlohmann::json::array();
    for (const eng::AtlasPage& page : atlas->pages())
        if (page.premultipliedAlpha) premultiplied.push_back(page.name);
    // Added only if some page qualifies. It has to follow the assignment of out["atlas"] above,
    // which would otherwise replace the whole object and lose this key.
    if (!premultiplied.empty()) out["atlas"]["premultipliedAlpha"] = premultiplied;
    out["version"] = data->version();
    if (!reader.skipped().empty()) out["skipped"] = reader.skipped();

    nlohmann::json bones = nlohmann::json::array();
    for (const eng::BoneData& b : data->bones()) {
        // The data's own index pairs each bone with its posed counterpart.
        const eng::Bone& posed = skeleton.bones()[b.index];
        // A negative parent marks a root bone, written as null. "local", "rotation" and "scale"
        // are the values stored in the data, while "world" is computed by the skeleton from the
        // whole chain of parents.
        nlohmann::json j = {{"name", b.name},
                            {"parent", b.parent >= 0 ? nlohmann::json(data->bones()[b.parent].name) : nlohmann::json()},
                            {"length", shortest(b.length)},
                            {"local", {shortest(b.x), shortest(b.y)}},
                            {"rotation", shortest(b.rotation)},
                            {"scale", {shortest(b.scaleX), shortest(b.scaleY)}},
                            {"world", content::toJson(posed.worldPosition())}};
        // Left out for the normal mode, so the key stands out on the bones that differ.
        if (b.inherit != eng::BoneInherit::Normal) j["inherit"] = inheritName(b.inherit);
        bones.push_back(j);
    }
    out["bones"] = bones;

    nlohmann::json slots = nlohmann::json::array();
    for (const eng::SlotData& s : data->slots()) {
        // Colours go out as bytes in the order red, green, blue, alpha. An empty attachment name
        // becomes null: the slot starts with nothing attached.
        eng::Color4B c = s.color.toBytes();
        slots.push_back({{"name", s.name},
                         {"bone", data->bones()[s.bone].name},
                         {"attachment", s.attachment.empty() ? nlohmann::json() : nlohmann::json(s.attachment)},
                         {"color", {c.r, c.g, c.b, c.a}},
                         {"blend", blendName(s.blend)}});
        // Only slots with a second, dark colour get the key, and without alpha. back() is the
        // entry just pushed, so this must stay after the push.
        if (s.hasDark) {
            eng::Color4B d = s.dark.toBytes();
            slots.back()["dark"] = {d.r, d.g, d.b};
        }
    }
    out["slots"] = slots;

    nlohmann::json skins = nlohmann::json::array();
    for (const auto& skin : data->skins()) {
        std::set<std::string> names;  // sorted, so the output does not depend on hashing
        skin->forEach([&](int slot, const eng::RegionAttachment& a) {
            // The order of the tests decides the label: clipping first, then path, and only then
            // mesh. A plain region gets no suffix.
            std::string kind = a.clip ? " (clipping)" : a.pathData ? " (path)"
                             : a.mesh ? (a.mesh->weighted ? " (weighted mesh)" : " (mesh)") : "";
            const bool pictured = !a.clip && !a.pathData;
            // The picture's path is shown only where it differs from the attachment's name. Slot
            // "hand" with mesh "fist" drawn from "fx/fist" gives "hand/fist -> fx/fist (mesh)".
            // Clipping and path attachments draw no picture, so theirs is left out.
            names.insert(data->slots()[slot].name + "/" + a.name + (a.path != a.name && pictured ? " -> " + a.path : "") + kind);
        });
        skins.push_back({{"name", skin->name()}, {"attachments", names}});
    }
    out["skins"] = skins;

    nlohmann::json constraints = nlohmann::json::array();
    // Turns bone indices into names for the three kinds of constraint below, keeping the order of
    // the list.
    auto boneNames = [&](const std::vector<int>& bones) {
        nlohmann::json names = nlohmann::json::array();
        for (int b : bones) names.push_back(data->bones()[std::size_t(b)].name);
        return names;
    };
    // The array is grouped by kind, not by when the constraints apply; "order" carries that.
    for (const eng::IkConstraintData& c : data->ikConstraints())
        constraints.push_back({{"name", c.name}, {"kind", "ik"}, {"order", c.order}, {"bones", boneNames(c.bones)},
                               {"target", data->bones()[std::size_t(c.target)].name}, {"mix", shortest(c.mix)},
                               {"bendPositive", c.bendPositive}});
    for (const eng::TransformConstraintData& c : data->transformConstraints())
        constraints.push_back({{"name", c.name}, {"kind", "transform"}, {"order", c.order}, {"bones", boneNames(c.bones)},
                               {"target", data->bones()[std::size_t(c.target)].name},
                               {"space", c.local ? "local" : "world"}, {"relative", c.relative}});
    // A path constraint targets a slot, not a bone, so its index goes into slots(); looked up
    // among the bones it would give an unrelated name.
    for (const eng::PathConstraintData& c : data->pathConstraints())
        constraints.push_back({{"name", c.name}, {"kind", "path"}, {"order", c.order}, {"bones", boneNames(c.bones)},
                               {"target", data->slots()[std::size_t(c.targetSlot)].name}});
    if (!constraints.empty()) out["constraints"] = constraints;

    nlohmann::json events = nlohmann::json::array();
    // These are the values each event is defined with; the keyed events under the animations list
    // only name and time.
    for (const eng::SpineEventData& e : data->events())
        events.push_back({{"name", e.name}, {"int", e.intValue}, {"float", shortest(e.floatValue)}, {"string", e.stringValue}});
    out["events"] = events;

    nlohmann::json animations = nlohmann::json::array();
    for (const auto& a : data->animations()) {
        nlohmann::json keyed = nlohmann::json::array();
        for (const eng::SpineEvent& e : a->events()) keyed.push_back({{"name", e.name}, {"time", shortest(e.time)}});
        animations.push_back({{"name", a->name()}, {"duration", shortest(a->duration())},
                              {"timelines", a->timelines().size()}, {"events", keyed}});
    }
    out["animations"] = animations;

    eng::Rect bounds;
    // With no bounds to report the key is still written, as null, so it can be told from a box of
    // zero size.
    if (skeleton.bounds(bounds)) out["setupBounds"] = content::toJson(bounds);
    else out["setupBounds"] = nullptr;
    return true;
}

// Priority 1 puts this ahead of readers registered with the default 0 when both accept a file.
const content::InspectorRegistrar registrar({"skeleton", acceptsSkeleton, inspectSkeleton, 1});

} // namespace
