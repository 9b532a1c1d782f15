#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace eng {

bool readPngSize(const std::string& bytes, int& width, int& height) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    width = int(be32(16));
    height = int(be32(20));
    return width > 0 && height > 0;
}

Texture* Texture::createImage(const std::string& name) {
    std::string bytes, error;
    if (!Director::get().resources().readFile(name, bytes, &error)) {
        logError("texture: " + error);
        return nullptr;
    }
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h)) {
        logError("texture: " + Director::get().resources().fullPath(name) + " is not a PNG image");
        return nullptr;
    }
    Texture* t = createAutoreleased<Texture>();
    t->kind_ = Kind::Image;
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    return t;
}

Texture* Texture::createText(const std::string& text, const TextStyle& style, Size measured) {
    Texture* t = createAutoreleased<Texture>();
    t->kind_ = Kind::Text;
    t->text_ = text;
    t->style_ = style;
    t->width_ = int(measured.width + 0.999f);
    t->height_ = int(measured.height + 0.999f);
    static std::uint32_t counter = 0;
    t->revision_ = ++counter;
    return t;
}

} // namespace eng
