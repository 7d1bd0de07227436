// What the tables of the average P-T calculation share: the blocks of the
// activity tables, and arithmetic and cells for where a degenerate reaction
// set (no uncertainty, a zero slope) leaves no finite value: such a quotient
// is no number instead of a division by zero, such a cell shows "-".
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// a / b; no number when b is 0.
double Ratio(double a, double b);
// The square root of a sum that rounding may leave just below 0, taken as 0.
double Root(double x);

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
