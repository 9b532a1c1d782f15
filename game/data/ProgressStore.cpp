/*
 * Passes every read and write of saved progress to a single key-value store shared by the whole
 * process. ProgressStore objects hold no data themselves, so openProgressStore and
 * closeProgressStore change what all of them see.
 */
#include "game/data/ProgressStore.h"

#include "engine/storage/KeyValueStore.h"

namespace game {
namespace {

// Built at the first call, so code running during static initialisation also finds it constructed.
eng::KeyValueStore& store() {
    static eng::KeyValueStore kv;
    return kv;
}
std::string g_folder;

} // namespace

int ProgressStore::getInt(const std::string& key, int fallback) const { return store().getInteger(key, fallback); }

bool ProgressStore::getBool(const std::string& key, bool fallback) const { return store().getBool(key, fallback); }

bool ProgressStore::has(const std::string& key) const { return store().has(key); }

bool ProgressStore::empty() const { return store().keys().empty(); }

std::string ProgressStore::path() const { return store().path(); }

// A failed write is said by the store; the game plays on with what it has in memory.
void ProgressStore::setInt(const std::string& key, int value) { store().setInteger(key, value); }

void ProgressStore::setBool(const std::string& key, bool value) { store().setBool(key, value); }

void ProgressStore::transaction(const std::function<void()>& writes) {
    // writes returns nothing, so the wrapper reports success whenever it comes back.
    store().transaction([&] {
        writes();
        return true;
    });
}

void ProgressStore::readTogether(const std::function<void()>& reads) { store().readTogether(reads); }

ProgressStore& progressStore() {
    static ProgressStore progress;
    return progress;
}

bool openProgressStore(const std::string& folder) {
    store().close();
    // Set before the open is tried: progressStoreFolder names this folder even if opening fails,
    // and still does after a close.
    g_folder = folder.empty() ? eng::KeyValueStore::defaultSaveDir() : folder;
    return store().open(g_folder);
}

void closeProgressStore() { store().close(); }

std::string progressStoreFolder() { return g_folder; }

} // namespace game
