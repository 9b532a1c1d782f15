/*
 * Tests how a drop is chosen and what picking it up does. The DropRoll tests call dropRowFor on
 * hand-built groups with fixed rolls, so no chance is involved. The Drops tests run in a battle:
 * an item is laid by setDJ or by dropAtSoldier, and stepping the harness lets the soldier take it,
 * after which hp, money, guns or food are compared with what they should have become.
 */
#include "tests/player/BattleFixture.h"

#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/world/DJNode.h"
#include "game/world/EffectNode.h"

using namespace game;

namespace {
DjData row(int atype, int icon, int edat, float num = 1) {
    DjData d;
    d.atype = atype;
    d.icon = icon;
    d.edat = edat;
    d.num = num;
    return d;
}

DropGroup groupOf(std::initializer_list<DjData> rows) {
    DropGroup g;
    g.fill(DjData());  // icon -1: the end of the group
    int i = 0;
    for (const DjData& r : rows) g[i++] = r;
    return g;
}
} // namespace

TEST(DropRoll, TheFirstRowWhoseThresholdReachesTheRollDrops) {
    DropGroup g = groupOf({row(2, 1, 2500), row(1, 1, 5000)});
    struct Case {
        int roll, row;
    };
    // The second row's share is the gap between the thresholds: rolls 1 to 2500 give row 0, 2501
    // to 5000 give row 1, and anything higher passes both and gives -1.
    const Case cases[] = {{1, 0}, {2500, 0}, {2501, 1}, {5000, 1}, {5001, -1}, {10000, -1}};
    for (const Case& c : cases) EXPECT_EQ(dropRowFor(g, c.roll), c.row) << "roll " << c.roll;
}

TEST(DropRoll, OnlyRowsBeforeTheFirstNegativeIconCount) {
    EXPECT_EQ(dropRowFor(groupOf({row(2, -1, 10000)}), 1), -1) << "a group that starts with its end drops nothing";
    // Roll 4000 would fit the marker row's own 5000, and 9000 the last row's 10000, so both
    // results show that the search ends at the marker.
    DropGroup g = groupOf({row(2, 1, 1000), row(0, -1, 5000), row(2, 1, 10000)});
    EXPECT_EQ(dropRowFor(g, 999), 0);
    EXPECT_EQ(dropRowFor(g, 4000), -1) << "the rows after the end marker are not read";
    EXPECT_EQ(dropRowFor(g, 9000), -1);
}

TEST(DropRoll, AtMostTwentyRowsAreCounted) {
    DropGroup g;
    g.fill(DjData());
    // Row 19 has threshold 2000 and row 20 has 2100, so roll 2001 would find row 20 if it were
    // counted.
    for (int i = 0; i < kDropGroupSize; ++i) g[i] = row(2, 1, 100 * (i + 1));
    EXPECT_EQ(dropRowFor(g, 2000), 19);
    EXPECT_EQ(dropRowFor(g, 2001), -1) << "row 20 lies past the counted rows";
}

class Drops : public Battle {
protected:
    // An item laid at the soldier's feet, as setDJ lays one.
    DJNode* dropAtSoldier(int type, int icon, float amount, eng::Vec2 offset = {0, 0}) {
        eng::Vec2 at = soldier()->skeletonPosition() + offset;
        DJNode* item = DJNode::creatPropSprite(type, icon, amount, at);
        if (!item) return nullptr;
        world()->worldNode()->addChild(item);
        world()->drops.push_back(item);
        return item;
    }
    // Steps until the item is gone from the drop list (at most `frames`).
    bool pickedWithin(int frames) {
        // An empty list counts as picked at once, so callers assert first that the item was made.
        // Another item still lying would make the result false.
        for (int i = 0; i < frames && !world()->drops.empty(); ++i) harness.step();
        return world()->drops.empty();
    }
};

TEST_F(Drops, ATypeWithoutAPictureDropsNothing) {
    EXPECT_EQ(DJNode::creatPropSprite(5, 1, 1, {300, 100}), nullptr);
    EXPECT_EQ(DJNode::creatPropSprite(0, 1, 1, {300, 100}), nullptr);
    // A threshold of 10000 makes the roll certain to pick this row, so the empty list below is due
    // to the type.
    x_DJ[1] = groupOf({row(5, 1, 10000)});
    world()->setDJ(1, {300, 100});
    EXPECT_TRUE(world()->drops.empty());
    EXPECT_EQ(world()->itemsDropped, 0);
}

TEST_F(Drops, ARollThatDropsLaysTheItemInTheWorldAndTheList) {
    x_DJ[1] = groupOf({row(2, 1, 10000, 20)});
    world()->setDJ(1, {700, 100});
    ASSERT_EQ(world()->drops.size(), 1u);
    DJNode* item = world()->drops[0].get();
    EXPECT_EQ(item->parent(), world()->worldNode());
    EXPECT_EQ(item->itemType, 2);
    EXPECT_FLOAT_EQ(item->amount, 20);
    EXPECT_GE(item->sparkleTimer, 10);
    EXPECT_LE(item->sparkleTimer, 30);
    harness.step(30);
    EXPECT_NEAR(item->sprite->positionX(), 800, 0.5) << "it hops 100 pixels out";
    EXPECT_EQ(world()->itemsDropped, 1);
    world()->setDJ(99, {700, 100});  // no such group
    EXPECT_EQ(world()->drops.size(), 1u);
}

TEST_F(Drops, CoinsAreCountedAndPaid) {
    int before = getBase(GameMoney);
    // The fraction is cut off, not rounded: 25.7 pays 25.
    ASSERT_NE(dropAtSoldier(DJNode::kCoins, 1, 25.7f), nullptr);
    ASSERT_TRUE(pickedWithin(40));
    EXPECT_EQ(getBase(GameMoney), before + 25);
    EXPECT_EQ(world()->coinsCollected, 25);
    EXPECT_EQ(world()->itemsPicked, 1);
}

TEST_F(Drops, HealthHealsAShareOfTheMaximumNeverAboveIt) {
    struct Case {
        int hp;
        float percent;
        int expected;
    };
    const int max = s_RoleHpMax;
    // With a maximum of 100 the first case goes from 50 to 80; the second, from 90, would reach
    // 120 and stops at 100.
    const Case cases[] = {{max / 2, 30, max / 2 + max * 3 / 10}, {max - 10, 30, max}};
    for (const Case& c : cases) {
        soldier()->hp = c.hp;
        ASSERT_NE(dropAtSoldier(DJNode::kHealth, 1, c.percent), nullptr);
        ASSERT_TRUE(pickedWithin(40));
        EXPECT_EQ(soldier()->hp, c.expected) << "from " << c.hp;
    }
}

TEST_F(Drops, AmmunitionFillsEveryCarriedGunButTheSidearm) {
    soldier()->slotGun[1] = 3;
    // Emptied so that the whole gain shows. An amount of 2 means two magazines: with a clip of 30
    // that is 60 rounds, or the limit if it is lower.
    s_gunList[3].reserve = 0;
    int sidearm = s_gunList[0].reserve;
    ASSERT_NE(dropAtSoldier(DJNode::kAmmo, 1, 2), nullptr);
    ASSERT_TRUE(pickedWithin(40));
    int limit = s_gunList[3].clip * s_gunList[3].clip1;
    EXPECT_EQ(s_gunList[3].reserve, std::min(2 * s_gunList[3].clip, limit));
    EXPECT_EQ(s_gunList[0].reserve, sidearm);
}

TEST_F(Drops, AGunGoesIntoTheFirstFreeSlotOrAddsAmmunitionWhenCarried) {
    // -1 marks a free slot. With the sidearm put back in slot 0, slot 1 is the first free one.
    for (int& g : soldier()->slotGun) g = -1;
    soldier()->slotGun[0] = 0;
    s_gunList[4].reserve = 0;
    ASSERT_NE(dropAtSoldier(DJNode::kGun, 5, 1), nullptr);  // gun 4
    ASSERT_TRUE(pickedWithin(40));
    EXPECT_EQ(soldier()->slotGun[1], 4);
    EXPECT_EQ(soldier()->clipAmmo[1], s_gunList[4].clip) << "its magazine is filled from what it brought";
    EXPECT_EQ(soldier()->curSlot, 0) << "not taken in hand";

    // Read after the first pickup, which has already moved rounds from the reserve into the
    // magazine.
    int reserve = s_gunList[4].reserve;
    ASSERT_NE(dropAtSoldier(DJNode::kGun, 5, 1), nullptr);
    ASSERT_TRUE(pickedWithin(40));
    EXPECT_EQ(soldier()->slotGun[2], -1) << "a carried gun takes no second slot";
    EXPECT_EQ(s_gunList[4].reserve, std::min(reserve + s_gunList[4].clip, s_gunList[4].clip * s_gunList[4].clip1));
}

TEST_F(Drops, FoodGoesToTheBackpackAndItemsOutOfReachStay) {
    int before = s_HargData[1];
    ASSERT_NE(dropAtSoldier(DJNode::kFood, 2, 1), nullptr);
    ASSERT_TRUE(pickedWithin(40));
    // Food is counted at its icon less one: icon 2 goes to entry 1.
    EXPECT_EQ(s_HargData[1], before + 1);

    ASSERT_NE(dropAtSoldier(DJNode::kCoins, 1, 5, {300, 0}), nullptr);
    harness.step(120);
    EXPECT_EQ(world()->drops.size(), 1u) << "an item lies until he touches it";
}

TEST_F(Drops, ItemsSparkleFirstWithinHalfASecondThenEveryOneToTwoSeconds) {
    // Laid 400 pixels away so that he does not pick it up during the 400 frames.
    DJNode* item = dropAtSoldier(DJNode::kCoins, 1, 5, {400, 0});
    ASSERT_NE(item, nullptr);
    std::vector<int> sparkles;
    std::size_t twinkles = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        // The timer counts down, so a value higher than before the step means it was set anew.
        int before = item->sparkleTimer;
        harness.step();
        if (item->sparkleTimer > before) sparkles.push_back(frame);  // it sparkled and waits anew
        for (auto& child : item->sprite->children())
            if (dynamic_cast<EffectNode*>(child.get())) ++twinkles;
    }
    EXPECT_GT(twinkles, 0u) << "each sparkle is a twinkle on the item";
    ASSERT_GE(sparkles.size(), 3u);
    EXPECT_GE(sparkles[0], 10);
    EXPECT_LE(sparkles[0], 31);
    for (std::size_t i = 1; i < sparkles.size(); ++i) {
        EXPECT_GE(sparkles[i] - sparkles[i - 1], 40) << "sparkle " << i;
        EXPECT_LE(sparkles[i] - sparkles[i - 1], 80) << "sparkle " << i;
    }
}
