/*
 * Draws a button as one of three pictures with a title on top. The setters only store their
 * values; draw looks at the enabled and highlighted state on each call and picks the picture and
 * tint from that. The title is either fixed text or a string table key, and relocalize reads the
 * key's text again.
 */
#include "engine/ui/Button.h"

#include "engine/text/StringTable.h"

namespace eng {

namespace {
// How the normal picture stands in for a missing pressed or disabled one.
constexpr std::uint8_t kPressedShade = 170;
constexpr std::uint8_t kDisabledShade = 110;

// `c` darkened to shade/255 of itself, its alpha kept.
Color4B darkened(Color4B c, std::uint8_t shade) {
    // The product is worked out as an int, so it does not wrap at 255: a channel of 200 at shade
    // 170 gives 34000 / 255 = 133. A shade of 255 changes nothing.
    return {std::uint8_t(c.r * shade / 255), std::uint8_t(c.g * shade / 255), std::uint8_t(c.b * shade / 255), c.a};
}
} // namespace

Button::Button() { setAnchorPoint({0.5f, 0.5f}); }

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const PictureSource& normal, const PictureSource& pressed, const PictureSource& disabled) {
    Button* b = create();
    b->setNormalPicture(normal);
    b->setPressedPicture(pressed);
    b->setDisabledPicture(disabled);
    return b;
}

bool Button::init() {
    setTouchEnabled(true);
    title_.setAlign(TextAlign::Center);
    title_.setVAlign(TextVAlign::Center);
    return true;
}

void Button::setNormalPicture(const PictureSource& source) {
    normal_.setSource(source);
    // Only a button still without a size takes the picture's, so a size set earlier survives a
    // change of picture.
    if (contentSize() == Size{}) setContentSize(normal_.size());
}

void Button::setPressedPicture(const PictureSource& source) { pressed_.setSource(source); }
void Button::setDisabledPicture(const PictureSource& source) { disabled_.setSource(source); }

void Button::setCapInsets(const CapInsets& insets) {
    normal_.setCapInsets(insets);
    pressed_.setCapInsets(insets);
    disabled_.setCapInsets(insets);
}

void Button::setTitleKey(const std::string& key) {
    titleKey_ = key;
    relocalize();
}

void Button::relocalize() {
    if (!titleKey_.empty()) title_.setText(StringTable::shared().text(titleKey_));
}

void Button::setTitleFontName(const std::string& font) { title_.setFont(font); }
void Button::setTitleFontSize(float size) { title_.setSize(size); }

void Button::draw(DrawList& list, const RenderState& state) {
    Size size = contentSize();
    Rect box(0, 0, size.width, size.height);
    Color4B plain = drawColor(state);
    UiPicture* picture = &normal_;
    Color4B tint = plain;
    // Disabled is tested first and so wins over highlighted.
    if (!isEnabled()) {
        if (!disabled_.empty() && disabled_.frame()) picture = &disabled_;
        else tint = darkened(plain, kDisabledShade);
    } else if (isHighlighted()) {
        if (!pressed_.empty() && pressed_.frame()) picture = &pressed_;
        else tint = darkened(plain, kPressedShade);
    }
    picture->draw(list, state, box, tint);

    if (!title_.text().empty()) {
        Color3B t = titleColor_;
        // A disabled title gets 110 + 60 = 170, brighter than a greyed picture; a pressed one
        // keeps its full colour.
        std::uint8_t shade = isEnabled() ? 255 : kDisabledShade + 60;
        Rect titleBox(box.origin + titleOffset_, box.size);
        title_.draw(list, state, titleBox, darkened({t.r, t.g, t.b, plain.a}, shade));
    }
}

} // namespace eng
