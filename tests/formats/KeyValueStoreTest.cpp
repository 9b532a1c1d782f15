/*
 * Checks a key-value store kept in a single SQLite file, and the writer object that commits to it,
 * by working on real files in a throwaway folder. Tests usually write through one store, let it
 * go, then open another on the same folder, so that what is read back comes from the file. Some
 * reach around the store, with a forked process, a raw SQLite connection or overwritten bytes, to
 * produce crashes, locks and damage. The order of opening and closing matters, because a second
 * store opened while the first still holds the folder is read-only.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreWriter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::KeyValueStore;

namespace {

// Each test gets its own folder under /tmp, so no test sees another's saves.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/kvstore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        dir_ = root_ + "/saves";  // not there yet: opening creates it
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string file() const { return dir_ + "/progress.sqlite3"; }
    // Reads in binary so comparisons are byte for byte. A file that cannot be opened gives an
    // empty string, not a failure.
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root_, dir_;
};

} // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir_));
        EXPECT_TRUE(store.setBool("zombie", true));
        // The largest signed 32-bit value, which would come back changed if it were narrowed on
        // the way.
        EXPECT_TRUE(store.setInteger("GameMoney", 2147483647));
        EXPECT_TRUE(store.setInteger("s_LevelList0", -5));
        // Quotes and SQL in the value would break a statement built by pasting text together, and
        // the Chinese characters check that multi-byte UTF-8 comes back unchanged.
        EXPECT_TRUE(store.setString("name", "士兵 'quoted'; DROP TABLE kv;"));
        EXPECT_TRUE(store.setInteger("gone", 1));
        EXPECT_TRUE(store.remove("gone"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir_));
    EXPECT_EQ(store.path(), file());
    EXPECT_TRUE(store.getBool("zombie"));
    EXPECT_EQ(store.getInteger("GameMoney"), 2147483647);
    // The fallback 99 differs from the stored -5, so a lost key cannot pass as a found one.
    EXPECT_EQ(store.getInteger("s_LevelList0", 99), -5);
    EXPECT_EQ(store.getString("name"), "士兵 'quoted'; DROP TABLE kv;");
    EXPECT_FALSE(store.has("gone"));
    EXPECT_EQ(store.getInteger("absent", 7), 7);
    EXPECT_FALSE(store.getBool("absent"));
    EXPECT_TRUE(store.getBool("absent", true));
    // Five keys were set and "gone" was removed, which leaves four. Asking for "absent" with a
    // fallback must not have created it.
    EXPECT_EQ(store.keys().size(), 4u);
}

TEST_F(KeyValueStoreTest, BatchThatFailsHalfwayLeavesTheOldSave) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir_));
    // The callback's result decides between commit and rollback; && turns the first refused write
    // into a false for the whole batch.
    ASSERT_TRUE(store.transaction([&] { return store.setInteger("coins", 10) && store.setInteger("gems", 1); }));

    bool wrote = store.transaction([&] {
        store.setInteger("coins", 500);
        store.setInteger("new", 1);
        return false;  // something went wrong before the save was complete
    });
    EXPECT_FALSE(wrote);
    // Back from 500 to the 10 committed by the earlier batch.
    EXPECT_EQ(store.getInteger("coins"), 10);
    EXPECT_FALSE(store.has("new"));
    EXPECT_EQ(store.getInteger("gems"), 1);
}

TEST_F(KeyValueStoreTest, ProcessDyingMidBatchLosesTheWholeBatchOnly) {
    {
        // This store is closed before the fork, because an SQLite connection must not be carried
        // into a child process and the child needs the folder for itself.
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir_));
        ASSERT_TRUE(store.setInteger("coins", 10));
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path. If it returned, it would carry on as a second
    // test run and its TearDown would delete the parent's folder.
    if (child == 0) {
        KeyValueStore store;
        // Exit codes tell the outcomes apart: 2 is a failed open, 3 a transaction that came back,
        // 0 the intended death inside the batch.
        if (!store.open(dir_)) _exit(2);
        store.transaction([&] {
            store.setInteger("coins", 999);
            store.setInteger("gems", 5);
            // _exit runs no destructors, so the store gets no chance to commit or roll back; the
            // next open has to cope with what is on disk.
            _exit(0);  // killed between two writes of one save
            // Never reached, but it gives the lambda its bool return type.
            return true;
        });
        _exit(3);
    }
    int status = 0;
    // Waiting also makes sure the child's locks are gone before the folder is opened again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    KeyValueStore store;
    ASSERT_TRUE(store.open(dir_));
    EXPECT_EQ(store.getInteger("coins"), 10);
    EXPECT_FALSE(store.has("gems"));
}

TEST_F(KeyValueStoreTest, FilesThatAreNotOurStoreAreKeptAsideAndReported) {
    // One kind of foreign file: make writes it at the given path, and said is a fragment the
    // message on stderr must contain.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    };
    // Turns an SQL text into a maker that builds a database with it. The ASSERTs need a function
    // returning void and leave only the inner lambda, not the test.
    auto sqlite = [](const char* sql) {
        return [sql](const std::string& path) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
    };
    const Case cases[] = {
        {"garbage", [](const std::string& path) { std::ofstream(path) << "this is not a database, it is a note\n"; },
         "not a readable database"},
        {"another program's database", sqlite("CREATE TABLE scores(name TEXT, points INT);"), "no kv table"},
        {"a kv table of another shape", sqlite("CREATE TABLE kv(k INTEGER, v BLOB);"), "another shape"},
    };
    for (const Case& c : cases) {
        // Starts every case from an empty folder, so the rescue number expected is 2 each time.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(file());
        // Taken before opening, since open() moves the file aside and puts a new store in its
        // place.
        const std::string original = readAll(file());
        // A leftover from an earlier rescue: the new one takes the next number.
        std::ofstream(file() + ".corrupt-1") << "older";

        KeyValueStore store;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.open(dir_)) << c.what;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find(file() + ".corrupt-2"), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(readAll(file() + ".corrupt-2"), original) << c.what;
        EXPECT_EQ(readAll(file() + ".corrupt-1"), "older") << c.what;

        // The replacement store starts empty and accepts writes, so a foreign file does not stop
        // saving.
        EXPECT_FALSE(store.has("anything")) << c.what;
        EXPECT_TRUE(store.setInteger("fresh", 1)) << c.what;
        EXPECT_EQ(store.getInteger("fresh"), 1) << c.what;
    }
}

TEST_F(KeyValueStoreTest, ADamagedStoreIsSaidInOneLineWithTheWholeReportBesideIt) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir_));
        store.transaction([&] {
            // 300 values of 40 characters are 12,000 bytes, enough to spread the table well past
            // the first 4096 bytes that the damage below spares.
            for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
            return true;
        });
    }
    // Bytes all over the pages after the first: SQLite still reads the file, but finds many faults.
    std::string bytes = readAll(file());
    // Overwrites every seventh byte from 4196 on; the first one becomes (4196 * 31) & 0xff = 28.
    // The first 4096 bytes hold SQLite's header and stay intact.
    for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = char((i * 31) & 0xff);
    // The temporary stream is destroyed at the end of the statement, which flushes the bytes
    // before the store opens the file.
    std::ofstream(file(), std::ios::binary) << bytes;

    KeyValueStore store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir_));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("is a damaged database (SQLite's integrity check: "), std::string::npos) << said;
    EXPECT_NE(said.find("more problems"), std::string::npos) << said;
    const std::string report = readAll(file() + ".corrupt-1.log");
    EXPECT_NE(said.find(file() + ".corrupt-1.log"), std::string::npos) << said;
    // The log holds the separate findings, while stderr had to stay at one line.
    EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 2) << report;
    EXPECT_EQ(readAll(file() + ".corrupt-1"), bytes);
}

// The writer that takes saves off the frame: what it is handed lands in order, each hand-over
// whole (another program reading meanwhile never sees half of one), and a commit the store's lock
// refused goes out with the next try, once the lock is gone; going away, it finishes first.
TEST_F(KeyValueStoreTest, TheWriterCommitsEachHandOverWholeAndKeepsWhatALockHeldBack) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir_));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Lets this connection wait up to a second for a commit in progress instead of failing at once
    // as busy.
    sqlite3_busy_timeout(other, 1000);
    // Gives the first column of the first row, or -1 when there is no row.
    auto read = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other, sql, -1, &s, nullptr);
        long long v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    };
    {
        eng::StoreWriter writer(store);
        // Counts torn reads. The query gives 0 before the first commit and 1 when both keys hold
        // the same i; coins at 5 with gun still at 4 would give 2.
        int halves = 0;
        for (int i = 1; i <= 300; ++i) {
            writer.write({{"coins", i}, {"gun", i}});
            // Both keys of one hand-over, or of another: never one of each.
            halves += read("SELECT count(DISTINCT value) FROM kv WHERE key IN ('coins', 'gun')") > 1;
        }
        writer.finish();
        EXPECT_EQ(halves, 0);
        EXPECT_EQ(store.getInteger("coins"), 300);
        EXPECT_EQ(store.getInteger("gun"), 300);

        // BEGIN IMMEDIATE takes the write lock without changing anything, so the store's commits
        // are refused while its reads still work.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // another writer
        testing::internal::CaptureStderr();
        writer.write({{"coins", 500}});
        writer.finish();  // tried, and tried once more: still locked
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("locked"), std::string::npos) << said;
        EXPECT_EQ(store.getInteger("coins"), 300);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        writer.write({{"gun", 7}});  // the next save carries the one held back
        writer.finish();
        // The last hand-over named only gun, so 500 can only have come from the one held back.
        EXPECT_EQ(store.getInteger("coins"), 500);
        EXPECT_EQ(store.getInteger("gun"), 7);
        // No finish() here: the writer's destructor at the closing brace has to commit this. The
        // store is declared outside the block so that it outlives the writer.
        writer.write({{"last", 1}});
    }
    EXPECT_EQ(store.getInteger("last"), 1) << "the writer finished before it went";
    sqlite3_close(other);
}

TEST_F(KeyValueStoreTest, DefaultFolderFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because setenv and unsetenv may invalidate what getenv returned. Later the
    // old pointers are only tested for null, to tell unset from empty.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (root_ + "/xdg").c_str(), 1);
    EXPECT_EQ(KeyValueStore::defaultSaveDir(), root_ + "/xdg/dead-street");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", root_.c_str(), 1);
    EXPECT_EQ(KeyValueStore::defaultSaveDir(), root_ + "/.local/share/dead-street");

    KeyValueStore store;
    // Opens the default folder, so HOME must already point into the temporary root; otherwise the
    // test would touch the user's own save.
    ASSERT_TRUE(store.open());
    EXPECT_TRUE(fs::exists(root_ + "/.local/share/dead-street/progress.sqlite3"));

    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(KeyValueStoreTest, TheChangeListenerHearsOfEveryChangeThatReachedTheFileOnce) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir_));
    int heard = 0;
    // The listener belongs to the class, not to one store, and captures a local by reference, so
    // it must be cleared before the test ends.
    KeyValueStore::setChangeListener([&] { ++heard; });
    EXPECT_TRUE(store.setInteger("coins", 1));
    EXPECT_TRUE(store.remove("coins"));
    EXPECT_EQ(heard, 2) << "each write outside a batch";
    // A batch is one change, however many keys, and only once committed.
    EXPECT_TRUE(store.transaction([&] { return store.setInteger("a", 1) && store.setString("b", "x"); }));
    EXPECT_EQ(heard, 3);
    // The write itself succeeds; the && false makes the batch fail after it.
    EXPECT_FALSE(store.transaction([&] { return store.setInteger("a", 2) && false; }));
    EXPECT_EQ(heard, 3) << "a batch rolled back changed nothing";
    KeyValueStore::setChangeListener(nullptr);
    EXPECT_TRUE(store.setInteger("coins", 2));
    EXPECT_EQ(heard, 3);
}

TEST_F(KeyValueStoreTest, SettingTheValueAKeyAlreadyHoldsWritesNothing) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir_));
    ASSERT_TRUE(store.transaction([&] {
        return store.setInteger("coins", 10) && store.setString("name", "soldier") && store.setInteger("text", 0);
    }));
    ASSERT_TRUE(store.setString("text", "7"));  // the same digits, kept as text
    int heard = 0;
    // Set after the seeding writes, so heard counts only what follows.
    KeyValueStore::setChangeListener([&] { ++heard; });
    const std::string before = readAll(file());

    EXPECT_TRUE(store.setInteger("coins", 10));
    EXPECT_TRUE(store.setString("name", "soldier"));
    EXPECT_TRUE(store.transaction([&] { return store.setInteger("coins", 10) && store.setString("name", "soldier"); }));
    EXPECT_EQ(readAll(file()), before) << "unchanged values rewrote the file";
    // SQLite keeps its rollback journal under this name during a write; none may be left behind.
    EXPECT_FALSE(fs::exists(file() + "-journal"));
    EXPECT_EQ(heard, 0) << "nothing changed, so nothing is to be flushed";

    // A different value, or the same digits as another type, is a change.
    struct Case {
        const char* what;
        std::function<bool()> set;
    };
    // The cases run in order and build on each other: the first sets coins to 11, so in the last
    // batch coins is the unchanged key and only gems is new.
    const Case cases[] = {
        {"another integer", [&] { return store.setInteger("coins", 11); }},
        {"an integer where text 7 was", [&] { return store.setInteger("text", 7); }},
        {"another text", [&] { return store.setString("name", "soldier "); }},
        {"a new key with the default value", [&] { return store.setInteger("fresh", 0); }},
        {"a batch with one changed key among unchanged ones",
         [&] { return store.transaction([&] { return store.setInteger("coins", 11) && store.setInteger("gems", 1); }); }},
    };
    for (const Case& c : cases) {
        std::string was = readAll(file());
        int heardBefore = heard;
        EXPECT_TRUE(c.set()) << c.what;
        EXPECT_NE(readAll(file()), was) << c.what;
        // One notice per case, the two-key batch included.
        EXPECT_EQ(heard, heardBefore + 1) << c.what;
    }
    KeyValueStore::setChangeListener(nullptr);

    // Closed first, so that the next store reads what reached the file and does not meet a held
    // folder.
    store.close();
    KeyValueStore again;
    ASSERT_TRUE(again.open(dir_));
    EXPECT_EQ(again.getInteger("coins"), 11);
    EXPECT_EQ(again.getInteger("text"), 7);
    EXPECT_EQ(again.getString("name"), "soldier ");
    EXPECT_TRUE(again.has("fresh"));
    EXPECT_EQ(again.getInteger("gems"), 1);
}

TEST_F(KeyValueStoreTest, ReadsTogetherSeeTheStoreAndWorkForACopyThatMayNotWrite) {
    KeyValueStore writer;
    ASSERT_TRUE(writer.open(dir_));
    ASSERT_TRUE(writer.transaction([&] { return writer.setInteger("coins", 10) && writer.setString("name", "x"); }));

    // A second copy of the game (the folder is locked by the first) reads but may not write.
    KeyValueStore reader;
    // The capture keeps the second copy's message out of the test output; its wording is not
    // checked.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(reader.open(dir_));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reader.readOnly());
    int coins = 0;
    std::string name;
    // Starts as true, so the check below fails if the callback never ran.
    bool hasGone = true;
    reader.readTogether([&] {
        coins = reader.getInteger("coins");
        name = reader.getString("name");
        hasGone = reader.has("gone");
        // A read-only store refuses the write by returning false, and the reads around it still
        // count.
        EXPECT_FALSE(reader.setInteger("coins", 1));
    });
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(name, "x");
    EXPECT_FALSE(hasGone);

    // The read lock is given back: the first copy still saves.
    EXPECT_TRUE(writer.setInteger("coins", 12));
    EXPECT_EQ(reader.getInteger("coins"), 12);

    // A write made while reading together is kept.
    writer.readTogether([&] { EXPECT_TRUE(writer.setInteger("gems", writer.getInteger("coins") + 1)); });
    writer.close();
    KeyValueStore again;
    ASSERT_TRUE(again.open(dir_));
    // 13 is the 12 read inside the callback plus one, so the read and the write worked in the same
    // call.
    EXPECT_EQ(again.getInteger("gems"), 13);
}
