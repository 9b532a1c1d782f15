#pragma once

#include "engine/core/Log.h"
#include "engine/ui/Widget.h"

#include <string>

namespace game {

// The widget `name` of the layout `layoutName` (loaded as `layout`), of the kind the caller
// needs; null, said once naming the file and the widget, when the layout lacks it.
template <class W = eng::Widget>
W* findMenuWidget(eng::Widget* layout, const char* layoutName, const std::string& name) {
    eng::Widget* found = layout ? eng::Widget::seekWidgetByName(layout, name) : nullptr;
    W* typed = dynamic_cast<W*>(found);
    if (!typed)
        eng::logErrorOnce(std::string(layoutName) + "#" + name, std::string("Zom/") + layoutName + " has no " +
                                                                    (found ? "suitable " : "") + "widget \"" + name + "\"");
    return typed;
}

} // namespace game
