#pragma once

#include "engine/action/Action.h"
#include "engine/math/Geometry.h"

namespace game {

// Jitters its target around where it stood when the shake began, a fresh random offset every
// frame (no fade), and puts it back exactly when the shake ends. The newest shake is the
// registry's shake entry while it lives, and only it clears the entry; the battlefield will not
// start another meanwhile.
class Shake : public eng::ActionInterval {
public:
    static Shake* create(float duration, float strengthX, float strengthY);
    static Shake* create(float duration, float strength) { return create(duration, strength, strength); }

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;
    eng::Action* reverse() const override { return create(duration_, -strengthX_, -strengthY_); }
    eng::Action* clone() const override { return create(duration_, strengthX_, strengthY_); }

    Shake();
    ~Shake() override;

private:
    eng::Vec2 startPos_;
    float strengthX_ = 0;  // largest horizontal offset, pixels
    float strengthY_ = 0;  // largest vertical offset, pixels
};

} // namespace game
