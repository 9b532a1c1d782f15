#include "Family.h"

namespace artgen {

bool makeProps(const Context&) { return true; }

}  // namespace artgen
