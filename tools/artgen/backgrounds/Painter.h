// Pieces of scenery painted flat, lit from the left: sky bands, skylines, buildings with their
// windows, the far pavement and the street. Everything is drawn through `wrapped`, so a picture
// made of them joins its own left and right edges and tiles without a seam.
#pragma once

#include "fx/Fx.h"

#include <functional>
#include <string>
#include <vector>

namespace artbg {

using artfx::Canvas;
using artfx::Pt;
using artfx::Rgba;
using artfx::Rng;

constexpr int kTileW = 1024;
constexpr int kTileH = 480;

// Calls draw three times, shifted by -w, 0 and +w, with the same seed each time, so whatever
// crosses one edge comes back in at the other.
void wrapped(Canvas& cv, uint64_t seed, const std::function<void(Canvas&, Rng&)>& draw);

// Horizontal bands of colour from the top; bands[i] runs from edges[i] to edges[i + 1].
void bands(Canvas& cv, const std::vector<Rgba>& colours, const std::vector<double>& edges);

// A row of flat tower silhouettes along `base`, between minH and maxH tall.
void skyline(Canvas& cv, Rng& rng, double base, double minH, double maxH, Rgba colour, Rgba lights, double litShare);

enum class WindowLook { Dark, Lit, Broken, Boarded, Green };

struct BuildingStyle {
    Rgba wall, trim, window, lit;
    double litShare = 0.1, brokenShare = 0.2, boardedShare = 0.1, greenShare = 0;
    double winW = 18, winH = 24, gapX = 14, gapY = 18;
};

// A facade from `top` down to `bottom`, windows in rows, a cornice, a shadow strip on the right.
void building(Canvas& cv, Rng& rng, double x, double w, double top, double bottom, const BuildingStyle& s);

// The far pavement (a strip ending in the kerb at `kerb`) and the street below it.
void pavement(Canvas& cv, Rng& rng, double kerb, double depth, Rgba slab, Rgba kerbColour);
void street(Canvas& cv, Rng& rng, double from, Rgba asphalt, Rgba marking, bool dashes);

// Litter, stains and cracks scattered over the street.
void streetWear(Canvas& cv, Rng& rng, double from, Rgba asphalt);

// A painted lamp post standing on the far pavement.
void lampPost(Canvas& cv, double x, double foot, double height, Rgba colour);

}  // namespace artbg
