/*
 * Runs props through placement, hits and destruction inside a live battle and checks what is left
 * of them. Props::place enters a prop in both the scene tree and world()->props; a test then calls
 * onHit with bullet or grenade-strength damage and reads hp, stage, action, the props list, the
 * drops and the world's counters. The effects of a hit are read straight after the call, while
 * animations, knockback and the flag's ending need harness.step to let time pass, at 60 steps to
 * the second.
 */
#include "tests/player/BattleFixture.h"

#include "game/world/DJNode.h"
#include "game/world/EffectNode.h"
#include "game/world/PropNode.h"

#include <map>

using namespace game;

namespace {
constexpr float kBullet = 10;  // a bullet's damage, well below the level's grenade damage
}

class Props : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        // The tests tell light hits from heavy ones only by size, so a bullet as strong as
        // x_LeiAttack would count as a grenade and make their results meaningless. The check stops
        // them before that.
        ASSERT_GT(x_LeiAttack, kBullet) << "level 1's grenade damage";
    }
    // A prop placed as the level places one, on the ground band at x.
    PropNode* place(int kind, int hp, float x, int dropId = 0) {
        // A kind outside the table gives null, which is passed on before the world is touched, so
        // callers assert on the result.
        PropNode* p = PropNode::creatPropSprite(kind, hp, {x, 60}, 1.0f);
        if (!p) return nullptr;
        world()->worldNode()->addChild(p);
        world()->props.push_back(p);
        p->dropId = dropId;
        return p;
    }
    // Compares pointers without reading through p, so it can be asked about a prop that a hit has
    // just taken out of the world.
    bool listed(PropNode* p) const {
        for (auto& q : world()->props)
            if (q == p) return true;
        return false;
    }
};

TEST(PropBlast, DirectionTellsWhichSideOfTheBlastThePropIs) {
    struct Case {
        float prop, blast;
        int direction;
    };
    // Zero is expected only for equal positions. 400.5 against 400 still gives 1 although the prop
    // is slightly to the right, while 401 gives -1, so the sign turns somewhere above half a pixel
    // and at most at one.
    const Case cases[] = {{100, 400, 1}, {700, 400, -1}, {400, 400, 0}, {400.5f, 400, 1}, {399.5f, 400, 1}, {401, 400, -1}};
    for (const Case& c : cases) EXPECT_EQ(blastDirection(c.prop, c.blast), c.direction) << c.prop << " vs " << c.blast;
}

TEST_F(Props, AKindOutsideTheTableMakesNothing) {
    EXPECT_EQ(PropNode::creatPropSprite(7, 10, {300, 60}, 1), nullptr);
    EXPECT_EQ(PropNode::creatPropSprite(-1, 10, {300, 60}, 1), nullptr);
}

TEST_F(Props, APropPlacedAboveTheBandStandsOnIt) {
    PropNode* p = PropNode::creatPropSprite(PropNode::kOilDrum, 10, {300, 400}, 1);
    ASSERT_NE(p, nullptr);
    float h = p->skeleton->boundingBox().size.height;
    // A start at 400 is pulled down to a third of the prop's own height below Map_UP; the start at
    // 20 further down is kept as given.
    EXPECT_NEAR(p->propPosition().y, Map_UP - h / 3, 0.01);
    PropNode* low = PropNode::creatPropSprite(PropNode::kOilDrum, 10, {300, 20}, 1);
    EXPECT_FLOAT_EQ(low->propPosition().y, 20);
    EXPECT_FLOAT_EQ(low->hp, 10);
    EXPECT_FLOAT_EQ(low->hpMax, 10);
}

TEST_F(Props, TheSolidBaseIsAQuarterOfTheHeightAndTenPixelsWider) {
    PropNode* p = place(PropNode::kCar, 100, 600);
    ASSERT_NE(p, nullptr);
    eng::Vec2 at = p->propPosition();
    eng::Size s = p->skeleton->boundingBox().size;
    EXPECT_TRUE(p->getHitRect({at.x, at.y + 1}));
    // The half width grows by ten pixels on each side, so 9 beyond the picture is still solid and
    // 11 is not.
    EXPECT_TRUE(p->getHitRect({at.x - s.width / 2 - 9, at.y + 1}));
    EXPECT_FALSE(p->getHitRect({at.x - s.width / 2 - 11, at.y + 1}));
    EXPECT_FALSE(p->getHitRect({at.x, at.y - 1})) << "in front of its base is free";
    EXPECT_FALSE(p->getHitRect({at.x, at.y + s.height * 0.25f + 1}));
    // Taking the box as centred on its point, 500 wide puts its left edge exactly on the prop's x.
    // One pixel further right, in the next check, it no longer touches.
    EXPECT_TRUE(p->isHitRect({at.x + 250, at.y - 100}, {500, 200})) << "the blast box includes its edges";
    EXPECT_FALSE(p->isHitRect({at.x + 251, at.y}, {500, 200}));
}

TEST_F(Props, ACarCatchesFireOnceAtHalfAndNeverLeaves) {
    PropNode* car = place(PropNode::kCar, 100, 600, 1);
    ASSERT_NE(car, nullptr);
    car->onHit(kBullet, 1);
    EXPECT_EQ(car->stage, 1);
    EXPECT_EQ(car->action, PropNode::kHitAction);
    harness.step(120);
    EXPECT_EQ(car->action, PropNode::kIdle) << "the hit animation gives way to the idle loop";
    // The first bullet left 90 of 100, so four more bring it to exactly 50, which shows that half
    // itself already counts as burning.
    for (int i = 0; i < 4; ++i) car->onHit(kBullet, 1);
    EXPECT_EQ(car->stage, 2) << "at 50 of 100 it burns";
    // Ten more bullets take hp well below zero; the stage must not move on from 2, and the drop id
    // given above must have no effect.
    for (int i = 0; i < 10; ++i) car->onHit(kBullet, 1);
    harness.step(30);
    EXPECT_LE(car->hp, 0);
    EXPECT_EQ(car->stage, 2);
    EXPECT_TRUE(listed(car)) << "a car stays";
    EXPECT_TRUE(world()->drops.empty()) << "and never drops an item";
}

TEST_F(Props, AStoneBarrierOnlyChipsUnderBulletsAndShattersUnderAGrenade) {
    PropNode* stone = place(PropNode::kStoneBarrier, 30, 600, 1);
    ASSERT_NE(stone, nullptr);
    stone->onHit(kBullet, 1);
    // The hit is judged at 20 of 30 first and hp is then set to 1. The next bullet therefore
    // starts from 1, lands below half and gives stage 2, and hp returns to 1 again.
    EXPECT_FLOAT_EQ(stone->hp, 1.0f);
    EXPECT_EQ(stone->stage, 1) << "20 of 30 is above half";
    stone->onHit(kBullet, 1);
    EXPECT_EQ(stone->stage, 2) << "the second hit always finds it at 1";
    for (int i = 0; i < 20; ++i) stone->onHit(kBullet, -1);
    EXPECT_FLOAT_EQ(stone->hp, 1.0f);
    EXPECT_TRUE(listed(stone));

    // Table 1 is the one this prop's drop id names; default entries give it known contents before
    // the blow.
    x_DJ[1].fill(DjData());
    // Damage equal to x_LeiAttack is already enough, so the threshold includes its own value.
    stone->onHit(float(x_LeiAttack), 1);
    EXPECT_FALSE(listed(stone)) << "a grenade-strength hit removes it though it stays";
    EXPECT_EQ(stone->parent(), nullptr);
    EXPECT_EQ(world()->propsDestroyed, 1);
    EXPECT_EQ(world()->itemsDropped, 0) << "and it drops nothing";
}

TEST_F(Props, SandbagsAbsorbEverythingAndStay) {
    PropNode* bags = place(PropNode::kSandbags, 20, 600);
    ASSERT_NE(bags, nullptr);
    // Two bullets use up the 20 hp. Without the cut-off at zero, five would leave -30.
    for (int i = 0; i < 5; ++i) bags->onHit(kBullet, 1);
    EXPECT_FLOAT_EQ(bags->hp, 0) << "the third bullet was ignored";
    EXPECT_EQ(bags->action, PropNode::kIdle) << "no hit animation";
    EXPECT_TRUE(listed(bags));
}

TEST_F(Props, ABrokenBinLeavesItsDropWhereItStood) {
    x_DJ[2].fill(DjData());
    DjData coins;
    coins.atype = 2;
    coins.icon = 1;
    coins.edat = 10000;
    coins.num = 5;
    // Only the first slot of table 2 is filled, and the drop id 2 below leads the bin to it.
    x_DJ[2][0] = coins;
    PropNode* bin = place(PropNode::kTrashCan, 15, 600, 2);
    ASSERT_NE(bin, nullptr);
    // Read before the hits, because the second one removes the bin: 15 goes to 5, then to -5.
    eng::Vec2 at = bin->propPosition();
    bin->onHit(kBullet, 1);
    EXPECT_TRUE(listed(bin));
    bin->onHit(kBullet, 1);
    EXPECT_FALSE(listed(bin));
    ASSERT_EQ(world()->drops.size(), 1u);
    EXPECT_EQ(world()->drops[0]->sprite->position(), at);
    EXPECT_EQ(world()->propsDestroyed, 1);
}

TEST_F(Props, AGrenadeStrengthHitKnocksThePropBackAgainstTheBlow) {
    // With x_LeiAttack below 10000 the bags still have hp when the bullet lands. Emptied bags
    // ignore hits, and the last check would then prove nothing.
    PropNode* bags = place(PropNode::kSandbags, 10000, 600);
    ASSERT_NE(bags, nullptr);
    bags->onHit(float(x_LeiAttack), 1);  // a blow toward the right throws it 80 to the left
    harness.step(40);                    // the hop, then its shake ends where the hop did
    EXPECT_NEAR(bags->propPosition().x, 520, 0.5);
    bags->onHit(kBullet, 1);
    harness.step(40);
    EXPECT_NEAR(bags->propPosition().x, 520, 0.5) << "a bullet does not move it";
}

TEST_F(Props, TheFinishFlagEndsTheBattleAsWon) {
    PropNode* flag = place(PropNode::kFlag, 1, 900);
    ASSERT_NE(flag, nullptr);
    harness.step(30);
    EXPECT_FALSE(world()->goalReached) << "he is far from it";
    // Moves the flag to the soldier instead of walking him there; one pixel apart is near enough
    // for the next single step to notice.
    flag->skeleton->setPositionX(soldier()->skeletonPosition().x + 1);
    harness.step();
    EXPECT_TRUE(world()->goalReached);
    EXPECT_EQ(flag->stage, PropNode::kFlagReached);
    int frames = 0;
    // The limit of 1200 steps, 20 seconds, makes a battle that never ends fail the checks below
    // instead of hanging the run.
    while (world()->outcome.empty() && frames < 1200) {
        harness.step();
        ++frames;
    }
    EXPECT_EQ(world()->outcome, "won");
    EXPECT_NE(game::Singleton<game::Global>::instance()->resultLayer, nullptr) << "the victory screen is open";
    EXPECT_EQ(flag->stage, PropNode::kFlagDone);
    EXPECT_GE(frames, 90) << "the result waits 1.5 s after the flag's first loop";
}

// What one hit throws, counted by effect kind in the world right after it.
TEST_F(Props, EachKindThrowsItsPiecesWhenHit) {
    struct Case {
        const char* what;
        int kind, hp;
        float damage;
        int chips, chunks, fires;  // kind 16; kinds 19 and 20; kind 24
    };
    const float grenade = float(x_LeiAttack);
    // The hp values choose the stage. A stone barrier of 100 is left at 90 and only chips, while
    // one of 15 is left at 5, below half, and counts as damaged.
    const Case cases[] = {
        {"a car's glass", PropNode::kCar, 1000, kBullet, 5, 0, 0},
        {"a car catching fire throws no glass", PropNode::kCar, 10, kBullet, 0, 0, 1},
        {"a trash can hit", PropNode::kTrashCan, 100, kBullet, 0, 0, 0},
        {"a trash can broken in two", PropNode::kTrashCan, 10, kBullet, 0, 2, 0},
        {"a wooden barrier chipped", PropNode::kWoodBarrier, 100, kBullet, 5, 0, 0},
        {"a wooden barrier burst", PropNode::kWoodBarrier, 10, kBullet, 6, 6, 0},
        {"a stone barrier chipped", PropNode::kStoneBarrier, 100, kBullet, 2, 0, 0},
        {"a stone barrier damaged", PropNode::kStoneBarrier, 15, kBullet, 8, 0, 0},
        {"a stone barrier shattered", PropNode::kStoneBarrier, 10000, grenade, 2, 11, 0},
        {"sandbags", PropNode::kSandbags, 100, kBullet, 0, 0, 0},
        {"an oil drum burst", PropNode::kOilDrum, 10, kBullet, 0, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, int> before;
        auto count = [this] {
            std::map<int, int> n;
            for (auto& child : world()->worldNode()->children())
                if (auto* e = dynamic_cast<EffectNode*>(child.get())) ++n[e->kind];
            return n;
        };
        // Taken before the prop is placed, and compared with a count made right after the hit with
        // no step between, so that no piece has had time to expire.
        before = count();
        PropNode* p = place(c.kind, c.hp, 600);
        ASSERT_NE(p, nullptr);
        p->onHit(c.damage, 1);
        std::map<int, int> after = count();
        // Indexing a map with a kind it lacks yields 0, so kinds that were not thrown need no
        // special case.
        auto made = [&](int kind) { return after[kind] - before[kind]; };
        EXPECT_EQ(made(EffectNode::kDebris), c.chips);
        EXPECT_EQ(made(EffectNode::kChunk) + made(EffectNode::kTumblingChunk), c.chunks);
        EXPECT_EQ(made(EffectNode::kFireBlast), c.fires);
        // A destroyed prop has already left its parent, so only one that is still listed is taken
        // out here. The list is then cleared so the next case starts without it.
        if (listed(p)) p->removeFromParent();
        world()->props.clear();
        harness.step(60 * 30);  // everything thrown settles and goes
    }
}

TEST_F(Props, PropsDrawBehindWhatStandsAQuarterOfTheirHeightInFront) {
    PropNode* drum = place(PropNode::kOilDrum, 10, 600);
    PropNode* flag = place(PropNode::kFlag, 1, 1600);
    ASSERT_NE(flag, nullptr);
    harness.step();
    float y = drum->propPosition().y, h = drum->skeleton->boundingBox().size.height;
    // With y at 60 and a height of 100 the order would be (480 - 60 - 25) * 10 = 3950, against
    // 4200 for something standing at the same y without the quarter taken off.
    EXPECT_EQ(drum->localZOrder(), int((480 - y - 0.25f * h) * 10));
    EXPECT_EQ(flag->localZOrder(), int((480 - flag->propPosition().y) * 10)) << "the flag stands at its foot";
}
