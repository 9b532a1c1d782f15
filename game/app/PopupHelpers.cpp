#include "game/app/PopupHelpers.h"

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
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

eng::Widget* buildPopup(eng::Node* popup, const char* name) {
    eng::Widget* layout = widgeGUI(name);
    if (!layout) return nullptr;
    eng::Node* container = setActLayer();
    popup->addChild(container);
    layout->setPosition(-427, -240);  // the layout's origin meets the screen's
    container->addChild(layout);
    return layout;
}

void sayMissingWidget(eng::Widget* layout, const char* name) {
    std::string file = layout ? layout->name() : std::string("?");
    eng::logErrorOnce(file + "#" + name, "layout \"" + file + "\" has no widget \"" + name + "\" of the kind the game needs");
}

eng::Widget* onRelease(eng::Widget* layout, const char* name, std::function<void()> action) {
    eng::Widget* widget = layout ? layout->seekWidgetByName(name) : nullptr;
    if (!widget) {
        sayMissingWidget(layout, name);
        return nullptr;
    }
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action)](eng::Widget*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::Ended || type == eng::TouchEventType::Cancelled) action();
    });
    return widget;
}

} // namespace game
