#include "game/app/GameOpenInit.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAtlas.h"
#include "game/app/GamePause.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"

#include <cstdlib>
#include <iterator>

namespace game {

int n_OnlyData = 0;
eng::SkeletonData* skeletonData_role[kRoleSkeletons] = {};
eng::SkeletonData* skeletonData_enemy[kEnemySkeletons] = {};
eng::SkeletonData* skeletonData_prop[kPropSkeletons] = {};
eng::SkeletonData* skeletonData_other[kOtherSkeletons] = {};

namespace {

using names::kCharacterScale;

// The skeleton names are the content table's, so the checker looks for exactly these files.
static_assert(std::size(names::kEnemySkeletonNames) == kEnemySkeletons, "one enemy skeleton per kind");
static_assert(std::size(names::kPropSkeletonNames) == kPropSkeletons, "one prop skeleton per kind");
static_assert(std::size(names::kInterfaceSkeletonNames) == kOtherSkeletons, "four interface animations");
// The size each interface animation is drawn at, in percent: the reader's scale is 100 / N.
constexpr const char* kOtherPercent[kOtherSkeletons] = {"70", "100", "60", "100"};

// Reads <folder>/<atlasName> and <folder>/<jsonName> at `scale`; null (said) if either fails.
// The data is retained for the rest of the process and keeps its atlas.
eng::SkeletonData* readSkeleton(const char* folder, const char* atlasName, const char* jsonName, float scale) {
    std::string atlasPath = joinPath(folder, atlasName);
    eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile(atlasPath);
    if (!atlas) return nullptr;  // the atlas said why
    eng::SkeletonJson json(atlas);
    json.setScale(scale);
    std::string jsonPath = joinPath(folder, jsonName);
    eng::SkeletonData* data = json.readSkeletonDataFile(jsonPath);
    if (!data) {
        eng::logError("preload: the skeleton " + jsonPath + " cannot be read: " + json.error());
        return nullptr;
    }
    data->retain();
    return data;
}

eng::SkeletonData* readNamedSkeleton(const char* folder, const char* name, float scale) {
    ShortText atlasName, jsonName;
    return readSkeleton(folder, atlasName("%s.atlas", name), jsonName("%s.json", name), scale);
}

// The preload's pieces in order: the two sheets, then the skeletons.
constexpr int kSheetSteps = 2;
constexpr int kPreloadSteps = kSheetSteps + kEnemySkeletons + kPropSkeletons + kRoleSkeletons + kOtherSkeletons;
int stepsDone = 0;  // of the preload under way

void preloadStep(int step) {
    if (step < kSheetSteps) {
        eng::Director::get().spriteFrameCache().addSpriteFramesWithFile(step == 0 ? names::kSheetMain : names::kSheetEffects);
        // The emitters a fight makes again and again, read with the effects so no fight reads them.
        if (step == 1)
            for (const char* emitter : {names::kParticlePoisonCloud, names::kParticleCarSmoke}) eng::ParticleSystem::preload(emitter);
        return;
    }
    int i = step - kSheetSteps;
    if (i < kEnemySkeletons) {
        skeletonData_enemy[i] = readNamedSkeleton("enemy", names::kEnemySkeletonNames[i], kCharacterScale);
        return;
    }
    i -= kEnemySkeletons;
    if (i < kPropSkeletons) {
        skeletonData_prop[i] = readNamedSkeleton("prop", names::kPropSkeletonNames[i], 1.0f);
        return;
    }
    i -= kPropSkeletons;
    if (i < kRoleSkeletons) {
        ShortText atlasName, jsonName;
        skeletonData_role[i] =
            readSkeleton("role", atlasName("zhujiao%d.atlas", i + 1), jsonName("zhujiao%d.json", i + 1), kCharacterScale);
        return;
    }
    i -= kRoleSkeletons;
    float percent = float(std::atof(kOtherPercent[i]));
    skeletonData_other[i] = readNamedSkeleton("cosui", names::kInterfaceSkeletonNames[i], 100.0f / percent);
}

} // namespace

bool GameOpenInitStep() {
    if (n_OnlyData != 0) return false;
    if (stepsDone == 0) n_pausum_Idx = 0;
    preloadStep(stepsDone++);
    if (stepsDone < kPreloadSteps) return true;
    stepsDone = 0;
    n_OnlyData = 1;
    return false;
}

void GameOpenInit() {
    while (GameOpenInitStep()) {
    }
}

void forgetPreload() {
    auto release = [](eng::SkeletonData** first, int count) {
        for (int i = 0; i < count; ++i) {
            if (first[i]) first[i]->release();
            first[i] = nullptr;
        }
    };
    release(skeletonData_role, kRoleSkeletons);
    release(skeletonData_enemy, kEnemySkeletons);
    release(skeletonData_prop, kPropSkeletons);
    release(skeletonData_other, kOtherSkeletons);
    n_OnlyData = 0;
    stepsDone = 0;
}

} // namespace game
