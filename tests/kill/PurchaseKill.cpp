// A purchase played through the game, with the game killed at each disk sync it makes (just before
// the sync and just after it, one kill a run). After every kill the store must hold the purchase
// whole or not at all: the money paid and what it bought agree, key for key. Played twice: with
// each save committed on its own, at once (where a purchase saved in two steps shows), and with
// the saves handed to the writer as in play.
#include "game/app/Global.h"
#include "game/battle/TalkLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/data/ProgressStore.h"
#include "game/menu/GunShopLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/OutScene.h"
#include "game/player/LifeLayer.h"
#include "game/player/ResultLayer.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// SQLite's own file system with one change: once armed, it counts the syncs of every file and
// kills the process at the chosen one, before it reaches the disk or just after.
namespace killer {

sqlite3_vfs* base = nullptr;
sqlite3_vfs vfs;
bool armed = false;
int syncs = 0;
int killAt = 0;  // kill point: 2k - 1 just before sync k, 2k just after it; 0 never

struct File {
    sqlite3_file self;
    sqlite3_file* real;  // the default file system's, placed right after this
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

void killIfAt(int point) {
    if (armed && point == killAt) ::kill(::getpid(), SIGKILL);
}

int sync(sqlite3_file* f, int flags) {
    int k = armed ? ++syncs : 0;
    killIfAt(2 * k - 1);
    int rc = real(f)->pMethods->xSync(real(f), flags);
    killIfAt(2 * k);
    return rc;
}

const sqlite3_io_methods methods = {
    1,
    [](sqlite3_file* f) {
        int rc = real(f)->pMethods->xClose(real(f));
        return rc;
    },
    [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), out, n, at); },
    [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) { return real(f)->pMethods->xWrite(real(f), in, n, at); },
    [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    sync,
    [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->self.pMethods = nullptr;
    int rc = base->xOpen(base, name, file->real, flags, outFlags);
    if (file->real->pMethods) file->self.pMethods = &methods;
    return rc;
}

// Made the default, so the game's store opens through it.
void install(int point) {
    base = sqlite3_vfs_find(nullptr);
    vfs = *base;
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(File)) + base->szOsFile;
    vfs.zName = "kill-at-sync";
    vfs.xOpen = open;
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) { return base->xFullPathname(base, name, n, out); };
    vfs.xDlOpen = nullptr;
    vfs.xDlError = nullptr;
    vfs.xDlSym = nullptr;
    vfs.xDlClose = nullptr;
    vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return base->xRandomness(base, n, out); };
    vfs.xSleep = [](sqlite3_vfs*, int us) { return base->xSleep(base, us); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return base->xCurrentTime(base, out); };
    vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return base->xGetLastError(base, n, out); };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) { return base->xCurrentTimeInt64(base, out); };
    vfs.xSetSystemCall = nullptr;
    vfs.xGetSystemCall = nullptr;
    vfs.xNextSystemCall = nullptr;
    sqlite3_vfs_register(&vfs, 1);
    killAt = point;
}

} // namespace killer

using Values = std::map<std::string, long long>;

// What the store holds, read as the next launch would find it (a half-made commit rolled back).
Values readStore(const std::string& saveDir, std::string& problem) {
    Values values;
    sqlite3* db = nullptr;
    std::string file = saveDir + "/progress.sqlite3";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = "cannot open " + file;
        sqlite3_close(db);
        return values;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) != SQLITE_ROW || std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok")
        problem = "integrity_check fails";
    sqlite3_finalize(check);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW)
        values[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] = sqlite3_column_int64(all, 1);
    sqlite3_finalize(all);
    sqlite3_close(db);
    return values;
}

std::string show(const Values& values, const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        auto at = values.find(key);
        out += " " + key + "=" + (at == values.end() ? std::string("(none)") : std::to_string(at->second));
    }
    return out;
}

// One purchase, played from a fresh save: `setUp` brings the game to the moment before it (and
// saves), `buy` makes it.
struct Purchase {
    const char* name;
    int level;  // 0: from the title; otherwise straight into this level's battle
    std::function<bool(harness::GameHarness&)> setUp;
    std::function<bool(harness::GameHarness&)> buy;
    std::vector<std::string> mustChange;  // keys the purchase pays with and delivers into
};

void PrintTo(const Purchase& purchase, std::ostream* out) { *out << purchase.name; }

enum Exit { kBought = 0, kSetUpOnly = 10, kFailed = 11 };

// Runs the purchase in a child process; `point` 0 runs it to the end, -1 stops before the buying.
// `onTheFrame`: each save is committed at once, its own commit, rather than handed to the writer,
// which may commit two saves made close together as one.
int play(const Purchase& purchase, const std::string& saveDir, int point, bool onTheFrame) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        game::commitSavesOnTheFrame(onTheFrame);
        ::setenv("TMPDIR", saveDir.c_str(), 1);  // the harness's own scratch folder goes with the trial's
        killer::install(point);
        harness::GameHarness game;
        game::LaunchOptions options;
        options.saveDir = saveDir;
        options.level = purchase.level;
        if (!game.boot(options) || !purchase.setUp(game)) ::_exit(kFailed);
        game::saveGame();
        game::finishSaves();
        if (point < 0) ::_exit(kSetUpOnly);
        killer::armed = true;
        bool bought = purchase.buy(game);
        game::finishSaves();  // the writer's commit is the one killed
        killer::armed = false;
        ::_exit(bought ? kBought : kFailed);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zombie-kill-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

bool enterHub(harness::GameHarness& game) {
    game::s_FirstHelp = 1;  // past the first visit's tutorial
    if (!game.tap("menuStar")) return false;
    game.step(51);
    return game::Singleton<game::Global>::instance()->outScene != nullptr;
}

bool closeDaily(harness::GameHarness& game) {
    game.step(30);
    return game.tap("Button_close");
}

bool tapIn(harness::GameHarness& game, eng::Node* root, const std::string& name) {
    eng::Widget* w = root ? eng::Widget::seekWidgetByName(root, name) : nullptr;
    if (!w) return false;
    eng::Size size = w->contentSize();
    game.tapAt(w->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

bool readTalkThrough(harness::GameHarness& game) {
    game.step(60);
    for (int line = 0; line < 100; ++line) {
        bool talk = false;
        for (const auto& child : game.scene()->children()) talk = talk || dynamic_cast<game::TalkLayer*>(child.get());
        if (!talk) return true;
        if (!game.tap("Button_Talk")) return false;
        game.step(30);
    }
    return false;
}

void setMoney(int coins, int diamonds) {
    game::GameMoney.value = coins;
    game::setBase(game::GameMoney);
    game::GameGod.value = diamonds;
    game::setBase(game::GameGod);
}

constexpr int kShotgun = 3;

const Purchase kPurchases[] = {
    {"gun_shop", 0,
     [](harness::GameHarness& game) {
         setMoney(20000, 0);
         if (!enterHub(game) || !closeDaily(game)) return false;
         game::OutScene* hub = game::Singleton<game::Global>::instance()->outScene;
         if (!tapIn(game, hub->house(), "Button_1")) return false;
         if (!tapIn(game, hub->gunShop(), "Button_" + std::to_string(kShotgun))) return false;
         game.step(30);
         return true;
     },
     [](harness::GameHarness& game) {  // the purchase asks first
         return game.tap("Button_38") && (game.step(30), game.tap("Button_yes"));
     },
     {"GameMoney", "s_gunlist_state" + std::to_string(kShotgun), "s_RolePackList0"}},
    {"daily_reward", 0, [](harness::GameHarness& game) { return enterHub(game) && (game.step(30), true); },
     [](harness::GameHarness& game) { return game.tap("Button_lingqu"); },
     {"GameMoney", "s_EveryDay_Index", "s_EveryDayDate0"}},
    {"supply_shop_food", 0,
     [](harness::GameHarness& game) {
         setMoney(0, 500);
         if (!enterHub(game) || !closeDaily(game)) return false;
         game.scene()->addChild(game::LifeLayer::create(), game::OutScene::kPopupZOrder);
         game.step(30);
         return true;
     },
     [](harness::GameHarness& game) {  // one meat
         return tapIn(game, game::Singleton<game::Global>::instance()->lifeLayer, "Button_1") &&
                (game.step(30), game.tap("Button_yes"));
     },
     {"GameGod", "s_HargData0"}},
    {"grenades", 1,
     [](harness::GameHarness& game) {
         setMoney(20000, 2000);
         game::s_LeiNum = 0;
         if (!readTalkThrough(game) || !game.tap("But_Lei")) return false;  // none left: the offer opens
         game.step(30);
         return true;
     },
     [](harness::GameHarness& game) { return game.tap("Button_15"); },
     {"GameMoney", "s_LeiNum"}},  // 100 coins a grenade
    {"victory_reward", 1, [](harness::GameHarness& game) { return readTalkThrough(game); },
     [](harness::GameHarness& game) {
         game.scene()->addChild(game::ResultLayer::createResul(game::ResultLayer::kVictory), 100);
         game.step();
         return true;
     },
     {"GameMoney", "s_LevelList0", "s_LevelList1", "s_LevelSave"}},
};

class PurchaseKilled : public ::testing::TestWithParam<Purchase> {};

TEST_P(PurchaseKilled, AtEverySyncTheStoreHoldsItWholeOrNotAtAll) {
    const Purchase& purchase = GetParam();
    for (bool onTheFrame : {true, false}) {
        SCOPED_TRACE(onTheFrame ? "each save committed on the frame" : "saves committed by the writer");
        std::string before = freshFolder(), after = freshFolder();
        ASSERT_EQ(play(purchase, before, -1, onTheFrame), kSetUpOnly);
        ASSERT_EQ(play(purchase, after, 0, onTheFrame), kBought);
        std::string problem;
        Values was = readStore(before, problem), is = readStore(after, problem);
        ASSERT_EQ(problem, "");
        std::vector<std::string> changed;
        for (const auto& [key, value] : is)
            if (!was.count(key) || was[key] != value) changed.push_back(key);
        for (const std::string& key : purchase.mustChange)
            ASSERT_NE(std::find(changed.begin(), changed.end(), key), changed.end()) << key << " is not changed by the purchase";

        int point = 1;
        for (;; ++point) {
            std::string folder = freshFolder();
            int result = play(purchase, folder, point, onTheFrame);
            if (result == kBought) break;  // past the last sync: every point was tried
            ASSERT_EQ(result, -SIGKILL) << "kill point " << point;
            Values found = readStore(folder, problem);
            ASSERT_EQ(problem, "") << "kill point " << point;
            bool none = true, all = true;
            for (const std::string& key : changed) {
                auto at = found.find(key);
                long long value = at == found.end() ? -1 : at->second;
                none = none && value == (was.count(key) ? was[key] : -1);
                all = all && value == is[key];
            }
            EXPECT_TRUE(none || all) << "killed at point " << point << " (" << (point + 1) / 2 << (point % 2 ? " before" : " after")
                                     << " its sync), the store holds half the purchase:" << show(found, changed)
                                     << "\n  before:" << show(was, changed) << "\n  after: " << show(is, changed);
            std::filesystem::remove_all(folder);
        }
        EXPECT_GT(point, 2) << "the purchase made no disk sync at all";
        std::filesystem::remove_all(before);
        std::filesystem::remove_all(after);
    }
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseKilled, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
