/*
 * Builds a skeleton document in memory, reads it once and puts many animated nodes on the shared
 * result. The JSON text goes through the same reader as a file would, against a small atlas given
 * as text, so the names used in both must match. Building a Crowd resets the shared Director and
 * points its resources at the test data, so do it before setting up anything else there.
 */
#pragma once
// A crowd of skeletons for benchmarks. The skeleton is made here, 20 bones in two limbs with a
// picture each, keyed like a walk cycle with Bézier curves, so the figures do not move with the
// content.
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace benchwalker {

// Counts the root: the loop below adds b1 to b19, so there are 19 slots and pictures.
constexpr int kBones = 20;

inline std::string walkerJson() {
    using nlohmann::json;
    json bones = json::array({{{"name", "root"}}});
    json slots = json::array();
    json attachments = json::object();
    json timelines = json::object();
    for (int i = 1; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        // Two chains from the root, like legs and arms.
        std::string parent = i <= 2 ? "root" : "b" + std::to_string(i - 2);
        // Each bone hangs from the one two before it, b5 from b3 and b3 from b1, so one limb is
        // the odd bones and the other the even ones. The rotation follows the same parity and
        // bends each limb steadily one way.
        bones.push_back({{"name", name}, {"parent", parent}, {"x", 12}, {"rotation", i % 2 ? 15 : -15}, {"length", 12}});
        slots.push_back({{"name", name}, {"bone", name}, {"attachment", "part"}});
        // Keyed by slot, then by attachment name; "part" must match both the slot's attachment and
        // the region in the atlas text.
        attachments[name] = {{"part", {{"width", 16}, {"height", 16}}}};
        // A curve holds two control points as time and value: the first eases from 0 at 0 s to 20
        // at 0.5 s. The last key equals the first, so the loop closes without a jump.
        timelines[name] = {{"rotate", json::array({{{"value", 0}, {"curve", {0.2, 0, 0.3, 20}}},
                                                   {{"time", 0.5}, {"value", 20}, {"curve", {0.7, 20, 0.8, 0}}},
                                                   {{"time", 1.0}, {"value", 0}}})},
                           {"translate", json::array({{{"x", 0}}, {{"time", 0.5}, {"x", 3}, {"y", 2}}, {{"time", 1.0}}})}};
    }
    json doc = {{"skeleton", {{"spine", "4.1.24"}}},
                {"bones", bones},
                {"slots", slots},
                {"skins", json::array({{{"name", "default"}, {"attachments", attachments}}})},
                {"events", {{"step", json::object()}}},
                {"animations", {{"walk", {{"bones", timelines},
                                          {"events", json::array({{{"time", 0.25}, {"name", "step"}},
                                                                  {{"time", 0.75}, {"name", "step"}}})}}},
                                {"idle", {{"bones", {{"b1", {{"rotate", json::array({{{"value", 5}}})}}}}}}}}}};
    return doc.dump();
}

// The listeners hold this object's address, so it must stay where it was built for as long as its
// nodes are stepped.
struct Crowd {
    eng::RefPtr<eng::SkeletonData> data;
    std::vector<eng::RefPtr<eng::SkeletonAnimation>> nodes;
    // Total over the whole crowd; every node's listener adds to it.
    int events = 0;

    explicit Crowd(int count) {
        eng::Director& d = eng::Director::get();
        d.reset();
        d.resources().setRoot(std::string(ZOMBIE_SOURCE_DIR) + "/tests/spine/data");
        eng::SpineAtlas* atlas =
            eng::SpineAtlas::createFromText("man.png\nsize: 64, 64\npart\n  bounds: 0, 0, 16, 16\n", "", "bench.atlas");
        eng::SkeletonJson reader(atlas);
        // Set ahead of the read, which is where the data is built.
        reader.setScale(0.56f);
        data = reader.readSkeletonData(walkerJson(), "walker.json");
        for (int i = 0; i < count; ++i) {
            eng::RefPtr<eng::SkeletonAnimation> n = eng::SkeletonAnimation::createWithData(data.get());
            n->setPosition(float(i * 8), 100);
            n->setMix("idle", "walk", 0.05f);
            n->setAnimation(0, "idle", true);
            // Idle gives way to the walk almost at once, through the short mix set above.
            n->addAnimation(0, "walk", true, 0.01f);
            n->setEventListener([this](int, const eng::SpineEvent&) { ++events; });
            // Spread the crowd over the cycle so events do not all land in the same frame.
            n->update(0.013f * i);
            nodes.push_back(n);
        }
        // The data and nodes survive through their references; the raw atlas pointer is not used
        // after this.
        eng::AutoreleasePool::get().drain();
    }
};

} // namespace benchwalker
