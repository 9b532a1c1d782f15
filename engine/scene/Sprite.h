#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace eng {

// A node that draws one picture: an image file or a sprite frame of a sheet. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    static Sprite* create();
    // From an image file under the content root; null (said) if it cannot be read.
    static Sprite* create(const std::string& imageFile);
    // From a frame added to the sprite-frame cache; null (said) if no sheet has it.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override { return true; }
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    // Sets the frame by its cache name; false (and nothing changes) if it is not there.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    void draw(DrawList& list, const RenderState& state) override;

    Sprite();

private:
    RefPtr<SpriteFrame> frame_;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace eng
