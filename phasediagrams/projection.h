// Projection of the phases at a point onto the compatibility diagram.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "io/arr.h"

namespace kd {

void Makeprojection(const Phaseflags& inphase, const Namelist& names, const Arr<double, 1, 50>& nu, int32_t n);

}  // namespace kd
