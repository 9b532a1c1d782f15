#pragma once

#include "engine/text/TextBlock.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace eng {

// A system-font label. Without a text box its size follows the text; with one, the text wraps at
// the box width and is aligned inside the box. Drawn in the widget's colour.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);
    bool init() override;
    std::string widgetType() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& string() const { return block_.text(); }
    // Shows the string table's text of `key` (with "{0}"... filled from `args`) and keeps the key,
    // so relocalize() sets it again in another language. setString forgets the key.
    void setTextKey(const std::string& key, std::vector<std::string> args = {});
    const std::string& textKey() const { return key_; }
    void relocalize();
    void setFontName(const std::string& font);
    const std::string& fontName() const { return block_.style().font; }
    void setFontSize(float size);
    float fontSize() const { return block_.style().size; }
    void setTextColor(Color3B color) { setColor(color); }
    Color3B textColor() const { return color(); }
    // (0, 0): size follows the text; width > 0 wraps there; height 0 follows the wrapped text.
    void setTextAreaSize(Size box);
    Size textAreaSize() const { return block_.style().box; }
    void setTextHorizontalAlignment(TextAlign align);
    TextAlign textHorizontalAlignment() const { return block_.style().align; }
    void setTextVerticalAlignment(TextVAlign align);
    TextVAlign textVerticalAlignment() const { return block_.style().valign; }
    // A dark copy drawn beneath, `offset` pixels away, keeps text readable over the battle.
    void enableShadow(Color4B color = {0, 0, 0, 200}, Vec2 offset = {1.5f, -1.5f});
    void disableShadow() { shadow_ = false; }
    bool hasShadow() const { return shadow_; }

    void draw(DrawList& list, const RenderState& state) override;

    Text();

private:
    void updateSize();

    TextBlock block_;
    std::string key_;
    std::vector<std::string> keyArgs_;
    bool shadow_ = false;
    Color4B shadowColor_;
    Vec2 shadowOffset_;
};

} // namespace eng
