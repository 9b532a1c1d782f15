/*
 * Lays text out by arithmetic alone: it walks the UTF-8 bytes once, adding a fixed advance per
 * character, and starts a new line at a newline or where the box width would be passed.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>

namespace eng {

Size HeadlessTextRenderer::measure(const std::string& text, const TextStyle& style) {
    float lineWidth = 0, widest = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        i += len;
        if (c == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
            continue;
        }
        float advance = (len == 1 ? 0.5f : 1.0f) * style.size;
        // At size 20 in a box 25 wide, two ASCII characters take 20 and the third wraps. The last
        // test avoids an empty line before a character wider than the box.
        if (style.box.width > 0 && lineWidth + advance > style.box.width && lineWidth > 0) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        }
        lineWidth += advance;
    }
    widest = std::max(widest, lineWidth);
    Size s{style.box.width > 0 ? style.box.width : widest, lines * style.size * 1.2f};
    if (style.box.height > 0) s.height = style.box.height;
    return s;
}

} // namespace eng
