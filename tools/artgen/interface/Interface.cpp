#include "Family.h"

namespace artgen {

bool makeInterface(const Context&) { return true; }

}  // namespace artgen
