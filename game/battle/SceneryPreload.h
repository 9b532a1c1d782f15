#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/spine/SpineAtlas.h"

#include <vector>

namespace game {

// The pictures a level's scenery shows (its background and foreground strips, the scenery
// skeleton's atlas pages), opened the way the battle opens them and held while the loading
// screen runs, so the front end can decode them before the battle's first frame instead of in
// it. It changes nothing the battle reads: the battle asks for the same files again.
class SceneryPreload {
public:
    // Opens level `level`'s scenery pictures; what cannot be opened is left to the battle to say.
    void load(int level);
    void clear();

private:
    std::vector<eng::RefPtr<eng::Texture>> pictures_;
    eng::RefPtr<eng::SpineAtlas> atlas_;
};

} // namespace game
