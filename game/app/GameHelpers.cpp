#include "game/app/GameHelpers.h"

#include "engine/scene/Director.h"
#include "game/data/GameProgress.h"

namespace game {

const char* joinPath(const char* folder, const char* name) {
    static ShortText path;
    return path("%s/%s", folder, name);
}

int gSoundCreat(const char* name) {
    if (!MOUNT_MUSIC) return 0;
    char path[ShortText::kCapacity];
    ShortText::formatInto(path, "sod/%s.mp3", name);
    return eng::Director::get().audio().playEffect(path, false);
}

void gMusicCreat(const char* name) {
    if (!MOUNT_MUSIC) return;
    char path[ShortText::kCapacity];
    ShortText::formatInto(path, "sod/%s", name);
    eng::Director::get().audio().playMusic(path, true);
}

std::string setUTF(const std::string& text) { return text; }

bool isCRece(float x, float y, float w, float h, eng::Vec2 point) {
    return eng::Rect(x, y, w, h).containsPoint(point);
}

} // namespace game
