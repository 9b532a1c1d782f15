#include "SpineTestSupport.h"

#include "engine/spine/SpineTimeline.h"

#include <cmath>
#include <string>
#include <vector>

using namespace eng;

namespace {

// What the listeners heard, in order: "event:step@0", "complete@0", ...
struct Heard {
    std::vector<std::string> log;
    void attach(SkeletonAnimation* node) {
        node->setEventListener([this](int track, const SpineEvent& e) {
            log.push_back("event:" + e.name + "@" + std::to_string(track));
        });
        node->setCompleteListener([this](int track) { log.push_back("complete@" + std::to_string(track)); });
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& s : log) n += s == what;
        return n;
    }
};

float armRotation(SkeletonAnimation* node) { return node->findBone("arm")->pose.rotation; }

} // namespace

TEST_F(SpineTest, CurvesAreSampledAtTheirKeyedShape) {
    // The Bézier's handles sit at a third and two thirds of the span in time, so its time runs
    // evenly and its value is the smoothstep 100 · (3s² − 2s³). After it a stepped key holds.
    struct Case { float time; float rotation; } cases[] = {
        {0.25f, 15.625f}, {0.5f, 50.0f}, {0.75f, 84.375f}, {1.0f, 100.0f}, {1.5f, 100.0f}, {1.99f, 100.0f}, {2.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* man = makeMan();
        ASSERT_NE(man->setAnimation(0, "curves", false), nullptr);
        man->update(c.time);
        EXPECT_NEAR(armRotation(man), c.rotation, 0.01f) << "at " << c.time << " s";
        // translatex is linear over 2 s, alongside.
        EXPECT_NEAR(man->findBone("arm")->pose.x, -20 + 20 * c.time, 1e-3f) << "at " << c.time << " s";
    }
}

TEST(CurveTimeline, ABezierSampledWhenSetFollowsTheExactCurveEvenWhereTimeBunches) {
    // Handles near the ends in time bunch the curve's time coordinate: most of the value change
    // happens in the middle of the span, steeply. The value at each time, worked out here by
    // bisection on the exact curve, is what sampling must give.
    struct Case { float cx1, cy1, cx2, cy2; } cases[] = {
        {0.05f, 0, 0.95f, 100},   // slow, fast, slow in time
        {0.9f, 0, 0.1f, 100},     // the time coordinate nearly stalls in the middle
        {0.0f, 100, 1.0f, 0},     // overshooting values, handles on the key times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx1);
        eng::BoneTimeline timeline(eng::BoneTimeline::Property::Rotate, 0);
        float v0 = 0, v1 = 100;
        timeline.addKey(1.0f, &v0);
        timeline.addKey(2.0f, &v1);
        timeline.setBezier(0, 0, 1.0f + c.cx1, c.cy1, 1.0f + c.cx2, c.cy2);
        auto bez = [](float p0, float p1, float p2, float p3, double s) {
            double r = 1 - s;
            return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
        };
        for (int i = 0; i <= 200; ++i) {
            float time = 1.0f + float(i) / 200;
            double lo = 0, hi = 1;
            for (int k = 0; k < 60; ++k) {
                double mid = (lo + hi) / 2;
                (bez(1.0f, 1.0f + c.cx1, 1.0f + c.cx2, 2.0f, mid) < time ? lo : hi) = mid;
            }
            double exact = bez(v0, c.cy1, c.cy2, v1, (lo + hi) / 2);
            float sampled = 0;
            ASSERT_TRUE(timeline.sample(time, &sampled));
            EXPECT_NEAR(sampled, exact, 0.05) << "at " << time << " s";
        }
    }
}

TEST_F(SpineTest, EventsFireOncePerPassAndLoopsCompleteEveryTime) {
    // "walk" loops over 1 s with "step" at 0.25 s and "hit" at 0.5 s.
    struct Step { float seconds; int steps, hits, completes; } steps[] = {
        {0.2f, 0, 0, 0},
        {0.1f, 1, 0, 0},   // 0.3 s: step crossed
        {0.2f, 1, 1, 0},   // 0.5 s exactly: hit at its time
        {0.6f, 1, 1, 1},   // 1.1 s: one loop done
        {2.3f, 4, 3, 3},   // 3.4 s in one step: 1.25, 1.5, 2.25, 2.5 and 3.25 crossed, two loop ends
    };
    SkeletonAnimation* man = makeMan();
    Heard heard;
    heard.attach(man);
    man->setAnimation(0, "walk", true);
    for (const Step& s : steps) {
        man->update(s.seconds);
        EXPECT_EQ(heard.count("event:step@0"), s.steps) << "after " << man->getCurrent()->trackTime();
        EXPECT_EQ(heard.count("event:hit@0"), s.hits) << "after " << man->getCurrent()->trackTime();
        EXPECT_EQ(heard.count("complete@0"), s.completes) << "after " << man->getCurrent()->trackTime();
    }
    // In time order across the wrap: the last loop's hit, its end, the new loop's step.
    std::vector<std::string> tail(heard.log.end() - 3, heard.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"event:hit@0", "complete@0", "event:step@0"}));
}

TEST_F(SpineTest, EventValuesComeFromTheKeyOrTheEventDefaults) {
    SkeletonAnimation* man = makeMan();
    std::vector<SpineEvent> got;
    man->setEventListener([&](int, const SpineEvent& e) { got.push_back(e); });
    man->setAnimation(2, "walk", true);
    man->update(0.6f);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].name, "hit");
    EXPECT_EQ(got[1].intValue, 9) << "the key's own int";
    EXPECT_FLOAT_EQ(got[1].floatValue, 0.5f) << "the event's default float";
    EXPECT_EQ(got[1].stringValue, "pow");
    EXPECT_FLOAT_EQ(got[1].time, 0.5f);
}

TEST_F(SpineTest, ANonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    SkeletonAnimation* man = makeMan();
    Heard heard;
    heard.attach(man);
    man->setAnimation(0, "attack", false);
    man->update(0.3f);
    EXPECT_EQ(heard.count("complete@0"), 0);
    man->update(0.3f);
    man->update(1.0f);
    EXPECT_EQ(heard.count("complete@0"), 1);
    EXPECT_EQ(heard.count("event:hit@0"), 1);
    EXPECT_NEAR(man->findBone("arm")->pose.x, -20 + 20, 1e-4) << "held at the last key";
    EXPECT_TRUE(man->getCurrent()->isComplete());
}

TEST_F(SpineTest, AQueuedEntryTakesOverAfterItsDelayBlendingBothPoses) {
    SkeletonAnimation* man = makeMan();
    ASSERT_TRUE(man->setMix("poseA", "poseB", 0.2f));
    man->setAnimation(0, "poseA", true);
    TrackEntry* b = man->addAnimation(0, "poseB", true, 0.5f);
    ASSERT_NE(b, nullptr);
    struct Step { float seconds; float rotation; const char* current; } steps[] = {
        {0.4f, 10, "poseA"},
        {0.2f, 30, "poseB"},   // 0.6 s: poseB took over at 0.5 s, half way through its 0.2 s mix
        {0.05f, 40, "poseB"},  // three quarters: 0.25 · 10 + 0.75 · 50
        {0.1f, 50, "poseB"},   // mix done
    };
    for (const Step& s : steps) {
        man->update(s.seconds);
        EXPECT_NEAR(armRotation(man), s.rotation, 1e-3f);
        EXPECT_EQ(man->getCurrent()->animationName(), s.current);
    }
    EXPECT_EQ(man->getCurrent(), b);
}

TEST_F(SpineTest, AQueuedEntryWithoutDelayFollowsTheEndLessTheMix) {
    SkeletonAnimation* man = makeMan();
    man->setMix("attack", "poseA", 0.1f);
    man->setAnimation(0, "attack", false);
    TrackEntry* next = man->addAnimation(0, "poseA", true, 0);
    EXPECT_NEAR(next->delay(), 0.3f, 1e-6f) << "0.4 s attack less its 0.1 s mix";
    man->update(0.29f);
    EXPECT_EQ(man->getCurrent()->animationName(), "attack");
    man->update(0.02f);
    EXPECT_EQ(man->getCurrent()->animationName(), "poseA");
    EXPECT_GT(armRotation(man), 0.0f);
    EXPECT_LT(armRotation(man), 10.0f) << "still fading in";
    // The attack still reports its end while it fades out under poseA.
    int completes = 0;
    man->setCompleteListener([&](int) { ++completes; });
    man->update(0.05f);
    EXPECT_EQ(completes, 0);
    man->update(0.05f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SpineTest, AnEntryQueuedLongPastItsDelayStartsAtItsOwnBeginningAndReplaysNothing) {
    // "walk" loops over 1 s with "step" at 0.25 s and "hit" at 0.5 s.
    SkeletonAnimation* man = makeMan();
    Heard heard;
    heard.attach(man);
    man->setAnimation(0, "walk", true);
    for (int i = 0; i < 621; ++i) man->update(1.0f / 60);  // 10.35 s
    heard.log.clear();
    TrackEntry* next = man->addAnimation(0, "walk", true, 0.01f);
    man->update(1.0f / 60);
    ASSERT_EQ(man->getCurrent(), next);
    EXPECT_EQ(next->trackTime(), 0.0f) << "it starts at its own time, not the old entry's 10 s";
    EXPECT_TRUE(heard.log.empty()) << "no loop of the old entry's is played again: " << heard.log.size() << " notices";
    for (int i = 0; i < 61; ++i) man->update(1.0f / 60);  // a little over a second
    EXPECT_EQ(heard.count("event:step@0"), 1);
    EXPECT_EQ(heard.count("event:hit@0"), 1);
    EXPECT_EQ(heard.count("complete@0"), 1) << "one second, one loop end";
}

TEST_F(SpineTest, TimeCarriedPastAHandOffWrapsByTheLoopInsteadOfReplayingIt) {
    SkeletonAnimation* man = makeMan();
    Heard heard;
    heard.attach(man);
    man->setAnimation(0, "attack", false);  // 0.4 s, "hit" at 0.2 s
    TrackEntry* walk = man->addAnimation(0, "walk", true, 0.5f);
    man->update(3.7f);  // walk takes over at 0.5 s; 3.2 s of it carry in one step
    ASSERT_EQ(man->getCurrent(), walk);
    EXPECT_NEAR(walk->trackTime(), 0.2f, 1e-4f);
    EXPECT_EQ(heard.count("event:hit@0"), 1) << "the attack's own hit";
    EXPECT_EQ(heard.count("complete@0"), 1) << "the attack's end; the carried loops are not walked";
    EXPECT_EQ(heard.count("event:step@0"), 0);
    man->update(0.1f);
    EXPECT_EQ(heard.count("event:step@0"), 1) << "walk plays on from where it was carried to";
}

TEST_F(SpineTest, HigherTracksOverrideLowerOnesAndClearingRestoresThem) {
    SkeletonAnimation* man = makeMan();
    man->setAnimation(0, "poseA", true);
    man->setAnimation(1, "poseB", true);
    man->update(0.1f);
    EXPECT_NEAR(armRotation(man), 50, 1e-4);
    man->clearTrack(1);
    man->update(0.1f);
    EXPECT_NEAR(armRotation(man), 10, 1e-4);
    man->clearTracks();
    man->update(0.1f);
    EXPECT_NEAR(armRotation(man), 0, 1e-4) << "no tracks: the setup pose";
    EXPECT_EQ(man->getCurrent(0), nullptr);
}

TEST_F(SpineTest, MissingAnimationsGiveNullAndSayWhich) {
    SkeletonAnimation* man = makeMan();
    testing::internal::CaptureStderr();
    EXPECT_EQ(man->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(man->addAnimation(0, "swim", true, 0), nullptr);
    EXPECT_FALSE(man->setMix("walk", "crawl", 0.1f));
    std::string err = testing::internal::GetCapturedStderr();
    for (const char* name : {"\"fly\"", "\"swim\"", "\"crawl\"", "man.json"})
        EXPECT_NE(err.find(name), std::string::npos) << name << " in " << err;
}

TEST_F(SpineTest, TimeScalesAndPausingGovernTheNodesClock) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    man->setAnimation(0, "walk", true);
    man->setTimeScale(2.0f);
    tick(30);  // half a second of frames at twice the speed
    EXPECT_NEAR(man->getCurrent()->trackTime(), 1.0f, 1e-3f);
    man->pause();
    tick(30);
    EXPECT_NEAR(man->getCurrent()->trackTime(), 1.0f, 1e-3f) << "a paused node stands still";
    man->resume();
    Director::get().setTimeScale(0.5f);
    tick(30);
    EXPECT_NEAR(man->getCurrent()->trackTime(), 1.5f, 1e-3f) << "the director's slow motion reaches skeletons";
}

TEST_F(SpineTest, ListenersMayChangeTheAnimationFromInsideTheirCallback) {
    SkeletonAnimation* man = makeMan();
    scene->addChild(man);
    std::vector<std::string> started;
    man->setStartListener([&](int track) { started.push_back(man->getCurrent(track)->animationName()); });
    // When the attack ends, walk; at the attack's hit, a second track starts poseB.
    man->setCompleteListener([&](int track) {
        if (man->getCurrent(track)->animationName() == "attack") man->setAnimation(0, "walk", true);
    });
    man->setEventListener([&](int track, const SpineEvent& e) {
        if (e.name == "hit" && track == 0 && man->getCurrent(0)->animationName() == "attack") {
            man->setAnimation(1, "poseB", false);
            man->clearTrack(1);
            man->setAnimation(1, "poseB", false);
        }
    });
    man->setAnimation(0, "attack", false);
    tick(30);
    ASSERT_NE(man->getCurrent(0), nullptr);
    EXPECT_EQ(man->getCurrent(0)->animationName(), "walk");
    ASSERT_NE(man->getCurrent(1), nullptr);
    EXPECT_EQ(man->getCurrent(1)->animationName(), "poseB");
    EXPECT_NEAR(armRotation(man), 50, 1e-3);
    EXPECT_EQ(started.front(), "attack");
    EXPECT_EQ(started.back(), "walk");
}

namespace {
struct CountedSkeleton : SkeletonAnimation {
    static int alive;
    CountedSkeleton() { ++alive; }
    ~CountedSkeleton() override { --alive; }
};
int CountedSkeleton::alive = 0;
} // namespace

TEST_F(SpineTest, AListenerMayRemoveItsNodeFromInsideTheCallback) {
    SkeletonData* data = loadMan();
    ASSERT_NE(data, nullptr);
    CountedSkeleton* man = createAutoreleased<CountedSkeleton>(data);
    scene->addChild(man);
    int events = 0;
    man->setEventListener([&](int, const SpineEvent&) {
        ++events;
        man->removeFromParent();
        man->setAnimation(0, "poseA", true);  // still alive inside its own callback
    });
    man->setAnimation(0, "walk", true);
    // A step that crosses two events at once: the first removes the node, the second is still
    // delivered to a living node.
    tick(1);
    man->update(0.6f);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(CountedSkeleton::alive, 1);
    tick(60);
    EXPECT_EQ(CountedSkeleton::alive, 0) << "freed once the frame that removed it ended";
    EXPECT_EQ(events, 2);
}

TEST_F(SpineTest, AHugeOrBrokenStepNeitherSpinsNorPoisonsTheClock) {
    SkeletonAnimation* man = makeMan();
    Heard heard;
    heard.attach(man);
    man->setAnimation(0, "walk", true);
    man->update(1e9f);  // a stalled clock catching up all at once
    EXPECT_GT(heard.count("complete@0"), 0);
    EXPECT_LE(heard.count("complete@0"), 1001) << "wraps beyond the cap pass unreported";
    float before = man->getCurrent()->trackTime();
    man->update(std::nanf(""));
    man->update(INFINITY);
    EXPECT_EQ(man->getCurrent()->trackTime(), before);
    EXPECT_TRUE(std::isfinite(man->findBone("arm")->worldX()));
}

TEST_F(SpineTest, AFinishedOverlayLeavesItsTrackWhileTheBaseTrackHoldsItsLastPose) {
    SkeletonAnimation* man = makeMan();
    std::vector<int> ended;
    man->setEndListener([&](int track) { ended.push_back(track); });
    man->setAnimation(0, "poseA", true);
    man->setAnimation(1, "poseB", false);  // a one-second overlay
    man->update(0.5f);
    EXPECT_NEAR(armRotation(man), 50, 1e-4);
    man->update(0.6f);  // past its end: its last frame shows once more...
    EXPECT_NEAR(armRotation(man), 50, 1e-4);
    man->update(1.0f / 60);  // ...then it hands the arm back
    EXPECT_EQ(man->getCurrent(1), nullptr);
    EXPECT_NEAR(armRotation(man), 10, 1e-4);
    EXPECT_EQ(ended, std::vector<int>{1});

    // Track 0 keeps its finished entry and its last pose, like a body lying where it fell.
    man->setAnimation(0, "curves", false);
    man->update(3.0f);
    man->update(1.0f);
    ASSERT_NE(man->getCurrent(0), nullptr);
    EXPECT_NEAR(armRotation(man), 50, 1e-3);

    // An overlay with something queued after it waits for that entry instead.
    man->setAnimation(2, "attack", false);
    man->addAnimation(2, "poseB", true, 1.0f);
    man->update(0.5f);
    man->update(0.1f);
    ASSERT_NE(man->getCurrent(2), nullptr);
    EXPECT_EQ(man->getCurrent(2)->animationName(), "attack");
    man->update(0.5f);
    EXPECT_EQ(man->getCurrent(2)->animationName(), "poseB");
}

TEST(AnimationStateMixes, EachPairKeepsItsOwnMixAndOthersTakeTheDefault) {
    std::vector<SpineAnimation> animations;
    for (const char* name : {"idle", "walk", "run", "attack", "hurt"})
        animations.emplace_back(name, 1.0f, std::vector<std::unique_ptr<SpineTimeline>>{}, std::vector<SpineEvent>{});
    auto a = [&](int i) { return &animations[std::size_t(i)]; };
    AnimationState state;
    state.setDefaultMix(0.5f);
    // Set in no particular order, one pair twice: the later wins.
    const int pairs[][2] = {{3, 1}, {0, 4}, {1, 0}, {4, 2}, {0, 1}, {2, 3}, {1, 4}};
    for (int i = 0; i < 7; ++i) state.setMix(a(pairs[i][0]), a(pairs[i][1]), 0.01f * float(i + 1));
    state.setMix(a(1), a(0), 0.9f);
    state.setMix(a(0), nullptr, 0.3f);  // no pair: nothing kept
    for (int i = 0; i < 7; ++i) {
        float expected = pairs[i][0] == 1 && pairs[i][1] == 0 ? 0.9f : 0.01f * float(i + 1);
        EXPECT_FLOAT_EQ(state.mix(a(pairs[i][0]), a(pairs[i][1])), expected) << pairs[i][0] << " to " << pairs[i][1];
    }
    EXPECT_FLOAT_EQ(state.mix(a(4), a(0)), 0.5f) << "a mix goes one way only";
    EXPECT_FLOAT_EQ(state.mix(a(2), a(2)), 0.5f);
    EXPECT_FLOAT_EQ(state.mix(a(0), nullptr), 0.5f);
}
