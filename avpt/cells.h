// Arithmetic and table cells of the average P-T results where a degenerate
// reaction set (no uncertainty, a zero slope) leaves no finite value: such a
// quotient is no number instead of a division by zero, such a cell shows "-".
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// a / b; no number when b is 0.
double Ratio(double a, double b);
// The square root of a sum that rounding may leave just below 0, taken as 0.
double Root(double x);

// x in single precision with places decimals, as a whole number, or with 3
// significant digits, right-aligned in width; "-" when not finite.
void Addfixedcell(double x, int32_t places, int32_t width, Str255& line);
void Addwholecell(double x, int32_t width, Str255& line);
void Addsignificantcell(double x, int32_t width, Str255& line);

}  // namespace kd
