// Drawing helpers shared by the effect frames, item icons, pictures and backgrounds: splats,
// puffs, glows, flames, lettering. Everything takes its randomness from an Rng so that a frame is
// the same picture at every run. Coordinates are Cairo's (y down), in pixels.
#pragma once

#include "fx/Rng.h"
#include "kit/Canvas.h"

#include <string>
#include <vector>

namespace artfx {

using artkit::Canvas;
using artkit::Pt;
using artkit::Rgba;
using artkit::Stroke;

// The palette of the game: muted world, saturated colour for what matters.
namespace pal {
inline const Rgba ink = Rgba::hex("#14110f");        // outlines
inline const Rgba blood = Rgba::hex("#9a0f10");
inline const Rgba bloodDark = Rgba::hex("#560708");
inline const Rgba bloodLight = Rgba::hex("#d0282a");
inline const Rgba flesh = Rgba::hex("#b5555a");
inline const Rgba fleshDark = Rgba::hex("#6e2a30");
inline const Rgba bone = Rgba::hex("#e3dccb");
inline const Rgba fireCore = Rgba::hex("#fff4c2");
inline const Rgba fireYellow = Rgba::hex("#ffd24a");
inline const Rgba fireOrange = Rgba::hex("#ff8a1e");
inline const Rgba fireRed = Rgba::hex("#d9401a");
inline const Rgba smoke = Rgba::hex("#3b3633");
inline const Rgba smokeLight = Rgba::hex("#6a615a");
inline const Rgba dust = Rgba::hex("#9b8c76");
inline const Rgba poison = Rgba::hex("#86d43a");
inline const Rgba poisonDark = Rgba::hex("#3f7a19");
inline const Rgba poisonLight = Rgba::hex("#c9f56e");
inline const Rgba metal = Rgba::hex("#7f8588");
inline const Rgba metalDark = Rgba::hex("#43484c");
inline const Rgba metalLight = Rgba::hex("#b9bec0");
inline const Rgba brass = Rgba::hex("#d6a636");
inline const Rgba brassDark = Rgba::hex("#8d6518");
inline const Rgba wood = Rgba::hex("#8a5a32");
inline const Rgba woodDark = Rgba::hex("#54341b");
inline const Rgba rust = Rgba::hex("#8e4a26");
inline const Rgba gold = Rgba::hex("#f4c431");
inline const Rgba green = Rgba::hex("#4caf50");
inline const Rgba accent = Rgba::hex("#f08a1c");      // the interface's one action colour
}  // namespace pal

Stroke ink(double width = 2.5);
Stroke inkOf(Rgba color, double width);

// An outline only: an ellipse stroked with `color`, `width` wide.
void ring(Canvas& cv, double cx, double cy, double rx, double ry, Rgba color, double width);

// Soft light: a radial fade from `inner` at the centre to transparent `outer` at radius r.
void glow(Canvas& cv, double cx, double cy, double r, Rgba inner, Rgba outer);

// An irregular blob around (cx, cy): `lobes` bumps of radius r * (1 +- jag), flattened by `squash`
// (1 = round, 0.4 = lying on the ground).
std::vector<Pt> lumpy(Rng& rng, double cx, double cy, double r, int lobes, double jag, double squash = 1.0);

// A liquid splat: a lumpy pool, a darker rim, a few satellite drops, a highlight.
void splat(Canvas& cv, Rng& rng, double cx, double cy, double r, double squash, Rgba fill, Rgba rim, Rgba light,
           int drops = 6);

// A smoke or dust puff, lit from the upper left: a dark body, a lighter cap. `alpha` scales it.
void puff(Canvas& cv, Rng& rng, double cx, double cy, double r, Rgba body, Rgba lit, double alpha);

// A ball of fire: red rim, orange body, yellow and white core, with licking tongues. `heat` 0..1
// shrinks the bright core as it cools.
void fireball(Canvas& cv, Rng& rng, double cx, double cy, double r, double heat, double alpha = 1.0);

// A spiky flash (muzzle fire, impact sparks): `spikes` rays around a core, stretched along x by
// `stretch`, rays reaching r.
void flash(Canvas& cv, Rng& rng, double cx, double cy, double r, int spikes, double stretch, Rgba outer, Rgba inner);

// Lettering with an outline; `font` "sans" for Latin, Chinese text picks WenQuanYi Micro Hei.
void text(Canvas& cv, const std::string& s, double cx, double baseline, double size, Rgba fill, Rgba outline,
          double outlineWidth, bool bold = true);

// A straight crack with forks, for floors and walls.
void crack(Canvas& cv, Rng& rng, Pt from, Pt to, double width, Rgba color, int depth);

// Canvas of w x h whose content was drawn at `scale` (for drawing once at a large size).
Canvas scaled(const Canvas& src, double scale);

// Multiplies the canvas' alpha by `a` (0..1).
void fade(Canvas& cv, double a);

}  // namespace artfx
