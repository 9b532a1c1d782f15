#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace game {

// Shows one UI layout alone, as the game would load it from "Zom/" + name, for designers and
// screenshots (`zombie --preview-layout menu.csb`). The sprite sheets are loaded first so sheet
// frames show; a layout with animations is shown at the end of its first one (a popup's opened
// state). A layout that cannot be loaded shows the reader's message instead.
class LayoutPreviewScene : public eng::Scene {
public:
    static LayoutPreviewScene* create(const std::string& layoutName);
    // The content file a layout's name stands for ("menu" or "menu.csb": Zom/menu.csb).
    static std::string fileOf(const std::string& layoutName);
    bool init(const std::string& layoutName);
    bool init() override { return eng::Scene::init(); }

    // False if the layout could not be built (the scene then shows why).
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

} // namespace game
