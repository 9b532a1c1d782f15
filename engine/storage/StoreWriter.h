#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class KeyValueStore;

// Commits integer keys to a KeyValueStore on a thread of its own, so that the frame that saves
// only hands its changes over and never waits for the disk.
//
// Each hand-over is committed in one transaction, so it reaches the file whole or not at all.
// Hand-overs that arrive while a commit is under way wait and are then committed together, the
// later value of a key winning: the file goes from one whole save to a later whole save. A commit
// that fails (the store locked by another program, a full disk) keeps its changes to try again
// with the next hand-over and once more in `finish`; the store says the failure.
//
// While the writer has work, the store belongs to it: the owner reads the store only after
// `finish`. The browser build has no threads: there each hand-over is committed before `write`
// returns.
class StoreWriter {
public:
    using Changes = std::map<std::string, int>;

    // `ownThread` false commits each hand-over before `write` returns, as the browser build does.
    explicit StoreWriter(KeyValueStore& store, bool ownThread = true);
    // Finishes first: nothing handed over is dropped.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void write(const Changes& changes);
    // Returns once everything handed over has been committed, or tried once more and failed.
    void finish();

private:
    void run();
    void commit(const Changes& changes);
    bool commitNow(const Changes& changes);

    KeyValueStore& store_;
    std::mutex mutex_;
    std::condition_variable work_, done_;
    Changes queued_;     // handed over, not yet committed
    bool due_ = false;   // queued_ holds changes not yet tried (or to try once more)
    bool busy_ = false;  // a commit is under way
    bool stop_ = false;
    bool ownThread_;
    std::thread thread_;
};

} // namespace eng
