#pragma once

#include "engine/text/TextBlock.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace eng {

// A touchable picture with an optional centred title. It shows its pressed picture while a touch
// that began on it is still over it, and its disabled picture when disabled. Without a pressed or
// disabled picture the normal one is darkened or greyed instead.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const PictureSource& normal, const PictureSource& pressed = {},
                          const PictureSource& disabled = {});
    bool init() override;
    std::string widgetType() const override { return "Button"; }

    void setNormalPicture(const PictureSource& source);
    void setPressedPicture(const PictureSource& source);
    void setDisabledPicture(const PictureSource& source);
    const PictureSource& normalPicture() const { return normal_.source(); }
    // Edges of the pictures kept unstretched when the button is larger than them.
    void setCapInsets(const CapInsets& insets);

    void setTitleText(const std::string& text) {
        titleKey_.clear();
        title_.setText(text);
    }
    // The string table's text of `key` as the title, set again by relocalize() in another language.
    void setTitleKey(const std::string& key);
    const std::string& titleKey() const { return titleKey_; }
    void relocalize();
    const TextStyle& titleStyle() const { return title_.style(); }
    const std::string& titleText() const { return title_.text(); }
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float titleFontSize() const { return title_.style().size; }
    void setTitleColor(Color3B color) { titleColor_ = color; }
    Color3B titleColor() const { return titleColor_; }
    // Moves the title off the centre (to make room for an icon beside it).
    void setTitleOffset(Vec2 offset) { titleOffset_ = offset; }
    Vec2 titleOffset() const { return titleOffset_; }

    void draw(DrawList& list, const RenderState& state) override;

    Button();

private:
    UiPicture normal_, pressed_, disabled_;
    TextBlock title_;
    std::string titleKey_;
    Color3B titleColor_;
    Vec2 titleOffset_;
};

} // namespace eng
