// One assemblage calculated at every point of its grid of fixed conditions:
// the solver's vector built for it, the check that it can be calculated, the
// grid walked (isopleth values, bulk compositions, log a, chemical
// potentials, P, T), each point solved and read back into physical units,
// and a result row or a progress mark for each point.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "numerics/intmath.h"

namespace kd {

void Solve(Phaseflags inphase);

// The fixed values of the grid point the odometer counter names, each free
// variable at its scaled starting guess. Digits from the first: the fixed
// variables in variable order, the bulk composition (modes solved), log a,
// the outer and inner chemical potentials, P, T.
void Setx(const Indexarray& counter);

// The point read back: P and T into Psol and Tsol (1e21 when calculated and
// not solved; a bound's value plus or minus 1 when solved outside the
// window), the other solved variables unscaled, and the modes per mole of
// components.
void Extract();

// 0 when the assemblage can be calculated, 1 without reactions, 2 when a
// free variable acts on no reaction or too many reactions hold no solution
// end-member.
void Checkvar(int32_t& code);

}  // namespace kd
