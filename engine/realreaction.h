// Reactions with real coefficients among phases of variable composition, bulk
// compositions and projection points: the balanced combination of the columns
// of a composition matrix, and its text with rounded, readable coefficients.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// Amount of component r (row) in phase or composition c (column).
using Realcompmatrix = Arr2<float, 1, Maxcomp, 1, Maxworkem>;
using Realcoefficients = Arr<double, 1, Maxworkem>;
using Columnnames = Arr<Str14, 1, Maxworkem>;

// nu := coefficients with sum over c of nu[c] a[r][c] = 0 for r = 1..nrows,
// the last pivoted column's coefficient -1; nu[1..Ncv] outside the columns 0.
// a is left as it was. Columns that admit no reaction end the run.
void Realreaction(const Realcompmatrix& a, int32_t nrows, int32_t ncols, Realcoefficients& nu);
// The same, false instead of the stop when the columns admit no reaction
// (nu is then left as it was).
bool Realreactionfound(const Realcompmatrix& a, int32_t nrows, int32_t ncols, Realcoefficients& nu);

// line := reactants (nu < 0) " = " products (nu > 0), names[i] naming column i.
void Reaction2string(const Realcoefficients& nu, const Columnnames& names, int32_t n, Str255& line);

}  // namespace kd
