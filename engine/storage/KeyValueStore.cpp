/*
 * Keeps keys and their values in a single-table SQLite file inside a save folder. Opening takes a
 * lock on the folder, checks the file, moves a damaged or foreign one aside, and falls back to
 * reading only when writing is not possible. Reads and writes then go through cached statements; a
 * write is skipped when the value is already there, and outside a transaction it commits by
 * itself. The transaction depth, the read-only flag and the list of unreadable keys are shared by
 * these paths and decide whether a write may run, when it is announced and whether a copy of the
 * file is made first.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <strings.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// How long one attempt to open the store waits for a lock another program holds, and how many
// attempts are made before the store is taken as locked.
constexpr int kBusyWaitMs = 1000;
// With 1000 ms each, a lock met at the first statement of every attempt holds open() up for about
// three seconds.
constexpr int kLockedAttempts = 3;
// How long a save waits for such a lock once the store is open: a save that finds the store locked
// fails soon, and its keys go out again with the next save.
constexpr int kSaveBusyWaitMs = 50;

// The low byte of an SQLite result is its primary code, the higher bits only refine it:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool isLockedCode(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool isDamageCode(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// Sidecar files SQLite may leave beside the database; they belong to it and move with it.
const char* const kSidecars[] = {"-journal", "-wal", "-shm"};

// Finalizes a one-off statement on every way out of a scope; a null one is a no-op. It has to go
// out of scope before the database is closed, because sqlite3_close refuses while statements are
// alive.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// One listener for the whole process, shared by all stores. Being a function-local static, it is
// built on first use and does not depend on the order in which globals are set up.
std::function<void()>& changeListener() {
    static std::function<void()> listener;
    return listener;
}

// Called with depth_ at 0, after the write or the commit has gone through, so a listener that
// reads the store sees the new values.
void changed() {
    if (changeListener()) changeListener()();
}

} // namespace

// An empty function switches notifications off, since changed() tests the listener before calling
// it.
void KeyValueStore::setChangeListener(std::function<void()> listener) { changeListener() = std::move(listener); }

// Tries an absolute XDG_DATA_HOME, then HOME, then the home folder in the user database, and at
// last the current folder, so it yields a path even in a bare environment.
std::string KeyValueStore::defaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kGameFolder;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    return std::string(home && home[0] ? home : ".") + "/.local/share/" + kGameFolder;
}

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::say(const std::string& what) const { logError("save: " + path_ + ": " + what); }

// The pointers go back to null so that prepare() compiles the statements anew for the next
// connection instead of using ones that belonged to the old one.
void KeyValueStore::finalizeStatements() {
    for (sqlite3_stmt** s : {&get_, &set_, &remove_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

// The order matters: the rollback needs the connection, the statements must go before
// sqlite3_close, and the folder's lock is given up last, so no other copy can get it while this
// one still has the file open. The flags reset here belong to one opening; a second call finds
// nothing left to do.
void KeyValueStore::close() {
    if (db_) {
        if (depth_ > 0) exec("ROLLBACK");
        depth_ = 0;
        finalizeStatements();
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // gives the folder's lock back
        lockFd_ = -1;
    }
    readOnly_ = false;
    writeFailureSaid_ = false;
    badKeys_.clear();
    badValuesKept_ = false;
}

// Runs SQL that returns no rows needed here. It shares writeFailureSaid_ with write(), so after
// the first message of either one, the false result is the only sign of failure.
bool KeyValueStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // A store that cannot be written fails every save the same way: said the first time.
    if (!writeFailureSaid_) {
        say(std::string(sql) + " failed: " + (message ? message : sqlite3_errmsg(db_)) +
            " (later failed writes are not said again)");
        writeFailureSaid_ = true;
    }
    // SQLite allocated the message, so SQLite's own free releases it; null is accepted.
    sqlite3_free(message);
    return false;
}

// A read-only store is opened without the create flag, so a missing file is an error there rather
// than a new empty database. db_ is set only on success.
bool KeyValueStore::openFile() {
    sqlite3* db = nullptr;
    int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        say(std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // it is null when there was no memory for one, and closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyWaitMs);  // another program reading or writing at the same moment
    return true;
}

// Looks at the health of the file first, then at its tables, then at the columns of kv, and stops
// at the first answer. `why` is written to follow the file's path in a message; it has no meaning
// for Fresh or Ours.
KeyValueStore::Check KeyValueStore::checkSchema(std::string& why) {
    // Only a file that is not a database, or that the database itself finds damaged, is broken:
    // a lock or a failing disk says nothing about the save, which is then left as it is.
    auto classify = [&](int rc) {
        why = std::string("(") + sqlite3_errmsg(db_) + ")";
        // Here `why` stays just the bracketed SQLite message, as open() puts its own sentence
        // around it.
        if (isLockedCode(rc)) return Check::Locked;
        if (isDamageCode(rc)) {
            why = "is not a readable database " + why;
            return Check::Broken;
        }
        why = "cannot be read " + why;
        return Check::Unreadable;
    };
    Statement check;
    // SQLite opens files lazily, so this is the first statement that really reads the file; a lock
    // or a file that is no database shows up here, not in openFile().
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    // One problem a line, under a heading line per database; "ok" alone when there is none.
    std::vector<std::string> problems;
    damageReport_.clear();
    for (; rc == SQLITE_ROW; rc = sqlite3_step(check.stmt)) {
        const unsigned char* text = sqlite3_column_text(check.stmt, 0);
        std::string row = text ? reinterpret_cast<const char*>(text) : "";
        damageReport_ += row + "\n";
        // A row can hold several lines. For "*** in database main ***\nPage 3 is bad" the first
        // pass drops the heading, the second keeps "Page 3 is bad". Without a further newline, end
        // is clamped to the row's size, so `at` lands one past it and the loop ends; an empty row
        // takes one pass and adds nothing.
        for (std::size_t at = 0; at <= row.size();) {
            std::size_t end = std::min(row.find('\n', at), row.size());
            std::string line = row.substr(at, end - at);
            if (!line.empty() && line.compare(0, 3, "***") != 0) problems.push_back(line);
            at = end + 1;
        }
    }
    if (problems.size() != 1 || problems[0] != "ok") {
        // Said in one line; the whole report is kept beside the damaged file.
        why = "is a damaged database (SQLite's integrity check: " + (problems.empty() ? std::string("no verdict") : problems[0]) +
              (problems.size() > 1 ? ", and " + std::to_string(problems.size() - 1) + " more problems" : std::string()) + ")";
        return Check::Broken;
    }
    // A lone "ok" is no damage; left in place it would make setAside() write a report beside a
    // file that is merely foreign.
    damageReport_.clear();

    Statement tables;
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')", -1, &tables.stmt, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    bool any = false, haveKv = false;
    // Views count too, so a database holding only a view is not taken for an empty one. SQLite's
    // table names ignore case, hence strcasecmp.
    while (sqlite3_step(tables.stmt) == SQLITE_ROW) {
        any = true;
        if (!strcasecmp(reinterpret_cast<const char*>(sqlite3_column_text(tables.stmt, 0)), "kv")) haveKv = true;
    }
    if (!any) return Check::Fresh;
    if (!haveKv) {
        why = "is a database of something else (it has no kv table)";
        return Check::Foreign;
    }

    // Exactly kv(key TEXT PRIMARY KEY, value NOT NULL).
    Statement columns;
    // In table_info, column 1 is the name, 2 the declared type, 3 the NOT NULL flag and 5 the
    // position in the primary key, counted from 1, with 0 for a column outside it. The declared
    // type of value is not checked.
    sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &columns.stmt, nullptr);
    int count = 0;
    bool keyOk = false, valueOk = false;
    while (sqlite3_step(columns.stmt) == SQLITE_ROW) {
        ++count;
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 1));
        const unsigned char* typeText = sqlite3_column_text(columns.stmt, 2);
        std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        bool notNull = sqlite3_column_int(columns.stmt, 3) != 0;
        int pk = sqlite3_column_int(columns.stmt, 5);
        if (name == "key" && !strcasecmp(type.c_str(), "TEXT") && pk == 1) keyOk = true;
        if (name == "value" && notNull && pk == 0) valueOk = true;
    }
    if (count != 2 || !keyOk || !valueOk) {
        why = "is a database of something else (its kv table has another shape)";
        return Check::Foreign;
    }
    return Check::Ours;
}

// Renames the file to the first free number: with .corrupt-1 present it becomes .corrupt-2, so
// earlier copies survive. The connection must already be closed. On false the file is still at its
// place and open() gives up.
bool KeyValueStore::setAside(const std::string& why) {
    std::string aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        say(why + "; it cannot be moved aside (" + ec.message() + "), so it is left untouched and nothing is saved");
        return false;
    }
    // A journal left behind would carry the name the fresh database's own journal has, and SQLite
    // could try to replay it into the new file. Under the new name it still matches the file it
    // belongs to.
    for (const char* sidecar : kSidecars) {
        std::error_code ignored;
        if (fs::exists(path_ + sidecar, ignored)) fs::rename(path_ + sidecar, aside + sidecar, ignored);
    }
    std::string report;
    if (!damageReport_.empty()) {
        std::ofstream(aside + ".log") << damageReport_;
        report = " (the integrity check's whole report is in " + aside + ".log)";
        damageReport_.clear();
    }
    say(why + "; kept it as " + aside + report + " and started a fresh store");
    return true;
}

// Takes the folder for this process without waiting. True means the lock is held, until close() or
// the end of the process. Otherwise lockFd_ is -1, and readOnly_ is set here only if another
// holder was the reason; for other failures writable() reacts to the missing lock.
bool KeyValueStore::lockFolder() {
    const std::string lockPath = dir_ + "/" + kLockName;
    // The lock belongs to the open file description, which a started program would inherit;
    // O_CLOEXEC keeps such a program from holding it on after the game has ended.
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) return false;  // a read-only folder: writable() says so
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved at once, because closing the descriptor may change errno.
    int why = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (why == EWOULDBLOCK) {
        readOnly_ = true;
        say("is in use by another copy of the game; this one reads the progress but saves nothing");
    }
    return false;
}

// A file that does not exist yet is no obstacle, as long as the folder takes new files and the
// lock is held.
bool KeyValueStore::writable() {
    std::error_code ec;
    bool exists = fs::exists(path_, ec);
    // The journal is made beside the file, so the folder must take new files too.
    if (access(dir_.c_str(), W_OK) != 0 || (exists && access(path_.c_str(), W_OK) != 0) || lockFd_ < 0) {
        say(std::string("the save ") + (exists && access(path_.c_str(), W_OK) != 0 ? "file" : "folder") +
            " is read-only; the game reads the progress but saves nothing");
        return false;
    }
    return true;
}

// True means the store can be read, not that it can be written: a read-only store also returns
// true, and its setters then return false. Any store still open is closed first. After false,
// readers give their defaults.
bool KeyValueStore::open(const std::string& saveDir) {
    close();
    dir_ = saveDir.empty() ? defaultSaveDir() : saveDir;
    path_ = dir_ + "/" + kFileName;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        say("cannot create the save folder " + dir_ + " (" + ec.message() + "); the game runs without saving");
        return false;
    }
    // In use by another copy (said), or a folder or a file the game may not write: read only. A
    // read-only file counts even when its folder, and so its lock, may be written.
    lockFolder();
    if (!readOnly_ && !writable()) readOnly_ = true;
    if (readOnly_ && !fs::exists(path_, ec)) return false;  // nothing to read, nothing may be written
    if (!openFile()) return false;

    std::string why;
    Check check = checkSchema(why);
    // The check already made counts as attempt 1, so with kLockedAttempts at 3 there are at most
    // two more.
    for (int attempt = 1; check == Check::Locked && attempt < kLockedAttempts; ++attempt) check = checkSchema(why);
    if (check == Check::Locked || check == Check::Unreadable) {
        say(check == Check::Locked ? "is locked by another program " + why +
                                         " and stayed locked; it is left as it is and the game runs without saving"
                                   : why + "; it is left as it is and the game runs without saving");
        close();
        return false;
    }
    // Reading only, nothing can be moved aside or created, so just a store of the right shape is
    // of use. An empty one is closed without a message, as it holds no progress to lose.
    if (readOnly_ && check != Check::Ours) {
        if (check != Check::Fresh) say(why + "; it is left as it is (the store is read-only) and the game runs without saving");
        close();
        return false;
    }
    if (check == Check::Foreign || check == Check::Broken) {
        // Closed before the rename, since an open connection would stay attached to the moved
        // file.
        sqlite3_close(db_);
        db_ = nullptr;
        if (!setAside(why) || !openFile()) {
            close();
            return false;
        }
        // The file was just created, so anything but Fresh means the new one cannot be used
        // either; it gives up instead of moving files aside over and over.
        check = checkSchema(why);
        if (check != Check::Fresh) {
            say("a fresh store could not be started: " + why);
            close();
            return false;
        }
    }
    if (readOnly_) return true;
    // SQLite opens some stores for reading only, by itself: one written in a file format newer
    // than it writes, one it is not let write. Every save would fail; it is said once, here.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        say(std::string("SQLite ") + sqlite3_libversion() +
            " can only read this store (it is in a newer file format than this SQLite writes, or the file may not be "
            "written); the game reads the progress but keeps nothing of this session");
        readOnly_ = true;
        return true;
    }
    // Rollback journal with full syncs: a set that returned is on the disk.
    if (!exec("PRAGMA journal_mode=DELETE") || !exec("PRAGMA synchronous=FULL")) {
        close();
        return false;
    }
    // value has no declared type, so SQLite stores integers as integers and text as text without
    // converting, a difference holdsInteger() and holdsText() go by.
    if (check == Check::Fresh && !exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value NOT NULL)")) {
        close();
        return false;
    }
    // The longer wait was meant for opening; the read-only returns above keep it.
    sqlite3_busy_timeout(db_, kSaveBusyWaitMs);
    return true;
}

// Compiles a statement on first use and returns the same one afterwards. Once cached, `sql` is
// ignored, so each cache slot must always be given the same text. Callers have to reset the
// statement when done: one left in mid-read would keep its read lock. Null if the store is closed
// or the SQL fails.
sqlite3_stmt* KeyValueStore::prepare(sqlite3_stmt*& cached, const char* sql) const {
    if (!db_) return nullptr;
    if (!cached && sqlite3_prepare_v2(db_, sql, -1, &cached, nullptr) != SQLITE_OK) {
        say(std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db_));
        cached = nullptr;
    }
    return cached;
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    sqlite3_stmt* s = prepare(get_, "SELECT value FROM kv WHERE key = ?1");
    if (!s) return defaultValue;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    int result = defaultValue;
    if (sqlite3_step(s) == SQLITE_ROW) {
        // Only a whole number that fits is a saved integer; text, fractions and blobs (written by
        // something else, or by hand) are not read as whatever SQLite would make of them.
        bool whole = false;
        sqlite3_int64 v = 0;
        // Asked before any column_text call, as a conversion makes the reported type undefined.
        int type = sqlite3_column_type(s, 0);
        if (type == SQLITE_INTEGER) {
            v = sqlite3_column_int64(s, 0);
            whole = true;
        } else if (type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            char* end = nullptr;
            // strtoll reports overflow only through errno and never clears it. "42" leaves end at
            // the terminator and counts; "42x" stops at the x and does not, nor does an empty
            // text.
            errno = 0;
            long long parsed = text && *text ? std::strtoll(text, &end, 10) : 0;
            whole = text && *text && end && !*end && errno == 0;
            v = parsed;
        }
        // The limits are those of int: 2147483647 is returned, 2147483648 is treated like any
        // other unreadable value instead of being cut down.
        if (whole && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            result = int(v);
        } else if (std::find(badKeys_.begin(), badKeys_.end(), key) == badKeys_.end()) {
            // The list does two jobs: it keeps the message to one per key, and being non-empty it
            // makes keepBadValuesAside() copy the file before the next write.
            badKeys_.push_back(key);
            std::string shown;
            if (type == SQLITE_BLOB) {
                shown = "a blob of " + std::to_string(sqlite3_column_bytes(s, 0)) + " bytes";
            } else {
                const unsigned char* text = sqlite3_column_text(s, 0);
                shown = "'" + std::string(text ? reinterpret_cast<const char*>(text) : "").substr(0, 40) + "'";
            }
            say("\"" + key + "\" holds " + shown + ", not a whole number the game keeps; it reads as " +
                std::to_string(defaultValue) + (readOnly_ ? "" : ", and the file is copied aside before anything replaces it"));
        }
    }
    // Resetting ends the read and its lock, and leaves the shared statement ready for the next
    // caller.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

// The default stands in for a missing key alone. A key holding the text "yes" reads as 0 in
// getInteger(), so the result is false even with a default of true.
bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    if (!has(key)) return defaultValue;
    return getInteger(key, 0) != 0;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    sqlite3_stmt* s = prepare(get_, "SELECT value FROM kv WHERE key = ?1");
    if (!s) return defaultValue;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::string result = defaultValue;
    if (sqlite3_step(s) == SQLITE_ROW) {
        // The text is fetched before its size, since the fetch may convert the value and the size
        // must be that of the converted form. Passing the size keeps zero bytes inside a string; a
        // stored integer 7 comes back as "7".
        const unsigned char* text = sqlite3_column_text(s, 0);
        result.assign(text ? reinterpret_cast<const char*>(text) : "", std::size_t(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

// True for any row with this key, even one whose value getInteger() would refuse.
bool KeyValueStore::has(const std::string& key) const {
    sqlite3_stmt* s = prepare(get_, "SELECT value FROM kv WHERE key = ?1");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

// Uses a statement of its own, so it does not disturb the cached ones. A closed store gives an
// empty list.
std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    if (!db_) return out;
    Statement s;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM kv ORDER BY key", -1, &s.stmt, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
    return out;
}

// True means writing may go on. One copy serves until the store is closed, because it takes the
// entire database, not just the keys found so far. It must run outside a transaction, where SQLite
// refuses VACUUM; hence the setters call it only at depth 0, and transaction() before its BEGIN.
bool KeyValueStore::keepBadValuesAside() {
    if (badKeys_.empty() || badValuesKept_) return true;
    std::string aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = path_ + ".bad-values-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    // A consistent copy of the whole database as it is now, made by SQLite itself.
    Statement copy;
    bool copied = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &copy.stmt, nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(copy.stmt, 1, aside.c_str(), int(aside.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_step(copy.stmt) == SQLITE_DONE;
    if (!copied) {
        say("values the game cannot read could not be copied aside (" + std::string(sqlite3_errmsg(db_)) +
            "), so nothing is saved, to keep them");
        // From here on all setters refuse, while reads continue; close() clears the flag.
        readOnly_ = true;
        return false;
    }
    say("kept the save as it was, with the values the game cannot read, as " + aside);
    badValuesKept_ = true;
    return true;
}

// The shared last step of the setters and remove(). Outside a transaction the statement has
// committed by now, so the listener is told at once; inside one the change is only noted, since it
// may yet be rolled back.
bool KeyValueStore::write(sqlite3_stmt* s, const std::string& key) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) {
        if (depth_ == 0) changed();
        else wroteInside_ = true;
        return true;
    }
    if (!writeFailureSaid_) {
        say("cannot write \"" + key + "\": " + sqlite3_errmsg(db_) + " (later failed writes are not said again)");
        writeFailureSaid_ = true;
    }
    // Makes runInTransaction() roll back even if the callback ignores this result and returns
    // true.
    if (depth_ > 0) failedInside_ = true;
    return false;
}

// Strict about the type: the text '5' does not count as 5, so setInteger() replaces it with a real
// integer.
bool KeyValueStore::holdsInteger(const std::string& key, long long value) const {
    sqlite3_stmt* s = prepare(get_, "SELECT value FROM kv WHERE key = ?1");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    bool same = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER &&
                sqlite3_column_int64(s, 0) == value;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return same;
}

bool KeyValueStore::holdsText(const std::string& key, const std::string& value) const {
    sqlite3_stmt* s = prepare(get_, "SELECT value FROM kv WHERE key = ?1");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    bool same = false;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        std::size_t size = std::size_t(sqlite3_column_bytes(s, 0));
        // With size 0 the comparison is skipped, as SQLite may give a null pointer there.
        same = size == value.size() && (size == 0 || std::memcmp(text, value.data(), size) == 0);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return same;
}

// A value already stored returns true with no disk write and no call to the listener, so setting
// the same number repeatedly is cheap.
bool KeyValueStore::setInteger(const std::string& key, int value) {
    if (readOnly_) return false;
    if (holdsInteger(key, value)) return true;
    if (depth_ == 0 && !keepBadValuesAside()) return false;
    sqlite3_stmt* s = prepare(set_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, value);
    return write(s, key);
}

bool KeyValueStore::setBool(const std::string& key, bool value) { return setInteger(key, value ? 1 : 0); }

// Putting the text "5" over a stored integer 5 is a real write, since holdsText() compares the
// type as well as the bytes.
bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    if (readOnly_) return false;
    if (holdsText(key, value)) return true;
    if (depth_ == 0 && !keepBadValuesAside()) return false;
    sqlite3_stmt* s = prepare(set_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return write(s, key);
}

// Deleting a key that is not there also succeeds, and counts as a change for the listener.
bool KeyValueStore::remove(const std::string& key) {
    if (readOnly_ || (depth_ == 0 && !keepBadValuesAside())) return false;
    sqlite3_stmt* s = prepare(remove_, "DELETE FROM kv WHERE key = ?1");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    return write(s, key);
}

// A nested call joins the outer transaction and commits nothing itself; if it fails, the outer one
// is rolled back as a whole, even when its own callback returns true. BEGIN IMMEDIATE takes the
// write lock up front, so a store locked by another program fails before `fill` has run at all.
bool KeyValueStore::transaction(const std::function<bool()>& fill) {
    if (!db_ || readOnly_) return false;
    if (depth_ > 0) {
        bool ok = fill();
        if (!ok) failedInside_ = true;
        return ok;
    }
    if (!keepBadValuesAside() || !exec("BEGIN IMMEDIATE")) return false;
    return runInTransaction(fill);
}

// Inside one transaction the reads all see the same state, even if another program writes in
// between, and the file is locked once instead of per key. Plain BEGIN asks for no write lock, so
// this works on a read-only store too.
void KeyValueStore::readTogether(const std::function<void()>& reads) {
    // Without a read transaction the reads still run, each on its own: they must never be lost.
    if (!db_ || depth_ > 0 || !exec("BEGIN")) {
        reads();
        return;
    }
    runInTransaction([&] {
        reads();
        return true;
    });
}

// Expects a BEGIN that has just succeeded, and ends it on each path: commit, rollback, or rollback
// and rethrow.
bool KeyValueStore::runInTransaction(const std::function<bool()>& fill) {
    depth_ = 1;
    failedInside_ = false;
    wroteInside_ = false;
    bool ok = false;
    try {
        ok = fill();
    } catch (...) {
        depth_ = 0;
        exec("ROLLBACK");
        throw;
    }
    // Back to 0 before the commit, so that a listener called below can write or start a
    // transaction of its own.
    depth_ = 0;
    if (ok && !failedInside_) {
        // A commit can fail, for instance while another program is reading, and leaves the
        // transaction open; control then falls through to the ROLLBACK. Without any write inside,
        // as in readTogether(), the listener is not called.
        if (exec("COMMIT")) {
            if (wroteInside_) changed();
            return true;
        }
    }
    exec("ROLLBACK");
    return false;
}

} // namespace eng
