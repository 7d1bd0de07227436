// The fluid of a calculation: fixed activities of H2O and CO2, or the
// composition of an H2O-CO2 fluid, and the activities of aqueous species.
#pragma once

#include "io/arr.h"

namespace kd {

void Promptfluid();
void Setupaqueous();
// Appends the bracketed note of the fixed fluid to a table heading.
void Fluidstring(Str255& line);

}  // namespace kd
