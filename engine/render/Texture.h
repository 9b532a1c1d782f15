#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <string>

namespace eng {

// What a renderer needs to find a picture: an image file under the content root, or a text to
// rasterise. The engine itself only knows sizes (from the image header or the text measure).
class Texture : public Ref {
public:
    enum class Kind { Image, Text };
    // The widest or highest picture the engine takes, in pixels: more than any GPU draws.
    static constexpr int kMaxSide = 1 << 14;

    // An image texture; the size is read from the PNG header. Null (with an error) if unreadable.
    static Texture* createImage(const std::string& name);
    // A text texture of the given measured size.
    static Texture* createText(const std::string& text, const TextStyle& style, Size measured);
    // Gives a text texture a new text (a new revision), for an owner that is its only holder:
    // a label whose number changes every shot need not make a new texture each time.
    void setText(const std::string& text, const TextStyle& style, Size measured);

    Kind kind() const { return kind_; }
    // Content-relative file name for images.
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }

    // Text textures only.
    const std::string& text() const { return text_; }
    const TextStyle& textStyle() const { return style_; }

    // Bumped when the picture changes, so renderers can refresh what they cached for it.
    std::uint32_t revision() const { return revision_; }

    bool init() { return true; }
    ~Texture() override;

    // Every image texture alive, oldest first, and a count bumped whenever one is made: a
    // renderer can decode pictures before they are first drawn (behind a loading bar) and skip
    // the walk while nothing new has come.
    static const Texture* firstImage() { return imagesHead_; }
    const Texture* nextImage() const { return nextImage_; }
    static std::uint64_t imagesMade() { return imagesMade_; }

private:
    void linkImage();

    static inline Texture* imagesHead_ = nullptr;
    static inline Texture* imagesTail_ = nullptr;
    static inline std::uint64_t imagesMade_ = 0;
    Texture* prevImage_ = nullptr;
    Texture* nextImage_ = nullptr;
    bool linked_ = false;

    Kind kind_ = Kind::Image;
    std::string name_;
    int width_ = 0, height_ = 0;
    std::string text_;
    TextStyle style_;
    std::uint32_t revision_ = 0;
};

// Reads width and height from a PNG file's header. False if it is not a PNG.
bool readPngSize(const std::string& bytes, int& width, int& height);

} // namespace eng
