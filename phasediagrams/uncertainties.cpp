#include "phasediagrams/uncertainties.h"

namespace kd {

// Computed with the result rows that show them.
void Calcsd() {}

}  // namespace kd
