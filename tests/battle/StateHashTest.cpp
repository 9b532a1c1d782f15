/*
 * Checks that the hash of the game state reacts to small changes in a battle and is the same again
 * once they are undone. The first test feeds a StateHash by hand to fix how values are encoded;
 * the second hashes a live battle, nudges one value at a time and compares with the first result.
 */
#include "engine/core/Random.h"
#include "game/battle/StateHash.h"
#include "game/data/GameProgress.h"
#include "game/enemy/Enemy.h"
#include "game/data/IntBase.h"
#include "game/player/Bullet.h"
#include "game/world/PropNode.h"
#include "tests/player/BattleFixture.h"

#include <functional>

namespace {

using game::StateHash;

TEST(StateHashBytes, ValuesAreFedAtFixedWidthsAndStringsWithTheirLength) {
    StateHash empty;
    EXPECT_EQ(empty.hex(), "cbf29ce484222325") << "FNV-1a 64's offset basis";
    StateHash a, b;
    // Both feed the bytes a, b, c in the same order; the lengths are what tells "ab" + "c" from
    // "a" + "bc".
    a.add("ab");
    a.add("c");
    b.add("a");
    b.add("bc");
    EXPECT_NE(a.value(), b.value()) << "strings do not run into each other";
    StateHash i, f;
    // The same number in two types: as an int its bits are 0x00000001, as a float 0x3F800000.
    i.add(1);
    f.add(1.0f);
    EXPECT_NE(i.value(), f.value());
    StateHash x, y;
    x.add(0.1f);
    // Neighbouring floats near 0.1 lie about 7.5e-9 apart, so adding 1e-7 gives a different value
    // that printing with few digits would hide.
    y.add(0.1f + 1e-7f);
    EXPECT_NE(x.value(), y.value()) << "floats by their bits, not rounded";
}

class StateHashInBattle : public Battle {};

TEST_F(StateHashInBattle, EveryPartOfTheStateMovesTheHash) {
    ASSERT_FALSE(world()->props.empty()) << "level 1 places props";
    // Adds an enemy so that the cases on an enemy's health and position have one to change.
    eng::RefPtr<game::Enemy> walker = game::Enemy::createEnemy(0, soldier()->skeletonPosition() + eng::Vec2{400, 0}, -1);
    ASSERT_TRUE(walker) << "a walker can be made";
    world()->enemies.push_back(walker);
    const std::string before = StateHash::ofGame().hex();
    EXPECT_EQ(StateHash::ofGame().hex(), before) << "asking twice changes nothing";
    // Each case changes one thing and puts it back.
    struct Case {
        // A nudge of -1 has to restore the exact value, because later cases compare with the same
        // first hash. The bullet case pushes a null pointer: even an empty slot must count, or two
        // lists of different length would hash alike.
        const char* what;
        std::function<void(int)> nudge;  // +1 changes it, -1 puts it back
    } cases[] = {
        {"coins", [](int d) { game::GameMoney.value += d; game::setBase(game::GameMoney); }},
        {"grenades", [](int d) { game::s_LeiNum += d; }},
        {"soldier health", [this](int d) { soldier()->hp += d; }},
        {"soldier position", [this](int d) { soldier()->skeleton->setPositionX(soldier()->skeleton->positionX() + 0.5f * d); }},
        {"soldier's magazine", [this](int d) { soldier()->clipAmmo[soldier()->curSlot] += d; }},
        {"scroll", [this](int d) { world()->worldNode()->setPositionX(world()->worldNode()->positionX() + d); }},
        {"an enemy's health", [&walker](int d) { walker->hp += float(d); }},
        {"an enemy's position", [&walker](int d) { walker->skeleton->setPositionY(walker->skeleton->positionY() + d); }},
        {"prop health", [this](int d) { world()->props[0]->hp += float(d); }},
        {"an empty bullet slot", [this](int d) { if (d > 0) world()->bullets.push_back(nullptr); else world()->bullets.pop_back(); }},
        {"the battle's outcome", [this](int d) { world()->outcome = d > 0 ? "won" : ""; }},
        {"the pause", [](int d) { game::n_pausum_Idx += d; }},
    };
    for (const Case& c : cases) {
        c.nudge(+1);
        EXPECT_NE(StateHash::ofGame().hex(), before) << c.what << " is not in the hash";
        c.nudge(-1);
        EXPECT_EQ(StateHash::ofGame().hex(), before) << c.what << " put back";
    }
    // Comes last because a draw cannot be put back; after it the first hash is out of reach.
    eng::gameRandom().next();
    EXPECT_NE(StateHash::ofGame().hex(), before) << "a draw of the generator";
}

} // namespace
