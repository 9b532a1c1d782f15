#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextBlock.h"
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

    const std::string& string() const { return block_.text(); }
    void setString(const std::string& text);
    const TextStyle& style() const { return block_.style(); }
    void setStyle(const TextStyle& style);
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    void setDimensions(Size box);
    void setHorizontalAlignment(TextAlign align);
    void setVerticalAlignment(TextVAlign valign);
    // The same as setColor: labels are tinted like sprites.
    void setTextColor(Color3B color) { setColor(color); }

    // The picture of the current text; null for an empty text.
    Texture* texture() const { return block_.texture(); }

    void draw(DrawList& list, const RenderState& state) override;

    Label();

private:
    // Takes the new measure as the content size after a change of text or style.
    void refresh();

    // Mutable because the block measures lazily; after refresh() it is always up to date.
    mutable TextBlock block_;
};

} // namespace eng
