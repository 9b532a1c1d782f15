/*
 * Tests the effect nodes of a battle, such as blasts, grenades, falling pieces and blood, and how
 * props and enemies react to them. A test usually makes an effect, puts it in the world node,
 * steps the harness and looks at what remains there and at hp, stock and counters. Loops that wait
 * for an effect to end have a frame limit, so a stuck effect fails the test instead of hanging it.
 * Effects that are still read after they may have left the world are held by a RefPtr.
 */
#include "tests/player/BattleFixture.h"
#include "tests/player/StandIns.h"

#include "engine/audio/AudioEngine.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/enemy/Enemy.h"
#include "game/world/EffectNode.h"
#include "game/world/PropNode.h"

#include <algorithm>

using namespace game;

class Effects : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        // Several tests subtract this damage, and with 0 a blast that did nothing would pass them.
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_GT(x_LeiAttack, 0) << "level 1's grenade damage";
    }
    EffectNode* make(int kind, const char* frame, eng::Vec2 at, float number, int integer, int z = 5000) {
        EffectNode* e = EffectNode::creatEffectSprite(kind, frame, at, number, integer);
        if (e) world()->worldNode()->addChild(e, z);
        return e;
    }
    // The effects of `kind` in the world node now.
    std::vector<EffectNode*> ofKind(int kind) const {
        // Looks at direct children of the world node; an effect hung on an item or on the scene is
        // not found.
        std::vector<EffectNode*> out;
        for (auto& child : world()->worldNode()->children())
            if (auto* e = dynamic_cast<EffectNode*>(child.get()); e && e->kind == kind) out.push_back(e);
        return out;
    }
    // Compares addresses without reading through n, so it can be asked about a node that has left
    // the world. The caller should hold the node, or a new one might take the same address.
    bool inWorld(const eng::Node* n) const {
        for (auto& child : world()->worldNode()->children())
            if (child.get() == n) return true;
        return false;
    }
    PropNode* place(int kind, int hp, eng::Vec2 at) {
        PropNode* p = PropNode::creatPropSprite(kind, hp, at, 1.0f);
        if (!p) return nullptr;
        world()->worldNode()->addChild(p);
        world()->props.push_back(p);
        return p;
    }
    bool listed(PropNode* p) const {
        return std::any_of(world()->props.begin(), world()->props.end(), [p](auto& q) { return q == p; });
    }
};

TEST_F(Effects, TheCreatorRefusesAnUnknownKindOrAMissingFrame) {
    EXPECT_EQ(EffectNode::creatEffectSprite(0, "tx_xue_0.png", {0, 0}, 1, 0), nullptr);
    EXPECT_EQ(EffectNode::creatEffectSprite(28, "tx_xue_0.png", {0, 0}, 1, 0), nullptr);
    int grenades = s_LeiNum;
    EXPECT_EQ(EffectNode::creatEffectSprite(EffectNode::kGrenade, "no_such_frame.png", {0, 0}, 1, 0), nullptr);
    EXPECT_EQ(s_LeiNum, grenades) << "a grenade that was never made takes none from the stock";
}

TEST_F(Effects, ABlastReachesTwoHundredFiftyAcrossAndAHundredUpEdgesIncluded) {
    const eng::Vec2 blast{1000, 100};
    struct Case {
        const char* what;
        eng::Vec2 offset;
        bool hurt;
    };
    // The reach is a rectangle, not a circle: (-250, -100) is about 269 from the centre and is
    // still hit, while (0, 110) is nearer and is not.
    const Case cases[] = {
        {"at the centre", {0, 0}, true},
        {"300 across", {300, 0}, false},
        {"110 up", {0, 110}, false},
        {"250 across and 100 down, the corner", {-250, -100}, true},
        {"250 across and 100 up, the other corner", {250, 100}, true},
        {"251 across", {251, 0}, false},
    };
    std::vector<standin::Target*> enemies;
    for (const Case& c : cases) enemies.push_back(standin::addTarget(world(), blast + c.offset));
    ASSERT_NE(enemies.back(), nullptr);
    for (auto* e : enemies) e->hp = 1000;
    // Stands at the centre, where a live enemy would be hurt; the positive deathFrames is what
    // spares it.
    standin::Target* dying = standin::addTarget(world(), blast);
    dying->hp = 1000;
    dying->deathFrames = 5;
    int soldierHp = soldier()->hp;
    soldier()->skeleton->setPosition(blast);

    ASSERT_NE(make(EffectNode::kBlast, names::kFrameBlast, blast, 1, 0), nullptr);
    // Checked before any step, because the damage falls while the effect is made and added. The hp
    // drops without an entry in hits.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(enemies[i]->hp, cases[i].hurt ? 1000.0f - float(x_LeiAttack) : 1000.0f) << cases[i].what;
        EXPECT_TRUE(enemies[i]->hits.empty()) << "a blast does not flash the enemy: " << cases[i].what;
    }
    EXPECT_FLOAT_EQ(dying->hp, 1000) << "a dying enemy is past hurting";
    harness.step(5);
    EXPECT_EQ(soldier()->hp, soldierHp) << "blasts never hurt the soldier";
    EXPECT_EQ(ofKind(EffectNode::kCrack).size(), 1u) << "the ground cracks under it";
}

TEST_F(Effects, AThrownGrenadeTakesOneFromTheStockFliesBouncesAndGoesOff) {
    s_LeiNum = 3;
    soldier()->vx = 0;
    soldier()->facing = 1;
    EffectNode* g = make(EffectNode::kGrenade, names::kFrameGrenade, {400, 150}, -1, 100);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(s_LeiNum, 2);
    eng::RefPtr<EffectNode> hold(g);
    float x = g->positionX();
    harness.step();
    EXPECT_FLOAT_EQ(g->positionX() - x, 4) << "standing still, it flies 4 pixels a frame";
    int frames = 1;
    while (inWorld(g) && frames < 600) {
        harness.step();
        ++frames;
    }
    EXPECT_FALSE(inWorld(g));
    EXPECT_EQ(ofKind(EffectNode::kBlast).size(), 1u) << "it went off where it lay";

    s_LeiNum = 0;
    // With an empty stock the creator still makes a grenade, so it is no guard against throwing
    // one too many.
    ASSERT_NE(make(EffectNode::kGrenade, names::kFrameGrenade, {400, 150}, -1, 100), nullptr);
    EXPECT_EQ(s_LeiNum, 0) << "the stock never goes below 0";
}

TEST_F(Effects, AGrenadeFliesFasterRunningForwardAndSlowerBackingAway) {
    struct Case {
        float soldierVx, facing, step;
    };
    // The step is 4 plus 0.7 of the soldier's speed along his facing: running forward at 5 gives
    // 7.5, backing away gives 0.5, and running left gives -7.5.
    const Case cases[] = {{5, 1, 0.7f * 5 + 4}, {-5, 1, 0.7f * -5 + 4}, {-5, -1, -(0.7f * 5 + 4)}};
    for (const Case& c : cases) {
        soldier()->vx = c.soldierVx;
        soldier()->facing = c.facing;
        // The creator's number is the opposite of the facing: -1 throws to the right.
        EffectNode* g = make(EffectNode::kGrenade, names::kFrameGrenade, {400, 300}, -c.facing, 100);
        ASSERT_NE(g, nullptr);
        eng::RefPtr<EffectNode> hold(g);
        harness.step();
        EXPECT_NEAR(g->positionX() - 400, c.step, 1e-4) << "vx " << c.soldierVx << " facing " << c.facing;
        g->removeFromParent();
    }
}

TEST_F(Effects, TheKeyThrowsAGrenadeThatHurtsWhatStandsWhereItLands) {
    s_LeiNum = 3;
    eng::Vec2 at = soldier()->skeletonPosition();
    // A blast reaches 250 across, so the grenade must land between 100 behind the soldier's spot
    // and 400 ahead of it to hurt the near target; from anywhere in that span the far one, at 700,
    // is out of reach.
    standin::Target* near = standin::addTarget(world(), {at.x + 150, at.y});
    standin::Target* far = standin::addTarget(world(), {at.x + 700, at.y});
    ASSERT_NE(far, nullptr);
    near->hp = far->hp = 1000;
    harness.pressKey("k");
    int frames = 0;
    // Stops at the first frame with a blast, since a blast node ends by itself and a later look
    // could miss it.
    while (ofKind(EffectNode::kBlast).empty() && frames < 300) {
        harness.step();
        ++frames;
    }
    ASSERT_FALSE(ofKind(EffectNode::kBlast).empty()) << "no blast within 5 s of the throw";
    EXPECT_EQ(s_LeiNum, 2);
    EXPECT_FLOAT_EQ(near->hp, 1000.0f - float(x_LeiAttack));
    EXPECT_FLOAT_EQ(far->hp, 1000.0f);
}

TEST_F(Effects, OilDrumsGoOffInAChainAndHurtWhatStandsNear) {
    // Each drum stands within the next one's blast; the last is out of reach.
    PropNode* drums[] = {place(PropNode::kOilDrum, 10, {600, 60}), place(PropNode::kOilDrum, 10, {800, 60}),
                         place(PropNode::kOilDrum, 10, {1000, 60}), place(PropNode::kOilDrum, 10, {1400, 60})};
    for (PropNode* d : drums) ASSERT_NE(d, nullptr);
    // At 1100 the target is 100 from the third drum but 300 from the second and the fourth, so
    // just one blast reaches it and the loss is one x_LeiAttack.
    standin::Target* beside = standin::addTarget(world(), {1100, 60});
    beside->hp = 1000;
    // The drums have 10 hp, so this one hit destroys the first. Neighbours 200 apart are within
    // the blast's 250; the fourth, 400 from the third, is not.
    drums[0]->onHit(10, 1);
    EXPECT_FALSE(listed(drums[0]));
    EXPECT_TRUE(listed(drums[1])) << "the blast follows the fire by 0.1 s";
    harness.step(60);
    EXPECT_FALSE(listed(drums[1]));
    EXPECT_FALSE(listed(drums[2]));
    EXPECT_TRUE(listed(drums[3]));
    EXPECT_FLOAT_EQ(beside->hp, 1000.0f - float(x_LeiAttack)) << "the third drum's blast reached it";
    EXPECT_EQ(world()->propsDestroyed, 3);
}

TEST_F(Effects, TheCarsOwnFireStrikesItTooATenthOfASecondLater) {
    PropNode* car = place(PropNode::kCar, 1000, {600, 60});
    ASSERT_NE(car, nullptr);
    car->onHit(500, 1);
    EXPECT_EQ(car->stage, 2);
    EXPECT_FLOAT_EQ(car->hp, 500);
    harness.step(20);
    EXPECT_FLOAT_EQ(car->hp, 500.0f - float(x_LeiAttack));
    EXPECT_TRUE(listed(car));
}

TEST_F(Effects, FallingPiecesComeToRestOnTheirGroundAndGoOnTheirHundredthFrameLying) {
    const int ground = 50;
    const int kinds[] = {EffectNode::kShell, EffectNode::kMagazine, EffectNode::kDebris, EffectNode::kChunk,
                         EffectNode::kTumblingChunk};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        // One frame serves for all five kinds, as the creator does not tie these kinds to a
        // picture. The integer is the height of the ground, here 150 below the start.
        EffectNode* e = make(kind, "suipian_1.png", {600, 200}, 1, ground);
        ASSERT_NE(e, nullptr);
        eng::RefPtr<EffectNode> hold(e);
        int frames = 0;
        // bounces counts down to 0 when the piece has come to rest; the time it lies is counted
        // from there.
        while (e->bounces > 0 && frames < 2000) {
            harness.step();
            ++frames;
        }
        ASSERT_EQ(e->bounces, 0) << "it never settled";
        EXPECT_LE(e->positionY(), ground + 30.0f);
        EXPECT_GT(e->positionY(), ground - 30.0f) << "it lies on its ground, not where it started";
        float y = e->positionY();
        int lying = 0;
        while (inWorld(e) && lying < 200) {
            harness.step();
            ++lying;
        }
        EXPECT_EQ(lying, 100);
        EXPECT_FLOAT_EQ(e->positionY(), y) << "lying still";
    }
}

TEST_F(Effects, GorePiecesSplatOrBounceByTheirLook) {
    // Soft looks turn into a spreading stain at the first touch of the ground.
    EffectNode* soft = make(EffectNode::kGore, "zoom_r_2.png", {600, 200}, 1, 60);
    ASSERT_NE(soft, nullptr);
    eng::RefPtr<EffectNode> holdSoft(soft);
    // Set by hand over whatever the creator chose, so the look is known: variant 2 is soft,
    // variant 7 further down is hard.
    soft->variant = 2;
    soft->style = 0;
    int frames = 0;
    while (inWorld(soft) && frames < 600) {
        harness.step();
        ++frames;
    }
    EXPECT_FALSE(inWorld(soft));
    EXPECT_GE(soft->bounces, 3) << "it splatted at the first contact, without a bounce";
    EXPECT_EQ(ofKind(EffectNode::kBloodSplash).size(), 1u);

    // Hard ones bounce their bounces, lie still and go on the 101st frame.
    EffectNode* hard = make(EffectNode::kGore, "zoom_r_7.png", {600, 200}, 1, 60);
    ASSERT_NE(hard, nullptr);
    eng::RefPtr<EffectNode> holdHard(hard);
    hard->variant = 7;
    hard->style = 0;
    hard->culled = false;
    frames = 0;
    while (hard->bounces > 0 && frames < 2000) {
        harness.step();
        ++frames;
    }
    int lying = 0;
    while (inWorld(hard) && lying < 300) {
        harness.step();
        ++lying;
    }
    EXPECT_EQ(lying, 101);
}

TEST_F(Effects, RunningDripsKeepTheDripCountExact) {
    int before = world()->bloodDrips;
    // The integer picks the sort of splash; a running drip is counted in bloodDrips as soon as it
    // is made and added.
    EffectNode* drip = make(EffectNode::kBloodSplash, "eff_xue_7.png", {600, 200}, 1, EffectNode::kSplashRunningDrip);
    ASSERT_NE(drip, nullptr);
    EffectNode* torn = make(EffectNode::kBloodSplash, "eff_xue_8.png", {700, 200}, 1, EffectNode::kSplashRunningDrip);
    ASSERT_NE(torn, nullptr);
    EXPECT_EQ(world()->bloodDrips, before + 2);
    torn->removeFromParent();
    harness.step();
    EXPECT_EQ(world()->bloodDrips, before + 1) << "a drip taken away early leaves the count too";
    harness.step(60 * 6);
    EXPECT_EQ(world()->bloodDrips, before) << "a drip that has faded leaves the count";
}

TEST_F(Effects, TheGoOnArrowLoopsUntilTheWorldScrollsItFarOff) {
    EffectNode* arrow = make(EffectNode::kGoOnArrow, names::kFrameGoOnArrow, {600, 80}, 1, 0);
    ASSERT_NE(arrow, nullptr);
    eng::RefPtr<EffectNode> hold(arrow);
    harness.step(600);
    EXPECT_TRUE(inWorld(arrow)) << "it loops for ever";
    world()->worldNode()->setPositionX(-1020);  // the arrow at screen x -420
    harness.step();
    EXPECT_TRUE(inWorld(arrow));
    // 600 - 1030 = -430 is past the limit, while -420 was not yet; the limit lies between them.
    world()->worldNode()->setPositionX(-1030);
    harness.step();
    EXPECT_FALSE(inWorld(arrow));
}

TEST_F(Effects, AShellClinksOnlyWhenNobodyIsFiring) {
    auto recording = std::make_unique<eng::RecordingAudioEngine>();
    // The pointer is taken before the move, since the director owns the recorder afterwards and
    // recording is empty.
    eng::RecordingAudioEngine* audio = recording.get();
    eng::Director::get().setAudio(std::move(recording));
    auto clinks = [audio] {
        auto played = audio->effectsPlayed();
        return std::count_if(played.begin(), played.end(),
                             [](const std::string& p) { return p.find(names::kSoundShell) != std::string::npos; });
    };
    for (bool firing : {true, false}) {
        soldier()->shooting = firing;
        EffectNode* shell = make(EffectNode::kShell, "danke_0.png", {600, 120}, 1, 100);
        ASSERT_NE(shell, nullptr);
        long before = clinks();
        harness.step(60);
        EXPECT_EQ(clinks() - before, firing ? 0 : 1) << (firing ? "while firing" : "in the quiet");
    }
    soldier()->shooting = false;
    // Replaces the recorder, so audio and clinks must not be used after this.
    eng::Director::get().setAudio(std::make_unique<eng::NullAudioEngine>());
}

TEST_F(Effects, NothingIsLeftAFewSecondsAfterAFirefight) {
    // alive() is a static count, not tied to this world, so the test compares with the number at
    // its start instead of 0.
    int before = EffectNode::alive();
    PropNode* barrier = place(PropNode::kWoodBarrier, 40, {600, 60});
    ASSERT_NE(barrier, nullptr);
    // Four hits of 10 use up the barrier's 40 hp. Just three effects are made by hand below, so
    // the rest of the more than ten come from the barrier or are set off by those three.
    for (int i = 0; i < 4; ++i) barrier->onHit(10, 1);
    make(EffectNode::kBloodSpurt, names::kFrameBloodSpurt, {500, 100}, 1, 90);
    make(EffectNode::kMuzzleFire, "zidan_01.png", {500, 100}, 1, 0);
    make(EffectNode::kHitBlood, "enemy_xue_0.png", {500, 100}, 1, 0);
    EXPECT_GT(EffectNode::alive(), before + 10);
    harness.step(60 * 12);
    EXPECT_EQ(EffectNode::alive(), before);
}

TEST_F(Effects, ABlastTakesHealthWithoutAFlashAndTheEnemyDiesInItsOwnUpdate) {
    eng::Vec2 at = soldier()->skeletonPosition() + eng::Vec2{400, 0};
    Enemy* doomed = Enemy::createEnemy(0, at, -1);
    Enemy* tough = Enemy::createEnemy(0, at + eng::Vec2{60, 0}, -1);
    ASSERT_NE(doomed, nullptr);
    ASSERT_NE(tough, nullptr);
    for (Enemy* e : {doomed, tough}) {
        world()->worldNode()->addChild(e);
        world()->enemies.push_back(e);
        e->uncounted = true;
    }
    eng::RefPtr<Enemy> holdDoomed(doomed), holdTough(tough);
    // One blast leaves exactly 0 here and two thirds of the hp on the tough one, 60 pixels away
    // and well within reach.
    doomed->hp = float(x_LeiAttack);
    tough->hp = 3.0f * float(x_LeiAttack);
    ASSERT_NE(make(EffectNode::kBlast, names::kFrameBlast, at, 1, 0), nullptr);
    EXPECT_FLOAT_EQ(doomed->hp, 0);
    EXPECT_FLOAT_EQ(tough->hp, 2.0f * float(x_LeiAttack));
    EXPECT_FALSE(doomed->flashing);
    EXPECT_FALSE(tough->flashing) << "a blast does not flash";
    EXPECT_EQ(doomed->deathFrames, 0) << "not told: it finds out in its own update";
    harness.step(2);
    EXPECT_GT(doomed->deathFrames, 0);
    EXPECT_EQ(tough->deathFrames, 0);
}

// Every kind as its creators make it: it is made from their frame, and all but the go-on arrow
// (which loops until scrolled away) end by themselves within half a minute.
TEST_F(Effects, EveryKindIsMadeFromItsCreatorsFrameAndEndsByItself) {
    struct Case {
        int kind;
        const char* frame;
        float number;
        int integer;
    };
    // Kind 5 has five rows, since it is made with integers 0 to 4, each with a frame of its own.
    const Case cases[] = {
        {1, "danke_0.png", 1, 90},        {2, "FXzha___0000.png", 1, 0},   {3, "zoom_r_7.png", 1, 90},
        {4, "tx_xue_0.png", -1, 90},      {5, "eff_xue_1.png", 1, 0},      {5, "eff_xue_7.png", 1, 1},
        {5, "eff_xue_8.png", 1, 2},       {5, "eff_xue_2.png", -1, 3},     {5, "rou_1.png", 1, 4},
        {8, "dj_lei_2.png", -1, 90},      {9, "qiang_guang_8.png", 1, 0},  {10, "danjia_1.png", 1, 90},
        {11, "mingzhongd0.png", 1, 0},    {12, "b_baotx_0.png", 1, 0},     {13, "tx_dilie.png", 1, 0},
        {14, "youjiao.png", -1, 0},       {15, "tx_xue_0.png", 1, 90},     {16, "wood1.png", 1, 90},
        {17, "boou_0.png", 1, 0},         {18, "enemy_xue_0.png", 1, 0},   {19, "stone2.png", 1, 90},
        {20, "npc_tong_3.png", -1, 90},   {22, "yanwu_0.png", 1, 0},       {23, "zidan_02.png", -1, 0},
        {24, "FXzha___0000.png", 1, 0},   {25, "boou_10.png", 1, 0},       {26, "eff_djtx.png", 1, 1},
        {27, "im_null.png", 1, 0},
    };
    s_LeiNum = 5;
    int before = EffectNode::alive();
    for (const Case& c : cases) {
        EffectNode* e = make(c.kind, c.frame, {600, 200}, c.number, c.integer);
        EXPECT_NE(e, nullptr) << "kind " << c.kind << " from " << c.frame;
    }
    // All of them run together, and effects that they set off count as well, so the whole chain
    // has to end.
    harness.step(60 * 30);
    EXPECT_EQ(EffectNode::alive(), before) << "an effect outlived half a minute";
}

TEST_F(Effects, TheBossBannerPlaysItsAnimationForThreeSeconds) {
    EffectNode* banner = EffectNode::creatEffectSprite(EffectNode::kBossBanner, names::kFrameNull, {0, 0}, 1, 0);
    ASSERT_NE(banner, nullptr);
    eng::RefPtr<EffectNode> hold(banner);
    // The banner goes on the scene, not in the world node, so ofKind and inWorld would not find
    // it; its parent tells whether it is still there.
    harness.scene()->addChild(banner);
    ASSERT_EQ(banner->children().size(), 1u);
    auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(banner->children()[0].get());
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    // At 60 frames a second 3 s are 180 frames: 170 steps fall short of that, and the 20 that
    // follow make 190 and pass it.
    harness.step(170);
    EXPECT_NE(banner->parent(), nullptr);
    harness.step(20);
    EXPECT_EQ(banner->parent(), nullptr) << "gone after 3 s";
}
