#include "Family.h"

namespace artgen {

bool makeSkeletons(const Context&) { return true; }

}  // namespace artgen
