// What the tables of the average P-T calculation share: the blocks of the
// activity tables, and arithmetic and cells for where a degenerate reaction
// set (no uncertainty, a zero slope) leaves no finite value: such a quotient
// is no number instead of a division by zero, such a cell shows "-".
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// a / b; no number when b is 0.
double Ratio(double a, double b);
// The square root of a sum that rounding may leave just below 0, taken as 0.
double Root(double x);

// The diagnostics of the averages whiten the data of the end-members that take
// part in a reaction of the set: their places in working order (the count is
// returned), and the symmetric square root of their enthalpy covariance, found
// through the SVD work blocks.
using Emplaces = Arr<int32_t, 1, Maxworkem>;
using Covroot = Arr2<float, 1, Maxworkem, 1, Maxworkem>;
int32_t Reactionendmembers(Emplaces& em);
void Covariancesqrt(const Emplaces& em, int32_t n, Covroot& l);

// The activity tables show the working end-members in blocks of 7: how many
// blocks, and the first and last end-member of block b.
int32_t Activityblocks();
void Blockends(int32_t block, int32_t& first, int32_t& last);

// x in single precision with places decimals, as a whole number, or with 3
// significant digits, right-aligned in width; "-" when not finite.
void Addfixedcell(double x, int32_t places, int32_t width, Str255& line);
void Addwholecell(double x, int32_t width, Str255& line);
void Addsignificantcell(double x, int32_t width, Str255& line);

}  // namespace kd
