#pragma once

#include "engine/spine/SkeletonData.h"

namespace game {

constexpr int kRoleSkeletons = 2;    // the soldier, the companion
constexpr int kEnemySkeletons = 11;  // by enemy skeleton index
constexpr int kPropSkeletons = 7;    // by prop skeleton index
constexpr int kOtherSkeletons = 4;   // interface animations

extern int n_OnlyData;  // completed preloads; the preload runs while it is 0

// Skeleton data shared by every skeletal animation made from it, read once by the preload and
// kept to the end of the process. An entry whose files could not be read stays null.
extern eng::SkeletonData* skeletonData_role[kRoleSkeletons];
extern eng::SkeletonData* skeletonData_enemy[kEnemySkeletons];
extern eng::SkeletonData* skeletonData_prop[kPropSkeletons];
extern eng::SkeletonData* skeletonData_other[kOtherSkeletons];

// The preload, once per process (later calls return at once): the shared sprite sheets into the
// sprite-frame cache, then every skeleton's data into the arrays above.
void GameOpenInit();
// The same a piece at a time (a sheet or a skeleton), for a loading bar to spread over its frames
// so none of them reads it all: true while pieces are left. GameOpenInit() reads what is left.
bool GameOpenInitStep();

// Lets the next GameOpenInit load again, releasing what the last one read: for tests, which
// start the game many times in one process.
void forgetPreload();

} // namespace game
