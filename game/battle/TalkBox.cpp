#include "game/battle/TalkBox.h"

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"

#include <string>

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

constexpr float kFirstSideX = 196;      // the box's left edge on the first speaker's side
// The holder of the speaker who talks is at opacity 1, the other at 0: the value marks which one
// is active, while the portrait inside shows at full strength (the holders do not fade their
// children).
constexpr std::uint8_t kActiveHolder = 1;
constexpr std::uint8_t kIdleHolder = 0;
} // namespace

bool TalkBox::bind(eng::Widget* layout, const char* layoutName) {
    auto find = [&](const char* name) -> eng::Widget* {
        eng::Widget* w = layout ? layout->seekWidgetByName(name) : nullptr;
        if (!w) eng::logError(std::string("Zom/") + layoutName + " has no widget \"" + name + "\"");
        return w;
    };
    talkButton = find(names::kWidgetTalkBox);
    holder = find(names::kWidgetTalkHolder);
    holder2 = find(names::kWidgetTalkHolder2);
    eng::Widget* name = find(names::kWidgetTalkName);
    eng::Widget* line = find(names::kWidgetTalkText);
    nameLabel = dynamic_cast<eng::Text*>(name);
    textLabel = dynamic_cast<eng::Text*>(line);
    if (name && !nameLabel) eng::logError(std::string("Zom/") + layoutName + ": \"Label_RName\" is not a text");
    if (line && !textLabel) eng::logError(std::string("Zom/") + layoutName + ": \"Label_talk\" is not a text");
    if (!talkButton || !holder || !holder2 || !nameLabel || !textLabel) return false;
    talkButton->setAnchorPoint({0, 0.5f});
    return true;
}

void TalkBox::clearHolder(int index) {
    for (eng::Sprite* s : portraits_[index]) {
        if (s == portrait_) portrait_ = nullptr;
        s->removeFromParent(true);
    }
    portraits_[index].clear();
}

void TalkBox::showLine(const m_Talk& line) {
    if (line.iconId != lastIconId_) speakerChanges_ += 1;
    lastIconId_ = line.iconId;

    bool second = onSecondSide();
    holder2->setOpacity(second ? kActiveHolder : kIdleHolder);
    holder->setOpacity(second ? kIdleHolder : kActiveHolder);
    talkButton->setFlippedX(second);
    talkButton->setPositionX(second ? talkButton->contentSize().width + kFirstSideX : kFirstSideX);
    nameLabel->setFlippedX(second);
    textLabel->setFlippedX(second);

    if (line.iconId >= 0) {
        // The speaker who stopped talking takes every portrait with him; the one who goes on
        // keeps the last beneath the new one.
        clearHolder(second ? 0 : 1);
        std::string file = joinPath("Zom", text(names::kTalkPortrait, line.iconId));
        if (eng::Sprite* picture = eng::Sprite::create(file)) {
            picture->setAnchorPoint({0, 0});
            (second ? holder2 : holder)->addChild(picture);
            portraits_[second ? 1 : 0].push_back(picture);
            portrait_ = picture;
        } else {
            eng::logErrorOnce(file, "the portrait \"" + file + "\" cannot be read; the line shows without it");
        }
    }

    using namespace eng;
    talkButton->stopAllActions();
    talkButton->setScale(0);
    talkButton->runAction(Sequence::create(ScaleTo::create(0.16f, 1.2f), ScaleTo::create(0.11f, 0.9f),
                                           ScaleTo::create(0.07f, 1.1f), ScaleTo::create(0.04f, 1.0f)));

    if (line.iconId >= 0) {
        nameLabel->setString(line.t_name);
        textLabel->setString(line.str);
    }
}

} // namespace game
