#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <initializer_list>
#include <vector>

namespace game {

// Parts of the next screen (its UI layouts, a label or two) built ahead and held while the loading
// screen runs: their pictures are made, so the front end decodes them behind the loading bar;
// their labels are measured, so the faces and the texts are laid out by then; and the layout
// reader keeps the files it read, so the screen's own build is quick. Nothing the game reads
// changes: the screen builds its own copies when it opens.
class ScreenPreload {
public:
    // Builds each layout of the folder "Zom"; one that cannot be built is said, once, as the
    // screen would say it.
    void addLayouts(std::initializer_list<const char*> names);
    // Holds a node built ahead (null: nothing).
    void add(eng::Node* node);
    void clear() { parts_.clear(); }
    std::size_t size() const { return parts_.size(); }

private:
    std::vector<eng::RefPtr<eng::Node>> parts_;
};

} // namespace game
