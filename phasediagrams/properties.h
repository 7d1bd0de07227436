// Properties of an assemblage at a solved point.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "io/arr.h"

namespace kd {

// The reaction among the phases of the assemblage at the point: names and
// coefficients of its n terms.
void Makerealreaction(const Phaseflags& inphase, Namelist& names, Arr<double, 1, 50>& nu, int32_t& n);

}  // namespace kd
