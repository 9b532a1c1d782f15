#include "game/app/PopupHelpers.h"

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameHelpers.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {
// An empty child that marks its parent as a popup: it lives and dies with the popup, so nothing
// has to be unregistered and nothing can point at a popup that is gone.
class PopupMark : public eng::Node {
public:
    PopupMark() { live().push_back(this); }
    ~PopupMark() override { live().erase(std::find(live().begin(), live().end(), this)); }
    // Every mark in the process, so finding the open popups looks at marks, not at every node.
    static std::vector<PopupMark*>& live() {
        // Never destroyed: a popup still open when the process ends leaves after static objects.
        static auto* marks = new std::vector<PopupMark*>;
        return *marks;
    }
    std::string name;
    std::uint64_t opened = 0;  // order of marking: the report lists the oldest first
};

} // namespace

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
    // Marked only after the layout has loaded, so a failed build adds no mark.
    markPopup(popup);
    eng::Node* container = setActLayer();
    popup->addChild(container);
    // The container stands at (427, 240), so at full scale this offset brings the layout back to
    // (0, 0) of the popup, while the scaling still spreads from the middle of the screen.
    layout->setPosition(-427, -240);  // the layout's origin meets the screen's
    container->addChild(layout);
    return layout;
}

void sayMissingWidget(eng::Widget* layout, const char* name) {
    std::string file = layout ? layout->name() : std::string("?");
    // The key joins layout and widget, so each missing pair is logged once and does not hide
    // another.
    eng::logErrorOnce(file + "#" + name, "layout \"" + file + "\" has no widget \"" + name + "\" of the kind the game needs");
}

eng::Widget* onRelease(eng::Widget* layout, const char* name, std::function<void()> action) {
    eng::Widget* widget = layout ? layout->seekWidgetByName(name) : nullptr;
    if (!widget) {
        sayMissingWidget(layout, name);
        return nullptr;
    }
    widget->setTouchEnabled(true);
    // The listener owns the action, so whatever the action captures must still be valid when a
    // touch ends.
    widget->addTouchEventListener([action = std::move(action)](eng::Widget*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::Ended || type == eng::TouchEventType::Cancelled) action();
    });
    return widget;
}

} // namespace game

namespace game {

void markPopup(eng::Node* popup, const std::string& name) {
    static std::uint64_t marked = 0;
    if (!popup) return;
    // A call without a name leaves an existing name alone, so buildPopup and a named markPopup can
    // come in either order. The place in the opening order stays that of the first call.
    for (const eng::RefPtr<eng::Node>& child : popup->children())
        if (auto* already = dynamic_cast<PopupMark*>(child.get())) {
            if (!name.empty()) already->name = name;  // marked twice: one entry, the later name
            return;
        }
    PopupMark* mark = eng::createAutoreleased<PopupMark>();
    mark->name = name.empty() ? popup->className() : name;
    mark->opened = ++marked;
    mark->setVisible(false);
    popup->addChild(mark);
}

std::vector<std::string> openPopups() {
    std::vector<std::string> names;
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene) return names;
    std::vector<const PopupMark*> marks;
    for (const PopupMark* mark : PopupMark::live())
        if (mark->isInside(scene)) marks.push_back(mark);
    std::sort(marks.begin(), marks.end(), [](const PopupMark* a, const PopupMark* b) { return a->opened < b->opened; });
    for (const PopupMark* mark : marks)
        if (mark->parent() && mark->parent()->isVisibleInTree()) names.push_back(mark->name);
    return names;
}

} // namespace game
