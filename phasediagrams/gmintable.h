// The minimum-Gibbs-energy table of a calculation: the lowest energy offered
// at each point of the pressure-temperature grid, with its assemblage.
#pragma once

#include "engine/phaseprops.h"

namespace kd {

// Set by the assemblage calculation once its loops are known: every digit
// of the grid but pressure and temperature turns once, so that the grid
// point of a step is the point of the minimum-G grid with the same number.
inline bool Gmingridmatches = false;

// Offers the energy g of the assemblage inphase at the current grid point
// (Kgmin). Nothing is touched when the step's point is not one of the grid.
void Updategmin(double g, const Phaseflags& inphase);

// Prints the table and releases the grid.
void Printgmin();

}  // namespace kd
