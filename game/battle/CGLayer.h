#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace eng { class Text; }

namespace game {

// The story intro over the hub on a first visit: three captions, about 200 frames each, that
// cannot be skipped; then the layer removes itself and the tutorial beneath it carries on.
class CGLayer : public eng::Layer {
public:
    static CGLayer* create();
    bool init() override;
    void update(float dt) override;

    static constexpr int kCaptions = 3;
    static constexpr int kCaptionFrames = 200;  // a caption stays this many frames, and one more
    // The captions, in order.
    static std::string caption(int index);

    int captionIndex() const { return index_; }
    eng::Text* captionLabel() const { return label_; }

private:
    eng::Text* label_ = nullptr;  // "Label_ts", held by the layout
    int index_ = 0;
    int frames_ = 0;
};

} // namespace game
