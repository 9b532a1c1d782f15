#pragma once

#include "engine/text/TextStyle.h"

#include <string>

namespace eng {

// Measures text as it will be drawn. The desktop front end measures with its real font; headless
// runs use a deterministic measure so tests and replays do not depend on installed fonts.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // The size of the laid-out text (box width and height respected where set).
    virtual Size measure(const std::string& text, const TextStyle& style) = 0;
};

// Fixed-advance measure: half the font size per ASCII character, the full size per other character,
// lines 1.2 × size apart, wrapping at the box width.
class HeadlessTextRenderer : public TextRenderer {
public:
    Size measure(const std::string& text, const TextStyle& style) override;
};

} // namespace eng
