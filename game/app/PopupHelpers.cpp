#include "game/app/PopupHelpers.h"

#include "engine/action/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/GameHelpers.h"

namespace game {

eng::Widget* widgeGUI(const char* name) {
    static ShortText path;
    return eng::LayoutReader::get().load(path("Zom/%s", name));
}

void purgeLayoutReader() { eng::LayoutReader::get().purgeCache(); }

eng::Node* setActLayer() {
    eng::Node* container = eng::Node::create();
    container->setPosition(427, 240);  // the middle of the design screen
    container->setAnchorPoint({0.5f, 0.5f});
    container->setScale(0);
    container->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.13f, 0.9f),
                                               eng::ScaleTo::create(0.08f, 1.05f), eng::ScaleTo::create(0.04f, 1.0f)));
    return container;
}

} // namespace game
