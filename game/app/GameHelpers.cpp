/*
 * Small helpers that scenes and the preload share: joining paths, starting sounds, and making
 * labels and speech bubbles. The sound helpers check the player's setting first, then format a
 * path into a 32-byte buffer and pass it to the director's audio engine.
 */
#include "game/app/GameHelpers.h"

#include "engine/scene/Director.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"

namespace game {

// The buffer is shared by all callers: the next call overwrites the result, so readSkeleton copies
// it into a string before joining again.
const char* joinPath(const char* folder, const char* name) {
    static ShortText path;
    return path("%s/%s", folder, name);
}

int gSoundCreat(const char* name) {
    if (!MOUNT_SOUND) return 0;
    char path[ShortText::kCapacity];
    // The folder and extension take 8 of the 31 characters, so a name has room for 23 before the
    // end of the path is cut.
    ShortText::formatInto(path, "sod/%s.mp3", name);
    // Sounds play every few frames in a battle: one path string, reused, so none allocates.
    static std::string reused;
    reused.assign(path);
    return eng::Director::get().audio().playEffect(reused, false);
}

void gMusicCreat(const char* name) {
    if (!MOUNT_MUSIC) return;
    char path[ShortText::kCapacity];
    ShortText::formatInto(path, "sod/%s", name);
    eng::Director::get().audio().playMusic(path, true);
}

eng::Label* Set_string(const std::string& text, float fontSize, float width) {
    // The height of 0 leaves the label free to grow downwards with its wrapped lines.
    return eng::Label::createWithSystemFont(text, "Arial", fontSize, eng::Size(width, 0), eng::TextAlign::Center,
                                            eng::TextVAlign::Top);
}

eng::Sprite* Set_spTalk(const std::string& text) {
    constexpr float kTalkFontSize = 15;
    constexpr eng::Vec2 kTextAt{110, 50};  // inside the bubble, above its tail
    const eng::Color3B kTalkColour{231, 115, 3};
    eng::Sprite* bubble = eng::Sprite::createWithSpriteFrameName(names::kFrameSpeechBubble);
    if (!bubble) return nullptr;
    bubble->setAnchorPoint({0.5f, 0.1f});
    // The text wraps at the bubble's own width, so the sprite has to exist before the label is
    // made.
    eng::Label* label = Set_string(text, kTalkFontSize, bubble->contentSize().width);
    label->setPosition(kTextAt);
    label->setColor(kTalkColour);
    bubble->addChild(label);
    return bubble;
}

std::string setUTF(const std::string& text) { return text; }

bool isCRece(float x, float y, float w, float h, eng::Vec2 point) {
    return eng::Rect(x, y, w, h).containsPoint(point);
}

} // namespace game
