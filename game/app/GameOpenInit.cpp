#include "game/app/GameOpenInit.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAtlas.h"
#include "game/app/GamePause.h"
#include "game/app/GameHelpers.h"

#include <cstdlib>

namespace game {

int n_OnlyData = 0;
eng::SkeletonData* skeletonData_role[kRoleSkeletons] = {};
eng::SkeletonData* skeletonData_enemy[kEnemySkeletons] = {};
eng::SkeletonData* skeletonData_prop[kPropSkeletons] = {};
eng::SkeletonData* skeletonData_other[kOtherSkeletons] = {};

namespace {

constexpr float kCharacterScale = 0.56f;  // soldier and enemies are drawn at this skeleton scale

// The enemy skeletons by enemy skeleton index; index 10 reads the files of index 5 into data of
// its own.
constexpr const char* kEnemyFiles[kEnemySkeletons] = {"jiangshi_01", "monster_02", "jiangshi_02", "mouse",
                                                      "xiaopang",    "nanguai",    "kunv",        "nvguai",
                                                      "boss01",      "jiangshi_03", "nanguai"};
constexpr const char* kPropFiles[kPropSkeletons] = {"Acar", "lajitong", "luzhang_1", "luzhang2",
                                                    "shadai", "youtong", "zhongdianqizi"};
// Interface animations with the size they are drawn at, in percent: the reader's scale is 100 / N.
struct OtherSkeleton {
    const char* name;
    const char* percent;
};
constexpr OtherSkeleton kOtherFiles[kOtherSkeletons] = {
    {"louding", "70"}, {"UIact", "100"}, {"mission_act", "60"}, {"bosscoming", "100"}};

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

} // namespace

void GameOpenInit() {
    if (n_OnlyData != 0) return;
    n_OnlyData = 1;
    n_pausum_Idx = 0;

    eng::SpriteFrameCache& frames = eng::Director::get().spriteFrameCache();
    frames.addSpriteFramesWithFile("inFram.plist");
    frames.addSpriteFramesWithFile("inFram_eff.plist");

    for (int i = 0; i < kEnemySkeletons; ++i)
        skeletonData_enemy[i] = readNamedSkeleton("enemy", kEnemyFiles[i], kCharacterScale);
    for (int i = 0; i < kPropSkeletons; ++i) skeletonData_prop[i] = readNamedSkeleton("prop", kPropFiles[i], 1.0f);
    for (int i = 0; i < kRoleSkeletons; ++i) {
        ShortText atlasName, jsonName;
        skeletonData_role[i] =
            readSkeleton("role", atlasName("zhujiao%d.atlas", i + 1), jsonName("zhujiao%d.json", i + 1), kCharacterScale);
    }
    for (int i = 0; i < kOtherSkeletons; ++i) {
        float percent = float(std::atof(kOtherFiles[i].percent));
        skeletonData_other[i] = readNamedSkeleton("cosui", kOtherFiles[i].name, 100.0f / percent);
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
}

} // namespace game
