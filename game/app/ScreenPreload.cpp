/*
 * Builds nodes ahead and keeps them alive by reference; layouts that fail to load are skipped.
 */
#include "game/app/ScreenPreload.h"

#include "engine/ui/Widget.h"
#include "game/app/PopupHelpers.h"

namespace game {

void ScreenPreload::addLayouts(std::initializer_list<const char*> names) {
    for (const char* name : names) add(widgeGUI(name));
}

void ScreenPreload::add(eng::Node* node) {
    if (node) parts_.emplace_back(node);
}

} // namespace game
