#pragma once

#include <functional>
#include <string>

namespace game {

// The saved progress's view of the engine's key-value store: integers and booleans by key, and a
// transaction around each save so a save is all written or not at all.
//
// Writes do not wait for the disk: the keys whose values changed are handed to a writer that
// commits them on a thread of its own (eng::StoreWriter), each save whole. Reads wait for it, so
// they see every save made before them; `finishSaves` waits for it too.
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
// Finishes what was handed over first.
void closeProgressStore();
// Returns once every save made so far is on the disk (or has failed, said by the store): before the
// game quits or goes to the background, where it may be ended without a word.
void finishSaves();
// The folder the open store lives in.
std::string progressStoreFolder();
// Stores opened from now on commit each save before it returns, as the browser build does, so
// every save is a commit of its own: for tests that kill the game at each disk sync.
void commitSavesOnTheFrame(bool onTheFrame);

} // namespace game
