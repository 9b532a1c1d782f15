#pragma once

#include "kit/Canvas.h"

// The interface's colours: dark translucent panels, one warm accent for everything the player can
// act on, and a few signal colours for the read-outs. Components 0..1.
namespace uigen {

using Rgba = artkit::Rgba;

constexpr Rgba kPanel{0.086, 0.098, 0.114, 0.90};
constexpr Rgba kPanelInner{0.165, 0.184, 0.204, 0.92};
constexpr Rgba kEdge{1.0, 1.0, 1.0, 0.10};
constexpr Rgba kOutline{0.04, 0.04, 0.05, 0.95};
constexpr Rgba kAccent{0.949, 0.596, 0.141};      // amber: every action button
constexpr Rgba kAccentDark{0.741, 0.408, 0.063};
constexpr Rgba kGrey{0.329, 0.357, 0.392};
constexpr Rgba kGreyDark{0.227, 0.247, 0.275};
constexpr Rgba kDisabled{0.30, 0.30, 0.30};
constexpr Rgba kInk{0.925, 0.910, 0.863};         // icon strokes on dark ground
constexpr Rgba kRed{0.808, 0.184, 0.165};
constexpr Rgba kGreen{0.380, 0.690, 0.255};
constexpr Rgba kYellow{0.941, 0.773, 0.196};
constexpr Rgba kBlue{0.325, 0.706, 0.902};
constexpr Rgba kGold{0.980, 0.780, 0.180};

} // namespace uigen
