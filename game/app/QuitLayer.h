#pragma once

#include "engine/scene/Layer.h"

namespace game {

// "Quit the game?" over the title or the house, where the back key would leave: staying is the
// first choice and what back does again; quitting asks the host. Opened only where there is
// something to quit (a browser page has nothing: the back key does nothing there).
class QuitLayer : public eng::Layer {
public:
    static QuitLayer* create();
    bool init() override;

    // Opens the question over the running scene, once; false where the host cannot quit.
    static bool ask();
};

} // namespace game
