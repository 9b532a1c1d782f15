// The texts' checker: every text a player reads is in the string table in every language, the
// content's own texts (tables' names, maps' lines) have their keys, and each text fits the widget
// that shows it in each language, laid out with the faces and sizes the game draws it in.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/text/TextStyle.h"

#include <functional>
#include <ostream>
#include <string>

namespace content {

// Lays text out as the game draws it: the extent of `text` in `style`, wrapped at the box width.
using TextMeasure = std::function<eng::Size(const std::string& text, const eng::TextStyle& style)>;

struct TextCheckResult {
    int checked = 0;   // texts looked at, in each language
    int problems = 0;  // missing keys or languages, texts outside the table, overflows
};

// Checks the content root already set. Each problem is one line naming the key, the language and,
// for a text that does not fit, the widget and the overflow in pixels.
TextCheckResult checkTexts(const TextMeasure& measure, std::ostream& out);

} // namespace content
