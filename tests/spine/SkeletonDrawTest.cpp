/*
 * Poses a sample skeleton node and checks what it hands to the renderer (command order, corners,
 * texture coordinates, colours, blend) and the box it reports for itself. The drawing tests put
 * the node under the fixture's scene, change it and then read a fresh command list. The box tests
 * compare boundingBox() with the skeleton's own bounds carried into the parent's space. Commands
 * are picked by their place in the slot order or by texture region, so a hidden slot shifts the
 * index of those behind it.
 */
#include "SpineTestSupport.h"

#include "engine/action/IntervalActions.h"

#include <cmath>

using namespace eng;

namespace {

// Returns the frame's commands by value, so a test can hold the list from before a change next to
// the one from after it.
DrawList drawn(Scene* scene) {
    DrawList list;
    Director::get().draw(list);
    return list;
}

// The command whose texture coordinates start at the given region's bottom-left corner.
const DrawCommand* commandShowing(const DrawList& list, const AtlasRegion& region) {
    // Corners 0 and 2 are diagonal, so the check on u[2] tells apart regions that share a starting
    // corner but differ in width. The floats are compared exactly, which needs the command to
    // carry the region's values unaltered. The result points into the list and is valid only as
    // long as the list is.
    for (const DrawCommand& c : list.commands())
        if (c.quad[0].u == region.u[0] && c.quad[0].v == region.v[0] && c.quad[2].u == region.u[2]) return &c;
    return nullptr;
}

} // namespace

TEST_F(SpineTest, SlotsDrawInOrderWithTheirRegionsBlendAndColours) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    man->setPosition(100, 50);
    man->setColor({255, 128, 0});
    man->setOpacity(128);
    DrawList list = drawn(scene);
    // An ASSERT rather than an EXPECT, because the fixed indexes 0 to 3 below need all four
    // commands to exist.
    ASSERT_EQ(list.size(), 4u) << "body, arm, hat, glow";
    const SpineAtlas* atlas = man->data()->atlas();

    // The body: 16 × 32 centred on the hip at (110, 70), turned 90°, stretched 2 × along its length.
    const DrawCommand& body = list.commands()[0];
    EXPECT_EQ(body.texture, atlas->pages()[0].texture.get());
    // The hip at (10, 20) lands on (110, 70) through the node's position. The half size (8, 16)
    // becomes (16, 16) after the stretch, and a quarter turn maps (x, y) to (−y, x), so (−16, −16)
    // goes to (16, −16).
    EXPECT_NEAR(body.quad[0].x, 110 + 16, 1e-3);  // bottom-left corner (−16, −16) turned a quarter
    EXPECT_NEAR(body.quad[0].y, 70 - 16, 1e-3);
    EXPECT_NEAR(body.quad[2].x, 110 - 16, 1e-3);
    EXPECT_NEAR(body.quad[2].y, 70 + 16, 1e-3);
    EXPECT_EQ(body.quad[0].u, atlas->findRegion("body")->u[0]);

    const DrawCommand& arm = list.commands()[1];
    const AtlasRegion* armRegion = atlas->findRegion("arm");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(arm.quad[i].u, armRegion->u[i]) << "rotated region corner " << i;

    // Slot colour × node colour, opacity × slot alpha; the glow slot adds light.
    const DrawCommand& hat = list.commands()[2];
    EXPECT_EQ(hat.quad[0].color.r, 255);
    // Channels multiply as fractions of 255: 128 × 128 / 255 = 64.25, stored as 64.
    EXPECT_EQ(hat.quad[0].color.g, 64);   // 0x80 slot × 128 node
    EXPECT_EQ(hat.quad[0].color.b, 0);
    EXPECT_EQ(hat.quad[0].color.a, 128);
    EXPECT_EQ(hat.blend, BlendMode::Normal);
    const DrawCommand& glow = list.commands()[3];
    EXPECT_EQ(glow.blend, BlendMode::Additive);
    EXPECT_EQ(glow.quad[0].color.a, 64);  // 0x80 slot × 128 node opacity
}

TEST_F(SpineTest, TrimmedRegionsKeepTheirPlaceInTheUntrimmedBox) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    DrawList list = drawn(scene);
    // glow: a 16 × 16 attachment whose 10 × 10 picture was cut 2 from the left and 4 from the
    // bottom, centred on the root.
    const DrawCommand& glow = list.commands()[3];
    // The box starts at −8, so the picture spans x −6 to 4 and y −4 to 6. It keeps its 10 × 10
    // size but is not centred on the root, as it would be if the trim offsets were dropped.
    EXPECT_NEAR(glow.quad[0].x, -8 + 2, 1e-4);
    EXPECT_NEAR(glow.quad[0].y, -8 + 4, 1e-4);
    EXPECT_NEAR(glow.quad[2].x, -8 + 12, 1e-4);
    EXPECT_NEAR(glow.quad[2].y, -8 + 14, 1e-4);
}

TEST_F(SpineTest, ASkinSwitchChangesTheDrawnRegions) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    const SpineAtlas* atlas = man->data()->atlas();
    const AtlasRegion& red = *atlas->findRegion("hat_red");
    const AtlasRegion& blue = *atlas->findRegion("hat_blue");

    DrawList before = drawn(scene);
    EXPECT_NE(commandShowing(before, red), nullptr);
    EXPECT_EQ(commandShowing(before, blue), nullptr);

    EXPECT_TRUE(man->setSkin("blue"));
    DrawList after = drawn(scene);
    EXPECT_EQ(commandShowing(after, red), nullptr);
    EXPECT_NE(commandShowing(after, blue), nullptr);
    EXPECT_EQ(after.size(), before.size()) << "what the skin leaves out comes from the default skin";

    testing::internal::CaptureStderr();
    EXPECT_FALSE(man->setSkin("green"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"green\""), std::string::npos);
    // The list is a temporary that dies with this statement, so the returned pointer may be
    // compared with null but not kept.
    EXPECT_NE(commandShowing(drawn(scene), blue), nullptr) << "a refused skin changes nothing";

    EXPECT_TRUE(man->setSkin("default"));
    EXPECT_NE(commandShowing(drawn(scene), red), nullptr);
}

TEST_F(SpineTest, SlotTimelinesColourHideAndReorder) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    man->setAnimation(0, "blink", false);
    man->update(0.25f);
    DrawList early = drawn(scene);
    ASSERT_EQ(early.size(), 4u);
    const Color4B glow = early.commands()[3].quad[0].color;
    // At 0.25 s red is 255 × 0.75 = 191.25 and blue 255 × 0.25 = 63.75. The expected 191 and 64
    // show rounding to nearest; cutting off would give 63 for blue.
    EXPECT_EQ(glow.r, 191);  // a quarter of the way from red to blue
    EXPECT_EQ(glow.b, 64);
    EXPECT_EQ(glow.a, 160);

    // Updates add up, so this step brings the animation to 0.75 s, past the key that hides the
    // hat.
    man->update(0.5f);
    DrawList late = drawn(scene);
    ASSERT_EQ(late.size(), 3u) << "the hat is hidden at 0.5 s";
    // The body moved two places up the order, behind the glow only: arm, (hat), body, glow.
    EXPECT_EQ(late.commands()[1].quad[0].u, man->data()->atlas()->findRegion("body")->u[0]);
    // The hidden hat leaves no command behind, so the glow moves from index 3 to 2. Its additive
    // blend identifies it.
    EXPECT_EQ(late.commands()[2].blend, BlendMode::Additive);
}

TEST_F(SpineTest, BoundingBoxIsTheAttachmentsExtentInTheParentsSpace) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    // Setup pose, node space: the arm reaches left to x −20 and down to −8, the body right to
    // 26, the hat up to 38.
    Rect local;
    ASSERT_TRUE(man->skeleton().bounds(local));
    EXPECT_NEAR(local.minX(), -20, 1e-3);
    // The body's right edge: the hip's x of 10 plus the stretched half length of 16.
    EXPECT_NEAR(local.maxX(), 26, 1e-3);
    EXPECT_NEAR(local.minY(), -8, 1e-3);
    EXPECT_NEAR(local.maxY(), 38, 1e-3);
    Rect atOrigin = man->boundingBox();
    // With the node at the origin and unscaled, node space and the parent's space coincide.
    EXPECT_NEAR(atOrigin.minX(), local.minX(), 1e-4);
    EXPECT_NEAR(atOrigin.maxY(), local.maxY(), 1e-4);

    man->setPosition(200, 100);
    man->setScale(2.0f);
    Rect moved = man->boundingBox();
    // Scale applies before position: 200 + 2 × −20 = 160 on the left and 100 + 2 × −8 = 84 at the
    // bottom.
    EXPECT_NEAR(moved.minX(), 200 + 2 * local.minX(), 1e-3);
    EXPECT_NEAR(moved.minY(), 100 + 2 * local.minY(), 1e-3);
    EXPECT_NEAR(moved.size.width, 2 * local.size.width, 1e-3);

    // Mirroring: the box mirrors about the node's x with either kind of flip.
    man->setScale(1.0f);
    man->setFlippedX(true);
    Rect flipped = man->boundingBox();
    // Mirroring swaps the edges: the right edge at 26 becomes the left one at 200 − 26 = 174, and
    // the left edge at −20 becomes the right one at 220.
    EXPECT_NEAR(flipped.minX(), 200 - local.maxX(), 1e-3);
    EXPECT_NEAR(flipped.maxX(), 200 - local.minX(), 1e-3);
    // The flip is cleared first, so that the negative scale alone does the mirroring and must give
    // the same box.
    man->setFlippedX(false);
    man->setScaleX(-1.0f);
    Rect scaledBack = man->boundingBox();
    EXPECT_NEAR(scaledBack.minX(), flipped.minX(), 1e-3);
    EXPECT_NEAR(scaledBack.maxX(), flipped.maxX(), 1e-3);
}

TEST_F(SpineTest, TheBoundingBoxFollowsEveryPoseChangeWhileAskedForEachFrame) {
    // Asked for after every change (what bullets do), the box is what the pose shows now.
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    man->setPosition(100, 50);
    // Works out the expected box from the current pose and the node transform, then compares it
    // with what the node reports. A failed ASSERT inside leaves only this lambda, and the test
    // carries on with its next step.
    auto expectCurrent = [&](const char* after) {
        Rect local;
        ASSERT_TRUE(static_cast<const SkeletonAnimation*>(man)->skeleton().bounds(local)) << after;
        Rect want = man->nodeToParentTransform().applyToRect(local);
        Rect box = man->boundingBox();
        EXPECT_NEAR(box.minX(), want.minX(), 1e-4) << after;
        EXPECT_NEAR(box.maxX(), want.maxX(), 1e-4) << after;
        EXPECT_NEAR(box.minY(), want.minY(), 1e-4) << after;
        EXPECT_NEAR(box.maxY(), want.maxY(), 1e-4) << after;
    };
    // Asking for the box before the first pose change gives the node a chance to hold on to it, so
    // a stale box would show in the checks that follow.
    Rect setup = man->boundingBox();
    man->setAnimation(0, "poseB", true);
    man->update(0.1f);
    expectCurrent("a new pose");
    // Guards the test itself: if the pose left the box unchanged, a stale box would pass as a
    // current one.
    EXPECT_NE(man->boundingBox().minX(), setup.minX()) << "poseB turns the arm away";
    for (float t : {0.1f, 0.2f, 0.4f}) {
        man->setAnimation(0, "walk", true);
        man->update(t);
        expectCurrent("a step of the walk");
    }
    man->setFlippedX(true);
    expectCurrent("mirrored");
    man->setAttachment("body", "");
    expectCurrent("the body hidden");
    // Changes the slot without going through the node's own setter, and the box still has to
    // follow.
    man->skeleton().setSlotAttachment(man->data()->findSlot("hat"), "");
    expectCurrent("the hat taken off through the skeleton itself");
    man->setPositionX(300);
    expectCurrent("moved");
}

TEST_F(SpineTest, NodeTintAndFadeActionsReachTheSlots) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    man->setColor(Color3B::black());
    man->runAction(TintTo::create(0.5f, 255, 255, 255));
    tick(15);
    // The colour is copied out because the list it comes from is gone after this statement.
    // Half-way from black to white is about 127, and the limits of 100 and 155 leave room for a
    // frame more or less.
    const Color4B mid = drawn(scene).commands()[0].quad[0].color;
    EXPECT_GT(mid.r, 100);
    EXPECT_LT(mid.r, 155);
    tick(30);
    EXPECT_EQ(drawn(scene).commands()[0].quad[0].color.r, 255);
    man->runAction(FadeOut::create(0.1f));
    tick(10);
    // An opacity of 0 brings the slots' alpha to 0, and such slots are left out of the list rather
    // than sent as invisible quads.
    EXPECT_EQ(drawn(scene).size(), 0u) << "fully transparent slots draw nothing";
}
