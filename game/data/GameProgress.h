#pragma once

#include "game/data/FixedTable.h"
#include "game/data/IntBase.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

constexpr int kPackSlots = 2;
constexpr int kLevelStates = 21;
constexpr int kDayDates = 30;
constexpr int kFoodKinds = 4;
constexpr int kResultAdsPerDay = 10;  // rewarded advertisements on the result screen each day
constexpr int kHouseAdsPerDay = 5;    // rewarded advertisements in the house each day
constexpr int kStartLimit = 1000;     // a new game's maximum health and maximum satiety
constexpr int kStartSatiety = 900;    // how fed a new game, and each new run, starts
// What play can reach, with room to spare; counters stop there rather than wrap, and a saved value
// beyond it is read as it.
constexpr int kMostBattles = 1000000;  // battles in one run: more than a decade of ten a day
constexpr int kMostClaims = 100000;    // daily rewards: one a day for two hundred years
constexpr int kMostFood = 99999;       // of each food, more than a player can pick up or buy

// Saved progress (the currencies are in IntBase.h, the guns' ownership in s_gunList).
extern FixedTable<int, kPackSlots> s_RolePackList;     // gun index in each equipped slot
extern FixedTable<int, kLevelStates> s_LevelList;      // per main level - 1: 0 locked, 1 open, 2 cleared
extern FixedTable<int, kDayDates> s_DayDate;           // date codes of days the game was started
extern FixedTable<int, kDayDates> s_EveryDayDate;      // date codes of days the daily reward was claimed
extern FixedTable<int, kFoodKinds> s_HargData;         // stock of each food
extern int s_LeiNum;           // grenades
extern int s_HousVio_Num;      // house advertisements left today
extern int s_SucVio_Num;       // result-screen advertisements left today
extern int s_EveryDay_Index;   // daily rewards claimed
extern int s_PinLunIdex;       // kept and saved
extern int s_HargHp;           // satiety
extern int s_RoleHpMax;        // the soldier's maximum health
extern int s_RoleHugMax;       // maximum satiety
extern int s_LevelSave;        // highest main level reached
extern int s_FirstHelp;        // 1 once the tutorial is done
extern int s_max_day;          // battles started in this run
extern int s_max_sumday;       // best run
extern int s_max_god;          // highest diamond balance saved
// The settings, kept across launches (a save without them starts them on, floating, windowed).
extern int MOUNT_MUSIC;        // music on
extern int MOUNT_SOUND;        // sound effects on
extern int MOUNT_Touch;        // joystick mode: 1 floating under the thumb, 0 fixed in its corner
extern int MOUNT_FullScreen;   // the desktop window fills the screen

// Not saved: reset at every launch.
extern int G_verDay;           // today as (month) × 100 + day
extern bool b_EveryDay_Open;   // the daily reward can be claimed today
extern int Game_LEVEL;         // the level being played: main from 1, branch from 1001
extern bool b_EveryAuto;       // the house opens the daily reward by itself (once a launch)
extern std::string n_LevelName; // title of the main level the level map offers

// Writes every saved global to the key-value store, as one transaction.
void saveGame();
// Runs `change` with the saves made inside it held back and made once, as one, when it ends: what
// a purchase pays and what it delivers reach the disk in the same commit, so a game that dies in
// between has kept both or neither. Nested calls join the outermost.
void saveTogether(const std::function<void()>& change);
// Reads every saved global; on the first run (no "zombie" key) writes the defaults instead.
void readGame();
// Spends `price` from `balance` if it holds enough (and saves); otherwise says so with a toast
// (for coins and diamonds) and changes nothing.
bool costMoney(INT_BASE& balance, int price);
// counter + 1, but never past `most`.
int countUp(int counter, int most);
// Adds n rounds (n may be negative) to gun `gun`'s reserve, kept within 0 .. clip × clip1.
void addZD(int gun, int n);
// Today's date code, the daily-reward flag and the once-a-day refills, then saveGame().
void checkDay();

// Every saved and per-launch global back to what a fresh process holds before InitGame: for
// tests, which start the game many times in one process.
void resetProgress();

// Every key saveGame always writes, in order. "s_max_sumday" and "s_max_god" are written only when
// they grow, so a first run leaves them absent (read as 0).
std::vector<std::string> savedKeys();

} // namespace game
