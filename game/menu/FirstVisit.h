#pragma once

namespace game {

class OutScene;

// A player who has not finished the tutorial (s_FirstHelp 0) meets it in the house: the tutorial
// layer (HelpLayer) and, over it, the story intro (CGLayer) are added to the hub at z-order 9999,
// in that order. The house calls this when it is built; the story and tutorial screens fill it in.
void startFirstVisit(OutScene* hub);

constexpr int kFirstVisitZOrder = 9999;

} // namespace game
