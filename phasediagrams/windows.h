// The conditions of a phase-diagram calculation with solution phases: the P-T
// window as the variance needs it with the solver's scaling of P and T, the
// grid lists, the fixed fluid and the precisions; the pure phase whose
// activity is fixed; and the chemical potentials, fixed or on axes, carried
// as pseudo-phases of one component each.
#pragma once

#include "io/arr.h"

namespace kd {

void Windowsetup();
void Setuplna();
void Setupmu();
// Asks the window of the chemical-potential axis of name and lists it in Lmu.
void Readmu(const Str14& name);

// The solver's scaling of P and T over the window widened by its margins.
void Scalept();

}  // namespace kd
