#include "phasediagrams/properties.h"

namespace kd {

// Made with the result rows that use it.
void Makerealreaction(const Phaseflags&, Namelist&, Arr<double, 1, 50>&, int32_t& n) { n = 0; }

}  // namespace kd
