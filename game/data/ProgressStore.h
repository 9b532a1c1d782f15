#pragma once

#include <functional>
#include <string>

namespace game {

// The saved progress's view of the engine's key-value store: integers and booleans by key, and a
// transaction around each save so a save is all written or not at all.
class ProgressStore {
public:
    int getInt(const std::string& key, int fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    bool has(const std::string& key) const;
    // True when the store holds no key at all: the game has never saved here.
    bool empty() const;
    // The store's file, for messages.
    std::string path() const;
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    // Runs `writes` as one transaction.
    void transaction(const std::function<void()>& writes);
    // Runs `reads` against one state of the store, locked once for all of them.
    void readTogether(const std::function<void()>& reads);
};

ProgressStore& progressStore();

// Opens the store in `folder` (empty: the per-user data folder), closing any store open before.
// False, with the reason said, if it cannot be opened; the game then cannot keep progress.
bool openProgressStore(const std::string& folder);
void closeProgressStore();
// The folder the open store lives in.
std::string progressStoreFolder();

} // namespace game
