#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The persistent key-value store saved progress lives in: integers, booleans and texts in the
// SQLite file <save-dir>/progress.sqlite3, one table kv(key TEXT PRIMARY KEY, value NOT NULL).
//
// Every set is durable when it returns (rollback journal, synchronous=FULL). A save of many keys
// goes through `transaction`, so it lands whole or not at all, even if the process dies halfway.
// A set that gives a key the value it already holds writes nothing: what is on the disk is
// already that value, and a save of unchanged progress costs no disk syncs.
//
// Saved progress is never thrown away by mistake:
// - a file that is not a database, fails integrity_check, or is a database of something else is
//   said, renamed aside to progress.sqlite3.corrupt-<n> and a fresh store is started;
// - a store that is merely locked (another program, a slow disk) is not corrupt: it is tried again
//   and, if it stays locked, left alone and the game runs without saving;
// - one copy of the game at a time writes a folder (an exclusive lock on progress.lock); a second
//   copy reads the progress but saves nothing, and says so;
// - a read-only file or folder, or a store SQLite opens only for reading (a newer file format), is
//   said once, when the store opens, and nothing is saved;
// - a value that is not a whole number that fits an int is said once with its key and read as the
//   default; before the first write the file is copied, as it was, to
//   progress.sqlite3.bad-values-<n>.
class KeyValueStore {
public:
    static constexpr const char* kGameFolder = "dead-street";
    static constexpr const char* kFileName = "progress.sqlite3";
    static constexpr const char* kLockName = "progress.lock";

    // $XDG_DATA_HOME/dead-street, else ~/.local/share/dead-street.
    static std::string defaultSaveDir();

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens the store in `saveDir` (the default folder when empty), creating the folder and the
    // file if missing. False, with the reason said, if no store could be opened at all.
    bool open(const std::string& saveDir = std::string());
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Open for reading only (in use by another copy, read-only file or folder): every write is
    // refused without a word, the reason having been said once when the store opened.
    bool readOnly() const { return readOnly_; }
    // The database file's path once open.
    const std::string& path() const { return path_; }

    // Absent keys (or a closed store) give the default.
    int getInteger(const std::string& key, int defaultValue = 0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;

    // False, with the reason said, if the write did not reach the file.
    bool setInteger(const std::string& key, int value);
    bool setBool(const std::string& key, bool value);
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    // Runs `fill` in one transaction: its writes are committed together when it returns true
    // and every write succeeded, otherwise none of them is kept. Nested calls join the outer one.
    bool transaction(const std::function<bool()>& fill);
    // Runs `reads` in one read transaction: they all see the same state of the file, which is
    // locked and checked once rather than once per read. Works on a read-only store too; inside a
    // transaction it simply runs. A write made in it is kept, as in `transaction`.
    void readTogether(const std::function<void()>& reads);

    // Called after every change that reached the file (a write outside a transaction, a committed
    // transaction), for a front end whose files need flushing somewhere else (the browser's).
    static void setChangeListener(std::function<void()> listener);

private:
    enum class Check { Ours, Fresh, Foreign, Broken, Locked, Unreadable };

    bool openFile();
    Check checkSchema(std::string& why);
    bool setAside(const std::string& why);
    bool lockFolder();
    bool writable();
    bool keepBadValuesAside();
    sqlite3_stmt* prepare(sqlite3_stmt*& cached, const char* sql) const;
    bool write(sqlite3_stmt* stmt, const std::string& key);
    // True when `key` holds exactly this value already (same type, same value).
    bool holdsInteger(const std::string& key, long long value) const;
    bool holdsText(const std::string& key, const std::string& value) const;
    bool exec(const char* sql);
    // `transaction` and `readTogether`, once their BEGIN went through: runs `fill`, then COMMIT
    // (ROLLBACK if it or a write in it failed).
    bool runInTransaction(const std::function<bool()>& fill);
    void finalizeStatements();
    void say(const std::string& what) const;

    sqlite3* db_ = nullptr;
    std::string dir_, path_;
    mutable sqlite3_stmt* get_ = nullptr;
    mutable sqlite3_stmt* set_ = nullptr;
    mutable sqlite3_stmt* remove_ = nullptr;
    int depth_ = 0;           // open transaction levels (a read transaction counts too)
    bool failedInside_ = false;  // a write failed inside the open transaction
    bool wroteInside_ = false;   // a write changed something inside the open transaction
    int lockFd_ = -1;         // holds the folder's exclusive lock while open
    bool readOnly_ = false;
    bool writeFailureSaid_ = false;
    mutable std::vector<std::string> badKeys_;  // keys whose values are not whole numbers, said once each
    bool badValuesKept_ = false;                // the file as it was is copied aside
    std::string damageReport_;                  // what the integrity check said of a damaged file
};

} // namespace eng
