/*
 * Fills the global tables for guns, levels and drop lists from the record files, and gives the
 * saved globals the values a new game starts with. Whole-number fields go through one checked
 * reader, which turns bad text or a too-small number into a usable value and logs it. The loaders
 * write straight into globals shared with the progress code, so reading the save afterwards
 * replaces the starting values with the player's own. A last step does the daily bookkeeping on
 * the result.
 */
#include "game/data/InitGame.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/XmlLookup.h"

#include <algorithm>
#include <climits>

namespace game {
namespace {

constexpr const char* kPubFile = names::kXmlPub;
constexpr const char* kMainLevelsFile = names::kXmlLevels;
constexpr const char* kBranchLevelsFile = names::kXmlBranchLevels;
constexpr const char* kGunFile = names::kXmlGuns;

// A table field the game keeps as a whole number, at least `least`. Anything else (a word, a
// number beyond 1e9, one below `least`) is a data error said once, naming file, record and
// field, and reads as the nearest the game can use.
int intField(const std::string& file, int n, const char* field, int least = INT_MIN) {
    // With no `least` given the fallback is 0; otherwise it is `least` itself, so a gun's empty
    // `clip` reads as 1.
    const int fallback = least == INT_MIN ? 0 : least;
    std::string text = getXml_char(file, n, field);  // an absent field is said there
    if (text.empty()) return fallback;
    // This text is also part of the once-only key. A gun's `clip` is read by two loops at
    // start-up, yet a bad one is logged a single time.
    std::string where = eng::Director::get().resources().fullPath(kXmlFolder + file) + ": record " + std::to_string(n) +
                        ", field \"" + field + "\" is ";
    float number = 0;
    if (!readTableNumber(text, number)) {
        eng::logErrorOnce(where + "#number", where + "\"" + text + "\", not a number; it reads as " + std::to_string(fallback));
        return fallback;
    }
    // The cast drops any fraction toward zero before the check: 2.9 becomes 2, and -0.5 becomes 0,
    // which passes a `least` of 0.
    int value = int(number);  // within +-1e9
    if (value >= least) return value;
    eng::logErrorOnce(where + "#least", where + std::to_string(value) + ", below its least " + std::to_string(least) +
                                            "; it reads as " + std::to_string(least));
    return least;
}

void loadLevel(LevelData& level, const std::string& file, int n) {
    level.iconId = getXml_char(file, n, "iconId");
    level.mustr = getXml_char(file, n, "mustr");
    level.iconIdKey = contentTextKey(file, std::to_string(n), "iconId");
    level.mustrKey = contentTextKey(file, std::to_string(n), "mustr");
    level.tkmoney = intField(file, n, "tkmoney", 0);
    level.tkgod = intField(file, n, "tkgod", 0);
    level.leiatt = intField(file, n, "leiatt", 0);
}

void loadGun(int k) {
    GunData& gun = x_Gun[k];
    gun.attack = intField(kGunFile, k, "attack", 0);
    gun.clip = intField(kGunFile, k, "clip", 1);
    gun.clip1 = intField(kGunFile, k, "clip1", 0);
    gun.clipup = intField(kGunFile, k, "clipup", 0);
    gun.crit = intField(kGunFile, k, "crit", 0);
    gun.dps = intField(kGunFile, k, "dps", 0);
    gun.guntype = intField(kGunFile, k, "guntype");
    gun.money = intField(kGunFile, k, "money", 0);
    gun.money1 = intField(kGunFile, k, "money1", 0);
    gun.range = intField(kGunFile, k, "range", 0);
    gun.weig = intField(kGunFile, k, "weig", 0);
    gun.wid = intField(kGunFile, k, "wid", 0);
    gun.name = getXml_char(kGunFile, k, "name");
    gun.nameKey = contentTextKey(kGunFile, std::to_string(k), "name");
    gun.skin = getXml_char(kGunFile, k, "skin");
    gun.smsod = getXml_char(kGunFile, k, "smsod");
    gun.clipsod = getXml_char(kGunFile, k, "clipsod");
    gun.firesod = getXml_char(kGunFile, k, "firesod");
}

// loadDrops writes only the entries a file lists, so without this a shorter list read later would
// keep the tail of the longer one before it.
void resetDrops() {
    for (DropGroup& group : x_DJ) {
        for (int i = 0; i < kDropGroupSize; ++i) {
            group[i] = DjData();
            group[i].id = i;
        }
    }
}

void loadDrops(int files) {
    if (files > kDropFilesMax) {
        eng::logErrorOnce("djXNum", std::string(kXmlFolder) + kPubFile + ": \"djXNum\" asks for " +
                                        std::to_string(files) + " drop files; the table holds " +
                                        std::to_string(kDropFilesMax) + ", the rest are left out");
        files = kDropFilesMax;
    }
    for (int g = 1; g <= files; ++g) {
        ShortText dropFile;
        std::string file = dropFile(names::kXmlDrops, g);
        // The first negative icon ends the list, and counting stops at 20 records. A group has 25
        // entries, so at least five keep the icon of -1 from resetDrops and mark the end for
        // readers.
        int count = 0;
        while (count < kDropEntriesCounted && intField(file, count, "icon") >= 0) ++count;
        DropGroup& group = x_DJ[g];
        for (int i = 0; i < count; ++i) {
            DjData& entry = group[i];
            entry.id = intField(file, i, "id");
            entry.icon = intField(file, i, "icon");
            entry.atype = intField(file, i, "atype");
            entry.edat = intField(file, i, "edat");
            entry.num = getXml_float(file, i, "num");
        }
    }
}

} // namespace

void loadGameTables() {
    GameMoney.value = 0;
    GameGod.value = 0;
    // getBase decodes the encoded text and ignores `value`, so the zero counts only once setBase
    // has encoded it.
    setBase(GameMoney);
    setBase(GameGod);
    s_DayDate.fill(0);

    // Must be set before readGame, whose range check uses it as the upper limit for s_LevelSave.
    G_LevelMax = intField(kPubFile, 0, "LevNum");
    s_LevelSave = 1;
    s_EveryDay_Index = 0;
    b_EveryDay_Open = false;
    s_SucVio_Num = kResultAdsPerDay;
    s_HousVio_Num = kHouseAdsPerDay;
    m_LevelNum = intField(kPubFile, 0, "LevNum");
    n_ZhiNum = intField(kPubFile, 0, "zhiNum");
    s_FirstHelp = 0;
    s_HargHp = kStartSatiety;
    s_RoleHpMax = kStartLimit;
    s_RoleHugMax = kStartLimit;
    s_max_god = s_max_day = s_max_sumday = 0;

    if (m_LevelNum > kLevelTableSize) {
        eng::logErrorOnce("LevNum", std::string(kXmlFolder) + kPubFile + ": \"LevNum\" is " + std::to_string(m_LevelNum) +
                                        "; the level table holds " + std::to_string(kLevelTableSize));
    }
    x_Linding.fill(LevelData());  // tables read again (another content folder) keep nothing of the last
    // Records count from 1 and the table from 0, so record 1 lands in x_Linding[0]. A larger
    // LevNum stays in m_LevelNum; only this loop is cut to the table size.
    for (int n = 1; n <= std::min(m_LevelNum, kLevelTableSize); ++n) loadLevel(x_Linding[n - 1], kMainLevelsFile, n);
    for (int n = 1; n <= kBranchLevelCount; ++n) loadLevel(x_zhi_Linding[n - 1], kBranchLevelsFile, n);

    s_RolePackList[0] = intField(kPubFile, 0, "InitP_1");
    s_RolePackList[1] = intField(kPubFile, 0, "InitP_2");
    s_LeiNum = intField(kPubFile, 0, "starLeiNum", 0);

    s_LevelList.fill(0);
    s_LevelList[0] = 1;  // the first level is open

    // addZD caps the reserve from these copies, not from x_Gun: clip 30 and clip1 4 allow 120
    // rounds. The minimums match those in loadGun, so both tables agree. Ownership and reserve are
    // left alone here.
    for (int k = 0; k < kGunCount; ++k) {
        s_gunList[k].clip = intField(kGunFile, k, "clip", 1);
        s_gunList[k].clip1 = intField(kGunFile, k, "clip1", 0);
        s_gunList[k].clipup = intField(kGunFile, k, "clipup", 0);
    }
    for (int k = 0; k < kGunCount; ++k) loadGun(k);

    resetDrops();
    loadDrops(intField(kPubFile, 0, "djXNum"));
}

// The order matters. readGame keeps the current value for a missing key, and on a first run saves
// the defaults, so the tables come first. checkDay compares today with the saved dates and ends by
// saving; run before readGame, it would write the defaults over the player's progress.
void InitGame() {
    loadGameTables();
    readGame();
    checkDay();
}

} // namespace game
