#include "game/app/LayoutPreviewScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/app/EssentialContent.h"

namespace game {

namespace {
// The sheets the game preloads; frames of them appear on several layouts.
const char* const kSheets[] = {"inFram.plist", "inFram_eff.plist"};
} // namespace

std::string LayoutPreviewScene::fileOf(const std::string& layoutName) {
    // "menu" and "menu.csb" name the same layout: designers think of it by either.
    std::string file = layoutName;
    const std::string extension = ".csb";
    if (file.size() < extension.size() || file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
        file += extension;
    return "Zom/" + file;
}

LayoutPreviewScene* LayoutPreviewScene::create(const std::string& layoutName) {
    return eng::createAutoreleased<LayoutPreviewScene>(layoutName);
}

bool LayoutPreviewScene::init(const std::string& layoutName) {
    if (!eng::Scene::init()) return false;
    eng::Director& d = eng::Director::get();
    for (const char* sheet : kSheets)
        if (d.resources().exists(sheet)) d.spriteFrameCache().addSpriteFramesWithFile(sheet);

    // A neutral backdrop, so layouts that are only a strip of widgets (the HUD, the camera bars)
    // still read against something like the battle behind them.
    addChild(eng::LayerColor::create({58, 62, 66, 255}, eng::Director::kDesignSize.width, eng::Director::kDesignSize.height), -1);

    eng::Widget* root = eng::LayoutReader::get().load(fileOf(layoutName));
    if (!root) {
        // Shown on the screen, and the run fails with it: a preview of nothing is no preview.
        noteContentFailure("the layout " + layoutName + " cannot be shown: " + eng::LayoutReader::get().lastError());
        eng::Text* why = eng::Text::create(eng::LayoutReader::get().lastError(), "Arial", 20);
        why->setTextAreaSize({760, 0});
        why->setColor({255, 110, 90});
        why->setPosition(427, 240);
        addChild(why);
        return true;
    }
    addChild(root);
    if (eng::LayoutAnimation* animation = root->layoutAnimation()) {
        const auto& clips = animation->clips();
        if (!clips.empty()) animation->gotoFrame(clips.front().name, float(clips.front().length));
    }
    loaded_ = true;
    return true;
}

} // namespace game
