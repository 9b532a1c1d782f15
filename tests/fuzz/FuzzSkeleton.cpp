// Spine JSON skeletons against a small atlas, then posed through every animation they have.
#include "FuzzSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAnimation.h"
#include "engine/spine/SpineAtlas.h"

namespace {
// One page with two regions, the second stored rotated, so a skeleton whose attachments use these
// names meets both ways of packing.
const char* const kAtlas =
    "man.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n"
    "head\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    "body\n  rotate: true\n  xy: 16, 0\n  size: 16, 32\n  orig: 16, 32\n  offset: 0, 0\n  index: -1\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    // Built on the first input and kept for the rest of the process. The JSON reader is given only
    // the raw pointer, so this reference has to outlive it.
    static eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromText(kAtlas, "", "fuzz.atlas", false);
    eng::SkeletonJson json(atlas.get());
    eng::RefPtr<eng::SkeletonData> skeleton = json.readSkeletonData(fuzz::text(data, size), "fuzz.json");
    if (skeleton) {
        eng::RefPtr<eng::SkeletonAnimation> node = eng::SkeletonAnimation::createWithData(skeleton.get());
        for (const auto& animation : skeleton->animations()) {
            node->setAnimation(0, animation->name(), true);
            // Four steps of 0.25 s run each animation for one second. Every animation goes on
            // track 0 of the same node.
            for (int frame = 0; frame < 4; ++frame) node->update(0.25f);
        }
    }
    fuzz::drain();
    return 0;
}
