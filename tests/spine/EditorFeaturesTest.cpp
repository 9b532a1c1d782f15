// Skeletons using what the editor offers beyond region pictures: slot blend modes, tint black,
// and animations whose length comes from timelines this runtime does not pose.
#include "SpineTestSupport.h"

#include <cmath>

using namespace eng;

namespace {

// Two angles' difference in degrees, in -180..180.
float turnBetweenForTest(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

SkeletonData* read(const std::string& file, std::string* warnings = nullptr) {
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    if (!atlas) return nullptr;
    SkeletonJson json(atlas);
    testing::internal::CaptureStderr();
    SkeletonData* data = json.readSkeletonDataFile(file);
    std::string said = testing::internal::GetCapturedStderr();
    if (warnings) *warnings = said;
    return data;
}

} // namespace

TEST_F(SpineTest, SlotBlendModesAreReadAndDrawnThroughTheRenderersModes) {
    SkeletonData* data = read("blends.json");
    ASSERT_NE(data, nullptr);
    const BlendMode expected[] = {BlendMode::Multiply, BlendMode::Screen, BlendMode::Additive, BlendMode::Normal};
    ASSERT_EQ(data->slots().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data->slots()[i].blend, expected[i]) << data->slots()[i].name;

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    DrawList list;
    Director::get().draw(list);
    ASSERT_EQ(list.size(), 5u);  // the tint-black slot draws its dark half after it
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.commands()[i].blend, expected[i]) << "slot " << i;
    EXPECT_EQ(list.commands()[4].blend, BlendMode::DarkTint);
}

namespace {

// The draw commands of the last slot of blends.json ("tinted"): its picture, then its dark half.
struct TintedDraw {
    const DrawCommand* light = nullptr;
    const DrawCommand* dark = nullptr;
};

TintedDraw tintedDraw(const DrawList& list) {
    TintedDraw out;
    if (list.size() >= 4) out.light = &list.commands()[3];
    if (list.size() >= 5) out.dark = &list.commands()[4];
    return out;
}

} // namespace

TEST_F(SpineTest, TintBlackDrawsTheDarkColourAsASecondPassOverTheSamePicture) {
    std::string warnings;
    SkeletonData* data = read("blends.json", &warnings);
    ASSERT_NE(data, nullptr);
    const SlotData& tinted = data->slots()[3];
    EXPECT_TRUE(tinted.hasDark);
    EXPECT_EQ(tinted.dark.toBytes().r, 0x40);
    EXPECT_EQ(tinted.dark.toBytes().g, 0x20);
    EXPECT_EQ(tinted.dark.toBytes().b, 0x10);
    EXPECT_FALSE(data->slots()[0].hasDark);
    EXPECT_EQ(warnings.find("tint"), std::string::npos) << warnings;

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    DrawList list;
    Director::get().draw(list);
    TintedDraw setup = tintedDraw(list);
    ASSERT_TRUE(setup.light && setup.dark);
    EXPECT_EQ(setup.light->blend, BlendMode::Normal);
    EXPECT_EQ(setup.dark->blend, BlendMode::DarkTint);
    EXPECT_EQ(setup.dark->texture, setup.light->texture);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(setup.dark->quad[k].x, setup.light->quad[k].x);
        EXPECT_EQ(setup.dark->quad[k].y, setup.light->quad[k].y);
        EXPECT_EQ(setup.dark->quad[k].u, setup.light->quad[k].u);
        EXPECT_EQ(setup.dark->quad[k].v, setup.light->quad[k].v);
    }
    EXPECT_EQ(setup.light->quad[0].color, (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(setup.dark->quad[0].color, (Color4B{0x40, 0x20, 0x10, 255}));

    // "flash" keys light and dark together, each channel on its own Bézier: half way, green has
    // eased only an eighth of its way down, the dark red an eighth of its way up.
    ASSERT_NE(node->setAnimation(0, "flash", false), nullptr);
    node->update(0.5f);
    const Slot& slot = node->skeleton().slots()[3];
    EXPECT_NEAR(slot.color.g, 0.875f, 2e-3);
    EXPECT_NEAR(slot.dark.r, 0.125f, 2e-3);
    node->update(0.5f);
    EXPECT_NEAR(slot.color.r, 1, 1e-3);
    EXPECT_NEAR(slot.color.g, 0, 1e-3);
    EXPECT_NEAR(slot.color.a, 128 / 255.0f, 1e-3);
    EXPECT_NEAR(slot.dark.r, 1, 1e-3);
    EXPECT_NEAR(slot.dark.b, 1, 1e-3);
    list.clear();
    Director::get().draw(list);
    TintedDraw flashed = tintedDraw(list);
    ASSERT_TRUE(flashed.light && flashed.dark);
    EXPECT_EQ(flashed.light->quad[0].color, (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(flashed.dark->quad[0].color, (Color4B{255, 255, 255, 128}));  // the light's alpha

    // Keyed back to black, the dark half adds nothing and is not drawn at all.
    node->setAnimation(0, "flash", false);
    node->update(0);
    list.clear();
    Director::get().draw(list);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_NEAR(slot.dark.r, 0, 1e-6);
}

TEST_F(SpineTest, AnAnimationLastsToItsLatestKeyInAnyTimelineEvenOnesNotPosed) {
    SkeletonData* data = read("blends.json");
    ASSERT_NE(data, nullptr);
    const struct {
        const char* name;
        float duration;
    } cases[] = {
        {"flash", 1},    // a tint-black timeline
        {"reach", 2.5f}, // a transform-constraint timeline outlasts the bone's rotation
        {"morph", 3},    // a picture-sequence timeline, nested under skin, slot and attachment
    };
    for (const auto& c : cases) {
        const SpineAnimation* a = data->findAnimation(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_FLOAT_EQ(a->duration(), c.duration) << c.name;
    }
}

namespace {

// The corners of the triangles a slot's mesh drew (every quad repeats its third corner).
struct Triangle {
    Vec2 p[3];
    float u[3], v[3];
};

std::vector<Triangle> trianglesOf(const DrawList& list, const Texture* texture, std::size_t first, std::size_t count) {
    std::vector<Triangle> out;
    for (std::size_t i = first; i < first + count && i < list.size(); ++i) {
        const DrawCommand& c = list.commands()[i];
        EXPECT_EQ(c.texture, texture);
        EXPECT_EQ(c.quad[3].x, c.quad[2].x);
        EXPECT_EQ(c.quad[3].y, c.quad[2].y);
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.p[k] = {c.quad[k].x, c.quad[k].y};
            t.u[k] = c.quad[k].u;
            t.v[k] = c.quad[k].v;
        }
        out.push_back(t);
    }
    return out;
}

void expectAt(Vec2 p, float x, float y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-3) << what;
    EXPECT_NEAR(p.y, y, 1e-3) << what;
}

} // namespace

TEST_F(SpineTest, MeshesDrawTheirTrianglesWithWeightsLinksAndTrimmedOrTurnedPictures) {
    std::string warnings;
    SkeletonData* data = read("meshes.json", &warnings);
    ASSERT_NE(data, nullptr) << warnings;
    EXPECT_EQ(warnings.find("mesh"), std::string::npos) << warnings;
    const SpineAtlas* atlas = data->atlas();
    const Texture* page = atlas->pages()[0].texture.get();

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    node->setPosition(100, 50);
    DrawList list;
    Director::get().draw(list);
    // flag 2 triangles, sleeve 1, copy 2, halo 1.
    ASSERT_EQ(list.size(), 6u);

    // An unweighted mesh: vertices in its bone's space; uv (0, 0) is the picture's top-left.
    std::vector<Triangle> flag = trianglesOf(list, page, 0, 2);
    const AtlasRegion* body = atlas->findRegion("body");
    expectAt(flag[0].p[0], 100 - 8, 50 + 16, "flag vertex 0");
    expectAt(flag[0].p[2], 100 + 8, 50 - 16, "flag vertex 2");
    EXPECT_FLOAT_EQ(flag[0].u[0], body->u[3]);
    EXPECT_FLOAT_EQ(flag[0].v[0], body->v[3]);
    EXPECT_FLOAT_EQ(flag[0].u[2], body->u[1]);  // uv (1, 1): bottom-right
    EXPECT_FLOAT_EQ(flag[0].v[2], body->v[1]);
    expectAt(flag[1].p[2], 100 - 8, 50 - 16, "flag vertex 3");

    // A weighted mesh over the arm (x 10) and the hand (x 30), on a picture stored turned.
    std::vector<Triangle> sleeve = trianglesOf(list, page, 2, 1);
    const AtlasRegion* arm = atlas->findRegion("arm");
    expectAt(sleeve[0].p[0], 110, 50, "on the arm");
    expectAt(sleeve[0].p[1], 120, 50, "halfway: arm (10, 0) and hand (-10, 0)");
    expectAt(sleeve[0].p[2], 130, 55, "on the hand");
    EXPECT_FLOAT_EQ(sleeve[0].u[0], arm->u[3]);
    EXPECT_FLOAT_EQ(sleeve[0].v[0], arm->v[3]);
    EXPECT_FLOAT_EQ(sleeve[0].u[1], arm->u[2]);  // uv (1, 0): top-right of the upright picture
    EXPECT_FLOAT_EQ(sleeve[0].v[1], arm->v[2]);

    // A linked mesh: the flag's shape with its own picture.
    std::vector<Triangle> copy = trianglesOf(list, page, 3, 2);
    const AtlasRegion* hat = atlas->findRegion("hat_red");
    expectAt(copy[0].p[0], 100 - 8, 50 + 16, "linked vertex 0");
    EXPECT_FLOAT_EQ(copy[0].u[0], hat->u[3]);
    EXPECT_FLOAT_EQ(copy[0].u[2], hat->u[1]);

    // A trimmed picture (10 x 10 in a 16 x 16 frame, 2 from the left and 4 from the bottom): uv
    // (0.125, 0.125) is its packed top-left corner, (0.75, 0.75) its bottom-right.
    std::vector<Triangle> halo = trianglesOf(list, page, 5, 1);
    const AtlasRegion* glow = atlas->findRegion("glow");
    EXPECT_NEAR(halo[0].u[0], glow->u[3], 1e-6);
    EXPECT_NEAR(halo[0].v[0], glow->v[3], 1e-6);
    EXPECT_NEAR(halo[0].u[2], glow->u[1], 1e-6);
    EXPECT_NEAR(halo[0].v[2], glow->v[1], 1e-6);

    // Posed: the hand turns a quarter; what it weighs follows, what the arm holds stays.
    ASSERT_NE(node->setAnimation(0, "wave", false), nullptr);
    node->update(0);
    DrawList posed;
    Director::get().draw(posed);
    std::vector<Triangle> bent = trianglesOf(posed, page, 2, 1);
    expectAt(bent[0].p[0], 110, 50, "arm vertex stays");
    expectAt(bent[0].p[1], 125, 45, "half arm (20, 0), half hand (30, -10)");
    expectAt(bent[0].p[2], 125, 50, "hand (0, 5) turned a quarter");

    // Another skin's linked mesh takes its parent from the default skin.
    ASSERT_TRUE(node->setSkin("other"));
    DrawList reskinned;
    Director::get().draw(reskinned);
    std::vector<Triangle> blue = trianglesOf(reskinned, page, 3, 2);
    EXPECT_FLOAT_EQ(blue[0].u[0], atlas->findRegion("hat_blue")->u[3]);
}

TEST_F(SpineTest, APictureSequenceShowsItsSetupFrameAndStepsAsItsTimelineSays) {
    SpineAtlas* atlas = SpineAtlas::createFromFile("frames.atlas");
    ASSERT_NE(atlas, nullptr);
    SkeletonJson json(atlas);
    testing::internal::CaptureStderr();
    SkeletonData* data = json.readSkeletonDataFile("sequence.json");
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(data, nullptr) << said;
    EXPECT_TRUE(json.skipped().empty()) << json.skipped();
    EXPECT_FLOAT_EQ(data->findAnimation("flicker")->duration(), 0.4f);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    auto shown = [&]() {
        DrawList list;
        Director::get().draw(list);
        EXPECT_EQ(list.size(), 1u);
        float u = list.size() ? list.commands()[0].quad[0].u : -1;
        return u == atlas->findRegion("spark01")->u[0] ? 1 : u == atlas->findRegion("spark02")->u[0] ? 2 : 0;
    };
    EXPECT_EQ(shown(), 2);  // start 1 + setup 1, two digits: "spark02"
    // Looping every 0.1 s from the first frame, then held on it from 0.4 s.
    ASSERT_NE(node->setAnimation(0, "flicker", false), nullptr);
    const int expected[] = {1, 2, 1, 2, 1, 1};
    for (int step = 0; step < 6; ++step) {
        node->update(step == 0 ? 0 : 0.1f);
        EXPECT_EQ(shown(), expected[step]) << "at " << step * 0.1f << " s";
    }
}

TEST(SequenceTimeline, EachModeStepsThroughTheFramesItsWay) {
    using Mode = SequenceTimeline::Mode;
    // Three frames, one a second, from frame 0 (hold starts at 1), at 0 to 5 s.
    const struct {
        Mode mode;
        int index;
        int frames[6];
    } cases[] = {
        {Mode::Hold, 1, {1, 1, 1, 1, 1, 1}},
        {Mode::Once, 0, {0, 1, 2, 2, 2, 2}},
        {Mode::Loop, 0, {0, 1, 2, 0, 1, 2}},
        {Mode::PingPong, 0, {0, 1, 2, 1, 0, 1}},
        {Mode::OnceReverse, 0, {2, 1, 0, 0, 0, 0}},
        {Mode::LoopReverse, 0, {2, 1, 0, 2, 1, 0}},
        {Mode::PingPongReverse, 0, {2, 1, 0, 1, 2, 1}},
    };
    for (const auto& c : cases)
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(SequenceTimeline::frameAt(c.mode, c.index, 1, float(t), 3), c.frames[t]) << "mode " << int(c.mode) << " at " << t;
}

TEST_F(SpineTest, BrokenMeshesAreRefusedNamingTheAttachment) {
    std::string text;
    ASSERT_TRUE(Director::get().resources().readFile("meshes.json", text));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        EXPECT_NE(t.find(from), std::string::npos) << from;
        if (t.find(from) != std::string::npos) t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        const char* what;
        std::string json;
        const char* said;
    } cases[] = {
        {"weight on a bone that is not there", replaced("1, 2, 0, 5, 1 ]", "1, 7, 0, 5, 1 ]"), "attachment \"sleeve\": weighted vertex 2 names no bone"},
        {"weights cut short", replaced("1, 2, 0, 5, 1 ]", "1, 2, 0 ]"), "weighted vertex 2 has a bad bone count"},
        {"triangle past the vertices", replaced("[ 0, 1, 2, 0, 2, 3 ]", "[ 0, 1, 2, 0, 2, 4 ]"), "attachment \"flag\": a triangle names a vertex"},
        {"linked to nothing", replaced("\"parent\": \"shape\", \"path\": \"hat_red\"", "\"parent\": \"gone\", \"path\": \"hat_red\""),
         "attachment \"copy\": parent \"gone\" is no mesh"},
    };
    for (const auto& c : cases) {
        SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(json.readSkeletonData(c.json, "meshes.json"), nullptr) << c.what;
        testing::internal::GetCapturedStderr();
        EXPECT_NE(json.error().find("meshes.json"), std::string::npos) << c.what << ": " << json.error();
        EXPECT_NE(json.error().find(c.said), std::string::npos) << c.what << ": " << json.error();
    }
}

TEST_F(SpineTest, IkConstraintsTurnOneOrTwoBonesTowardsTheirTarget) {
    std::string warnings;
    SkeletonData* data = read("ik.json", &warnings);
    ASSERT_NE(data, nullptr) << warnings;
    EXPECT_EQ(warnings.find("ik"), std::string::npos) << warnings;
    ASSERT_EQ(data->ikConstraints().size(), 2u);
    EXPECT_EQ(data->ikConstraints()[0].name, "look");  // by their order

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    node->update(0);
    auto expectBone = [&](const char* name, float x, float y, float worldRotation) {
        const Bone* b = node->findBone(name);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->worldX(), x, 1e-3) << name;
        EXPECT_NEAR(b->worldY(), y, 1e-3) << name;
        EXPECT_NEAR(turnBetweenForTest(b->worldRotationX(), worldRotation), 0, 1e-2) << name << " turned " << b->worldRotationX();
    };
    // Two bones of 10 reaching (10, 10): the upper arm stays level, the lower one turns up to it;
    // the picture on the lower arm follows.
    expectBone("upper", 0, 0, 0);
    expectBone("lower", 10, 0, 90);
    // One bone, half mixed, towards a target straight above it.
    expectBone("eye", -20, 0, 45);
    // The constraint does not change the animated pose it started from: again, the same.
    EXPECT_FLOAT_EQ(node->findBone("lower")->pose.rotation, 0);
    node->update(0);
    expectBone("lower", 10, 0, 90);
    DrawList list;
    Director::get().draw(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR((list.commands()[0].quad[0].x + list.commands()[0].quad[2].x) / 2, 10, 1e-3);
    EXPECT_NEAR((list.commands()[0].quad[0].y + list.commands()[0].quad[2].y) / 2, 10, 1e-3) << "the hand is at the target";

    // Out of reach: the arm points straight at it.
    ASSERT_NE(node->setAnimation(0, "stretch", false), nullptr);
    node->update(0);
    expectBone("upper", 0, 0, 0);
    expectBone("lower", 10, 0, 0);

    // Keyed: the bend turns over at once; the mix eases out to leave the pose as animated.
    ASSERT_NE(node->setAnimation(0, "flip", false), nullptr);
    node->update(0);
    expectBone("upper", 0, 0, 90);
    expectBone("lower", 0, 10, 0);
    ASSERT_NE(node->setAnimation(0, "relax", false), nullptr);
    node->update(0.5f);
    expectBone("upper", 0, 0, 0);
    expectBone("lower", 10, 0, 45);  // half way from the arm's own 0 to the reach's 90
    node->update(0.5f);
    expectBone("lower", 10, 0, 0);

    // Bending the other way puts the elbow above.
    std::string text;
    ASSERT_TRUE(Director::get().resources().readFile("ik.json", text));
    text.replace(text.find("\"target\": \"target\""), 18, "\"target\": \"target\", \"bendPositive\": false");
    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    SkeletonData* other = json.readSkeletonData(text, "ik.json");
    ASSERT_NE(other, nullptr) << json.error();
    node = SkeletonAnimation::createWithData(other);
    scene->addChild(node);
    node->update(0);
    expectBone("upper", 0, 0, 90);
    expectBone("lower", 0, 10, 0);
}

TEST_F(SpineTest, BrokenIkConstraintsAreRefusedNamingTheConstraint) {
    std::string text;
    ASSERT_TRUE(Director::get().resources().readFile("ik.json", text));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        std::string json;
        const char* said;
    } cases[] = {
        {replaced("[ \"upper\", \"lower\" ]", "[ \"upper\", \"eye\" ]"), "ik constraint \"arm\": its second bone must be a child of its first"},
        {replaced("\"target\": \"target\"", "\"target\": \"nobody\""), "ik constraint \"arm\": unknown target bone \"nobody\""},
        {replaced("\"target\": \"spot\"", "\"target\": \"eye\""), "ik constraint \"look\": a bone cannot be its own target"},
        {replaced("[ \"eye\" ]", "[ ]"), "ik constraint \"look\": needs one or two bones"},
    };
    for (const auto& c : cases) {
        SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(json.readSkeletonData(c.json, "ik.json"), nullptr) << c.said;
        testing::internal::GetCapturedStderr();
        EXPECT_NE(json.error().find(c.said), std::string::npos) << json.error();
    }
}

TEST_F(SpineTest, DeformKeysMoveAMeshsVerticesWhileTheAnimationPlays) {
    SkeletonData* data = read("meshes.json");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("bend")->duration(), 1);
    const Texture* page = data->atlas()->pages()[0].texture.get();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    auto flagVertex1 = [&]() {
        DrawList list;
        Director::get().draw(list);
        return trianglesOf(list, page, 0, 1)[0].p[1];
    };
    // 4.1 layout ("attachments" / "deform"): vertex 1 (numbers 2 and 3) moves 4 to the right
    // by the end; halfway along a symmetric ease it has moved half.
    ASSERT_NE(node->setAnimation(0, "bend", false), nullptr);
    node->update(0.5f);
    expectAt(flagVertex1(), 8 + 2, 16, "halfway");
    node->update(0.5f);
    expectAt(flagVertex1(), 8 + 4, 16, "at the end");

    // 4.0 layout ("deform"), on a weighted mesh: the offset is in the weighing bone's space.
    ASSERT_NE(node->setAnimation(0, "squash", false), nullptr);
    node->update(0);
    DrawList list;
    Director::get().draw(list);
    expectAt(trianglesOf(list, page, 2, 1)[0].p[0], 10, 3, "the arm's vertex, moved up 3");
    // The flag is back to its setup shape: only what the playing animation keys is moved.
    expectAt(flagVertex1(), 8, 16, "setup shape again");
}

TEST_F(SpineTest, WhatIsNotDrawnOrPosedIsSaidOnceNamingTheFileAndWhatItMeans) {
    std::string warnings;
    SkeletonData* data = read("refused.json", &warnings);
    ASSERT_NE(data, nullptr) << warnings;
    std::size_t count = 0;
    for (std::size_t at = warnings.find("warning:"); at != std::string::npos; at = warnings.find("warning:", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << warnings;
    for (const char* said : {"refused.json", "1 physics constraint (sway)", "physics is not simulated", "physics timeline"})
        EXPECT_NE(warnings.find(said), std::string::npos) << said << " in: " << warnings;
    EXPECT_EQ(warnings.find("path"), std::string::npos) << "paths are read now: " << warnings;
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration(), 1.5f);
    // What is supported still poses and draws.
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    node->setAnimation(0, "idle", true);
    node->update(0.1f);
    EXPECT_FLOAT_EQ(node->findBone("hair")->pose.rotation, 5);
    // Half way along the rail, a symmetric arch from (0, 0) to (12, 0): its top, heading level.
    const Bone* on = node->findBone("on");
    EXPECT_NEAR(on->worldX(), 6, 1e-2);
    EXPECT_NEAR(on->worldY(), 3, 1e-2);
    EXPECT_NEAR(on->worldRotationX(), 0, 0.5);
    DrawList list;
    Director::get().draw(list);
    EXPECT_EQ(list.size(), 1u) << "the body, drawn before the clipping slot, whole; the path draws nothing";
}

TEST_F(SpineTest, TransformConstraintsMoveTheirBonesTowardsTheTargetByEachMix) {
    std::string warnings;
    SkeletonData* data = read("transform.json", &warnings);
    ASSERT_NE(data, nullptr) << warnings;
    ASSERT_EQ(data->transformConstraints().size(), 2u);
    EXPECT_EQ(warnings.find("transform"), std::string::npos) << warnings;

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    node->update(0);
    const float pi = 3.14159265f;
    auto check = [&](float leaderTurn) {
        const Bone* f = node->findBone("follower");
        // Turned fully to the leader's 30 (or as animated) plus 10; moved half way to (20, 10);
        // its scale left alone.
        EXPECT_NEAR(f->worldRotationX(), leaderTurn + 10, 1e-3);
        EXPECT_NEAR(f->worldX(), 10, 1e-3);
        EXPECT_NEAR(f->worldY(), 5, 1e-3);
        EXPECT_NEAR(f->worldScaleX(), 1, 1e-4);
        const Bone* tip = node->findBone("tip");
        float r = (leaderTurn + 10) * pi / 180;
        EXPECT_NEAR(tip->worldX(), 10 + 5 * std::cos(r), 1e-3) << "what hangs from it follows";
        EXPECT_NEAR(tip->worldY(), 5 + 5 * std::sin(r), 1e-3);
        // The local one gives "other" the leader's own pose: its place, turn and stretch.
        const Bone* other = node->findBone("other");
        EXPECT_NEAR(other->worldX(), 20, 1e-3);
        EXPECT_NEAR(other->worldY(), 10, 1e-3);
        EXPECT_NEAR(other->worldRotationX(), leaderTurn, 1e-3);
        EXPECT_NEAR(other->worldScaleX(), 2, 1e-4);
        EXPECT_FLOAT_EQ(other->pose.x, -5) << "its own pose is kept for the next frame's animation";
    };
    check(30);
    ASSERT_NE(node->setAnimation(0, "still", false), nullptr);
    node->update(0);
    check(90);
}

namespace {

// The area covered by a draw list's commands from `first` on (each a triangle, its last corner repeated).
float areaOf(const DrawList& list, std::size_t first, std::size_t count) {
    float area = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        const Vertex* q = list.commands()[i].quad;
        area += std::fabs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x)) / 2;
    }
    return area;
}

} // namespace

TEST_F(SpineTest, AClippingMaskDeformedByItsKeysCutsWhereTheKeysMovedIt) {
    // The 8 x 8 mask's corners each moved 4 outwards: the body is cut to 16 x 16. Written both
    // as 4.0 does ("deform") and as 4.1 does ("attachments" / "deform").
    const std::string keys = R"([ { "time": 0, "vertices": [ -4, -4, 4, -4, 4, 4, -4, 4 ] } ])";
    const std::string timelines[] = {
        R"("deform": { "default": { "mask": { "mask": )" + keys + " } } }",
        R"("attachments": { "default": { "mask": { "mask": { "deform": )" + keys + " } } } }",
    };
    for (const std::string& timeline : timelines) {
        const std::string text = R"({
            "skeleton": { "spine": "4.1.24" },
            "bones": [ { "name": "root" } ],
            "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                       { "name": "body", "bone": "root", "attachment": "body" } ],
            "skins": [ { "name": "default", "attachments": {
                "mask": { "mask": { "type": "clipping", "end": "body", "vertexCount": 4, "vertices": [ -4, -4, 4, -4, 4, 4, -4, 4 ] } },
                "body": { "body": { "width": 16, "height": 32 } } } } ],
            "animations": { "grow": { )" + timeline + " } } }";
        SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
        SkeletonData* data = json.readSkeletonData(text, "clip.json");
        ASSERT_NE(data, nullptr) << json.error();
        EXPECT_TRUE(json.skipped().empty()) << json.skipped();
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
        scene->addChild(node);
        DrawList still;
        Director::get().draw(still);
        EXPECT_NEAR(areaOf(still, 0, still.size()), 8 * 8, 1e-2) << "the setup mask, before the keys";
        node->setAnimation(0, "grow", false);
        node->update(0);
        DrawList grown;
        Director::get().draw(grown);
        EXPECT_NEAR(areaOf(grown, 0, grown.size()), 16 * 16, 1e-2) << timeline;
        node->removeFromParent();
    }
}

TEST_F(SpineTest, ClippingCutsTheSlotsUpToItsEndSlotToItsPolygonConvexOrNot) {
    std::string text = R"({
        "skeleton": { "spine": "4.1.24" },
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                   { "name": "body", "bone": "root", "attachment": "body" },
                   { "name": "after", "bone": "root", "attachment": "hat_red" } ],
        "skins": [ { "name": "default", "attachments": {
            "mask": { "mask": { "type": "clipping", "end": "body", "vertexCount": 4, "vertices": [ -4, -4, 4, -4, 4, 4, -4, 4 ] } },
            "body": { "body": { "width": 16, "height": 32 } },
            "after": { "hat_red": { "x": 20, "width": 8, "height": 8 } } } } ]
    })";
    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    SkeletonData* data = json.readSkeletonData(text, "clip.json");
    ASSERT_NE(data, nullptr) << json.error();
    EXPECT_TRUE(json.skipped().empty()) << json.skipped();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    DrawList list;
    Director::get().draw(list);
    ASSERT_GE(list.size(), 3u);
    const std::size_t pieces = list.size() - 1;
    EXPECT_NEAR(areaOf(list, 0, pieces), 8 * 8, 1e-2) << "the body's 16 x 32 cut to the 8 x 8 square";
    // Every corner of every piece lies in the square, and shows the picture where the uncut body would.
    const AtlasRegion* body = data->atlas()->findRegion("body");
    for (std::size_t i = 0; i < pieces; ++i)
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = list.commands()[i].quad[k];
            EXPECT_LE(std::fabs(p.x), 4 + 1e-3);
            EXPECT_LE(std::fabs(p.y), 4 + 1e-3);
            float across = (p.x + 8) / 16, up = (p.y + 16) / 32;  // 0..1 over the body from its bottom-left
            float u = body->u[0] + across * (body->u[1] - body->u[0]) + up * (body->u[3] - body->u[0]);
            float v = body->v[0] + across * (body->v[1] - body->v[0]) + up * (body->v[3] - body->v[0]);
            EXPECT_NEAR(p.u, u, 1e-4);
            EXPECT_NEAR(p.v, v, 1e-4);
        }
    // After the end slot nothing is cut: the hat draws whole, as one quad.
    const DrawCommand& hat = list.commands().back();
    EXPECT_NEAR(hat.quad[0].x, 16, 1e-3);
    EXPECT_NEAR(hat.quad[2].x, 24, 1e-3);

    // The same square written clockwise cuts the same.
    {
        std::string clockwise = text;
        const std::string ccw = "[ -4, -4, 4, -4, 4, 4, -4, 4 ]";
        clockwise.replace(clockwise.find(ccw), ccw.size(), "[ -4, 4, 4, 4, 4, -4, -4, -4 ]");
        SkeletonData* cw = json.readSkeletonData(clockwise, "clip.json");
        ASSERT_NE(cw, nullptr) << json.error();
        SkeletonAnimation* other = SkeletonAnimation::createWithData(cw);
        scene->addChild(other);
        DrawList both;
        Director::get().draw(both);
        other->removeFromParent();
        EXPECT_NEAR(areaOf(both, list.size(), both.size() - list.size() - 1), 64, 1e-2);
    }

    // A concave polygon: the square with its top-right quarter taken out (an L).
    const std::string square = "\"vertexCount\": 4, \"vertices\": [ -4, -4, 4, -4, 4, 4, -4, 4 ]";
    text.replace(text.find(square), square.size(), "\"vertexCount\": 6, \"vertices\": [ -4, -4, 4, -4, 4, 0, 0, 0, 0, 4, -4, 4 ]");
    data = json.readSkeletonData(text, "clip.json");
    ASSERT_NE(data, nullptr) << json.error();
    node->removeFromParent();
    node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    DrawList cut;
    Director::get().draw(cut);
    EXPECT_NEAR(areaOf(cut, 0, cut.size() - 1), 48, 1e-2);
    for (std::size_t i = 0; i + 1 < cut.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = cut.commands()[i].quad[k];
            EXPECT_FALSE(p.x > 1e-3 && p.y > 1e-3) << "a piece reaches into the cut-out quarter at " << p.x << ", " << p.y;
        }
}

TEST_F(SpineTest, InheritKeysSwitchWhatABoneTakesOnOfItsParentUntilTheAnimationLetsGo) {
    std::string warnings;
    SkeletonData* data = read("inherit.json", &warnings);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(warnings.find("inherit"), std::string::npos) << warnings;
    const SpineAnimation* letGo = data->findAnimation("let-go");
    ASSERT_NE(letGo, nullptr);
    EXPECT_FLOAT_EQ(letGo->duration(), 1.5f);

    // The arm points up at twice its length; the hand hangs ten units along it.
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    node->setAnimation(0, "let-go", false);
    const struct {
        float step;  // played on to
        float rotation, scaleX;
    } cases[] = {
        {0.25f, 90, 2},  // the first key: as set up
        {0.5f, 0, 1},    // only the parent's position
        {1.0f, 90, 1},   // the parent's turn without its scale
    };
    for (const auto& c : cases) {
        node->update(c.step);
        node->skeleton().updateWorldTransform();
        const Bone* hand = node->findBone("hand");
        SCOPED_TRACE(c.rotation);
        EXPECT_NEAR(hand->worldX(), 0, 1e-3);
        EXPECT_NEAR(hand->worldY(), 20, 1e-3);
        EXPECT_NEAR(turnBetweenForTest(hand->worldRotationX(), c.rotation), 0, 1e-3);
        EXPECT_NEAR(hand->worldScaleX(), c.scaleX, 1e-3);
    }
    // Another animation that does not key it: the hand takes on all of the arm again.
    node->setAnimation(0, "still", false);
    node->update(0.1f);
    node->skeleton().updateWorldTransform();
    EXPECT_NEAR(turnBetweenForTest(node->findBone("hand")->worldRotationX(), 90), 0, 1e-3);
    EXPECT_NEAR(node->findBone("hand")->worldScaleX(), 2, 1e-3);

    // A mode the editor does not write is refused saying which.
    std::string text;
    ASSERT_TRUE(Director::get().resources().readFile("inherit.json", text));
    text.replace(text.find("\"noScale\""), 9, "\"sideways\"");
    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(json.readSkeletonData(text, "inherit.json"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(json.error().find("animation \"let-go\", bone \"hand\", inherit: unknown inherit mode \"sideways\""), std::string::npos)
        << json.error();
}
