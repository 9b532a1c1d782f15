// IK scaling and softness, transform constraints in every space, path constraints in every mode,
// their timelines, the order constraints apply in, and picture sequences on meshes: small
// skeletons written the way the editor writes them, posed and measured.
#include "SpineTestSupport.h"

#include <cmath>

using namespace eng;

namespace {

constexpr float kPi = 3.14159265358979f;

// The angle from a bone's world x axis to its y axis, degrees (90 without shear).
float axesAngle(const Bone& b) {
    // Each atan2 gives an angle between -180 and 180, so their difference can lie a whole turn
    // off. With the x axis at 170 and the y axis at 260, which atan2 reports as -100, the
    // difference is -270, and the loops below bring it back to 90.
    float d = (std::atan2(b.d(), b.b()) - std::atan2(b.c(), b.a())) * 180 / kPi;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

// The tests on this fixture build their skeleton as inline JSON through pose(), which reads it,
// puts a node in the scene and advances it once. What they measure is therefore the state after a
// single update, unless they call update again themselves.
class ConstraintsTest : public SpineTest {
protected:
    // A skeleton from `body` (the JSON object's members after "skeleton"), posed at `time` of
    // `animation` when one is named.
    SkeletonAnimation* pose(const std::string& body, const char* animation = nullptr, float time = 0,
                            const char* atlasFile = "man.atlas") {
        // The body is pasted between the "skeleton" entry with its comma and the closing brace, so
        // it must be a list of members with no comma at either end.
        SkeletonJson json(SpineAtlas::createFromFile(atlasFile));
        SkeletonData* data = json.readSkeletonData(R"({ "skeleton": { "spine": "4.1.24" }, )" + body + "}", "test.json");
        // Kept before the null check, and replaced by the next call, so a test has to look at it
        // before it poses another skeleton.
        lastSkipped = json.skipped();
        // An ASSERT can't be used in a function that returns a value, so a refused skeleton is
        // recorded as a failure here and passed on as null.
        EXPECT_NE(data, nullptr) << json.error();
        if (!data) return nullptr;
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
        scene->addChild(node);
        if (animation) {
            EXPECT_NE(node->setAnimation(0, animation, false), nullptr) << animation;
        }
        // The update is needed even at time 0, as this is the step that applies the animation and
        // the constraints before the bones are measured. Later updates add to this time:
        // update(0.6) after a pose at 0.5 stands at 1.1.
        node->update(time);
        return node;
    }
    // What the reader reported leaving out of the last skeleton read by pose(). Tests expect it
    // empty to show that the features they measure were really read and not passed over.
    std::string lastSkipped;
};

} // namespace

TEST_F(ConstraintsTest, OneBoneIkScalesAlongItsLengthToReachWhenAskedAndAcrossWhenUniform) {
    // The arm is 10 long and lies along x, so the scale that reaches the target is its distance
    // over 10: 20 gives 2 and 5 gives 0.5. A mix of 0.5 goes half way from 1 to 2, which is 1.5.
    const struct {
        const char* settings;
        float targetX, scaleX, scaleY;
    } cases[] = {
        {"", 20, 1, 1},                                         // no scaling: it only points
        {R"("stretch": true)", 20, 2, 1},                       // farther: grows to the target
        {R"("stretch": true)", 5, 1, 1},                        // nearer, and only stretch: unchanged
        {R"("compress": true)", 5, 0.5f, 1},                    // nearer: shrinks to it
        {R"("compress": true)", 20, 1, 1},                      // farther, and only compress
        {R"("stretch": true, "uniform": true)", 20, 2, 2},      // across too
        {R"("stretch": true, "mix": 0.5)", 20, 1.5f, 1},        // half way by the mix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " to " + std::to_string(c.targetX));
        // The settings stand in the middle of the constraint's members, so a comma follows them
        // only when there are some; an empty string would otherwise leave two commas in a row and
        // the JSON would not parse.
        SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "length": 10 },
            { "name": "aim", "parent": "root", "x": )" + std::to_string(c.targetX) + R"( } ],
            "ik": [ { "name": "reach", "bones": [ "arm" ], "target": "aim", )" + c.settings + (c.settings[0] ? ", " : "") +
                                       R"("bendPositive": true } ])");
        ASSERT_NE(node, nullptr);
        const Bone* arm = node->findBone("arm");
        EXPECT_NEAR(arm->worldScaleX(), c.scaleX, 1e-4);
        EXPECT_NEAR(arm->worldScaleY(), c.scaleY, 1e-4);
        // The world scale above carries the constraint's result, while pose.scaleX must still hold
        // the 1 it was set up with. A solver that wrote its stretch into the pose would pass the
        // two checks above and fail here.
        EXPECT_FLOAT_EQ(arm->pose.scaleX, 1) << "the animated pose is kept for the next frame";
    }
}

TEST_F(ConstraintsTest, TwoBoneIkStretchesTheParentToReachAndSoftnessSlowsTheLastOfTheStraightening) {
    // Poses two bones of length 10 laid end to end, 20 in all, aimed at the given point, and
    // returns where the end of the second one lands. The settings follow the last member of the
    // constraint, so they must begin with their own comma.
    auto tip = [&](const std::string& settings, float targetX, float targetY = 0) {
        SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" },
            { "name": "upper", "parent": "root", "length": 10 }, { "name": "lower", "parent": "upper", "length": 10, "x": 10 },
            { "name": "aim", "parent": "root", "x": )" + std::to_string(targetX) + R"(, "y": )" + std::to_string(targetY) + R"( } ],
            "ik": [ { "name": "leg", "bones": [ "upper", "lower" ], "target": "aim" )" + settings + " } ]");
        const Bone* lower = node->findBone("lower");
        // The lower bone's far end is 10 along its own x axis. Measuring it in the world takes in
        // both rotations and any stretch at once, so the checks don't depend on how the solver
        // shares these between the two bones.
        return lower->localToWorld({10, 0});
    };
    Vec2 reached = tip(R"(, "stretch": true)", 30);
    EXPECT_NEAR(reached.x, 30, 1e-2);
    EXPECT_NEAR(reached.y, 0, 1e-2);
    Vec2 straight = tip("", 30);
    EXPECT_NEAR(straight.x, 20, 1e-2) << "without stretch the pair only straightens";
    // The target (12, 5) is 13 from the root, less than the 20 the pair can span, so bending alone
    // reaches it.
    Vec2 bent = tip(R"(, "stretch": true)", 12, 5);
    EXPECT_NEAR(bent.x, 12, 1e-2) << "within reach stretch changes nothing";
    EXPECT_NEAR(bent.y, 5, 1e-2);

    // Softness 5: a target within 15 is reached; past it the tip falls ever more behind, always
    // on the line to the target and short of the full reach of 20.
    Vec2 near = tip(R"(, "softness": 5)", 14);
    EXPECT_NEAR(near.x, 14, 1e-2);
    float last = 14;
    // The targets run from just inside the soft zone, which starts at 20 - 5 = 15, to twice the
    // full reach. Comparing with the tip before shows that it keeps moving outwards and never
    // stalls or snaps back as the target passes 20.
    for (float x : {16.0f, 18.0f, 20.0f, 24.0f, 40.0f}) {
        Vec2 t = tip(R"(, "softness": 5)", x);
        EXPECT_GT(t.x, last) << x;
        // Up to 20 the limit is the target itself, which the tip must trail; beyond that it is the
        // pair's length, which softness may approach but not meet.
        EXPECT_LT(t.x, std::min(x, 20.0f)) << x;
        EXPECT_NEAR(t.y, 0, 1e-2) << x;
        last = t.x;
    }
    // This pins the curve itself and not only its direction. A target at 20 is 5 past the start of
    // the soft zone, one whole softness, so the tip covers 1 - 1/e of the last 5: 15 + 3.16 =
    // 18.16.
    EXPECT_NEAR(tip(R"(, "softness": 5)", 20).x, 15 + 5 * (1 - std::exp(-1.0f)), 1e-2);
}

TEST_F(ConstraintsTest, IkTimelinesKeySoftnessStretchAndCompress) {
    // The constraint itself asks for no stretch, so a scale of 2 can only come from the timeline.
    // The first key has no time and so stands at 0. At 0.5 it still holds in full, because a
    // switch steps at its key and isn't blended towards the next one.
    SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "length": 10 },
        { "name": "aim", "parent": "root", "x": 20 } ],
        "ik": [ { "name": "reach", "bones": [ "arm" ], "target": "aim" } ],
        "animations": { "grow": { "ik": { "reach": [ { "stretch": true }, { "time": 1, "stretch": false } ] } } })",
                                   "grow", 0.5f);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->findBone("arm")->worldScaleX(), 2, 1e-4) << "stretch keyed on";
    // The clock moves to 1.1, past the key at 1. The arm must go back to its own length, so the
    // stretch of the earlier update must not linger in the bone.
    node->update(0.6f);
    EXPECT_NEAR(node->findBone("arm")->worldScaleX(), 1, 1e-4) << "and off again";
}

TEST_F(ConstraintsTest, TransformConstraintsInWorldOrLocalSpaceTakeOrAddTheTargetsTransformShearIncluded) {
    // The target: at (10, 0), turned 30, stretched 2 along x, sheared 10. The bone: at (0, 5),
    // turned 10, 1.5 along x, no shear.
    const struct {
        // Added cases combine the two bones: y 5 + 0, turn 10 + 30 = 40, but scale is multiplied,
        // 1.5 * 2 = 3. The axes come to 90 + 10 = 100 in all four, as the bone has no shear of its
        // own. World and local agree because both bones hang from an unmoved root.
        const char* kind;
        float x, y, turn, scaleX, axes;
    } cases[] = {
        {"", 10, 0, 30, 2, 100},                                           // world, taken
        {R"("relative": true,)", 10, 5, 40, 3, 100},                       // world, added
        {R"("local": true,)", 10, 0, 30, 2, 100},                          // its own pose, taken
        {R"("local": true, "relative": true,)", 10, 5, 40, 3, 100},        // its own pose, added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind[0] ? c.kind : "world");
        // The kind goes in front of "bones", so each non-empty one carries its own trailing comma.
        SkeletonAnimation* node = pose(std::string(R"("bones": [ { "name": "root" },
            { "name": "bone", "parent": "root", "y": 5, "rotation": 10, "scaleX": 1.5 },
            { "name": "target", "parent": "root", "x": 10, "rotation": 30, "scaleX": 2, "shearY": 10 } ],
            "transform": [ { "name": "copy", )") + c.kind + R"( "bones": [ "bone" ], "target": "target" } ])");
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(lastSkipped.empty()) << lastSkipped;
        const Bone* b = node->findBone("bone");
        EXPECT_NEAR(b->worldX(), c.x, 1e-3);
        EXPECT_NEAR(b->worldY(), c.y, 1e-3);
        EXPECT_NEAR(b->worldRotationX(), c.turn, 1e-3);
        EXPECT_NEAR(b->worldScaleX(), c.scaleX, 1e-3);
        // Position, turn and x scale could all be right with the shear lost, since it moves only
        // the y axis; the angle between the axes shows it.
        EXPECT_NEAR(axesAngle(*b), c.axes, 1e-2);
    }
}

TEST_F(ConstraintsTest, BoneShearSkewsItsYAxisAndWhatHangsFromIt) {
    // A shearY of 30 turns the y axis from 90 to 120 degrees and leaves the x axis alone. The
    // child sits 10 up that axis, so it lands at (-5, 8.66) and not at (0, 10).
    SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" }, { "name": "skew", "parent": "root", "shearX": 0, "shearY": 30 },
        { "name": "up", "parent": "skew", "y": 10 } ],
        "animations": { "lean": { "bones": { "skew": { "shear": [ { "y": -30 } ] } } } })");
    ASSERT_NE(node, nullptr);
    const Bone* up = node->findBone("up");
    EXPECT_NEAR(axesAngle(*node->findBone("skew")), 120, 1e-3);
    EXPECT_NEAR(up->worldX(), 10 * std::cos(120 * kPi / 180), 1e-3);
    EXPECT_NEAR(up->worldY(), 10 * std::sin(120 * kPi / 180), 1e-3);
    // Shear keys add to the setup value and don't replace it: 30 + -30 = 0, so the axes are square
    // again. Taken as an absolute value, the key would give 60.
    node->setAnimation(0, "lean", false);
    node->update(0);
    EXPECT_NEAR(axesAngle(*node->findBone("skew")), 90, 1e-3) << "keyed back to square";
}

TEST_F(ConstraintsTest, TransformTimelinesEaseEachMix) {
    // The setup mixes for x and rotation are 0, so movement there must come from the keys. Half
    // way between them both mixes are 0.5, which takes the bone half way from its own place to the
    // target: x 5 of 10 and rotation 20 of 40.
    SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" }, { "name": "bone", "parent": "root" },
        { "name": "target", "parent": "root", "x": 10, "rotation": 40 } ],
        "transform": [ { "name": "copy", "bones": [ "bone" ], "target": "target", "mixRotate": 0, "mixX": 0 } ],
        "animations": { "blend": { "transform": { "copy": [
            { "mixRotate": 0, "mixX": 0, "mixY": 0 }, { "time": 1, "mixRotate": 1, "mixX": 1, "mixY": 0 } ] } } })",
                                   "blend", 0.5f);
    ASSERT_NE(node, nullptr);
    const Bone* b = node->findBone("bone");
    EXPECT_NEAR(b->worldX(), 5, 1e-3);
    EXPECT_NEAR(b->worldRotationX(), 20, 1e-3);
}

namespace {

// Three bones of length 10 on a straight rail from (0, 0) to (100, 0), handles a third of the way
// along (so its pace is even), with the constraint settings given.
std::string rail(const std::string& settings, const std::string& animations = "", bool closedSquare = false) {
    // Vertices come in threes for each knot: the handle before it, the knot, the handle after it.
    // The square's knots run (0, 0), (40, 0), (40, 40), (0, 40), so travel starts along the bottom
    // and goes up the right side, and "lengths" adds up the sides to 160.
    std::string path = closedSquare
        ? R"({ "type": "path", "closed": true, "vertexCount": 12, "vertices": [ 0, 10, 0, 0, 10, 0, 30, 0, 40, 0, 40, 10,
             40, 30, 40, 40, 30, 40, 10, 40, 0, 40, 0, 30 ], "lengths": [ 40, 80, 120, 160 ] })"
        : R"({ "type": "path", "vertexCount": 6, "vertices": [ -10, 0, 0, 0, 33.33333, 0, 66.66667, 0, 100, 0, 110, 0 ],
             "lengths": [ 100, 200 ] })";
    // The bones start 50 above the rail, so that being placed on it shows in y, and they are
    // siblings under the root, so that moving one doesn't carry the next. Settings must begin with
    // a comma; the animations text must not, as its comma is added here.
    return R"("bones": [ { "name": "root" }, { "name": "b1", "parent": "root", "length": 10, "y": 50 },
        { "name": "b2", "parent": "root", "length": 10, "y": 50 }, { "name": "b3", "parent": "root", "length": 10, "y": 50 } ],
        "slots": [ { "name": "rail", "bone": "root", "attachment": "rail" } ],
        "path": [ { "name": "ride", "bones": [ "b1", "b2", "b3" ], "target": "rail" )" + settings + R"( } ],
        "skins": [ { "name": "default", "attachments": { "rail": { "rail": )" + path + " } } } ]" +
           (animations.empty() ? "" : ", " + animations);
}

} // namespace

TEST_F(ConstraintsTest, PathConstraintsPlaceBonesByEachPositionAndSpacingMode) {
    // The expected x of each bone on a rail 100 long. A percent value is a share of that 100, so
    // position 0.5 is 50. Length spacing steps by the bone's length plus the spacing, 10 + 5 = 15.
    // Proportional shares the whole rail out by bone length, so three equal bones stand a third
    // apart.
    const struct {
        const char* settings;
        float x1, x2, x3;
    } cases[] = {
        {"", 0, 10, 20},                                                             // percent 0, length spacing
        {R"(, "position": 0.5)", 50, 60, 70},
        {R"(, "spacing": 5)", 0, 15, 30},                                            // length + 5
        {R"(, "positionMode": "fixed", "position": 20, "spacingMode": "fixed", "spacing": 15)", 20, 35, 50},
        {R"(, "spacingMode": "percent", "spacing": 0.25)", 0, 25, 50},
        {R"(, "spacingMode": "proportional")", 0, 100.0f / 3, 200.0f / 3},
        {R"(, "position": 1.1)", 110, 120, 130},                                     // on past the end
        {R"(, "position": -0.3)", -30, -20, -10},                                    // and before the start
        {R"(, "mixX": 0.5, "mixY": 0.5, "position": 0.5)", 25, 30, 35},              // half way from (0, 50)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        SkeletonAnimation* node = pose(rail(c.settings));
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(lastSkipped.empty()) << lastSkipped;
        const float xs[3] = {c.x1, c.x2, c.x3};
        // Only the mixed case leaves the bones off the rail: half way from y 50 to y 0 is 25, and
        // x is likewise halved from 50, 60, 70 to 25, 30, 35.
        const bool half = std::string(c.settings).find("mixX") != std::string::npos;
        for (int i = 0; i < 3; ++i) {
            const Bone* b = node->findBone("b" + std::to_string(i + 1));
            EXPECT_NEAR(b->worldX(), xs[i], 0.05) << "b" << i + 1;
            EXPECT_NEAR(b->worldY(), half ? 25 : 0, 0.05) << "b" << i + 1;
            EXPECT_NEAR(b->worldRotationX(), 0, 0.05) << "along the rail";
        }
    }
}

TEST_F(ConstraintsTest, PathRotateModesTurnAlongTheTangentOrTowardsTheNextBoneAndChainScaleStretches) {
    // Round a closed square of side 40, its handles along its sides.
    SkeletonAnimation* tangent = pose(rail(R"(, "position": 0.375, "rotation": 90)", "", true));
    ASSERT_NE(tangent, nullptr);
    const Bone* b1 = tangent->findBone("b1");
    EXPECT_NEAR(b1->worldX(), 40, 0.05) << "three eighths of the way round: the right side's middle";
    EXPECT_NEAR(b1->worldY(), 20, 0.05);
    // 180 and -180 are the same heading, and rounding may give either, so the sign is dropped.
    EXPECT_NEAR(std::fabs(b1->worldRotationX()), 180, 0.1) << "heading up, turned a further 90";
    // 1.375 is 220 along, and 220 - 160 = 60 is the same point as above. An open path differs: it
    // runs on in a straight line beyond its end.
    SkeletonAnimation* wrapped = pose(rail(R"(, "position": 1.375)", "", true));
    EXPECT_NEAR(wrapped->findBone("b1")->worldY(), 20, 0.05) << "a closed path wraps round";

    // A spacing of 10 on top of the bone's length of 10 puts the points 20 apart, so a bone
    // doesn't reach the next one unless it is scaled by 20 / 10 = 2. Plain chain must leave that
    // gap, and chainScale must close it.
    SkeletonAnimation* chain = pose(rail(R"(, "rotateMode": "chain", "spacing": 10)"));
    for (const char* name : {"b1", "b2", "b3"}) {
        EXPECT_NEAR(chain->findBone(name)->worldRotationX(), 0, 0.05) << name;
        EXPECT_NEAR(chain->findBone(name)->worldScaleX(), 1, 1e-4) << name << ": chain does not scale";
    }
    SkeletonAnimation* scaled = pose(rail(R"(, "rotateMode": "chainScale", "spacing": 10)"));
    // b3 is checked as well, though no bone follows it: the last bone is stretched towards a
    // further point one more step along the path.
    for (const char* name : {"b1", "b2", "b3"})
        EXPECT_NEAR(scaled->findBone(name)->worldScaleX(), 2, 1e-3) << name << ": stretched to the next bone, 20 on";

    // On a bend, chain bones point at the next bone's point, not along the curve.
    SkeletonAnimation* corner = pose(rail(R"(, "rotateMode": "chain", "position": 0.2)", "", true));
    const Bone* first = corner->findBone("b1");
    const Bone* second = corner->findBone("b2");
    // At 0.2 the first bone is still on the bottom side and the second is past the corner, so the
    // line between them is tilted while the side itself runs at 0 degrees. The expected angle
    // comes from where the two bones landed, so it needs no exact points.
    const float towards = std::atan2(second->worldY() - first->worldY(), second->worldX() - first->worldX()) * 180 / kPi;
    EXPECT_NEAR(first->worldRotationX(), towards, 0.05);
}

TEST_F(ConstraintsTest, PathTimelinesMoveThePositionSpacingAndMixesAndDeformKeysBendThePath) {
    // The keys at 0 and 1 are read half way: position 0.5 is 50 on the rail, and fixed spacing 10
    // puts the bones at 50, 60 and 70 before mixing. The single deform key moves all six vertices
    // by (0, 10) and holds from the start.
    SkeletonAnimation* node = pose(rail(R"(, "spacingMode": "fixed")",
        R"("animations": { "slide": {
            "path": { "ride": { "position": [ { "value": 0 }, { "time": 1, "value": 1 } ],
                                "spacing": [ { "value": 0 }, { "time": 1, "value": 20 } ],
                                "mix": [ { "mixRotate": 1, "mixX": 1 }, { "time": 1, "mixRotate": 1, "mixX": 0, "mixY": 0 } ] } },
            "attachments": { "default": { "rail": { "rail": { "deform": [ { "vertices": [ 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10 ] } ] } } } }
        } })"),
                                   "slide", 0.5f);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(lastSkipped.empty()) << lastSkipped;
    // The length of the animation has to come from the path timelines, whose last keys are at 1;
    // the deform timeline has only a key at 0.
    EXPECT_EQ(node->skeleton().data()->findAnimation("slide")->duration(), 1);
    // Half way: position 50, spacing 10, mixes one half; the rail lifted 10.
    const float xs[3] = {50, 60, 70};
    for (int i = 0; i < 3; ++i) {
        const Bone* b = node->findBone("b" + std::to_string(i + 1));
        EXPECT_NEAR(b->worldX(), xs[i] * 0.5f, 0.05) << i;
        // With a mix of 0.5 the height is half way between the bone's own 50 and the lifted rail's
        // 10, which is 30. The first mix key gives no mixY, so this also checks that it counts as
        // 1 there.
        EXPECT_NEAR(b->worldY(), (50 + 10) * 0.5f, 0.05) << i;
    }
}

TEST_F(ConstraintsTest, ConstraintsApplyInTheirOrderWhateverTheirKind) {
    // The pointer aims at the rider, which the path carries from (0, 50) to (50, 0): aiming after
    // the path is placed points down the rail's way; before it, straight up at where it was.
    auto aim = [&](int ikOrder, int pathOrder) {
        SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" }, { "name": "pointer", "parent": "root", "x": 50, "y": -50, "length": 5 },
            { "name": "rider", "parent": "root", "y": 50 } ],
            "slots": [ { "name": "rail", "bone": "root", "attachment": "rail" } ],
            "ik": [ { "name": "look", "order": )" + std::to_string(ikOrder) + R"(, "bones": [ "pointer" ], "target": "rider" } ],
            "path": [ { "name": "ride", "order": )" + std::to_string(pathOrder) + R"(, "bones": [ "rider" ], "target": "rail", "position": 0.5 } ],
            "skins": [ { "name": "default", "attachments": { "rail": { "rail": { "type": "path", "vertexCount": 6,
                "vertices": [ -10, 0, 0, 0, 33.33333, 0, 66.66667, 0, 100, 0, 110, 0 ] } } } } ])");
        return node->findBone("pointer")->worldRotationX();
    };
    EXPECT_NEAR(aim(1, 0), 90, 0.05) << "path first: the rider is at (50, 0), straight above";
    // From (50, -50) to the rider's own place at (0, 50) is 50 left and 100 up. That is 180 - 63.4
    // = 116.6 degrees, well apart from the 90 of the other order.
    EXPECT_NEAR(aim(0, 1), 180 - std::atan2(100, 50) * 180 / kPi, 0.05) << "IK first: at (0, 50)";
}

TEST_F(ConstraintsTest, MeshesStepThroughTheirPictureSequence) {
    // The frame names are made from the attachment's name and a number of two digits starting at
    // 1: spark01 and spark02. The key's index counts from 0, so index 1 is the second frame.
    SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" } ],
        "slots": [ { "name": "spark", "bone": "root", "attachment": "spark" } ],
        "skins": [ { "name": "default", "attachments": { "spark": { "spark": { "type": "mesh",
            "uvs": [ 0, 1, 1, 1, 1, 0, 0, 0 ], "triangles": [ 0, 1, 2, 0, 2, 3 ],
            "vertices": [ 0, 0, 8, 0, 8, 8, 0, 8 ], "width": 8, "height": 8,
            "sequence": { "count": 2, "start": 1, "digits": 2 } } } } } ],
        "animations": { "flicker": { "attachments": { "default": { "spark": { "spark": {
            "sequence": [ { "mode": "hold", "index": 1 } ] } } } } } })",
                                   nullptr, 0, "frames.atlas");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(lastSkipped.empty()) << lastSkipped;
    // Finds the left edge of the picture shown. The first command holds the triangle 0, 1, 2,
    // whose first vertex has u 0 within the frame, so the smallest u in it is where the frame
    // starts on the page.
    auto firstU = [&]() {
        DrawList list;
        Director::get().draw(list);
        EXPECT_EQ(list.size(), 2u);
        float u = 1;
        for (const Vertex& v : list.commands()[0].quad) u = std::min(u, v.u);
        return u;
    };
    EXPECT_NEAR(firstU(), 0, 1e-4) << "the setup frame, spark01, at the page's left edge";
    node->setAnimation(0, "flicker", false);
    node->update(0);
    // The page is 64 wide and the second frame starts 8 pixels in, so u is 0.125. If the mesh kept
    // the coordinates worked out for its setup frame, this would still be 0.
    EXPECT_NEAR(firstU(), 8.0f / 64, 1e-4) << "frame 2, spark02, 8 pixels in";
}

TEST_F(ConstraintsTest, ConstraintsMarkedForASkinApplyOnlyWhileASkinListingThemIsShown) {
    // The two constraints drive different axes, so they can be told apart: "grip" alone can move
    // the bone to x 10, while "always" leaves x alone and puts y at the target's 0 plus its offset
    // of 5.
    SkeletonAnimation* node = pose(R"("bones": [ { "name": "root" }, { "name": "bone", "parent": "root" },
        { "name": "target", "parent": "root", "x": 10 } ],
        "transform": [ { "name": "grip", "skin": true, "bones": [ "bone" ], "target": "target" },
                       { "name": "always", "bones": [ "bone" ], "target": "target", "mixX": 0, "mixY": 1, "y": 5 } ],
        "skins": [ { "name": "default" }, { "name": "armed", "transform": [ "grip" ] }, { "name": "plain" } ])");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(lastSkipped.empty()) << lastSkipped;
    const Bone* b = node->findBone("bone");
    // Changing the skin doesn't move the bones by itself; the update that follows applies the
    // constraints now in force. A step of 0 is enough.
    auto poseWith = [&](const char* skin) {
        EXPECT_TRUE(node->skeleton().setSkin(skin)) << skin;
        node->update(0);
    };
    node->update(0);
    EXPECT_NEAR(b->worldX(), 0, 1e-4) << "no skin lists it yet";
    EXPECT_NEAR(b->worldY(), 5, 1e-4) << "the other constraint applies all the same";
    poseWith("armed");
    EXPECT_NEAR(b->worldX(), 10, 1e-4);
    // Going on to a skin that doesn't list the constraint has to switch it off again, and the bone
    // must return to its own x.
    poseWith("plain");
    EXPECT_NEAR(b->worldX(), 0, 1e-4);

    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    // The reader also reports a refusal on stderr. Capturing it keeps an expected failure out of
    // the test log; the check itself uses error().
    testing::internal::CaptureStderr();
    EXPECT_EQ(json.readSkeletonData(R"({ "bones": [ { "name": "root" } ], "skins": [ { "name": "armed", "ik": [ "none" ] } ] })",
                                    "skin.json"),
              nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(json.error().find("skin \"armed\": unknown ik constraint \"none\""), std::string::npos) << json.error();
}

TEST_F(SpineTest, ABoneMarkedForASkinIsPosedAndDrawnOnlyWhileASkinListingItIsShown) {
    SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
    SkeletonData* data = json.readSkeletonDataFile("skin-bones.json");
    ASSERT_NE(data, nullptr) << json.error();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    const int cape = data->findBone("cape"), tip = data->findBone("cape-tip");
    // Counts the draw commands after a fresh update, so a skin set just before is taken into
    // account. The body alone gives one and the cape adds a second.
    auto drawn = [&] {
        node->update(0);
        DrawList list;
        Director::get().draw(list);
        return list.size();
    };
    const float lean = node->findBone("body")->worldRotationX();
    // No skin listing the cape: it and what hangs from it are not posed, its slot draws nothing,
    // and the constraint aiming at it does not apply.
    EXPECT_FALSE(node->skeleton().boneActive(cape));
    EXPECT_FALSE(node->skeleton().boneActive(tip));
    EXPECT_TRUE(node->skeleton().boneActive(data->findBone("body")));
    EXPECT_EQ(drawn(), 1u);
    EXPECT_NEAR(lean, 0, 1e-3);
    Rect box;
    ASSERT_TRUE(node->skeleton().bounds(box));
    // The bounds must leave out what isn't drawn: the cape's tip lies near x 104 when shown, so a
    // box ending below 50 can't contain it.
    EXPECT_LT(box.maxX(), 50);

    ASSERT_TRUE(node->setSkin("hero"));
    // Asked before any update: which bones are active is settled when the skin is set, not when
    // the skeleton is next posed. The tip isn't listed by name here but follows the cape it hangs
    // from.
    EXPECT_TRUE(node->skeleton().boneActive(cape));
    EXPECT_TRUE(node->skeleton().boneActive(tip));
    EXPECT_EQ(drawn(), 2u);
    node->skeleton().updateWorldTransform();
    EXPECT_NEAR(node->findBone("body")->worldRotationX(), 30, 1e-3);
    // The body leans 30 degrees once its constraint applies, and the tip is 120 out along it: 120
    // * cos 30 = 103.9.
    EXPECT_NEAR(node->findBone("cape-tip")->worldX(), 120 * std::cos(30 * 3.14159265f / 180), 0.5f);

    ASSERT_TRUE(node->setSkin("default"));
    EXPECT_FALSE(node->skeleton().boneActive(tip));
    EXPECT_EQ(drawn(), 1u);

    // A skin listing a bone the skeleton has not got is refused saying which.
    std::string text;
    ASSERT_TRUE(Director::get().resources().readFile("skin-bones.json", text));
    // The 10 is the length of the text being replaced, brackets and quotes included. The search is
    // for exact text, so the spacing in the data file has to stay as it is for this step to work.
    text.replace(text.find("[ \"cape\" ]"), 10, "[ \"hood\" ]");
    SkeletonJson broken(SpineAtlas::createFromFile("man.atlas"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(broken.readSkeletonData(text, "skin-bones.json"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(broken.error().find("skin \"hero\": unknown bone \"hood\""), std::string::npos) << broken.error();
}

// twin-4.3.json is twin-4.2.json written in the newer layout: every constraint in one typed list
// applied in its written order (transform before IK, which aims at the bone it moves), a skin's
// constraints in one list, a linked mesh's shape named by "source".
TEST_F(SpineTest, ConstraintsListedTogetherPoseAsTheirTwinListedByKind) {
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    SkeletonJson json(atlas);
    SkeletonData* older = json.readSkeletonDataFile("twin-4.2.json");
    ASSERT_NE(older, nullptr) << json.error();
    SkeletonData* newer = json.readSkeletonDataFile("twin-4.3.json");
    ASSERT_NE(newer, nullptr) << json.error();
    // Fatal, because the loop below indexes both lists by the older one's size.
    ASSERT_EQ(newer->constraintOrder().size(), older->constraintOrder().size());
    for (std::size_t i = 0; i < older->constraintOrder().size(); ++i) {
        EXPECT_EQ(newer->constraintOrder()[i].kind, older->constraintOrder()[i].kind) << "constraint " << i;
        EXPECT_EQ(newer->constraintOrder()[i].index, older->constraintOrder()[i].index) << "constraint " << i;
    }

    SkeletonAnimation* a = SkeletonAnimation::createWithData(older);
    SkeletonAnimation* b = SkeletonAnimation::createWithData(newer);
    scene->addChild(a);
    scene->addChild(b);
    for (const char* skin : {"default", "armed"}) {
        ASSERT_TRUE(a->skeleton().setSkin(skin));
        ASSERT_TRUE(b->skeleton().setSkin(skin));
        for (float time : {0.0f, 0.25f, 0.5f, 1.2f}) {
            SCOPED_TRACE(std::string(skin) + " at " + std::to_string(time));
            // Starting the animation again for each time makes it a time from the start; without
            // this the updates would add up across the loop.
            a->setAnimation(0, "reach", false);
            b->setAnimation(0, "reach", false);
            a->update(time);
            b->update(time);
            // Bones are matched by name, so the two files may list them in a different order.
            // Position and the direction and length of the x axis are compared, which is what the
            // constraints in these files change.
            for (const BoneData& bone : older->bones()) {
                const Bone* x = a->findBone(bone.name);
                const Bone* y = b->findBone(bone.name);
                EXPECT_NEAR(y->worldX(), x->worldX(), 1e-4) << bone.name;
                EXPECT_NEAR(y->worldY(), x->worldY(), 1e-4) << bone.name;
                EXPECT_NEAR(y->a(), x->a(), 1e-5) << bone.name;
                EXPECT_NEAR(y->c(), x->c(), 1e-5) << bone.name;
            }
        }
    }
    // Not alike by doing nothing: with the skin that lists the IK, the arm's tip reaches the
    // target where the transform constraint put it, on the leader at (4, 14).
    ASSERT_TRUE(b->skeleton().setSkin("armed"));
    b->setAnimation(0, "reach", false);
    b->update(0);
    const Bone* lower = b->findBone("lower");
    const Vec2 tip = lower->localToWorld({10, 0});
    EXPECT_NEAR(tip.x, 4, 1e-3);
    EXPECT_NEAR(tip.y, 14, 1e-3);
    EXPECT_NEAR(b->findBone("bead")->worldX(), -10, 0.05) << "a quarter along the rail";
}

TEST_F(SpineTest, ConstraintsListedTogetherSayWhatIsNotPosedAndNameTheirVersionWhenRefusedOrNewer) {
    std::string text;
    ASSERT_TRUE(Director::get().resources().readFile("twin-4.3.json", text));
    // Swaps the first match of one piece of text in the 4.3 file. An empty `out` means start from
    // the file as read; passing an earlier result makes a second change on top of it. Text that
    // isn't found fails the test, so a case can't go through with its change missing.
    auto replaced = [&](const std::string& from, const std::string& to, std::string out = std::string()) {
        if (out.empty()) out = text;
        const std::size_t at = out.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) out.replace(at, from.size(), to);
        return out;
    };
    // When `reads` is true the file must load and the fragments are looked for in skipped(); when
    // false it must be refused and they are looked for in error(). A null `notSaid` means there is
    // nothing to rule out.
    const struct {
        const char* what;
        std::string json;
        bool reads;
        std::vector<const char*> said;
        const char* notSaid;
    } cases[] = {
        {"as written", text, true,
         {"1 physics constraint (wobble)", "1 slider constraint (dial)", "sliders are not applied", "skin constraint"}, "newer"},
        {"newer than known", replaced("\"4.3.06\"", "\"4.4.01\""), true,
         {"1 slider constraint (dial)", "written by 4.4.01, newer than the 4.3 this reader knows"}, nullptr},
        {"a kind not known", replaced("\"type\": \"slider\"", "\"type\": \"spring\""), false,
         {"constraints: entry 5 (\"dial\"): unknown constraint type \"spring\"", "(written by 4.3.06)"}, nullptr},
        {"a broken constraint", replaced("\"target\": \"target\"", "\"target\": \"nobody\""), false,
         {"ik constraint \"arm\": unknown target bone \"nobody\"", "(written by 4.3.06)"}, nullptr},
        {"no kind", replaced("\"type\": \"slider\", ", ""), false, {"entry 5 (\"dial\"): unknown constraint type \"\""}, nullptr},
        {"a skin's unknown constraint", replaced("[ \"arm\", \"wobble\" ]", "[ \"arm\", \"grip\" ]"), false,
         {"skin \"armed\": unknown constraint \"grip\""}, nullptr},
        {"linked mesh with no source", replaced("\"source\": \"body\", ", ""), false, {"names no \"source\""}, nullptr},
        {"an older file's refusal names no version", replaced("\"target\": \"target\"", "\"target\": \"nobody\"",
                                                               replaced("\"4.3.06\"", "\"4.2.38\"")), false,
         {"ik constraint \"arm\": unknown target bone \"nobody\""}, "written by"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader for each case, so that the messages checked belong to this text alone.
        SkeletonJson json(SpineAtlas::createFromFile("man.atlas"));
        testing::internal::CaptureStderr();
        SkeletonData* data = json.readSkeletonData(c.json, "twin.json");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(data != nullptr, c.reads) << json.error();
        const std::string& message = c.reads ? json.skipped() : json.error();
        for (const char* s : c.said) EXPECT_NE(message.find(s), std::string::npos) << s << " in: " << message;
        if (c.notSaid) {
            EXPECT_EQ(message.find(c.notSaid), std::string::npos) << c.notSaid << " in: " << message;
        }
        // Counts how often the name given to the reader turns up in its output. It must be exactly
        // once, both for a refusal and for a file that loads with several things left out, so the
        // notes for one file have to be joined into one report.
        std::size_t lines = 0;
        for (std::size_t at = said.find("twin.json"); at != std::string::npos; at = said.find("twin.json", at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << "one line a file: " << said;
    }
}
