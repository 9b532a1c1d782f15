/*
 * Builds animations over a frame list that is read-only once made; raw pointers are first copied
 * into a new list, then handed to the sharing overload.
 */
#include "engine/scene/Animation.h"

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto list = std::make_shared<FrameList>();
    list->reserve(frames.size());
    // Skipped nulls shorten duration(): five entries with one null last four delays.
    for (SpriteFrame* f : frames)
        if (f) list->push_back(f);
    return create(std::shared_ptr<const FrameList>(std::move(list)), delayPerUnit, loops);
}

Animation* Animation::create(std::shared_ptr<const FrameList> frames, float delayPerUnit, unsigned loops) {
    Animation* a = createAutoreleased<Animation>();
    a->frames_ = std::move(frames);
    a->delay_ = delayPerUnit;
    // Zero loops would make duration() zero.
    a->loops_ = loops == 0 ? 1 : loops;
    return a;
}

const FrameList& Animation::frames() const {
    static const FrameList none;
    return frames_ ? *frames_ : none;
}

} // namespace eng
