#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// The root of what is on screen; the director runs one at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Off: the scene reads the direction and press keys itself (a battle), and they move a menu
    // focus only while a popup is in front.
    void setKeysMoveFocus(bool on) { keysMoveFocus_ = on; }
    bool keysMoveFocus() const { return keysMoveFocus_; }

private:
    bool keysMoveFocus_ = true;
};

} // namespace eng
