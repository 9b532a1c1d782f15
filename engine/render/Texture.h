#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/PagePacker.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a renderer needs to find a picture: an image file under the content root, or a text to
// rasterise. The engine itself only knows sizes (from the image header or the text measure).
class Texture : public Ref {
public:
    // A page is a picture made of other pictures: see page().
    enum class Kind { Image, Text, Page };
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

    // Images whose file holds premultiplied colour (an atlas page with "pma: true", a sheet whose
    // metadata says premultiplyAlpha): renderers turn them back to straight alpha when they decode
    // them, so they draw and batch like every other picture. Said by whoever loads the picture,
    // before it is first drawn.
    bool premultipliedAlpha() const { return premultipliedAlpha_; }
    void setPremultipliedAlpha(bool on) { premultipliedAlpha_ = on; }

    // Text textures only.
    const std::string& text() const { return text_; }
    const TextStyle& textStyle() const { return style_; }

    // Bumped when the picture changes, so renderers can refresh what they cached for it.
    std::uint32_t revision() const { return revision_; }

    // Shared pages. Every image that fits (with a pixel of border all round) is given a place on
    // a page when it is made: a renderer draws the page's picture, made of the images placed on it
    // (each bordered by copies of its own edge pixels, so smooth scaling reads at its edges what it
    // read on its own), and draws a crowd of pictures from one page as one call however the
    // pictures interleave. Commands keep naming the image; renderers map its texture coordinates
    // onto the page with pageU() and pageV(). Null for text, pages and images too big.
    const Texture* page() const { return page_.get(); }
    float pageU(float u) const { return pageU0_ + u * pageUScale_; }
    float pageV(float v) const { return pageV0_ + v * pageVScale_; }
    // Where the image's own pixels start on its page (its border lies one pixel further out).
    int pageX() const { return pageX_; }
    int pageY() const { return pageY_; }
    // The image's slot on its page (-1 off any).
    int pageSlot() const { return pageSlot_; }
    // A page's images by slot (null where one was let go since), bumping revision() when one is
    // placed.
    const std::vector<const Texture*>& pageImages() const { return pageImages_; }
    // A number no other texture made in this process has: tells a reused address apart.
    std::uint64_t serial() const { return serial_; }
    // Texts have a page of their own that only a renderer fills, setting each text on it at the
    // size it draws it: DrawRuns batches every text as this texture, which is never drawn itself.
    static const Texture* textPage();
    // The size of pages made from now on, in pixels (a renderer sets what its device takes);
    // 0 stops pictures made from now on from sharing.
    static void setPageSize(int width, int height);
    static int pageWidth() { return pageWidth_; }
    static int pageHeight() { return pageHeight_; }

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
    void joinPage();

    static inline Texture* imagesHead_ = nullptr;
    static inline Texture* imagesTail_ = nullptr;
    static inline std::uint64_t imagesMade_ = 0;
    Texture* prevImage_ = nullptr;
    Texture* nextImage_ = nullptr;
    bool linked_ = false;

    // 4096 x 2048: a battle's pictures (skeletons, sheets, scenery, interface) on one page.
    static inline int pageWidth_ = 4096, pageHeight_ = 2048;
    static inline std::vector<Texture*> pages_;
    static inline std::uint64_t serials_ = 0;
    RefPtr<Texture> page_;
    int pageSlot_ = -1;
    int pageX_ = 0, pageY_ = 0;
    PagePacker::Box pageBox_;
    float pageU0_ = 0, pageV0_ = 0, pageUScale_ = 1, pageVScale_ = 1;
    std::vector<const Texture*> pageImages_;  // pages only
    std::unique_ptr<PagePacker> packer_;       // pages only
    std::uint64_t serial_ = ++serials_;

    Kind kind_ = Kind::Image;
    std::string name_;
    int width_ = 0, height_ = 0;
    bool premultipliedAlpha_ = false;
    std::string text_;
    TextStyle style_;
    std::uint32_t revision_ = 0;
};

// Reads width and height from the header of a PNG or WebP picture. False if it is neither, or a
// side is 0 or over Texture::kMaxSide.
bool readImageSize(const std::string& bytes, int& width, int& height);

} // namespace eng
