#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <string>

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// How a system-font label is set. A box width of 0 means one line per paragraph; a box height of 0
// means the height follows the text.
struct TextStyle {
    std::string font = "Arial";
    float size = 20;
    Size box;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool operator==(const TextStyle& o) const {
        return font == o.font && size == o.size && box == o.box && align == o.align && valign == o.valign;
    }
};

} // namespace eng
