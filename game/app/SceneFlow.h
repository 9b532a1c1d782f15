#pragma once

#include "engine/scene/Scene.h"

#include <functional>

namespace game {

// Puts `scene` on screen at once: the running scene's actions stop, its schedules and actions
// are held, and it is replaced (no transition). Does nothing with a null scene.
void switchScene(eng::Scene* scene);

// The top-level screens the loading layer leads to. The title is always there; the hub and the
// battle are made by their own subsystems, whose create() these call. A screen that cannot be
// built yields null, and the loading layer goes to the title instead.
eng::Scene* createTitleScene();
eng::Scene* createBattleScene();
eng::Scene* createHubScene();
// Tells the running hub to show page `page` (the result screen's continue buttons ask for 3).
void showHubPage(int page);

// Replaces the battle or the hub factory (tests); an empty one puts the built-in screen back.
using SceneFactory = std::function<eng::Scene*()>;
void setBattleSceneFactory(SceneFactory factory);
void setHubSceneFactory(SceneFactory factory);
void setHubPageHandler(std::function<void(int page)> handler);

} // namespace game
