/*
 * Makes textures without decoding a pixel: an image's size comes from its file header, a text's
 * from the measure passed in. A new image is linked into the list of living images, then given a
 * box on a shared page, opening a page when none has room. Images hold their page by a counted
 * reference, while pages and the static lists keep plain pointers, so the destructor must take a
 * texture out of whatever still names it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/PagePacker.h"
#include "engine/scene/Director.h"

#include <algorithm>

#include <webp/decode.h>

namespace eng {

namespace {

// Width and height sit at bytes 16 and 20, after the signature, the chunk length and the chunk
// type, hence the minimum of 24 bytes.
bool readPngSize(const std::string& bytes, std::uint32_t& w, std::uint32_t& h) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // Big-endian. Each char goes through uint8_t first, since a negative char would spread ones
    // into the higher bytes.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// Editors export atlas pages as WebP too; libwebp reads the size from the RIFF header alone.
bool readWebpSize(const std::string& bytes, std::uint32_t& w, std::uint32_t& h) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WEBP") != 0) return false;
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &width, &height)) return false;
    w = std::uint32_t(width);
    h = std::uint32_t(height);
    return true;
}

} // namespace

bool readImageSize(const std::string& bytes, int& width, int& height) {
    std::uint32_t w = 0, h = 0;
    if (!readPngSize(bytes, w, h) && !readWebpSize(bytes, w, h)) return false;
    // Checked while still unsigned: 0x80000000 in a header would turn negative as an int. The
    // outputs are written only on success.
    if (w == 0 || h == 0 || w > std::uint32_t(Texture::kMaxSide) || h > std::uint32_t(Texture::kMaxSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

Texture* Texture::createImage(const std::string& name) {
    std::string bytes, error;
    if (!Director::get().resources().readFile(name, bytes, &error)) {
        logError("texture: " + error);
        return nullptr;
    }
    int w = 0, h = 0;
    if (!readImageSize(bytes, w, h)) {
        logError("texture: " + Director::get().resources().fullPath(name) + " is not a PNG or WebP image of 1 to " + std::to_string(kMaxSide) + " pixels a side");
        return nullptr;
    }
    Texture* t = createAutoreleased<Texture>();
    t->kind_ = Kind::Image;
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    t->linkImage();
    // Needs the width and height set above.
    t->joinPage();
    return t;
}

const Texture* Texture::textPage() {
    // Kept for the whole run (made with a count of one that nothing gives up): texts may be
    // drawn until the very end.
    static const Texture* page = [] {
        Texture* t = new Texture;
        // Not entered in pages_, so joinPage() never looks for room on it; it has no packer.
        t->kind_ = Kind::Page;
        return t;
    }();
    return page;
}

void Texture::setPageSize(int width, int height) {
    pageWidth_ = std::max(0, std::min(width, int(kMaxSide)));
    pageHeight_ = std::max(0, std::min(height, int(kMaxSide)));
}

void Texture::joinPage() {
    const int w = width_ + 2, h = height_ + 2;  // a pixel of border all round
    // A page side of 0 ends here, as w and h are at least 3.
    if (w > pageWidth_ || h > pageHeight_) return;
    PagePacker::Box box;
    Texture* page = nullptr;
    for (Texture* p : pages_)
        if (p->width_ == pageWidth_ && p->height_ == pageHeight_ && p->packer_->place(w, h, box)) {
            page = p;
            break;
        }
    if (!page) {
        // Autoreleased: the reference page_ takes below is what keeps the page alive, for as long
        // as an image is on it.
        page = createAutoreleased<Texture>();
        page->kind_ = Kind::Page;
        page->width_ = pageWidth_;
        page->height_ = pageHeight_;
        page->packer_ = std::make_unique<PagePacker>(pageWidth_, pageHeight_);
        pages_.push_back(page);
        if (!page->packer_->place(w, h, box)) return;
    }
    page_ = page;
    // An emptied slot is reused and the others never shift, so the pageSlot_ of every other image
    // stays valid.
    auto free = std::find(page->pageImages_.begin(), page->pageImages_.end(), nullptr);
    pageSlot_ = int(free - page->pageImages_.begin());
    if (free == page->pageImages_.end()) page->pageImages_.push_back(this);
    else *free = this;
    pageBox_ = box;
    pageX_ = box.x + 1;
    pageY_ = box.y + 1;
    // For a 100 x 50 image boxed at (0, 0) on a 4096 x 2048 page, pageU(0) is 1/4096 and pageU(1)
    // is 101/4096, both inside the border.
    pageU0_ = float(pageX_) / float(page->width_);
    pageV0_ = float(pageY_) / float(page->height_);
    pageUScale_ = float(width_) / float(page->width_);
    pageVScale_ = float(height_) / float(page->height_);
    ++page->revision_;
}

void Texture::linkImage() {
    prevImage_ = imagesTail_;
    if (imagesTail_) imagesTail_->nextImage_ = this;
    else imagesHead_ = this;
    imagesTail_ = this;
    linked_ = true;
    ++imagesMade_;
}

// page_ is released only after this body has run, so the page is still there to take back the slot
// and the box; the last image to go may then destroy the page.
Texture::~Texture() {
    if (page_) {
        page_->pageImages_[std::size_t(pageSlot_)] = nullptr;
        page_->packer_->free(pageBox_);
    }
    if (kind_ == Kind::Page) pages_.erase(std::remove(pages_.begin(), pages_.end(), this), pages_.end());
    // Texts and pages were never linked: with both neighbours null, going on would clear the
    // list's head and tail.
    if (!linked_) return;
    if (prevImage_) prevImage_->nextImage_ = nextImage_;
    else imagesHead_ = nextImage_;
    if (nextImage_) nextImage_->prevImage_ = prevImage_;
    else imagesTail_ = prevImage_;
}

Texture* Texture::createText(const std::string& text, const TextStyle& style, Size measured) {
    Texture* t = createAutoreleased<Texture>();
    t->setText(text, style, measured);
    return t;
}

void Texture::setText(const std::string& text, const TextStyle& style, Size measured) {
    kind_ = Kind::Text;
    text_ = text;
    style_ = style;
    // A label's size comes from content (font size, wrap width): an absurd one is refused rather
    // than converted, which for a non-finite or huge float is undefined.
    auto side = [&](float v, const char* which) {
        // NaN fails both comparisons and is refused too. Adding 0.999 rounds up: 10.2 becomes 11,
        // while 10 stays 10.
        if (v >= 0 && v <= float(kMaxSide)) return int(v + 0.999f);
        logErrorOnce(std::string("text-size:") + text.substr(0, 40),
                     std::string("text \"") + text.substr(0, 40) + "\" measures " + std::to_string(v) + " pixels " + which +
                         ", beyond the " + std::to_string(kMaxSide) + " a texture may have; it is not drawn");
        return 0;
    };
    width_ = side(measured.width, "wide");
    height_ = side(measured.height, "high");
    // One counter for every text texture: a renderer that keys its cache by address tells a
    // reused address (or a reused texture) apart by the revision.
    static std::uint32_t counter = 0;
    revision_ = ++counter;
}

} // namespace eng
