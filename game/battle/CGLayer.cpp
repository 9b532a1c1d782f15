#include "game/battle/CGLayer.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"

namespace game {
namespace {
// The tabs are the captions' own: they set the last sentence of the second and third apart.
const char* const kCaptionTexts[CGLayer::kCaptions] = {
    "病毒爆发一开始看上去并没有什么糟糕，有报道称，国内仅仅是出现了一些患有轻微失忆，还伴随着肾上腺素极度飙升症状的病人。但科学家们找不出一个有效的治疗方法",
    "丧尸感染传播的很快，病毒爆发席卷了全国上下，整个美国陷入了一片混乱之中，政府和科学家试着围捕这些东西。但是他们失败了，现在\t\t生存才是当务之急\t",
    "你疲倦的遥望着地平线。远处的天际有几处冒着烟雾，你试着消化最近几小时内发生的事情\t\t但你却发现你不得不面对当前的困境",
};
} // namespace

CGLayer* CGLayer::create() { return eng::createAutoreleased<CGLayer>(); }

const char* CGLayer::caption(int index) {
    return index >= 0 && index < kCaptions ? kCaptionTexts[index] : "";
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
    if (label_) label_->setString(kCaptionTexts[index_]);
}

} // namespace game
