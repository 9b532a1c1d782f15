#pragma once

#include "game/data/FixedTable.h"

#include <string>

namespace game {

// One gun of gunData.xml.
struct GunData {
    std::string name;     // shown in the gun shop
    std::string nameKey;  // its string-table key, for the name in the language shown
    std::string skin;     // skeleton skin while the gun is equipped
    std::string firesod;  // sound of each shot
    std::string clipsod;  // kept with the gun, not played
    std::string smsod;    // kept with the gun, not played
    int guntype = 0;      // firing behaviour and house display
    int money = 0;        // price in coins; > 0 means the gun is bought with coins
    int money1 = 0;       // price in diamonds when money <= 0
    int attack = 0;       // damage of one shot
    int clip = 0;         // rounds per magazine
    int clip1 = 0;        // magazines carried
    int clipup = 0;       // magazines handed out at battle start
    int range = 0;        // distance a shot travels, pixels
    int weig = 0;         // weight, percent off the walking step
    int crit = 0;         // shown only
    int dps = 0;          // damage rating, shown only
    int wid = 0;          // largest height difference a shot still strikes, pixels
};

// What the player has of one gun.
struct GunState {
    int state = 0;    // > 0: owned (saved)
    int reserve = 0;  // rounds carried besides the loaded magazine, 0 .. clip × clip1
    int clip = 0;     // copies of gunData.xml
    int clip1 = 0;
    int clipup = 0;
};

// One level of loading.xml (main levels) or loading_ZhiXian.xml (branch levels).
struct LevelData {
    std::string iconId;  // the level's title
    std::string mustr;   // tip shown while loading it
    std::string iconIdKey, mustrKey;  // their string-table keys, for the language shown
    int tkmoney = 0;     // coins for clearing it
    int tkgod = 0;       // diamonds for clearing it
    int leiatt = 0;      // grenade damage in the level
};

// One entry of a drop list dj_N.xml.
struct DjData {
    int id = 0;
    int atype = -1;     // kind of item
    int icon = -1;      // picture number; < 0 ends the list
    int edat = -1;      // cumulative chance threshold out of 10000
    float num = -1.0f;  // amount carried, kept as read
};

constexpr int kGunCount = 10;
constexpr int kLevelTableSize = 50;
constexpr int kBranchLevelCount = 5;    // loading_ZhiXian.xml records read at start-up
constexpr int kDropGroupCount = 20;     // group 0 stays empty
constexpr int kDropGroupSize = 25;
constexpr int kDropFilesMax = kDropGroupCount - 1;
constexpr int kDropEntriesCounted = 20;  // a drop file's list ends after at most this many records
constexpr int kFirstBranchLevel = 1001;  // branch level n is x_zhi_Linding[n - 1001]

using DropGroup = FixedTable<DjData, kDropGroupSize>;

extern FixedTable<GunData, kGunCount> x_Gun;
extern FixedTable<GunState, kGunCount> s_gunList;
extern FixedTable<LevelData, kLevelTableSize> x_Linding;
extern FixedTable<LevelData, kLevelTableSize> x_zhi_Linding;
extern FixedTable<DropGroup, kDropGroupCount> x_DJ;

extern int G_LevelMax;  // number of main levels ("LevNum")
extern int m_LevelNum;  // loading.xml records loaded (same)
extern int n_ZhiNum;    // branch levels offered on the level map

// The record of level `level`: main levels from 1, branch levels from 1001. A level outside both
// tables gets an empty record, and the data error is said once.
const LevelData* levelRecord(int level);

} // namespace game
