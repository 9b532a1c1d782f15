// The two sprite sheets of the game and the frames on them. Each frame is drawn on its own canvas
// at the size it is shown (the effect kinds scale some of them; the sizes here allow for it).
#pragma once

#include "kit/Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace artgen {

struct FrameList {
    std::vector<std::pair<std::string, artkit::Canvas>> frames;
    void add(const std::string& name, artkit::Canvas&& picture) { frames.emplace_back(name, std::move(picture)); }
};

// inFram: pickups, HUD and interface pieces, bullets, shells, magazines, thrown and spat things,
// prop debris.
void addItemFrames(FrameList& out);
// inFram_eff: blood, gore, fire, blasts, smoke, cracks, flashes and the go-on arrow.
void addEffectFrames(FrameList& out);

// The ranges of the numbered pickup frames the drop tables may name ("dj_zd_%d.png" ...).
constexpr int kPickupVariants = 6;  // dj_zd_0..5, dj_money_0..5, dj_hp_0..5
constexpr int kFoodKinds = 4;       // hug_1..4

// A grey board with every frame and its name, for looking at the art.
artkit::Canvas contactSheet(const FrameList& list, int columns, int cell);

}  // namespace artgen
