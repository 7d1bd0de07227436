// Pseudosection information: which bulk compositions see the equilibrium.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "io/arr.h"

namespace kd {

// True when the next row needs its headings again.
bool Makepseudo(double p, double t, Phaseflags inphase, Namelist names, Arr<double, 1, 50> nu, int32_t n,
                double& vsys);

}  // namespace kd
