#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
struct Touch;
}

namespace game {

// The on-screen stick in the HUD's lower left. Sixty times a second, while the thumb is off the
// centre, it steps the player's soldier (SetMove) with the direction in degrees and the thumb's
// horizontal and vertical offsets; lifting the finger releases him (SetMovePenUp).
// Floating mode (MOUNT_Touch set): a touch anywhere in the left half moves the stick under it.
// Fixed mode: only touches on the disc are taken.
class JoystickLayer : public eng::Layer {
public:
    static JoystickLayer* JoystickWithCenter(eng::Vec2 centre, float radius, eng::Sprite* thumb, eng::Sprite* base);
    bool initWithCenter(eng::Vec2 centre, float radius, eng::Sprite* thumb, eng::Sprite* base);
    using Layer::init;

    // Starts the tick and the touch listener (once).
    void Active();
    void updatePos(float dt);
    void penUp();

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    eng::Vec2 centre() const { return centre_; }
    eng::Vec2 stickPoint() const { return stickPoint_; }
    eng::Vec2 homeCentre() const { return homeCentre_; }
    float radius() const { return radius_; }
    bool isActive() const { return active_; }
    eng::Sprite* thumb() const { return thumb_; }
    eng::Sprite* base() const { return base_; }

private:
    eng::Vec2 centre_;
    eng::Vec2 stickPoint_;
    bool active_ = false;
    float radius_ = 0;
    eng::Sprite* thumb_ = nullptr;
    eng::Sprite* base_ = nullptr;
    eng::Vec2 homeCentre_;
};

} // namespace game
