// The table of every reaction of the reaction list over the grid of the
// diagram's other variable, with the uncertainty of each curve near one grid
// value, and before it the reactions' thermodynamics linearised at the fixed
// conditions.
#pragma once

#include <cstdint>

#include "ptx/vtables.h"

namespace kd {

// Solves every reaction at every grid value into V1table and V2table (in the
// widened window) and prints the reaction list, the linearised thermodynamics
// (unless an activity is fixed or on an axis) and the curve table.
void Ptxtable();

// 0 = a + bT + cP + RT ln K of every reaction at Fixedt and Fixedp, with the
// uncertainties of a and of ln K.
void Printlinearised();

// The grid column whose root in row k of the table v gives the row its
// uncertainty: m when that root is in the window, else the nearest column in
// 1..n whose root is, the lower one only when strictly nearer; 0 when none is.
int32_t Uncertaintycolumn(const Vtableblock& v, int32_t k, int32_t m, int32_t n);

}  // namespace kd
