/*
 * Defines the shared data tables and level counts, and finds a level's record by number.
 */
#include "game/data/GameTables.h"

namespace game {

FixedTable<GunData, kGunCount> x_Gun("x_Gun");
FixedTable<GunState, kGunCount> s_gunList("s_gunList");
FixedTable<LevelData, kLevelTableSize> x_Linding("x_Linding");
FixedTable<LevelData, kLevelTableSize> x_zhi_Linding("x_zhi_Linding");
FixedTable<DropGroup, kDropGroupCount> x_DJ("x_DJ");

int G_LevelMax = 0;
int m_LevelNum = 0;
int n_ZhiNum = 0;

const LevelData* levelRecord(int level) {
    // Level 1003 is branch entry 2; level 3 is main entry 2. Level 0 becomes index -1, which the
    // table refuses.
    if (level >= kFirstBranchLevel) return &x_zhi_Linding[level - kFirstBranchLevel];
    return &x_Linding[level - 1];
}

} // namespace game
