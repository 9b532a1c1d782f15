#include "game/data/GameProgress.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameLanguage.h"
#include "game/app/TostLayer.h"
#include "game/data/Clock.h"
#include "game/data/GameTables.h"
#include "game/data/ProgressStore.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

namespace game {

FixedTable<int, kPackSlots> s_RolePackList("s_RolePackList");
FixedTable<int, kLevelStates> s_LevelList("s_LevelList");
FixedTable<int, kDayDates> s_DayDate("s_DayDate");
FixedTable<int, kDayDates> s_EveryDayDate("s_EveryDayDate");
FixedTable<int, kFoodKinds> s_HargData("s_HargData");
int s_LeiNum = 0;
int s_HousVio_Num = kHouseAdsPerDay;
int s_SucVio_Num = kResultAdsPerDay;
int s_EveryDay_Index = 0;
int s_PinLunIdex = 0;
int s_HargHp = kStartSatiety;
int s_RoleHpMax = kStartLimit;
int s_RoleHugMax = kStartLimit;
int s_LevelSave = 1;
int s_FirstHelp = 0;
int s_max_day = 0;
int s_max_sumday = 0;
int s_max_god = 0;

int G_verDay = 0;
bool b_EveryDay_Open = false;
int MOUNT_MUSIC = 1;
int MOUNT_SOUND = 1;
int MOUNT_Touch = 1;
int MOUNT_FullScreen = 0;
int Game_LEVEL = 1;
bool b_EveryAuto = true;
std::string n_LevelName;

namespace {

// Written by saveGame with the progress itself; its absence from an empty store is what marks a
// first run.
constexpr const char* kFirstRunKey = "zombie";

// "s_LevelList" and 3 give "s_LevelList3". Existing saves hold these names, so a changed format
// would make their entries count as missing.
std::string indexed(const char* stem, int i) { return stem + std::to_string(i); }

// The settings, each a switch, with the value a save without it starts from.
struct Setting {
    const char* key;
    int* value;
    int fresh;
};
const Setting kSettings[] = {
    {"MOUNT_MUSIC", &MOUNT_MUSIC, 1},
    {"MOUNT_SOUND", &MOUNT_SOUND, 1},
    {"MOUNT_Touch", &MOUNT_Touch, 1},
    {"MOUNT_FullScreen", &MOUNT_FullScreen, 0},
};

// The saved integers of the lists and the single values, in save order; `withMaxDay` false leaves
// out "s_max_day", which the read takes at the end.
void forEachSavedInt(bool withMaxDay, const std::function<void(const std::string&, int&)>& visit) {
    // The visitor receives the global by reference, so the same walk can store it, load it or zero
    // it. An integer added here is saved, read, reset and listed at once, but its permitted range
    // has to be added separately in keepSavedValuesInRange.
    for (int i = 0; i < kGunCount; ++i) visit(indexed("s_gunlist_state", i), s_gunList[i].state);
    for (int i = 0; i < kPackSlots; ++i) visit(indexed("s_RolePackList", i), s_RolePackList[i]);
    for (int i = 0; i < kLevelStates; ++i) visit(indexed("s_LevelList", i), s_LevelList[i]);
    for (int i = 0; i < kDayDates; ++i) visit(indexed("s_DayDate", i), s_DayDate[i]);
    for (int i = 0; i < kDayDates; ++i) visit(indexed("s_EveryDayDate", i), s_EveryDayDate[i]);
    for (int i = 0; i < kFoodKinds; ++i) visit(indexed("s_HargData", i), s_HargData[i]);
    visit("s_LeiNum", s_LeiNum);
    visit("s_HousVio_Num", s_HousVio_Num);
    visit("s_SucVio_Num", s_SucVio_Num);
    visit("s_EveryDay_Index", s_EveryDay_Index);
    visit("s_PinLunIdex", s_PinLunIdex);
    visit("s_HargHp", s_HargHp);
    visit("s_RoleHpMax", s_RoleHpMax);
    visit("s_RoleHugMax", s_RoleHugMax);
    visit("s_LevelSave", s_LevelSave);
    visit("s_FirstHelp", s_FirstHelp);
    if (withMaxDay) visit("s_max_day", s_max_day);
}

int g_saveHolds = 0;      // saveTogether calls under way
bool g_saveHeld = false;  // a save was asked for while they were

} // namespace

void saveTogether(const std::function<void()>& change) {
    struct Hold {
        Hold() { ++g_saveHolds; }
        ~Hold() { --g_saveHolds; }
    };
    {
        Hold hold;
        change();
    }
    if (g_saveHolds == 0 && g_saveHeld) saveGame();
}

void saveGame() {
    if (g_saveHolds > 0) {
        g_saveHeld = true;
        return;
    }
    g_saveHeld = false;
    ProgressStore& store = progressStore();
    store.transaction([&] {
        store.setBool(kFirstRunKey, true);
        store.setInt("GameMoney", getBase(GameMoney));
        store.setInt("GameGod", getBase(GameGod));
        forEachSavedInt(true, [&](const std::string& key, int& value) { store.setInt(key, value); });
        for (const Setting& s : kSettings) store.setInt(s.key, *s.value);
        if (s_max_sumday < s_max_day) {
            s_max_sumday = s_max_day;
            store.setInt("s_max_sumday", s_max_sumday);
        }
        int diamonds = getBase(GameGod);
        if (s_max_god < diamonds) {
            s_max_god = diamonds;
            store.setInt("s_max_god", s_max_god);
        }
    });
}

namespace {

// Brings a saved value into the range the game can use, saying what it was (once: the save is
// read once a launch). A value below the range becomes `below`, `low` unless said.
void keepIn(const std::string& key, int& value, int low, int high, std::optional<int> below = std::nullopt) {
    if (value >= low && value <= high) return;
    int brought = value < low ? below.value_or(low) : high;
    eng::logError("save: " + progressStore().path() + ": \"" + key + "\" was " + std::to_string(value) + ", outside " +
                  std::to_string(low) + " to " + std::to_string(high) + "; the game takes it as " + std::to_string(brought));
    value = brought;
}

void keepSavedValuesInRange() {
    int coins = getBase(GameMoney), diamonds = getBase(GameGod);
    keepIn("GameMoney", coins, 0, INT_MAX);
    keepIn("GameGod", diamonds, 0, INT_MAX);
    GameMoney.value = coins;
    setBase(GameMoney);
    GameGod.value = diamonds;
    setBase(GameGod);
    for (int i = 0; i < kGunCount; ++i) keepIn(indexed("s_gunlist_state", i), s_gunList[i].state, 0, INT_MAX);
    for (int i = 0; i < kLevelStates; ++i) keepIn(indexed("s_LevelList", i), s_LevelList[i], 0, 2);
    constexpr int kLastDateCode = 1231;  // 31 December as month × 100 + day
    for (int i = 0; i < kDayDates; ++i) keepIn(indexed("s_DayDate", i), s_DayDate[i], 0, kLastDateCode);
    for (int i = 0; i < kDayDates; ++i) keepIn(indexed("s_EveryDayDate", i), s_EveryDayDate[i], 0, kLastDateCode);
    for (int i = 0; i < kFoodKinds; ++i) keepIn(indexed("s_HargData", i), s_HargData[i], 0, kMostFood);
    keepIn("s_LeiNum", s_LeiNum, 0, INT_MAX);
    keepIn("s_HousVio_Num", s_HousVio_Num, 0, kHouseAdsPerDay);
    keepIn("s_SucVio_Num", s_SucVio_Num, 0, kResultAdsPerDay);
    keepIn("s_EveryDay_Index", s_EveryDay_Index, 0, kMostClaims);
    // A limit of 1 would leave the soldier starving, or dying, at once: a new game's limit instead.
    keepIn("s_RoleHpMax", s_RoleHpMax, 1, INT_MAX, kStartLimit);
    keepIn("s_RoleHugMax", s_RoleHugMax, 1, INT_MAX, kStartLimit);
    keepIn("s_HargHp", s_HargHp, 0, s_RoleHugMax);
    keepIn("s_LevelSave", s_LevelSave, 1, G_LevelMax > 0 ? G_LevelMax : 1);
    keepIn("s_FirstHelp", s_FirstHelp, 0, 1);
    keepIn("s_max_day", s_max_day, 0, kMostBattles);
    keepIn("s_max_sumday", s_max_sumday, 0, kMostBattles);
    keepIn("s_max_god", s_max_god, 0, INT_MAX);
}

// Reads every saved value over the defaults; false, reading nothing, when nothing was ever saved.
bool readSavedProgress() {
    ProgressStore& store = progressStore();
    if (!store.getBool(kFirstRunKey, false)) {
        if (store.empty()) return false;
        // Saved values without the first-run mark (a save cut short by an old version, a store
        // edited by hand): what is there is still the player's, so it is read, never overwritten.
        eng::logError("save: " + store.path() + ": holds saved values but no \"" + kFirstRunKey +
                      "\" key; what is there is read and the rest starts from its defaults");
    }
    // Each value starts from the default InitGame set, so a missing key keeps it.
    std::vector<std::string> missing;
    auto read = [&](const std::string& key, int& value) {
        if (!store.has(key)) {
            missing.push_back(key);
            return;
        }
        value = store.getInt(key, value);
    };
    int coins = getBase(GameMoney), diamonds = getBase(GameGod);
    read("GameMoney", coins);
    read("GameGod", diamonds);
    GameMoney.value = coins;
    setBase(GameMoney);
    GameGod.value = diamonds;
    setBase(GameGod);
    forEachSavedInt(false, read);
    read("s_max_day", s_max_day);
    // Written only once they grow: absent is 0, not missing.
    s_max_god = store.getInt("s_max_god", 0);
    s_max_sumday = store.getInt("s_max_sumday", 0);
    // Saves from before the settings were kept have none: they start as a new player's. A switch
    // is on or off, whatever else a save says.
    for (const Setting& s : kSettings) *s.value = store.getInt(s.key, s.fresh) != 0 ? 1 : 0;
    if (!missing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < missing.size() && i < 3; ++i) list += (i ? ", " : "") + missing[i];
        if (missing.size() > 3) list += ", ...";
        eng::logError("save: " + store.path() + ": " + std::to_string(missing.size()) + " saved value" +
                      (missing.size() > 1 ? "s are" : " is") + " missing (" + list + "); they start from their defaults");
    }
    keepSavedValuesInRange();
    return true;
}

} // namespace

void readGame() {
    bool saved = true;
    // A hundred reads: one lock and one look at the file for all of them.
    progressStore().readTogether([&] { saved = readSavedProgress(); });
    // Runs once readTogether has returned, so the write transaction is not opened inside the
    // shared read.
    if (!saved) saveGame();  // first run: the defaults InitGame set become the saved progress
}

void resetProgress() {
    GameMoney = INT_BASE();
    GameGod = INT_BASE();
    for (GunState& gun : s_gunList) gun = GunState();
    forEachSavedInt(true, [](const std::string&, int& value) { value = 0; });
    s_max_sumday = s_max_god = 0;
    G_verDay = 0;
    b_EveryDay_Open = false;
    for (const Setting& s : kSettings) *s.value = s.fresh;
    Game_LEVEL = 1;
    b_EveryAuto = true;
    n_LevelName.clear();
}

std::vector<std::string> savedKeys() {
    std::vector<std::string> keys{kFirstRunKey, "GameMoney", "GameGod"};
    forEachSavedInt(true, [&](const std::string& key, int&) { keys.push_back(key); });
    for (const Setting& s : kSettings) keys.push_back(s.key);
    return keys;
}

bool costMoney(INT_BASE& balance, int price) {
    if (getBase(balance) >= price) {
        mountBase(balance, price == INT_MIN ? INT_MAX : -price);
        return true;
    }
    std::string message;
    int kind = 0;
    if (&balance == &GameMoney) {
        message = tr("toast.no_coins");
    } else if (&balance == &GameGod) {
        message = tr("toast.no_diamonds");
        kind = 1;
    }
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!message.empty() && scene) {
        if (TostLayer* toast = TostLayer::createTost(kind, message)) scene->addChild(toast, kToastZOrder);
    }
    return false;
}

int countUp(int counter, int most) { return std::min(saturatingAdd(counter, 1), most); }

void addZD(int gun, int n) {
    GunState* state = s_gunList.find(gun);
    if (!state) {
        s_gunList[gun];  // says the refused index once
        return;
    }
    // The product and the sum are taken in long long because either could overflow an int. With
    // clip 30 and clip1 4 the ceiling is 120: a reserve of 100 plus 50 ends at 120, and 100 minus
    // 130 ends at 0.
    long long most = static_cast<long long>(state->clip) * state->clip1;
    long long reserve = static_cast<long long>(state->reserve) + n;
    if (reserve >= most) reserve = most;
    // Checked after the ceiling, so a negative ceiling also ends at 0.
    if (reserve < 1) reserve = 0;
    state->reserve = int(reserve > INT_MAX ? INT_MAX : reserve);
}

void checkDay() {
    LocalDate today = gameClock().today();
    // 7 March gives 307. Codes start at 101, so a 0 in the date lists can stand for a free slot
    // and cannot match today.
    G_verDay = today.month * 100 + today.day;

    bool claimedToday = false;
    for (int date : s_EveryDayDate) claimedToday = claimedToday || date == G_verDay;
    // The flag is raised here but not lowered: if today's reward is already claimed, it keeps its
    // current value.
    if (!claimedToday) b_EveryDay_Open = true;

    bool startedToday = false;
    for (int date : s_DayDate) startedToday = startedToday || date == G_verDay;
    if (!startedToday) {
        // The refill depends on today's code being absent from s_DayDate; while it is listed,
        // another call leaves the used-up counts alone.
        s_SucVio_Num = kResultAdsPerDay;
        s_HousVio_Num = kHouseAdsPerDay;
        for (int i = 0; i < kDayDates; ++i) {
            if (s_DayDate[i] > 0) continue;
            // The 30th start day empties the list rather than filling it: the count starts over.
            if (i == kDayDates - 1) s_DayDate.fill(0);
            else s_DayDate[i] = G_verDay;
            // One free slot is used per call. Without the break, today's code would fill the
            // remaining slots and the last one would then empty the list.
            break;
        }
    }
    // Writes all the globals, so calling this before readGame would replace the stored progress
    // with defaults.
    saveGame();
}

} // namespace game
