#pragma once

#include "engine/scene/Scene.h"
#include "game/app/StartProblem.h"

#include <string>

namespace game {

// What the player sees when the game cannot start (its content is missing or broken): the
// problem in plain words on the screen, in `language`, instead of a black window. It reads no
// file: its words are carried in the game.
class ContentProblemScene : public eng::Scene {
public:
    static ContentProblemScene* create(const StartProblem& problem, const std::string& language);
    bool init(const StartProblem& problem, const std::string& language);
    bool init() override { return eng::Scene::init(); }
};

} // namespace game
