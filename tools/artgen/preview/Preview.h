// Renders a written skeleton (JSON + atlas + page, read back from the content folder) posed at a
// time of an animation, so the art can be looked at and the files checked in one step.
#pragma once

namespace artgen {

// Arguments after "preview": <skeleton> <animation|setup|all> <time|count> <out.png> [--skin S]
// [--content DIR] [--atlas FILE] [--bones] [--scale K] (K = 0.56 shows a role or enemy at its size in the game)
// [--under ANIM] (a lower track looping beneath, e.g. run_2 under shoot_2), [--clear] (no
// backdrop: a transparent picture to lay over a scenery). "all" (or a comma-separated list of names) draws each animation
// in a row of <count> evenly spaced times.
int runPreview(int argc, char** argv);

}  // namespace artgen
