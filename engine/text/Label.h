#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

#include <string>

namespace eng {

// A system-font text label. It measures its text through the director's TextRenderer, so its
// content size is the laid-out text (or the box when one is set), and draws it as one quad of a
// Text texture that the front end rasterises. Every change of text or style measures again.
// Anchor (0.5, 0.5); the node's colour and opacity tint the text.
class Label : public Node {
public:
    // `dimensions` is the box: width 0 keeps each paragraph on one line, height 0 lets the height
    // follow the text.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       Size dimensions = {}, TextAlign align = TextAlign::Left,
                                       TextVAlign valign = TextVAlign::Top);
    bool init() override { return true; }
    bool initWithStyle(const std::string& text, const TextStyle& style);

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    void setDimensions(Size box);
    void setHorizontalAlignment(TextAlign align);
    void setVerticalAlignment(TextVAlign valign);
    // The same as setColor: labels are tinted like sprites.
    void setTextColor(Color3B color) { setColor(color); }

    // The picture of the current text; null for an empty text.
    Texture* texture() const { return texture_.get(); }

    void draw(DrawList& list, const RenderState& state) override;

    Label();

private:
    void refresh();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture> texture_;
};

} // namespace eng
