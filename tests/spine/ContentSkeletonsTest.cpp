/*
 * Finds the skeleton files under the shipped content folders and plays each one through every
 * animation it has, frame by frame. A folder scan gives content-relative paths, which the test
 * loads through the resource root it sets first, pairing each with the atlas of the same base
 * name. Stderr is captured around loading, so a reported error fails the test even when data comes
 * back.
 */
#include "SpineTestSupport.h"

#include <cmath>
#include <dirent.h>
#include <fstream>
#include <sstream>

using namespace eng;

namespace {

// Skeleton files (.json with bones) in one content folder, content-relative.
std::vector<std::string> skeletonsIn(const std::string& root, const std::string& folder) {
    std::vector<std::string> out;
    DIR* dir = opendir((root + "/" + folder).c_str());
    // A missing folder counts as empty, which lets the test skip when no content is there.
    if (!dir) return out;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // The length check comes first because "." and ".." are shorter than the suffix, and
        // size() - 5 would wrap round.
        if (name.size() < 6 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        std::ifstream in(root + "/" + folder + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("\"bones\"") != std::string::npos) out.push_back(folder + "/" + name);
    }
    closedir(dir);
    // readdir promises no order; sorting keeps runs comparable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Every skeleton the game ships loads without an error, shows something, and plays every
// animation through with finite bone positions.
TEST_F(SpineTest, EveryShippedSkeletonLoadsAndPlays) {
    const std::string root = std::string(ZOMBIE_SOURCE_DIR) + "/content";
    Director::get().resources().setRoot(root);
    std::vector<std::string> files;
    for (const char* folder : {"role", "enemy", "prop", "cosui", "bg"})
        for (const std::string& f : skeletonsIn(root, folder)) files.push_back(f);
    if (files.empty()) GTEST_SKIP() << "no skeletons under " << root << " yet";

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // "role/a.json" pairs with "role/a.atlas".
        std::string atlasFile = file.substr(0, file.size() - 5) + ".atlas";
        testing::internal::CaptureStderr();
        SpineAtlas* atlas = SpineAtlas::createFromFile(atlasFile);
        SkeletonJson json(atlas);
        json.setScale(0.56f);
        SkeletonData* data = atlas ? json.readSkeletonDataFile(file) : nullptr;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(data, nullptr) << said;
        if (!data) continue;  // say every broken file, not just the first
        EXPECT_EQ(said.find("error:"), std::string::npos) << said;
        if (!said.empty()) std::printf("%s: %s", file.c_str(), said.c_str());

        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data);
        // Some skeletons show nothing until an animation attaches their pictures.
        auto showing = [&] {
            Rect box = node->boundingBox();
            return box.size.width > 0 && box.size.height > 0;
        };
        bool showed = showing();
        for (const auto& anim : data->animations()) {
            node->setAnimation(0, anim->name(), false);
            // Runs 0.05 s past the end so the last key is reached and held; an animation of zero
            // length still gets a few updates. Each check follows an update, so the reported t is
            // one step behind the time played.
            for (float t = 0; t <= anim->duration() + 0.05f; t += 1.0f / 60) {
                node->update(1.0f / 60);
                showed = showed || showing();
                for (const Bone& b : node->skeleton().bones())
                    ASSERT_TRUE(std::isfinite(b.worldX()) && std::isfinite(b.worldY()))
                        << anim->name() << ", bone " << b.name() << " at " << t << " s";
            }
        }
        EXPECT_TRUE(showed) << "nothing ever shows: no attachment in the setup pose or any animation";
        node->clearTracks();
    }
}
