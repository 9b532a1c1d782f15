#pragma once

#include "game/battle/LevelRecords.h"

#include <vector>

namespace eng {
class Sprite;
class Widget;
class Text;
}

namespace game {

// The dialogue box the story dialogue and the tutorial share: the speaker's name, the line and a
// portrait, on the first speaker's side or mirrored onto the second's whenever the speaker changes.
class TalkBox {
public:
    // Finds the box's widgets in `layout` (read from `layoutName`) and gives "Button_Talk" its
    // anchor (0, 0.5). False, with what is missing said, if one of them is absent.
    bool bind(eng::Widget* layout, const char* layoutName);

    // Shows `line`: counts a change of speaker, puts the box on that speaker's side, changes the
    // portrait and pops the box in. The name and text are written only for a line that is shown
    // (iconId >= 0); the end line only moves the box.
    void showLine(const m_Talk& line);

    // How often the speaker has changed; odd = the second speaker's side.
    int speakerChanges() const { return speakerChanges_; }
    bool onSecondSide() const { return speakerChanges_ % 2 == 1; }
    // The portrait put in last, or null.
    eng::Sprite* portrait() const { return portrait_; }
    // The portraits in the first (0) or second (1) speaker's holder.
    const std::vector<eng::Sprite*>& portraitsIn(int holder) const { return portraits_[holder]; }

    eng::Widget* talkButton = nullptr;   // "Button_Talk": the box itself
    eng::Widget* holder = nullptr;       // "Button_R_icon": the first speaker's portrait
    eng::Widget* holder2 = nullptr;      // "Button_R_icon_0": the second speaker's
    eng::Text* nameLabel = nullptr;      // "Label_RName"
    eng::Text* textLabel = nullptr;      // "Label_talk"

private:
    void clearHolder(int index);

    eng::Sprite* portrait_ = nullptr;    // held by its holder
    std::vector<eng::Sprite*> portraits_[2];
    int lastIconId_ = 0;
    int speakerChanges_ = 0;
};

} // namespace game
