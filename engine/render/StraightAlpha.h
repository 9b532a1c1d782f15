#pragma once

#include <cstdint>

namespace eng {

// Turns premultiplied pixels (colour already multiplied by alpha, as packers write pictures with
// "premultiply alpha" on) back into straight alpha, the way every picture is drawn here, so such
// pictures share pages and batches with the rest. Pixels are 32-bit words with alpha in the top
// byte; the order of the three colour bytes below it does not matter. `stride` is the distance
// between rows, in pixels.
//
// Each colour becomes colour x 255 / alpha, rounded (held at 255 where a broken file has more
// colour than alpha). A fully transparent pixel takes the mean colour of its visible neighbours:
// smooth scaling blends it into the edge it touches, and black there would draw a dark rim.
void straightenAlpha(std::uint32_t* pixels, int width, int height, int stride);

} // namespace eng
