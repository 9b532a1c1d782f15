/*
 * Loads the game's data tables from the test content folder and checks what ends up in the globals
 * of namespace game: counts, level records, guns and drop groups. Most tests share a fixture that
 * boots a harness first; the last two build their own, one over an altered copy of the content and
 * one to compare loads with the XML cache off and on. The tables are read as globals and not
 * through the harness, so a test has to load them before it looks at them.
 */
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/InitGame.h"
#include "game/data/XmlCache.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::string kContent = ZOMBIE_SOURCE_DIR "/tests/app/data/content";

class TablesTest : public ::testing::Test {
protected:
    // A failed boot is a fatal failure here, so gtest skips the test body and no table is checked
    // before it is loaded.
    void SetUp() override { ASSERT_TRUE(game.bootData()); }
    harness::GameHarness game{kContent};
};

TEST_F(TablesTest, GlobalValuesComeFromPubManager) {
    EXPECT_EQ(game::G_LevelMax, 3);
    EXPECT_EQ(game::m_LevelNum, 3);
    EXPECT_EQ(game::n_ZhiNum, 2);
    EXPECT_EQ(game::s_RolePackList[0], 1);
    EXPECT_EQ(game::s_RolePackList[1], 4);
    EXPECT_EQ(game::s_LeiNum, 6);
}

// A level number is one more than its slot: level 2 is slot 1, and branch level 1005 is slot 1005
// - 1001 = 4 of x_zhi_Linding. A refused number still yields a pointer that can be read, to a
// record with empty text, so these checks dereference it without a null test.
TEST_F(TablesTest, LevelRecordsAreIndexedFromLevelOneAndBranchLevel1001) {
    EXPECT_EQ(game::x_Linding[0].mustr, "主线提示1");
    EXPECT_EQ(game::x_Linding[2].tkmoney, 300);
    // The fixture has three main levels, so slots 0 to 2 are filled and slot 3 is the first to
    // stay empty.
    EXPECT_EQ(game::x_Linding[3].mustr, "");  // only LevNum records are read
    EXPECT_EQ(game::x_zhi_Linding[4].leiatt, 205);
    EXPECT_EQ(game::levelRecord(2)->iconId, "主线2");
    EXPECT_EQ(game::levelRecord(1001)->iconId, "支线1");
    EXPECT_EQ(game::levelRecord(1005)->mustr, "支线提示5");
    EXPECT_EQ(game::levelRecord(0)->mustr, "");     // refused: no level 0
    EXPECT_EQ(game::levelRecord(1051)->mustr, "");  // refused: past the branch table
}

// The fraction is cut off, not rounded: "12.9" gives 12 where rounding would give 13. x_Gun and
// s_gunList are both checked because one load has to fill both with the same clip.
TEST_F(TablesTest, GunFieldsAreTruncatedFloats) {
    EXPECT_EQ(game::x_Gun[3].clip, 12);  // "12.9"
    EXPECT_EQ(game::s_gunList[3].clip, 12);
    EXPECT_EQ(game::x_Gun[2].clip, 30);
    EXPECT_EQ(game::s_gunList[2].clip1, 4);
    EXPECT_EQ(game::x_Gun[9].name, "枪9");
    EXPECT_EQ(game::x_Gun[9].firesod, "fire9");
    EXPECT_EQ(game::x_Gun[5].money, 500);
    EXPECT_EQ(game::x_Gun[4].money1, 20);
}

TEST_F(TablesTest, DropListsEndAtTheFirstNegativeIconOrAfterTwenty) {
    // dj_3.xml: icons 5, 2, -1, 7.
    const game::DropGroup& three = game::x_DJ[3];
    EXPECT_EQ(three[0].icon, 5);
    EXPECT_EQ(three[1].icon, 2);
    EXPECT_EQ(three[1].atype, 2);
    // Starts at the slot of the record with icon -1. Had reading gone on, slot 3 would hold icon
    // 7; instead the unused slots carry their own index as id and -1 in the other fields.
    for (int i = 2; i < game::kDropGroupSize; ++i) {
        EXPECT_EQ(three[i].id, i);
        EXPECT_EQ(three[i].icon, -1);
        EXPECT_EQ(three[i].edat, -1);
        EXPECT_FLOAT_EQ(three[i].num, -1.0f);
    }
    // Unlike the gun fields, num stays a float; truncation would make this 2.
    EXPECT_FLOAT_EQ(game::x_DJ[1][0].num, 2.5f);  // kept as read
    // dj_2.xml has 24 records: 20 count.
    EXPECT_EQ(game::x_DJ[2][19].icon, 19);
    // Slots 0 to 19 take the first twenty records, so slot 20 is where a twenty-first would show.
    EXPECT_EQ(game::x_DJ[2][20].icon, -1);
    // Group 0 is never loaded; groups past djXNum stay empty.
    EXPECT_EQ(game::x_DJ[0][0].icon, -1);
    EXPECT_EQ(game::x_DJ[4][0].icon, -1);
}

// A write through a bad index must neither reach a neighbouring entry nor stick: x_Gun[10] reads
// attack 0 after 999 was assigned to it. find returns null for such an index, which lets a caller
// tell it from a real entry holding defaults.
TEST_F(TablesTest, AnIndexOutsideATableIsRefused) {
    // A copy by value, taken before the writes, of the last valid slot, the one an overrun by one
    // would be likeliest to touch.
    game::GunData before = game::x_Gun[9];
    game::x_Gun[10].attack = 999;  // refused: never lands anywhere
    game::x_Gun[-1].attack = 999;
    EXPECT_EQ(game::x_Gun[9].attack, before.attack);
    EXPECT_EQ(game::x_Gun[10].attack, 0);  // the refused entry reads as defaults
    EXPECT_EQ(game::x_Gun.find(10), nullptr);
    game::s_LevelList[21] = 2;
    EXPECT_EQ(game::s_LevelList[20], 0);
    EXPECT_EQ(game::x_DJ[20][0].icon, -1);
}

// Fields the game keeps as numbers: a word, a negative magazine and a number no int holds are each
// a data error naming file, record and field, said once; the game reads the nearest usable value.
TEST(TablesNumbers, FieldsThatMustBeNumbersAreSaidAndReadAsUsableValues) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Leftovers are removed first because fs::copy without an overwrite option fails on files that
    // exist.
    const fs::path dir = fs::temp_directory_path() / ("zombie-tables-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(kContent, dir, fs::copy_options::recursive);
    const fs::path guns = dir / "xml" / "gunData.xml";
    std::string text;
    {
        // The inner scope closes the input stream before the same file is written again below.
        std::ifstream in(guns);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Changes the first match. If the text is not in the fixture the test fails here, so a changed
    // fixture cannot turn a case into one that checks nothing.
    auto replace = [&](const std::string& from, const std::string& to) {
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("<clip>10</clip>", "<clip>abc</clip>");
    replace("<clip>11</clip>", "<clip>-5</clip>");
    replace("<attack>12</attack>", "<attack>1e30</attack>");
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the harness boots.
    std::ofstream(guns) << text;

    std::string said;
    {
        harness::GameHarness game{dir.string()};
        // The capture spans the boot and the second load, so a message repeated by the reload
        // would be in the same text.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(game.bootData());
        game::loadGameTables();  // a second read says nothing new
        said = testing::internal::GetCapturedStderr();
        // A clip has a least value of 1, so both the word and -5 end there, while an attack that
        // cannot be held reads as 0.
        EXPECT_EQ(game::x_Gun[0].clip, 1);
        EXPECT_EQ(game::s_gunList[0].clip, 1);
        EXPECT_EQ(game::x_Gun[1].clip, 1);
        EXPECT_EQ(game::x_Gun[2].attack, 0);
        EXPECT_EQ(game::x_Gun[3].clip, 12);  // the others read as before
    }
    fs::remove_all(dir);
    const std::string file = (guns).string();
    for (const std::string& line : {file + ": record 0, field \"clip\" is \"abc\", not a number; it reads as 1",
                                    file + ": record 1, field \"clip\" is -5, below its least 1; it reads as 1",
                                    file + ": record 2, field \"attack\" is \"1e30\", not a number; it reads as 0"}) {
        auto at = said.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << said;
        if (at != std::string::npos) {
            // Searching on from one past the first hit finds a second copy of the line, if there
            // is one.
            EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said twice: " << line;
        }
    }
}

TEST(TablesCache, CachedAndFreshReadsFillTheSameTables) {
    harness::GameHarness game{kContent};
    game::XmlCache::get().setEnabled(false);
    game::loadGameTables();
    // Copies by value, so the loads that follow cannot change what they are compared with.
    game::GunData freshGun = game::x_Gun[7];
    game::DjData freshDrop = game::x_DJ[2][11];
    std::string freshTip = game::x_zhi_Linding[3].mustr;
    game::XmlCache::get().setEnabled(true);
    // Reset after the uncached load, so the count covers just the two loads below. They ask for
    // seven files twice: 14 parses would mean the cache was not used, and fewer than 7 that
    // something was kept while it was off.
    game::XmlCache::get().resetParseCount();
    game::loadGameTables();
    game::loadGameTables();
    EXPECT_EQ(game::XmlCache::get().parses(), 7);  // each of the seven fixture files once
    EXPECT_EQ(game::x_Gun[7].name, freshGun.name);
    EXPECT_EQ(game::x_Gun[7].range, freshGun.range);
    EXPECT_EQ(game::x_DJ[2][11].edat, freshDrop.edat);
    EXPECT_EQ(game::x_zhi_Linding[3].mustr, freshTip);
}

} // namespace
