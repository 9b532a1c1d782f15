#include "engine/storage/StoreWriter.h"

#include "engine/storage/KeyValueStore.h"

namespace eng {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif
} // namespace

StoreWriter::StoreWriter(KeyValueStore& store, bool ownThread) : store_(store), ownThread_(ownThread && kOwnThread) {
    if (ownThread_) thread_ = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() {
    finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

bool StoreWriter::commitNow(const Changes& changes) {
    return store_.transaction([&] {
        for (const auto& [key, value] : changes)
            if (!store_.setInteger(key, value)) return false;
        return true;
    });
}

void StoreWriter::write(const Changes& changes) {
    if (changes.empty()) return;
    if (!ownThread_) {
        commit(changes);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [key, value] : changes) queued_[key] = value;
        due_ = true;
    }
    work_.notify_one();
}

// Without a thread of its own: at once, a failed commit's changes kept for the next one.
void StoreWriter::commit(const Changes& changes) {
    Changes all = std::move(queued_);
    for (const auto& [key, value] : changes) all[key] = value;
    queued_.clear();
    if (!commitNow(all)) queued_ = std::move(all);
}

void StoreWriter::finish() {
    if (!ownThread_) {
        if (!queued_.empty()) commit({});
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (!queued_.empty()) due_ = true;  // what failed before gets one more try
    work_.notify_one();
    done_.wait(lock, [this] { return !busy_ && !due_; });
}

void StoreWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return due_ || stop_; });
        if (!due_) return;  // stopping with nothing left to do
        Changes batch = std::move(queued_);
        queued_.clear();
        due_ = false;
        busy_ = true;
        lock.unlock();
        bool ok = commitNow(batch);
        lock.lock();
        busy_ = false;
        // Kept for the next try; anything handed over since is newer and wins.
        if (!ok)
            for (auto& [key, value] : batch) queued_.emplace(key, value);
        done_.notify_all();
    }
}

} // namespace eng
