#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace game {

// The title: menu.csb with its blinking "menuStar"; releasing it preloads and opens the hub.
class LoginScene : public eng::Scene {
public:
    static LoginScene* create();
    bool init() override;

private:
    void onStart(eng::Widget* sender, eng::TouchEventType type);
};

} // namespace game
