#pragma once

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/spine/SkeletonAnimation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game {

// The bodies of one battle list (enemies or props) sorted along x by their skeletons' boxes, so
// a shot looks only at those whose box spans its own x instead of at every body. Built again
// when the frame or the list changes; a body moving within one frame is seen where it stood when
// the index was built (bullets fly before enemies and props take their step).
template <class Body>
class BodyIndex {
public:
    // The slots of `list` whose box reaches into [minX, maxX] along x, in list order (the order
    // the shots test them in). Valid until the next call.
    const std::vector<std::uint32_t>& along(const std::vector<eng::RefPtr<Body>>& list, std::uint64_t frame, float minX,
                                            float maxX) {
        if (frame != frame_ || list.size() != size_ || list.data() != data_) build(list, frame);
        found_.clear();
        // Boxes beginning at or before maxX; among them those ending at or after minX.
        auto end = std::upper_bound(spans_.begin(), spans_.end(), maxX, [](float x, const Span& s) { return x < s.minX; });
        for (auto it = end; it != spans_.begin();) {
            --it;
            if (it->minX < minX - widest_) break;
            if (it->maxX >= minX) found_.push_back(it->slot);
        }
        std::sort(found_.begin(), found_.end());
        return found_;
    }

private:
    struct Span {
        float minX, maxX;
        std::uint32_t slot;
    };
    void build(const std::vector<eng::RefPtr<Body>>& list, std::uint64_t frame) {
        frame_ = frame;
        size_ = list.size();
        data_ = list.data();
        spans_.clear();
        widest_ = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Body* body = list[i].get();
            if (!body || !body->skeleton) continue;
            eng::Rect box = body->skeleton->boundingBox();
            spans_.push_back({box.minX(), box.maxX(), std::uint32_t(i)});
            widest_ = std::max(widest_, box.maxX() - box.minX());
        }
        std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.minX < b.minX; });
    }

    std::vector<Span> spans_;
    std::vector<std::uint32_t> found_;
    float widest_ = 0;
    std::uint64_t frame_ = ~std::uint64_t(0);
    std::size_t size_ = 0;
    const void* data_ = nullptr;
};

} // namespace game
