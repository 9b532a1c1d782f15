#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace game {

// What the player sees when the game cannot start (its content is missing or broken): the
// problem in plain words on the screen, instead of a black window.
class ContentProblemScene : public eng::Scene {
public:
    static ContentProblemScene* create(const std::string& problem);
    bool init(const std::string& problem);
    bool init() override { return eng::Scene::init(); }
};

} // namespace game
