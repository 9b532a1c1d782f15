// The save store's values: a store holding whatever the input says (one "key=value" a line; a
// value is stored as a whole number when it reads as one, "r:" a fraction, "b:" a blob, else text)
// is opened and read by the game, which then saves over it.
#include "FuzzSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/GameProgress.h"
#include "game/data/InitGame.h"
#include "game/data/ProgressStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = fuzz::scratchRoot() + "/save";
    static const bool once = [] {
        eng::Director::get().resources().setRoot(ZOMBIE_CONTENT_DIR);
        return std::system(("mkdir -p " + dir).c_str()) == 0;
    }();
    (void)once;
    std::system(("rm -f " + dir + "/progress.sqlite3*").c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/" + eng::KeyValueStore::kFileName).c_str(), &db) != SQLITE_OK) return 0;
    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value NOT NULL)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
    std::istringstream lines(fuzz::text(data, size));
    std::string line;
    while (std::getline(lines, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        char* end = nullptr;
        long long whole = std::strtoll(value.c_str(), &end, 10);
        if (!value.empty() && end && !*end) sqlite3_bind_int64(insert, 2, whole);
        else if (value.rfind("r:", 0) == 0) sqlite3_bind_double(insert, 2, std::strtod(value.c_str() + 2, nullptr));
        else if (value.rfind("b:", 0) == 0) sqlite3_bind_blob(insert, 2, value.data() + 2, int(value.size() - 2), SQLITE_TRANSIENT);
        else sqlite3_bind_text(insert, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    game::resetProgress();
    game::openProgressStore(dir);
    game::InitGame();
    game::closeProgressStore();
    fuzz::drain();
    return 0;
}
