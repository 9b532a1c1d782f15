/*
 * Checks how progress is encoded, changed, saved and read back, by booting the game's data on a
 * small set of test content. Each bootData call stands for one launch: it reads the store into the
 * game's global variables and does the bookkeeping for the day. Tests change those globals and
 * must call saveGame before the next boot, or the changes are lost. Balances are held as encoded
 * text, so a new value counts only after setBase. Many checks look at both the global and the
 * stored value, since either could be right without the other.
 */
#include "engine/storage/KeyValueStore.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/ProgressStore.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const std::string kContent = ZOMBIE_SOURCE_DIR "/tests/app/data/content";

// INT_MIN marks a key that is not in the store, so a saved 0 can be told from nothing saved.
int saved(const std::string& key) { return game::progressStore().getInt(key, INT_MIN); }

class IntBaseRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(IntBaseRoundTrip, ValueSurvivesEncodeAndDecode) {
    game::INT_BASE a;
    a.value = GetParam();
    game::setBase(a);
    a.value = 12345;  // the encoded text alone must carry it
    EXPECT_EQ(game::getBase(a), GetParam());
    EXPECT_EQ(game::getBase(a), GetParam());  // twice in a row
    // Encoding 7 leaves a pad count of 2, and reading must bring it back to 0 without spoiling a
    // second read.
    EXPECT_EQ(a.padCount, 0);
}

// The values cover texts of one, two, three and more characters, with and without a sign. INT_MIN
// is the longest, at 11 characters.
INSTANTIATE_TEST_SUITE_P(Values, IntBaseRoundTrip, ::testing::Values(0, 7, 42, 999, 1000, -5, INT_MAX, INT_MIN, -42));

TEST(IntBase, ShortNumbersArePaddedBeforeEncoding) {
    struct Case {
        int value;
        const char* encoded;  // Base64 of the padded digits
        int pad;
    };
    // Numbers shorter than three digits are padded to three: 7 needs 2 and 42 needs 1, while 100
    // and 1000 need none.
    for (Case c : {Case{7, "N19f", 2}, Case{42, "NDJf", 1}, Case{100, "MTAw", 0}, Case{1000, "MTAwMA==", 0}}) {
        game::INT_BASE a;
        a.value = c.value;
        game::setBase(a);
        EXPECT_EQ(a.encoded, c.encoded) << c.value;
        // The length is that of the Base64 text, not of the digits: 4 for 7 and 8 for 1000.
        EXPECT_EQ(a.encodedLength, int(std::string(c.encoded).size()));
        EXPECT_EQ(a.padCount, c.pad) << c.value;
    }
}

// The padding of the first call must not add to that of the second, or reading would no longer
// give 7.
TEST(IntBase, EncodingTwiceWithoutReadingKeepsTheValue) {
    game::INT_BASE a;
    a.value = 7;
    game::setBase(a);
    game::setBase(a);
    EXPECT_EQ(game::getBase(a), 7);
}

// Overflow of a plain int is undefined in C++, so sums past either limit must stop there.
TEST(IntBase, SumsSaturateAtTheLimits) {
    EXPECT_EQ(game::saturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(game::saturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(game::saturatingAdd(-5, 3), -2);
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.bootData()); }
    // Saves all progress, not just this balance, so other globals set before the call reach the
    // store with it.
    void setBalance(game::INT_BASE& a, int value) {
        a.value = value;
        game::setBase(a);
        game::saveGame();
    }
    harness::GameHarness game{kContent};
};

TEST_F(ProgressTest, FirstRunSavesTheDefaults) {
    EXPECT_EQ(saved("zombie"), 1);
    EXPECT_EQ(saved("GameMoney"), 0);
    EXPECT_EQ(saved("GameGod"), 0);
    EXPECT_EQ(saved("s_LevelList0"), 1);
    EXPECT_EQ(saved("s_LevelList20"), 0);
    EXPECT_EQ(saved("s_RolePackList0"), 1);
    EXPECT_EQ(saved("s_RolePackList1"), 4);
    EXPECT_EQ(saved("s_LeiNum"), 6);
    EXPECT_EQ(saved("s_SucVio_Num"), 10);
    EXPECT_EQ(saved("s_HousVio_Num"), 5);
    EXPECT_EQ(saved("s_HargHp"), 900);
    // Goes through the game's own list of keys, so a key added there without a saved default fails
    // here.
    for (const std::string& key : game::savedKeys()) EXPECT_NE(saved(key), INT_MIN) << key << " was not saved";
    EXPECT_EQ(game::progressStore().getInt("s_max_god", 0), 0);  // written only once it grows
}

TEST_F(ProgressTest, SavedProgressIsReadAtTheNextStart) {
    setBalance(game::GameMoney, 1234);
    setBalance(game::GameGod, 56);
    game::s_gunList[3].state = 1;
    game::s_LevelList[4] = 2;
    game::s_HargData[2] = 9;
    game::s_LevelSave = 3;  // the last of the fixture's three main levels
    game::s_max_day = 4;
    game::saveGame();
    // The test never sets these two itself: saving raises them from the current day and the
    // current balance.
    EXPECT_EQ(saved("s_max_sumday"), 4);
    EXPECT_EQ(saved("s_max_god"), 56);

    ASSERT_TRUE(game.bootData());  // the next launch, same folder and day
    EXPECT_EQ(game::getBase(game::GameMoney), 1234);
    EXPECT_EQ(game::getBase(game::GameGod), 56);
    EXPECT_EQ(game::s_gunList[3].state, 1);
    EXPECT_EQ(game::s_LevelList[4], 2);
    EXPECT_EQ(game::s_HargData[2], 9);
    EXPECT_EQ(game::s_LevelSave, 3);
    EXPECT_EQ(game::s_max_day, 4);
    EXPECT_EQ(game::s_max_sumday, 4);
    EXPECT_EQ(game::s_max_god, 56);
}

TEST_F(ProgressTest, BestRunAndHighestBalanceOnlyGrow) {
    // This reaches the store through the save inside setBalance. The second, lower pair replaces
    // the current day but leaves the records at 6 and 80.
    game::s_max_day = 6;
    setBalance(game::GameGod, 80);
    game::s_max_day = 2;
    setBalance(game::GameGod, 10);
    EXPECT_EQ(saved("s_max_day"), 2);
    EXPECT_EQ(saved("s_max_sumday"), 6);
    EXPECT_EQ(saved("s_max_god"), 80);
}

TEST_F(ProgressTest, CostMoneySpendsOnlyWhatIsThere) {
    struct Case {
        int balance, price;
        bool spent;
        int after;
    };
    // One short is refused and leaves the balance alone, the exact price empties it, and a price
    // of 0 succeeds even with nothing there.
    for (Case c : {Case{49, 50, false, 49}, Case{50, 50, true, 0}, Case{51, 50, true, 1}, Case{0, 0, true, 0}}) {
        for (game::INT_BASE* balance : {&game::GameMoney, &game::GameGod}) {
            setBalance(*balance, c.balance);
            EXPECT_EQ(game::costMoney(*balance, c.price), c.spent) << c.balance << " - " << c.price;
            EXPECT_EQ(game::getBase(*balance), c.after);
            // setBalance stored the old amount, so a lower one here shows that costMoney saved by
            // itself.
            EXPECT_EQ(saved(balance == &game::GameMoney ? "GameMoney" : "GameGod"), c.after);
        }
    }
    // Spending also works on a balance that is neither of the game's two.
    game::INT_BASE other;
    other.value = 5;
    game::setBase(other);
    EXPECT_FALSE(game::costMoney(other, 6));
    EXPECT_TRUE(game::costMoney(other, 5));
}

TEST_F(ProgressTest, MountBaseSaturatesAndSaves) {
    setBalance(game::GameMoney, INT_MAX - 1);
    game::mountBase(game::GameMoney, 10);
    EXPECT_EQ(game::getBase(game::GameMoney), INT_MAX);
    EXPECT_EQ(saved("GameMoney"), INT_MAX);
    // -INT_MAX still fits an int and brings the full balance to exactly 0.
    game::mountBase(game::GameMoney, -INT_MAX);
    EXPECT_EQ(game::getBase(game::GameMoney), 0);
}

TEST_F(ProgressTest, AddZdKeepsTheReserveWithinClipTimesClip1) {
    // Gun 2 of the fixture: clip 30, clip1 4 -> at most 120 rounds.
    struct Case {
        int reserve, add, after;
    };
    // 100 + 21 would be 121 and is cut to 120, and 10 - 20 stops at 0. The cases with INT_MAX and
    // INT_MIN must reach the same limits without overflowing on the way.
    for (Case c : {Case{0, 50, 50}, Case{0, 200, 120}, Case{100, 20, 120}, Case{100, 21, 120}, Case{10, -20, 0},
                   Case{1, -1, 0}, Case{5, 0, 5}, Case{120, INT_MAX, 120}, Case{0, INT_MIN, 0}}) {
        game::s_gunList[2].reserve = c.reserve;
        game::addZD(2, c.add);
        EXPECT_EQ(game::s_gunList[2].reserve, c.after) << c.reserve << " + " << c.add;
    }
    // Gun 9 sits next to the refused index 10, so an index pulled into range instead of refused
    // would show in its reserve.
    game::GunState last = game::s_gunList[9];
    game::addZD(10, 5);  // no such gun: refused
    game::addZD(-1, 5);
    EXPECT_EQ(game::s_gunList[9].reserve, last.reserve);
}

class DayBookkeeping : public ::testing::Test {
protected:
    // The date must be set before the boot, because the boot does the day's bookkeeping. That is
    // why this fixture does not boot in SetUp.
    bool startOn(int month, int day) {
        game.clock().set({month, day});
        return game.bootData();
    }
    harness::GameHarness game{kContent};
};

TEST_F(DayBookkeeping, DateCodeIsMonthTimesHundredPlusDay) {
    ASSERT_TRUE(startOn(12, 20));
    EXPECT_EQ(game::G_verDay, 1220);
    EXPECT_EQ(game::s_DayDate[0], 1220);
    EXPECT_TRUE(game::b_EveryDay_Open);
}

TEST_F(DayBookkeeping, AllowancesRefillOnceADay) {
    ASSERT_TRUE(startOn(3, 1));
    game::s_SucVio_Num = 2;
    game::s_HousVio_Num = 1;
    // Without this save the next boot would read the full allowances again and the same-day check
    // would prove nothing.
    game::saveGame();
    ASSERT_TRUE(startOn(3, 1));  // again the same day
    EXPECT_EQ(game::s_SucVio_Num, 2);
    EXPECT_EQ(game::s_HousVio_Num, 1);
    ASSERT_TRUE(startOn(3, 2));  // the next day
    EXPECT_EQ(game::s_SucVio_Num, 10);
    EXPECT_EQ(game::s_HousVio_Num, 5);
    EXPECT_EQ(game::s_DayDate[0], 301);
    // The second start on 1 March added no entry, so 2 March comes right after it.
    EXPECT_EQ(game::s_DayDate[1], 302);
}

TEST_F(DayBookkeeping, TheThirtiethStartDayClearsTheList) {
    // Twenty-nine different days fill entries 0 to 28, one for each day.
    for (int day = 1; day <= 29; ++day) ASSERT_TRUE(startOn(1, day));
    EXPECT_EQ(game::s_DayDate[28], 129);
    ASSERT_TRUE(startOn(1, 30));
    for (int date : game::s_DayDate) EXPECT_EQ(date, 0);
    EXPECT_EQ(saved("s_DayDate0"), 0);
    // The list forgot today, so the next start today counts as a first start again.
    game::s_SucVio_Num = 0;
    game::saveGame();
    ASSERT_TRUE(startOn(1, 30));
    EXPECT_EQ(game::s_SucVio_Num, 10);
    EXPECT_EQ(game::s_DayDate[0], 130);
}

TEST_F(DayBookkeeping, DailyRewardIsClosedOnADayItWasClaimed) {
    ASSERT_TRUE(startOn(5, 9));
    // 509 is the date code of 9 May, 5 * 100 + 9, so the reward counts as claimed on that day and
    // is open again on the 10th.
    game::s_EveryDayDate[0] = 509;
    game::b_EveryDay_Open = false;
    game::saveGame();
    ASSERT_TRUE(startOn(5, 9));
    EXPECT_FALSE(game::b_EveryDay_Open);
    ASSERT_TRUE(startOn(5, 10));
    EXPECT_TRUE(game::b_EveryDay_Open);
}

} // namespace
