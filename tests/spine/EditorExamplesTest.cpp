// The editor's own public example skeletons, read as they come: what the reader finds must be
// what an independent reader (tools/spine/skeleton_facts.py, the json module alone) finds, and
// the setup pose, drawn, must fill the box the editor measured for it.
#include "SpineTestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <set>

using namespace eng;

namespace {

struct Example {
    const char* json;
    const char* atlas;
};
const Example kExamples[] = {
    {"examples/vine-pro.json", "examples/vine.atlas"},
    {"examples/stretchyman-stretchy-ik.json", "examples/stretchyman.atlas"},
    {"examples/test.json", "examples/test.atlas"},
    {"examples/spineboy-pro.json", "examples/spineboy.atlas"},
    {"examples/owl-pro.json", "examples/owl.atlas"},
    // Ours: one skeleton in the layout that lists constraints by kind, and in the one that lists
    // them together.
    {"twin-4.2.json", "man.atlas"},
    {"twin-4.3.json", "man.atlas"},
};

// What the independent reader says of `file` (under the test data folder).
nlohmann::json factsOf(const std::string& file) {
    // The quotes keep a path with spaces as one shell argument.
    std::string command = std::string("python3 \"") + ZOMBIE_SOURCE_DIR + "/tools/spine/skeleton_facts.py\" \"" +
                          ZOMBIE_TEST_DATA + "/" + file + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    // With exceptions off, empty or malformed output becomes a discarded value, for which
    // is_object() is false, instead of a throw.
    return nlohmann::json::parse(out, nullptr, false);
}

// The words must match the type names the independent reader prints, since they end up in the
// compared strings. Region is what remains when none of the three markers is set.
const char* kindOf(const RegionAttachment& a) {
    if (a.clip) return "clipping";
    if (a.pathData) return "path";
    if (a.mesh) return "mesh";
    return "region";
}

// Null means that either the atlas or the skeleton failed to load. `skipped` is written only once
// the atlas has loaded.
SkeletonData* readExample(const Example& e, std::string* skipped = nullptr) {
    SpineAtlas* atlas = SpineAtlas::createFromFile(e.atlas);
    if (!atlas) return nullptr;
    SkeletonJson json(atlas);
    SkeletonData* data = json.readSkeletonDataFile(e.json);
    if (skipped) *skipped = json.skipped();
    return data;
}

// The box round every corner a draw list's commands place.
Rect extentOf(const DrawList& list) {
    // The limits start inside out so the first corner replaces all four. An empty list would leave
    // them so and give a negative size, which is why the caller first asserts that something was
    // drawn.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const DrawCommand& c : list.commands())
        for (const Vertex& v : c.quad) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

TEST_F(SpineTest, EditorExamplesReadToWhatAnIndependentReaderFinds) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.json);
        std::string skipped;
        SkeletonData* data = readExample(e, &skipped);
        ASSERT_NE(data, nullptr);
        nlohmann::json facts = factsOf(e.json);
        ASSERT_TRUE(facts.is_object()) << "python3 tools/spine/skeleton_facts.py gave nothing";

        std::vector<std::string> bones, slots;
        for (const BoneData& b : data->bones()) bones.push_back(b.name);
        for (const SlotData& s : data->slots()) slots.push_back(s.name);
        // Bones and slots are compared unsorted, so their order has to agree as well as their
        // names.
        EXPECT_EQ(bones, facts["bones"].get<std::vector<std::string>>());
        EXPECT_EQ(slots, facts["slots"].get<std::vector<std::string>>());

        std::vector<std::string> attachments;
        for (const auto& skin : data->skins())
            skin->forEach([&](int slot, const RegionAttachment& a) {
                // One string such as "default/body/shirt:mesh" holds skin, slot, name and kind, so
                // a mismatch in any of them shows up in a single comparison.
                attachments.push_back(skin->name() + "/" + data->slots()[std::size_t(slot)].name + "/" + a.name + ":" + kindOf(a));
            });
        std::sort(attachments.begin(), attachments.end());
        std::vector<std::string> expected;
        // Taken by value because a linked mesh is rewritten: "default/body/shirt:linkedmesh" loses
        // its last 10 characters, keeps the colon and becomes "default/body/shirt:mesh".
        for (std::string a : facts["attachments"].get<std::vector<std::string>>()) {
            // A linked mesh is a mesh once its parent's shape is found; points and boxes are skipped.
            if (a.size() > 11 && a.compare(a.size() - 11, 11, ":linkedmesh") == 0) a = a.substr(0, a.size() - 10) + "mesh";
            if (a.find(":point") != std::string::npos || a.find(":boundingbox") != std::string::npos) {
                EXPECT_NE(skipped.find("attachment"), std::string::npos) << a << " is said to be skipped";
                continue;
            }
            expected.push_back(a);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(attachments, expected);

        // Generic because the three constraint lists hold different types. The result is sorted
        // but the facts are used as given, so the independent reader has to list these names
        // sorted.
        auto names = [](const auto& list) {
            std::vector<std::string> out;
            for (const auto& c : list) out.push_back(c.name);
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(names(data->ikConstraints()), facts["ik"].get<std::vector<std::string>>());
        EXPECT_EQ(names(data->transformConstraints()), facts["transform"].get<std::vector<std::string>>());
        EXPECT_EQ(names(data->pathConstraints()), facts["path"].get<std::vector<std::string>>());
        // The sizes would differ if a constraint were read but left out of the order, or entered
        // twice.
        EXPECT_EQ(data->constraintOrder().size(),
                  data->ikConstraints().size() + data->transformConstraints().size() + data->pathConstraints().size());

        // The loop below looks up only the names in the facts; equal counts are what rule out
        // extra animations on this side.
        ASSERT_EQ(data->animations().size(), facts["animations"].size());
        for (const auto& [name, duration] : facts["animations"].items()) {
            const SpineAnimation* a = data->findAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_NEAR(a->duration(), duration.get<float>(), 1e-3) << name;
        }
    }
}

TEST_F(SpineTest, EditorExamplesDrawTheirSetupPoseInTheBoxTheEditorMeasured) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.json);
        SkeletonData* data = readExample(e);
        ASSERT_NE(data, nullptr);
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
        scene->addChild(node);
        // Zero seconds, with no animation set, so the setup pose is what gets drawn.
        node->update(0);
        DrawList list;
        Director::get().draw(list);
        ASSERT_GT(list.size(), 0u);
        // The editor's box is of the posed setup: every constraint applied, meshes weighted.
        Rect drawn = extentOf(list);
        // One percent of the longer side plus one unit: a 600 x 800 box allows 8 + 1 = 9.
        const float slack = 0.01f * std::max(data->width(), data->height()) + 1;
        // Used only to learn whether the file gives a position; the numbers compared below come
        // from the skeleton data.
        const nlohmann::json box = factsOf(e.json)["box"];
        if (box[0].is_number()) {  // 3.x files give the size alone
            EXPECT_NEAR(drawn.minX(), data->x(), slack);
            EXPECT_NEAR(drawn.minY(), data->y(), slack);
        }
        EXPECT_NEAR(drawn.size.width, data->width(), slack);
        EXPECT_NEAR(drawn.size.height, data->height(), slack);
        // Left in the scene, this skeleton would be drawn with the next one and widen its measured
        // box.
        node->removeFromParent();
    }
}
