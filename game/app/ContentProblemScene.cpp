/*
 * Builds a plain screen from a solid backdrop and two labels, a title and the reason the game
 * cannot start, both worded in the language the caller passes.
 */
#include "game/app/ContentProblemScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"

namespace game {

ContentProblemScene* ContentProblemScene::create(const StartProblem& problem, const std::string& language) {
    return eng::createAutoreleased<ContentProblemScene>(problem, language);
}

bool ContentProblemScene::init(const StartProblem& problem, const std::string& language) {
    if (!eng::Scene::init()) return false;
    const eng::Size screen = eng::Director::kDesignSize;
    // Order -1 keeps the backdrop behind the labels, which are added without an order of their
    // own.
    addChild(eng::LayerColor::create({24, 26, 28, 255}, screen.width, screen.height), -1);

    eng::Text* title = eng::Text::create(cannotStartTitle(language), "Arial", 30);
    title->setColor({255, 110, 90});
    title->setPosition(screen.width / 2, screen.height * 0.7f);
    addChild(title);

    eng::Text* why = eng::Text::create(startProblemText(problem, language), "Arial", 20);
    why->setTextAreaSize({760, 0});
    // On the 480-high design screen this is 216, with the title at 336.
    why->setPosition(screen.width / 2, screen.height * 0.45f);
    addChild(why);
    return true;
}

} // namespace game
