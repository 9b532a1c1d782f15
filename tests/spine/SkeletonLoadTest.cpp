/*
 * Loads atlases and skeleton documents through the reader and checks both the data they become and
 * how bad input is reported. An atlas comes first: SkeletonJson takes it when built, and a picture
 * the atlas lacks makes the skeleton fail. The SkeletonData that results is then either inspected
 * directly or given to SkeletonAnimation nodes, which are stepped with update() before their
 * bones, slots and draw list are read. Refused input gives a null pointer plus a message on
 * stderr, while skipped content still gives data plus a warning. The tests therefore capture
 * stderr around the reads whose messages matter.
 */
#include "SpineTestSupport.h"

#include <cmath>

using namespace eng;

namespace {

// The tolerance applies to each axis by itself, not to the distance between the points. A NaN
// coordinate fails both comparisons' sense of closeness, since any comparison with NaN is false,
// so a broken transform cannot pass as near.
bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

// A minimal skeleton document with `extra` spliced in after the bones and slots.
std::string document(const std::string& extra) {
    // The literal leaves the outer object open, and the last "}" closes it. `extra` must therefore
    // be whole members such as "skins": [...], without a leading comma or outer braces; the comma
    // is added only when there is something to follow it, as JSON allows no trailing one. Cases
    // built on this can rely on bones root and arm and on one slot, body.
    return R"({"skeleton": {"spine": "4.1.24"},
               "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
               "slots": [{"name": "body", "bone": "root"}])" +
           (extra.empty() ? std::string() : ", " + extra) + "}";
}

} // namespace

// Corners run 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left of the upright picture, and
// the expected values are pixels divided by the 64-pixel page. For body, v[0] = 0.5 is pixel row
// 32 and u[2] = 0.25 is pixel column 16.
TEST_F(SpineTest, AtlasReadsBothLayoutsAndTurnsRotatedRegions) {
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_EQ(atlas->pages()[0].texture->width(), 64);

    const AtlasRegion* body = atlas->findRegion("body");
    ASSERT_NE(body, nullptr);
    // Upright: bottom-left corner is the region's bottom-left in the page (v grows downward).
    EXPECT_FLOAT_EQ(body->u[0], 0.0f);
    EXPECT_FLOAT_EQ(body->v[0], 0.5f);
    EXPECT_FLOAT_EQ(body->u[2], 0.25f);
    EXPECT_FLOAT_EQ(body->v[2], 0.0f);

    // "arm" is 8 × 16 upright, stored a quarter turn counter-clockwise: it covers 16 × 8 pixels
    // from (32, 0), and the picture's bottom-left corner sits at the footprint's bottom-right.
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->degrees, 90);
    // The footprint spans x 32 to 48 and y 0 to 8. Corner 0 lands at (48, 8) and corner 3 at (32,
    // 8), so the picture's left edge, 16 pixels tall, lies along the footprint's bottom.
    EXPECT_FLOAT_EQ(arm->u[0], 48.0f / 64);
    EXPECT_FLOAT_EQ(arm->v[0], 8.0f / 64);
    EXPECT_FLOAT_EQ(arm->u[3], 32.0f / 64) << "top-left of the picture at the footprint's bottom-left";
    EXPECT_FLOAT_EQ(arm->v[3], 8.0f / 64);

    // A region can be smaller than the picture it was cut from: the offset and the original size
    // are kept beside the packed size, so they have to survive loading as separate values.
    const AtlasRegion* glow = atlas->findRegion("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->offsetX, 2);
    EXPECT_EQ(glow->originalWidth, 16);

    // The older layout spells each value on its own line: "xy" and "size" in place of "bounds",
    // "orig" and "offset" apart, and "rotate: true" for what reads as 90 degrees.
    const char* older = "man.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                        "dagger\n  rotate: true\n  xy: 4, 8\n  size: 10, 20\n  orig: 12, 24\n  offset: 1, 2\n  index: -1\n";
    SpineAtlas* old = SpineAtlas::createFromText(older, "", "older.atlas");
    ASSERT_NE(old, nullptr);
    const AtlasRegion* dagger = old->findRegion("dagger");
    ASSERT_NE(dagger, nullptr);
    EXPECT_EQ(dagger->degrees, 90);
    EXPECT_EQ(dagger->width, 10);
    EXPECT_EQ(dagger->originalHeight, 24);
    EXPECT_EQ(dagger->offsetY, 2);
    // Width and height stay those of the upright picture, 10 x 20, and only the footprint swaps
    // them. It starts at x = 4 and is 20 wide, so its right edge is 4 + 20 = 24; using the width
    // unswapped would give 14.
    EXPECT_FLOAT_EQ(dagger->u[1], 24.0f / 64) << "a sideways region is as wide as the picture is tall";
}

TEST_F(SpineTest, BrokenAtlasesAreRefusedWithTheLine) {
    // The large numbers are picked by what a 32-bit int would make of them. 2147483000 + 1000 is
    // 353 past INT_MAX, so a sum in int would overflow. 4294967296 is 2^32 and would be cut to 0,
    // a valid corner, and 4294967360 is 2^32 + 64 and would be cut to 64, exactly the real page
    // size; either file would then load as if nothing were wrong.
    struct Case { const char* text; const char* says; } cases[] = {
        {"man.png\nsize: 64, 64\nbody\n  bounds: 0, 0, x, 4\n", "line 4"},
        {"missing.png\nsize: 64, 64\nbody\n  bounds: 0, 0, 4, 4\n", "missing.png"},
        {"man.png\nbody\n  rotate: 45\n  bounds: 0, 0, 4, 4\n", "rotate"},
        {"", "no pages"},
        // A corner near INT_MAX: the far edge must not wrap round to inside the page.
        {"man.png\nsize: 64, 64\nbody\n  bounds: 2147483000, 0, 1000, 4\n", "reaches outside its 64 x 64 page"},
        {"man.png\nsize: 64, 64\nbody\n  rotate: 90\n  bounds: 0, 2147483000, 4, 1000\n", "reaches outside"},
        // Beyond what an int holds: refused as it stands, not cut to some other number.
        {"man.png\nsize: 64, 64\nbody\n  bounds: 4294967296, 0, 4, 4\n", "bounds of \"body\" must be four integers"},
        {"man.png\nsize: 4294967360, 64\nbody\n  bounds: 0, 0, 4, 4\n", "page size must be two integers"},
        // A page outside the content folder, however it is named.
        {"../../man.png\nsize: 64, 64\nbody\n  bounds: 0, 0, 4, 4\n", "line 1: page \"../../man.png\" is outside the content folder"},
        {"/etc/hostname\nsize: 64, 64\nbody\n  bounds: 0, 0, 4, 4\n", "page \"/etc/hostname\" is outside the content folder"},
    };
    for (const Case& c : cases) {
        // GoogleTest holds one stderr capture at a time, so each round must end its own before the
        // next begins. It also keeps one case's message from satisfying the check of another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(SpineAtlas::createFromText(c.text, "", "bad.atlas"), nullptr) << c.text;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("bad.atlas"), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// The hand's place follows from the hip: 5 along an x axis that is stretched to 2 and points up
// gives 10 upward, so (10, 20) becomes (10, 30). At reader scale 0.5 the offset is 2.5 and the
// stretch is still 2, which gives 5 upward from (5, 10). The reader scale changes lengths, not
// bone scales.
TEST_F(SpineTest, SetupPoseBoneWorldPositionsFollowParentRotationScaleAndReaderScale) {
    // hip: (10, 20) turned 90° and stretched ×2 along its x; hand: 5 along hip's x.
    struct Case { float scale; bool flip; Vec2 hip, hand, loose; } cases[] = {
        {1.0f, false, {10, 20}, {10, 30}, {10, 30}},
        {0.5f, false, {5, 10}, {5, 15}, {5, 15}},
        {1.0f, true, {-10, 20}, {-10, 30}, {-10, 30}},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* man = makeMan(c.scale);
        ASSERT_NE(man, nullptr);
        // World positions are read straight after the flip with no update() in between, so the
        // change has to show in them at once.
        man->setFlippedX(c.flip);
        EXPECT_TRUE(near(man->findBone("hip")->worldPosition(), c.hip)) << "scale " << c.scale;
        EXPECT_TRUE(near(man->bonePosition("hand"), c.hand)) << "scale " << c.scale;
        EXPECT_TRUE(near(man->bonePosition("loose"), c.loose)) << "scale " << c.scale;
        const Bone* hand = man->findBone("hand");
        // Mirroring in x turns an angle a into 180 - a. That leaves 90 as it is, which is why both
        // outcomes are equal here, while loose goes from 30 to 150 and steady from 0 to 180 below.
        EXPECT_NEAR(hand->worldRotationX(), c.flip ? 90 : 90, 1e-3) << "the hand points along the hip";
        EXPECT_NEAR(hand->worldScaleX(), 2, 1e-4);
        // Only-translation: its own 30°, none of the hip's turn or stretch.
        const Bone* loose = man->findBone("loose");
        EXPECT_NEAR(loose->worldRotationX(), c.flip ? 150 : 30, 1e-3);
        EXPECT_NEAR(loose->worldScaleX(), 1, 1e-4);
        // No rotation: the hip's stretch stays, its turn goes. No scale: the reverse.
        const Bone* steady = man->findBone("steady");
        EXPECT_NEAR(steady->worldRotationX(), c.flip ? 180 : 0, 1e-3);
        EXPECT_NEAR(steady->worldScaleX(), 2, 1e-4);
        const Bone* rigid = man->findBone("rigid");
        EXPECT_NEAR(rigid->worldRotationX(), 90, 1e-3);
        EXPECT_NEAR(rigid->worldScaleX(), 1, 1e-4);
        EXPECT_TRUE(near(rigid->worldPosition(), c.hand)) << "every mode follows the parent's position";
    }
    EXPECT_EQ(makeMan()->findBone("nobody"), nullptr);
}

TEST_F(SpineTest, ReaderScaleSizesAttachmentsButNotAngles) {
    SkeletonData* data = loadMan(0.5f);
    ASSERT_NE(data, nullptr);
    const RegionAttachment* body = data->defaultSkin()->find(data->findSlot("body"), "body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->width, 8);
    EXPECT_FLOAT_EQ(body->height, 16);
    // Angles must not pass through the reader scale: the hip keeps its 90 degrees although the
    // attachment sizes and the skeleton's width are read at half size.
    EXPECT_FLOAT_EQ(data->bones()[data->findBone("hip")].rotation, 90);
    EXPECT_FLOAT_EQ(data->width(), 20);
}

TEST_F(SpineTest, DataIsSharedByEveryNodeMadeFromIt) {
    SkeletonData* data = loadMan();
    ASSERT_NE(data, nullptr);
    // Holding a count here keeps the data alive through the nodes' scope and the tick() after it,
    // so that its count can still be read at the end. `before` already includes this one, and each
    // node then adds exactly one.
    RefPtr<SkeletonData> keep(data);
    unsigned before = data->referenceCount();
    {
        RefPtr<SkeletonAnimation> a = SkeletonAnimation::createWithData(data);
        RefPtr<SkeletonAnimation> b = SkeletonAnimation::createWithData(data);
        EXPECT_EQ(a->data(), b->data());
        EXPECT_EQ(data->referenceCount(), before + 2);
        a->setAnimation(0, "poseA", true);
        a->update(0.1f);
        EXPECT_NEAR(a->findBone("arm")->pose.rotation, 10, 1e-4);
        EXPECT_NEAR(b->findBone("arm")->pose.rotation, 0, 1e-4) << "posing one leaves the other alone";
    }
    // The final count is compared with 1, not with `before`: once tick() has run, `keep` must be
    // the only holder left. Checking before the tick would be too early to expect that.
    tick();
    EXPECT_EQ(data->referenceCount(), 1u) << "the nodes gave their counts back";
}

TEST_F(SpineTest, UnsupportedContentIsSkippedWithOneWarning) {
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    SkeletonJson json(atlas);
    testing::internal::CaptureStderr();
    SkeletonData* data = json.readSkeletonDataFile("mesh.json");
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(data, nullptr) << err;
    std::size_t warnings = 0;
    // The search resumes one character past the last hit; starting again at the hit itself would
    // find the same warning forever.
    for (std::size_t at = err.find("warning:"); at != std::string::npos; at = err.find("warning:", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1u) << err;
    EXPECT_NE(err.find("mesh.json"), std::string::npos);
    EXPECT_EQ(err.find("mesh attachment"), std::string::npos) << "meshes are read";
    EXPECT_NE(err.find("boundingbox attachment"), std::string::npos);
    EXPECT_EQ(err.find("ik constraint"), std::string::npos) << "IK constraints are read";

    // What is supported still works: the region draws, the animation poses the bone.
    RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
    EXPECT_NE(node->setAnimation(0, "wag", false), nullptr);
    node->update(0.5f);
    // Skipping one attachment must not cost the rest of the file: half a second into "wag" the
    // tail has to stand at 20 degrees.
    EXPECT_NEAR(node->findBone("tail")->pose.rotation, 20, 1e-3);
    DrawList list;
    node->draw(list, RenderState{});
    EXPECT_EQ(list.size(), 2u) << "the region and the mesh's one triangle draw; the bounding box does not";
}

TEST_F(SpineTest, ANewerSpineVersionSaysWhatItLosesNamingTheVersion) {
    // A 4.3 export keeps its constraints in one "constraints" list: read, the slider said.
    std::string doc = R"({
        "skeleton": {"spine": "4.3.01"},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}, {"name": "aim", "parent": "root", "x": 10}],
        "constraints": [{"type": "ik", "name": "reach", "bones": ["arm"], "target": "aim"},
                        {"type": "slider", "name": "wave"}]
    })";
    // This one reader serves all four reads below, so skipped() has to describe the latest read
    // alone. If it piled up, the last check would still find "written by" from the files before
    // it.
    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    testing::internal::CaptureStderr();
    SkeletonData* data = json.readSkeletonData(doc, "new.json");
    ASSERT_NE(data, nullptr) << json.error();
    EXPECT_EQ(data->ikConstraints().size(), 1u);
    EXPECT_NE(json.skipped().find("1 slider constraint (wave)"), std::string::npos) << json.skipped();
    EXPECT_EQ(json.skipped().find("newer"), std::string::npos) << "4.3 is known: " << json.skipped();

    // A version past 4.3 is read as far as 4.3 goes, and says so naming both.
    doc.replace(doc.find("4.3.01"), 6, "4.4.02");
    ASSERT_NE(json.readSkeletonData(doc, "newer.json"), nullptr) << json.error();
    EXPECT_NE(json.skipped().find("written by 4.4.02, newer than the 4.3 this reader knows"), std::string::npos)
        << json.skipped();
    // A version without a minor part must still compare as newer than 4.3, so the major number has
    // to decide before any minor one is looked at.
    doc.replace(doc.find("4.4.02"), 6, "5");
    ASSERT_NE(json.readSkeletonData(doc, "five.json"), nullptr) << json.error();
    EXPECT_NE(json.skipped().find("written by 5, newer"), std::string::npos) << json.skipped();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("new.json"), std::string::npos) << err;

    // A 4.2 file says nothing of versions.
    std::string older = doc;
    // The quotes are part of the search so that it matches the whole version string and not some
    // other digit 5. Renaming the "constraints" key then takes the 4.3-style list out of the
    // document that claims to be 4.2.
    older.replace(older.find("\"5\""), 3, "\"4.2.43\"");
    older.replace(older.find("\"constraints\""), 13, "\"unused\"");
    ASSERT_NE(json.readSkeletonData(older, "old.json"), nullptr) << json.error();
    EXPECT_EQ(json.skipped().find("written by"), std::string::npos) << json.skipped();
}

TEST_F(SpineTest, BrokenSkeletonsAreRefusedNamingFileAndItem) {
    // The binary case gives its length, 17, because the bytes contain zeros: without it the string
    // would end after two bytes. Its literal is split before "4.1.24" since a hex escape swallows
    // any hex digits that follow it. In "parent order", b names c one entry before c appears, so
    // parents must be listed ahead of their children. In "short curve", translate has two
    // channels, x and y, with four handle numbers each, so a list of four is half of the 8
    // required.
    struct Case { const char* what; std::string json; const char* says; } cases[] = {
        {"not JSON", "{\"bones\": [", "not valid JSON"},
        // The editor's binary export: hash, then the version as a length-prefixed string.
        {"binary export", std::string("\x1f\x8b\0\0\x3a\x41\x07\x12\x07" "4.1.24\0\0", 17), "a binary skeleton (.skel), not JSON; export it from the editor as JSON"},
        {"unknown bone", document(R"("animations": {"run": {"bones": {"leg": {"rotate": [{"value": 1}]}}}})"), "\"leg\""},
        {"unknown slot", document(R"("animations": {"run": {"slots": {"cape": {"attachment": [{"name": "x"}]}}}})"), "\"cape\""},
        {"unknown event", document(R"("animations": {"run": {"events": [{"name": "boom"}]}})"), "\"boom\""},
        {"missing picture", document(R"("skins": [{"name": "default", "attachments": {"body": {"gone": {}}}}])"), "\"gone\""},
        {"setup attachment", R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "cape"}]})", "\"cape\""},
        {"keyed attachment", document(R"("animations": {"run": {"slots": {"body": {"attachment": [{"name": "cape"}]}}}})"), "\"cape\""},
        {"skin slot", document(R"("skins": [{"name": "default", "attachments": {"nope": {}}}])"), "\"nope\""},
        {"parent order", R"({"bones": [{"name": "root"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "root"}]})", "\"c\""},
        {"wrong type", document(R"("animations": {"run": {"bones": {"arm": {"rotate": [{"value": "ten"}]}}}})"), "value"},
        {"short curve", document(R"("animations": {"run": {"bones": {"arm": {"translate": [{"curve": [0, 0, 1, 1]}, {"time": 1}]}}}})"), "8 numbers"},
        // A sequence of a hundred million frames: refused before its names are made.
        {"endless sequence", document(R"("skins": [{"name": "default", "attachments": {"body": {"body": {"sequence": {"count": 100000000}}}}}])"),
         "the sequence has 100000000 frames, more than the"},
    };
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    for (const Case& c : cases) {
        // A fresh reader for each case means error() can only hold what this document caused.
        SkeletonJson json(atlas);
        testing::internal::CaptureStderr();
        EXPECT_EQ(json.readSkeletonData(c.json, "broken.json"), nullptr) << c.what;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(json.error().find("broken.json"), std::string::npos) << c.what << ": " << json.error();
        EXPECT_NE(json.error().find(c.says), std::string::npos) << c.what << ": " << json.error();
        EXPECT_NE(err.find(json.error()), std::string::npos) << "said on stderr too";
    }
    SkeletonJson json(atlas);
    testing::internal::CaptureStderr();
    EXPECT_EQ(json.readSkeletonDataFile("absent.json"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(json.error().find("absent.json"), std::string::npos);
}

TEST_F(SpineTest, OldNamesOfWeightedMeshesAndCapitalisedInheritModesRead) {
    // 2.x wrote a weighted mesh as "skinnedmesh", 3.0 to 3.2 as "weightedmesh"; some exports
    // capitalise the inherit modes. Each reads as today's name does, nothing skipped.
    struct Case { const char* type; const char* inherit; BoneInherit mode; } cases[] = {
        {"skinnedmesh", "NoScale", BoneInherit::NoScale},
        {"weightedmesh", "Normal", BoneInherit::Normal},
        {"mesh", "OnlyTranslation", BoneInherit::OnlyTranslation},
    };
    for (const Case& c : cases) {
        // Each vertex is written as bone count, bone index, x, y, weight: "1, 1, 16, 0, 1" is one
        // bone, index 1 (arm), at (16, 0) with full weight. Four vertices take 20 numbers against
        // 8 for the uvs. The plain "mesh" case must come out weighted too, so the type name alone
        // cannot decide it.
        const std::string doc = std::string(R"({
            "skeleton": {"spine": "3.1.08"},
            "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "transform": ")") + c.inherit + R"("}],
            "slots": [{"name": "body", "bone": "arm", "attachment": "body"}],
            "skins": {"default": {"body": {"body": {"type": ")" + c.type + R"(",
                "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 0, 2, 3], "hull": 4,
                "vertices": [1, 1, 0, 0, 1, 1, 1, 16, 0, 1, 1, 1, 16, 32, 1, 1, 1, 0, 32, 1]}}}}
        })";
        SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
        SkeletonData* data = json.readSkeletonData(doc, "old.json");
        ASSERT_NE(data, nullptr) << c.type << ": " << json.error();
        // An old name that was not recognised could show up as skipped content while the file
        // still loaded, so the empty list is checked as well as the mesh itself.
        EXPECT_TRUE(json.skipped().empty()) << c.type << ": " << json.skipped();
        EXPECT_EQ(data->bones()[1].inherit, c.mode) << c.inherit;
        const RegionAttachment* body = data->defaultSkin()->find(0, "body");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->mesh, nullptr) << c.type << " reads as a mesh";
        EXPECT_EQ(body->mesh->vertexCount, 4);
        EXPECT_TRUE(body->mesh->weighted) << c.type;
    }
}

TEST_F(SpineTest, OlderExportsReadTheirOwnSpellings) {
    // 3.x: skins keyed by name, "angle" for rotations, handles as fractions of the key span
    // (either as "curve" with "c2".."c4" or as a four-number list), "color" for slot colour.
    const char* doc = R"({
        "skeleton": {"spine": "3.8.99"},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "transform": "noScale"}],
        "slots": [{"name": "body", "bone": "arm", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"width": 16, "height": 32}}}},
        "animations": {
            "a": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": 0.33333334, "c3": 0.6666667, "c4": 1},
                                               {"time": 1, "angle": 100}]}}},
            "b": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.33333334, 0, 0.6666667, 1]},
                                               {"time": 1, "angle": 100}]}},
                  "slots": {"body": {"color": [{"time": 0, "color": "ff000080"}]}}}
        }
    })";
    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    SkeletonData* data = json.readSkeletonData(doc, "old.json");
    ASSERT_NE(data, nullptr) << json.error();
    EXPECT_EQ(data->bones()[1].inherit, BoneInherit::NoScale);
    for (const char* name : {"a", "b"}) {
        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
        node->setAnimation(0, name, false);
        node->update(0.25f);
        // Handles at 1/3 and 2/3 of the time make time run evenly along the curve, and heights 0
        // and 1 give 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times the span of
        // 100 is 15.625; a straight line would give 25. Animation "a" leaves out "c2", which must
        // count as 0 to reach the same angle.
        EXPECT_NEAR(node->findBone("arm")->pose.rotation, 15.625f, 0.01f) << name;
    }
    RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
    node->setAnimation(0, "b", false);
    node->update(0.1f);
    EXPECT_NEAR(node->findSlot("body")->color.g, 0.0f, 1e-4);
    // The last pair of hex digits is alpha: 80 is 128, hence 128 / 255. The only key is at time 0,
    // so its colour holds at 0.1 seconds.
    EXPECT_NEAR(node->findSlot("body")->color.a, 128 / 255.0f, 1e-4);
}
