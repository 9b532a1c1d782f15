// The committed role and enemy skeletons, posed as the game poses them: the soldier's tracks must
// combine, his bullets must start at a sensible height, and every enemy must stand tall enough for
// bullets to meet it. These break in art without any name going missing.
#include "kit/SpinePose.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr double kGameScale = 0.56;  // roles and enemies are loaded at this scale

nlohmann::ordered_json readSkeleton(const std::string& relative) {
    std::ifstream in(std::string(ZOMBIE_CONTENT_DIR) + "/" + relative + ".json");
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

// The skeleton read and posed as the game reads it.
std::unique_ptr<artkit::spine::Pose> loadPose(const std::string& relative) {
    const std::string base = std::string(ZOMBIE_CONTENT_DIR) + "/" + relative;
    std::string error;
    std::unique_ptr<artkit::spine::Pose> pose = artkit::spine::Pose::load(base + ".json", base + ".atlas", error);
    EXPECT_TRUE(pose) << error;
    return pose;
}

std::set<std::string> keyedBones(const nlohmann::ordered_json& doc, const std::vector<std::string>& animations) {
    std::set<std::string> bones;
    for (const std::string& a : animations) {
        const auto& anim = doc["animations"][a];
        if (anim.contains("bones"))
            for (auto it = anim["bones"].begin(); it != anim["bones"].end(); ++it) bones.insert(it.key());
    }
    return bones;
}

TEST(SkeletonArt, SoldierTracksKeyDifferentBones) {
    for (const char* file : {"role/zhujiao1", "role/zhujiao2"}) {
        auto doc = readSkeleton(file);
        ASSERT_FALSE(doc.is_discarded()) << file;
        std::vector<std::string> body, arms, hit = {"shouji", "shouji_01"};
        for (int t = 0; t < 4; ++t) {
            body.push_back("idle_" + std::to_string(t));
            body.push_back("run_" + std::to_string(t));
            arms.push_back("shoot_" + std::to_string(t));
            arms.push_back("reload_" + std::to_string(t));
        }
        for (const char* a : {"death", "death_1", "repel_0", "up", "chuai"}) body.push_back(a);
        arms.push_back("grenade");
        std::set<std::string> b = keyedBones(doc, body), a = keyedBones(doc, arms), h = keyedBones(doc, hit);
        for (const std::string& bone : a) EXPECT_FALSE(b.count(bone)) << file << ": body and arm animations both key " << bone;
        for (const std::string& bone : h) {
            EXPECT_FALSE(b.count(bone)) << file << ": the hit reaction and the body both key " << bone;
            EXPECT_FALSE(a.count(bone)) << file << ": the hit reaction and the arms both key " << bone;
        }
    }
}

TEST(SkeletonArt, BulletsLeaveTheMuzzleAtChestHeightForEveryGunType) {
    std::unique_ptr<artkit::spine::Pose> pose = loadPose("role/zhujiao1");
    ASSERT_TRUE(pose);
    for (int type = 0; type < 4; ++type) {
        for (const std::string& anim : {"idle_" + std::to_string(type), "run_" + std::to_string(type)}) {
            for (double t : {0.0, 0.2, 0.4}) {
                ASSERT_TRUE(pose->apply(anim, t, true)) << anim;
                const eng::Bone* tip = pose->findBone("gunTip");
                ASSERT_TRUE(tip);
                double y = tip->worldY() * kGameScale, x = tip->worldX() * kGameScale;
                EXPECT_GE(y, 65) << anim << " at " << t;
                EXPECT_LE(y, 95) << anim << " at " << t;
                EXPECT_GT(x, 20) << anim << ": the muzzle should be in front of him";
            }
        }
    }
}

struct StandCase {
    const char* file;
    double minHeightPx;  // on screen at the game's scale
};

TEST(SkeletonArt, EnemiesStandTallEnoughForBulletsToMeetThem) {
    const StandCase cases[] = {
        {"enemy/jiangshi_01", 150}, {"enemy/jiangshi_03", 150}, {"enemy/nanguai", 150}, {"enemy/nvguai", 150},
        {"enemy/jiangshi_02", 150}, {"enemy/xiaopang", 150},    {"enemy/kunv", 150},    {"enemy/monster_02", 180},
        {"enemy/boss01", 240},      {"enemy/mouse", 60},
    };
    for (const StandCase& c : cases) {
        std::unique_ptr<artkit::spine::Pose> pose = loadPose(c.file);
        ASSERT_TRUE(pose) << c.file;
        ASSERT_TRUE(pose->apply("idle", 0)) << c.file;
        artkit::spine::Bounds b = pose->bounds();
        // Rats are scaled 1 to 1.5 over the 0.56 base: the smallest must still reach 60 px.
        EXPECT_GE((b.y + b.h) * kGameScale, c.minHeightPx) << c.file;
        EXPECT_LE(b.y * kGameScale, 5) << c.file << " should stand on its feet";
    }
}

}  // namespace
