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

// The diagnostics of both averages write the estimates of the reactions as a
// regression of whitened points, one per uncertain quantity: the enthalpy of
// each end-member that takes part in a reaction of the set (rows 1..n, through
// the symmetric square root of their enthalpy covariance) and its ln a (rows
// n+1..2n). The transpose of this design times itself is the covariance of the
// estimates.
using Reactionvector = Arr<double, 1, Maxavreactions>;
using Emplaces = Arr<int32_t, 1, Maxworkem>;
constexpr int Maxregressionrows = 2 * Maxworkem;
using Regressionvector = Arr<double, 1, Maxregressionrows>;
using Pseudoinverse = Arr2<float, 1, Maxavreactions, 1, Maxregressionrows>;

// Builds the design in the SVD work blocks and decomposes it: reaction k's
// enthalpy uncertainty turns into one of its estimate by c[k], an end-member's
// ln a uncertainty by lnascale * its coefficient * d[k]. Gives the end-members
// taking part in working order (their count is returned), the pseudo-inverse
// of the design (single precision) and the diagonal of its hat matrix; a zero
// singular value adds to neither. With progress on, the decompositions are
// marked on screen and log.
int32_t Whiteneddesign(const Reactionvector& c, const Reactionvector& d, double lnascale, bool progress,
                       Emplaces& em, Pseudoinverse& pinv, Regressionvector& hat);

// The rise of an estimate when one end-member's ln a uncertainty is doubled is
// its residual times this gain, from the leverage of its row in the regression
// of the estimate and its hat in the whitened design.
double Doublinggain(double leverage, double hat);

// The limit above which a hat counts as influential: Nr / n, "-" when n is 0.
Str255 Hatlimit(int32_t n);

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
