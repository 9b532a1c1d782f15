#include "game/data/ProgressStore.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreWriter.h"

#include <memory>
#include <unordered_map>

namespace game {
namespace {

// The store, and the writer that commits saves to it off the frame (gone first, having finished).
struct Saving {
    eng::KeyValueStore kv;
    std::unique_ptr<eng::StoreWriter> writer;
    // What the writer was last handed for each key (or what was read): a save hands over only
    // the keys whose values differ.
    std::unordered_map<std::string, int> handed;
    eng::StoreWriter::Changes collecting;  // the open transaction's changes
    int depth = 0;                         // open transaction levels

    // The store to read: whatever was handed over is on the file first.
    eng::KeyValueStore& settled() {
        if (writer) writer->finish();
        return kv;
    }
    void hand(const eng::StoreWriter::Changes& changes) {
        if (writer) writer->write(changes);
    }
};

Saving& saving() {
    static Saving s;
    return s;
}
std::string g_folder;
bool g_onTheFrame = false;

} // namespace

int ProgressStore::getInt(const std::string& key, int fallback) const { return saving().settled().getInteger(key, fallback); }

bool ProgressStore::getBool(const std::string& key, bool fallback) const { return saving().settled().getBool(key, fallback); }

bool ProgressStore::has(const std::string& key) const { return saving().settled().has(key); }

bool ProgressStore::empty() const { return saving().settled().keys().empty(); }

std::string ProgressStore::path() const { return saving().kv.path(); }

// A failed write is said by the store; the game plays on with what it has in memory.
void ProgressStore::setInt(const std::string& key, int value) {
    Saving& s = saving();
    auto at = s.handed.find(key);
    if (at != s.handed.end() && at->second == value) return;
    s.handed[key] = value;
    s.collecting[key] = value;
    if (s.depth == 0) {
        s.hand(s.collecting);
        s.collecting.clear();
    }
}

void ProgressStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void ProgressStore::transaction(const std::function<void()>& writes) {
    Saving& s = saving();
    struct Level {
        Saving& s;
        explicit Level(Saving& saving) : s(saving) { ++s.depth; }
        ~Level() { --s.depth; }
    };
    {
        Level level(s);
        writes();
    }
    if (s.depth == 0) {
        s.hand(s.collecting);
        s.collecting.clear();
    }
}

void ProgressStore::readTogether(const std::function<void()>& reads) { saving().settled().readTogether(reads); }

ProgressStore& progressStore() {
    static ProgressStore progress;
    return progress;
}

bool openProgressStore(const std::string& folder) {
    closeProgressStore();
    g_folder = folder.empty() ? eng::KeyValueStore::defaultSaveDir() : folder;
    Saving& s = saving();
    if (!s.kv.open(g_folder)) return false;
    // A store that may not be written needs no writer: nothing would reach it.
    if (!s.kv.readOnly()) s.writer = std::make_unique<eng::StoreWriter>(s.kv, !g_onTheFrame);
    return true;
}

void closeProgressStore() {
    Saving& s = saving();
    s.writer.reset();  // finishes what was handed over
    s.kv.close();
    s.handed.clear();
    s.collecting.clear();
}

void commitSavesOnTheFrame(bool onTheFrame) { g_onTheFrame = onTheFrame; }

void finishSaves() {
    if (saving().writer) saving().writer->finish();
}

std::string progressStoreFolder() { return g_folder; }

} // namespace game
