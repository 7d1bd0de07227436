// The grid of fixed conditions over which one assemblage is solved, and the
// minimum-Gibbs-energy grid of the whole calculation.
#pragma once

#include <cstdint>

#include "numerics/intmath.h"

namespace kd {

// limits[1..nloops]: the number of values of each odometer digit, the last
// turning fastest: the fixed variables (their isopleth rows), the bulk
// compositions, the log-activity values, the outer and inner
// chemical-potential values, then pressure and temperature. Decides from the
// variance whether the solver calculates P (Bx[1]) and T (Bx[2]). Needs the
// cross references and the reactions first.
void Setuploops(Indexarray& limits, int32_t& nloops);

// The grid of Nlp x Nlt points, pressure-major, each with nothing recorded;
// a grid of more than 400 points turns the search off.
void Setupgmin();

}  // namespace kd
