// The "skeletons" family: the soldier, his companion and every enemy.
#include "Family.h"
#include "skeletons/Figures.h"

namespace artgen {

bool makeSkeletons(const Context& ctx) {
    bool ok = true;
    ok = makeSoldier(ctx, 1) && ok;
    ok = makeSoldier(ctx, 2) && ok;
    ok = makeWalkers(ctx) && ok;
    ok = makeSpitter(ctx) && ok;
    ok = makeThrower(ctx) && ok;
    ok = makeBrute(ctx) && ok;
    ok = makeRat(ctx) && ok;
    ok = makeGrabber(ctx) && ok;
    ok = makeBoss(ctx) && ok;
    return ok;
}

}  // namespace artgen
