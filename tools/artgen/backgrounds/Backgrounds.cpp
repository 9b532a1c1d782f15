// The "backgrounds" family: for each of the five sceneries of xml/bg.xml, bg/scene_k.png (the
// tile), bg/scene_k_top.png (the foreground decoration) and the skeleton bg/scene_k.json/.atlas/
// .png with its "idle" and "top" animations.
#include "Family.h"
#include "backgrounds/Scenes.h"
#include "kit/Files.h"
#include "kit/SpinePose.h"

#include <cstdio>
#include <string>
#include <vector>

namespace artgen {

namespace {

// As the kit's writeSkeleton, except that the atlas page is "<name>_anim.png": "<name>.png" is
// the tile picture of the same scene.
bool writeSceneSkeleton(const Context& ctx, const std::string& name, const artkit::spine::Skeleton& skeleton,
                        artkit::Sheet& sheet) {
    std::vector<std::string> problems = skeleton.problems();
    if (problems.empty() && !sheet.pack()) problems.push_back("its pictures do not pack");
    for (const std::string& p : problems) std::fprintf(stderr, "artgen: bg/%s: %s\n", name.c_str(), p.c_str());
    if (!problems.empty()) return false;
    std::string page = name + "_anim.png", error;
    std::unique_ptr<artkit::spine::Pose> pose =
        artkit::spine::Pose::fromText(skeleton.toJson(0, 0, 0, 0).dump(), sheet.atlasText(page), "bg/" + name, error);
    if (!pose) {
        std::fprintf(stderr, "artgen: bg/%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    artkit::spine::Bounds b = pose->bounds();
    return sheet.savePng(ctx.path("bg/" + page)) &&
           artkit::writeTextFile(ctx.path("bg/" + name + ".atlas"), sheet.atlasText(page)) &&
           artkit::writeTextFile(ctx.path("bg/" + name + ".json"), skeleton.toJson(b.x, b.y, b.w, b.h).dump(1, '\t') + "\n");
}

}  // namespace

bool makeBackgrounds(const Context& ctx) {
    for (int k = 1; k <= artbg::kSceneCount; ++k) {
        std::string name = "scene_" + std::to_string(k);
        if (!artkit::ensureParentDir(ctx.path("bg/" + name + ".png"))) return false;
        if (!artbg::paintScene(k).savePng(ctx.path("bg/" + name + ".png"))) return false;
        if (!artbg::paintTopDecoration(k).savePng(ctx.path("bg/" + name + "_top.png"))) return false;
        artkit::spine::Skeleton skeleton;
        artkit::Sheet sheet;
        artbg::rigScene(k, skeleton, sheet);
        if (!writeSceneSkeleton(ctx, name, skeleton, sheet)) return false;
    }
    std::printf("  %d sceneries in bg/\n", artbg::kSceneCount);
    return true;
}

}  // namespace artgen
