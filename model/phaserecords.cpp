/*
 * Names phases by place and rebuilds the phase-record blocks.
 */
#include "model/phaserecords.h"

namespace kd {

void Phasenames(Namelist& names) {
  // Looking a record up through [i] makes it if it is not made yet.
  for (int32_t i = 1; i <= Npss; ++i) names[i] = (*Prec1)[i].phname;
  for (int32_t j = 1; j <= Np0; ++j) names[Npss + j] = (*Prec0)[j].phname;
}

void Resetphaserecords() {
  Prec0 = std::make_unique<Prec0block>();
  Prec1 = std::make_unique<Prec1block>();
  Np = 0;
  Np0 = 0;
  Npss = 0;
}

}  // namespace kd
