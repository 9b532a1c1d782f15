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
// A file that is not a database, or not ours, is never overwritten: it is said, renamed aside to
// progress.sqlite3.corrupt-<n> and a fresh store is started.
class KeyValueStore {
public:
    static constexpr const char* kGameFolder = "dead-street";
    static constexpr const char* kFileName = "progress.sqlite3";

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

private:
    enum class Check { Ours, Fresh, Foreign, Broken };

    bool openFile();
    Check checkSchema(std::string& why);
    bool setAside(const std::string& why);
    sqlite3_stmt* prepare(sqlite3_stmt*& cached, const char* sql) const;
    bool write(sqlite3_stmt* stmt, const std::string& key);
    bool exec(const char* sql);
    void finalizeStatements();
    void say(const std::string& what) const;

    sqlite3* db_ = nullptr;
    std::string dir_, path_;
    mutable sqlite3_stmt* get_ = nullptr;
    mutable sqlite3_stmt* set_ = nullptr;
    mutable sqlite3_stmt* remove_ = nullptr;
    int depth_ = 0;           // open transaction levels
    bool failedInside_ = false;  // a write failed inside the open transaction
};

} // namespace eng
