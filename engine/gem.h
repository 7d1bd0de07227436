// The Gibbs energy of one end-member at pressure and temperature.
#pragma once

#include <cstdint>

namespace kd {

// g := G (kJ) at p (kbar) and t (K) of working end-member em (phase 0), of the
// pure phase Prec0[phase] (em 0) or of end-member em of the solution phase
// Prec1[phase]. xco2 and xh2o are the fluid's mole fractions; lna is the
// log-activity variable in the units Logconv states.
void Gem(int32_t phase, int32_t em, double p, double t, double xco2, double xh2o, double lna, double& g);

}  // namespace kd
