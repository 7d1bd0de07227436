#include "phasediagrams/projection.h"

namespace kd {

// Written with the compatibility diagrams.
void Makeprojection(const Phaseflags&, const Namelist&, const Arr<double, 1, 50>&, int32_t) {}

}  // namespace kd
