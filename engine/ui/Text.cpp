/*
 * A change of text, font, box or alignment goes to one text block, which is then measured again to
 * give the node its content size. draw() uses that size as the box to fill. The text arrives as a
 * plain string or as a string table key with arguments, which relocalize() formats anew. The
 * shadow is a second drawing of the same block and adds nothing to the size.
 */
#include "engine/ui/Text.h"

#include "engine/text/StringTable.h"

namespace eng {

Text::Text() { setAnchorPoint({0.5f, 0.5f}); }

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
    Text* t = create();
    t->setFontName(font);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    updateSize();
    return true;
}

// Each setter takes the measured size again even when nothing changed, so a content size set by
// hand gives way to the text's.
void Text::setString(const std::string& text) {
    // Were the key kept, the next relocalize() would put the keyed text back over this one.
    key_.clear();
    keyArgs_.clear();
    block_.setText(text);
    updateSize();
}

void Text::setTextKey(const std::string& key, std::vector<std::string> args) {
    key_ = key;
    keyArgs_ = std::move(args);
    relocalize();
}

void Text::relocalize() {
    // An empty key leaves the shown text alone, even when setTextKey() has just been given one.
    if (key_.empty()) return;
    block_.setText(StringTable::shared().format(key_, keyArgs_));
    updateSize();
}

void Text::setFontName(const std::string& font) {
    block_.setFont(font);
    updateSize();
}

void Text::setFontSize(float size) {
    block_.setSize(size);
    updateSize();
}

void Text::setTextAreaSize(Size box) {
    block_.setBox(box);
    updateSize();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
    block_.setAlign(align);
    updateSize();
}

void Text::setTextVerticalAlignment(TextVAlign align) {
    block_.setVAlign(align);
    updateSize();
}

void Text::updateSize() {
    Size box = block_.style().box;
    Size measured = block_.measure();
    // An empty text counts as large as its box, so with no box the size is (0, 0) whatever
    // measure() returned.
    if (block_.text().empty()) measured = {box.width, box.height};
    // Each side is settled by itself: a 200 x 0 box around a text measured at 180 x 48 gives 200 x
    // 48.
    setContentSize({box.width > 0 ? box.width : measured.width, box.height > 0 ? box.height : measured.height});
}

void Text::enableShadow(Color4B color, Vec2 offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Text::draw(DrawList& list, const RenderState& state) {
    Size s = contentSize();
    Rect box(0, 0, s.width, s.height);
    if (shadow_) {
        Color4B shade = shadowColor_;
        // Adding 0.5 rounds to the nearest step: alpha 255 at opacity 0.5 becomes 128, not 127.
        shade.a = std::uint8_t(state.opacity * shade.a + 0.5f);
        block_.draw(list, state, Rect(box.origin + shadowOffset_, box.size), shade);
    }
    block_.draw(list, state, box, drawColor(state));
}

} // namespace eng
