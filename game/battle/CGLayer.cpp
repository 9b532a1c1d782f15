#include "game/battle/CGLayer.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/app/GameLanguage.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"

namespace game {
namespace {
// The tabs are the captions' own: they set the last sentence of the second and third apart.
const char* const kCaptionKeys[CGLayer::kCaptions] = {"intro.1", "intro.2", "intro.3"};
} // namespace

CGLayer* CGLayer::create() { return eng::createAutoreleased<CGLayer>(); }

std::string CGLayer::caption(int index) {
    return index >= 0 && index < kCaptions ? tr(kCaptionKeys[index]) : std::string();
}

bool CGLayer::init() {
    if (!eng::Layer::init()) return false;
    markPopup(this);
    eng::Widget* layout = widgeGUI(names::kLayoutIntro);
    if (!layout) return false;
    addChild(layout);
    label_ = dynamic_cast<eng::Text*>(layout->seekWidgetByName(names::kWidgetIntroCaption));
    // Without its caption the intro still runs its time and goes; only the words are missing.
    if (!label_) eng::logError("Zom/loding_cg.csb has no text widget \"Label_ts\"; the intro shows no captions");
    scheduleUpdate();
    return true;
}

void CGLayer::update(float) {
    frames_ += 1;
    if (frames_ > kCaptionFrames) {
        index_ += 1;
        frames_ = 0;
        if (index_ >= kCaptions) {
            unscheduleUpdate();
            removeFromParent(true);
            return;
        }
    }
    // Set once a caption, by its key: the label keeps it, and takes it again if the language changes.
    if (label_ && label_->textKey() != kCaptionKeys[index_]) label_->setTextKey(kCaptionKeys[index_]);
}

} // namespace game
