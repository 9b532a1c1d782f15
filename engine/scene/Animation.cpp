#include "engine/scene/Animation.h"

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* a = createAutoreleased<Animation>();
    a->frames_.reserve(frames.size());
    for (SpriteFrame* f : frames)
        if (f) a->frames_.push_back(f);
    a->delay_ = delayPerUnit;
    a->loops_ = loops == 0 ? 1 : loops;
    return a;
}

} // namespace eng
