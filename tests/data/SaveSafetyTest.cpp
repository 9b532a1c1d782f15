// Saved progress is never lost or set aside by mistake: stores that are locked, in use, missing
// their first-run mark, holding values the game cannot read, or holding values out of range.
#include "engine/storage/KeyValueStore.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/InitGame.h"
#include "game/data/IntBase.h"
#include "game/data/ProgressStore.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kContent = ZOMBIE_SOURCE_DIR "/tests/app/data/content";

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Runs SQL on the save file from outside the game, as another program (or a hand edit) would.
void edit(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

class SaveSafety : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.bootData());  // a first run: the defaults are saved
        file = game.saveDir() + "/" + eng::KeyValueStore::kFileName;
        game::closeProgressStore();
    }
    // The next launch, with what it said on stderr, its saves on the disk.
    std::string relaunch() {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(game.bootData());
        game::finishSaves();
        return testing::internal::GetCapturedStderr();
    }
    harness::GameHarness game{kContent};
    std::string file;
};

TEST_F(SaveSafety, AStoreWithoutItsFirstRunMarkIsReadNotOverwritten) {
    edit(file, "DELETE FROM kv WHERE key IN ('zombie', 's_RoleHpMax', 's_HargHp');"
               "UPDATE kv SET value = 4321 WHERE key = 'GameMoney';"
               "UPDATE kv SET value = 3 WHERE key = 's_LeiNum';");
    std::string said = relaunch();
    EXPECT_EQ(game::getBase(game::GameMoney), 4321) << said;
    EXPECT_EQ(game::s_LeiNum, 3);
    // Missing values start from the defaults, never from 0: the soldier keeps his health.
    EXPECT_EQ(game::s_RoleHpMax, 1000);
    EXPECT_EQ(game::s_HargHp, 900);
    EXPECT_EQ(count(said, "no \"zombie\" key"), 1) << said;
    EXPECT_EQ(count(said, "2 saved values are missing (s_HargHp, s_RoleHpMax)"), 1) << said;
    // The launch's own save then marks it as the game's again, with the coins kept.
    EXPECT_EQ(game::progressStore().getInt("GameMoney", 0), 4321);
    EXPECT_TRUE(game::progressStore().getBool("zombie", false));
}

TEST_F(SaveSafety, ValuesThatAreNotWholeNumbersAreSaidAndKeptAside) {
    struct Case {
        const char* sql;   // the stored value of "GameMoney"
        const char* said;  // how it is shown
    };
    const Case cases[] = {
        {"'lots'", "'lots'"}, {"'12abc'", "'12abc'"}, {"3.9", "'3.9'"}, {"x'00ff'", "a blob of 2 bytes"},
        {"99999999999", "'99999999999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        for (const auto& entry : fs::directory_iterator(game.saveDir()))
            if (entry.path().string().find(".bad-values-") != std::string::npos) fs::remove(entry.path());
        edit(file, std::string("UPDATE kv SET value = ") + c.sql + " WHERE key = 'GameMoney';"
                   "UPDATE kv SET value = 7 WHERE key = 's_LeiNum';");
        std::string said = relaunch();
        EXPECT_EQ(count(said, "\"GameMoney\" holds " + std::string(c.said) + ", not a whole number"), 1) << said;
        EXPECT_EQ(game::getBase(game::GameMoney), 0);
        EXPECT_EQ(game::s_LeiNum, 7);  // the rest of the save is read as it was

        // The launch's save replaced the value, but a copy of the file as it was is kept.
        const std::string aside = file + ".bad-values-1";
        ASSERT_TRUE(fs::exists(aside)) << said;
        EXPECT_EQ(count(said, aside), 1) << said;
        eng::KeyValueStore copy;
        ASSERT_TRUE(copy.open(game.saveDir() + "/copy")) << "a folder of its own";
        copy.close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT quote(value) FROM kv WHERE key = 'GameMoney'", -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        std::string quoted = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        EXPECT_TRUE(quoted == c.sql || (std::string(c.sql) == "x'00ff'" && quoted == "X'00FF'")) << quoted;
        EXPECT_EQ(game::progressStore().getInt("GameMoney", -1), 0);
        game::closeProgressStore();
    }
}

TEST_F(SaveSafety, ValuesOutsideTheirRangeAreBroughtInAndSaidOnce) {
    edit(file, "UPDATE kv SET value = 0 WHERE key = 's_RoleHpMax';"
               "UPDATE kv SET value = 0 WHERE key = 's_RoleHugMax';"
               "UPDATE kv SET value = -5 WHERE key = 's_LeiNum';"
               "UPDATE kv SET value = -2 WHERE key = 's_HargData1';"
               "UPDATE kv SET value = 99 WHERE key = 's_LevelSave';"
               "UPDATE kv SET value = -40 WHERE key = 'GameGod';");
    std::string said = relaunch();
    // A limit of 0 is taken as a new game's, not as 1: the soldier would starve at once.
    EXPECT_EQ(game::s_RoleHpMax, game::kStartLimit);
    EXPECT_EQ(game::s_RoleHugMax, game::kStartLimit);
    EXPECT_EQ(game::s_HargHp, 900) << "the satiety saved stays, within the limit";
    EXPECT_EQ(game::s_LeiNum, 0);
    EXPECT_EQ(game::s_HargData[1], 0);
    EXPECT_EQ(game::s_LevelSave, game::G_LevelMax);
    EXPECT_EQ(game::getBase(game::GameGod), 0);
    EXPECT_EQ(count(said, "\"s_RoleHpMax\" was 0, outside 1 to 2147483647; the game takes it as 1000"), 1) << said;
    EXPECT_EQ(count(said, "\"s_RoleHugMax\" was 0, outside 1 to 2147483647; the game takes it as 1000"), 1) << said;
    EXPECT_EQ(count(said, "\"s_LeiNum\" was -5, outside 0 to"), 1) << said;
    EXPECT_EQ(count(said, "\"s_LevelSave\" was 99, outside 1 to 3; the game takes it as 3"), 1) << said;
    EXPECT_EQ(count(said, "error:"), 6) << said;
}

TEST_F(SaveSafety, ALockedStoreIsLeftAloneAndTheGameRunsWithoutSaving) {
    edit(file, "UPDATE kv SET value = 777 WHERE key = 'GameMoney';");
    // Another program holds the database's exclusive lock for the whole launch.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing::internal::CaptureStderr();
    game::resetProgress();
    EXPECT_FALSE(game::openProgressStore(game.saveDir()));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "is locked by another program"), 1) << said;
    EXPECT_EQ(count(said, "error:"), 1) << said;
    for (const auto& entry : fs::directory_iterator(game.saveDir()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "set aside: " << entry.path();

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    relaunch();
    EXPECT_EQ(game::getBase(game::GameMoney), 777);
}

// Another program writing the store holds the frame up no longer than a save's short wait, and
// loses nothing: the save it held back is written once it lets go, with the next save or when the
// game finishes its saves (quitting, going to the background).
TEST_F(SaveSafety, ASaveHeldBackByAnotherProgramsLockIsWrittenOnceItLetsGo) {
    relaunch();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // a writer's lock

    testing::internal::CaptureStderr();
    game::mountBase(game::GameMoney, 250);  // spends nothing: a reward, saved
    game::finishSaves();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "database is locked"), 1) << said;
    EXPECT_EQ(game::getBase(game::GameMoney), 250) << "the game plays on with what it has";

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    game::finishSaves();
    game::closeProgressStore();
    relaunch();
    EXPECT_EQ(game::getBase(game::GameMoney), 250);
}

TEST_F(SaveSafety, ASecondCopyOfTheGameReadsButNeverWrites) {
    edit(file, "UPDATE kv SET value = 55 WHERE key = 'GameMoney';");
    eng::KeyValueStore first;
    ASSERT_TRUE(first.open(game.saveDir()));
    EXPECT_FALSE(first.readOnly());

    std::string said = relaunch();  // the second copy, while the first still runs
    EXPECT_EQ(count(said, "is in use by another copy of the game"), 1) << said;
    EXPECT_EQ(count(said, "error:"), 1) << said;
    EXPECT_EQ(game::getBase(game::GameMoney), 55);
    game::mountBase(game::GameMoney, 1000);  // spends and saves: nothing reaches the file
    game::saveGame();
    EXPECT_EQ(first.getInteger("GameMoney"), 55);

    first.close();  // the first copy quits: the next launch writes again
    relaunch();
    game::mountBase(game::GameMoney, 1);
    EXPECT_EQ(game::progressStore().getInt("GameMoney", 0), 56);
}

// A folder the player cannot write (a read-only mount, a copied save): one message when the store
// opens, none for each of the saves that follow. Run as an ordinary user in a child, because root
// writes everywhere.
TEST_F(SaveSafety, AReadOnlyFolderIsSaidOnceWhenTheStoreOpens) {
    const std::string log = game.saveDir() + "/../readonly-" + std::to_string(getpid()) + ".log";
    chmod(game.saveDir().c_str(), 0555);
    chmod(file.c_str(), 0444);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        if (!freopen(log.c_str(), "w", stderr)) _exit(11);
        eng::KeyValueStore store;
        if (!store.open(game.saveDir())) _exit(12);
        if (!store.readOnly()) _exit(13);
        if (store.getInteger("GameMoney", -1) != 0) _exit(14);
        for (int save = 0; save < 20; ++save) {
            store.transaction([&] { return store.setInteger("GameMoney", save); });
            store.setInteger("s_LeiNum", save);
        }
        std::fflush(stderr);  // _exit flushes nothing
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(game.saveDir().c_str(), 0755);
    chmod(file.c_str(), 0644);
    std::ifstream in(log);
    std::string said((std::istreambuf_iterator<char>(in)), {});
    fs::remove(log);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(count(said, "is read-only; the game reads the progress but saves nothing"), 1) << said;
    EXPECT_EQ(count(said, "error:"), 1) << said;
}

} // namespace

namespace {

// Stores SQLite can only read: one message when the store opens, saying why, none for the saves
// that follow, and the file left exactly as it was. Run in a child, as an ordinary user where the
// case needs one (root writes everywhere).
struct ReadOnlyCase {
    const char* name;
    bool asNobody;
    const char* says;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class ReadOnlyStore : public SaveSafety, public ::testing::WithParamInterface<ReadOnlyCase> {};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_P(ReadOnlyStore, IsSaidOnceAtStartAndLeftAsItWas) {
    const ReadOnlyCase& c = GetParam();
    edit(file, "UPDATE kv SET value = 321 WHERE key = 'GameMoney';");
    if (std::string(c.name) == "newer_file_format") {
        // The header's write version (byte 18): 3 and above is a format this SQLite may only read.
        std::fstream header(file, std::ios::in | std::ios::out | std::ios::binary);
        header.seekp(18);
        header.put(char(3));
    } else {
        chmod(game.saveDir().c_str(), 0777);  // the folder, and its lock, may be written
        chmod((game.saveDir() + "/" + eng::KeyValueStore::kLockName).c_str(), 0666);
        chmod(file.c_str(), 0444);
    }
    const std::string before = contents(file);
    const std::string log = game.saveDir() + "/../readonly-store-" + std::to_string(getpid()) + ".log";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (c.asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        if (!freopen(log.c_str(), "w", stderr)) _exit(11);
        game::resetProgress();
        if (!game::openProgressStore(game.saveDir())) _exit(12);
        game::InitGame();  // reads the progress, and saves the day's bookkeeping
        if (game::getBase(game::GameMoney) != 321) _exit(13);
        for (int save = 0; save < 10; ++save) game::mountBase(game::GameMoney, 1);
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(game.saveDir().c_str(), 0755);
    chmod(file.c_str(), 0644);
    std::string said = contents(log);
    fs::remove(log);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(count(said, c.says), 1) << said;
    EXPECT_EQ(count(said, "error:"), 1) << said;
    EXPECT_EQ(contents(file), before) << "the store was written";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ReadOnlyStore,
    ::testing::Values(ReadOnlyCase{"newer_file_format", false, "in a newer file format than this SQLite writes"},
                      ReadOnlyCase{"read_only_file_in_a_writable_folder", true,
                                   "the save file is read-only; the game reads the progress but saves nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
