// The head of the report of one invariant point: a title naming the point,
// its stability and its end-members, and for a stable point the reactions
// through it ordered by slope, each with the end-members absent from it and
// the side of the point on which its curve is stable.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "ptx/pointwork.h"

namespace kd {

// Positions 1..n of the reactions of a point by increasing slope, ties in the
// point's order; position 0 repeats position n and n + 1 position 1, so that
// every position has a neighbour on each side. A slope that is not a number,
// or too large to order, comes after the others, in the point's order.
using Slopeorder = Arr<int32_t, 0, Maxpointreactions + 1>;
void Orderslopes(const Arr<float, 1, Maxpointreactions>& slope, int32_t n, Slopeorder& order);

// For the current point of w (Kint, Nrint, Rint, Rcoef, Xother, Xcalc,
// Stable, Converged). At a stable point every reaction through it is turned
// to read low side = high side there, in R and Alnk for the rest of the run,
// and w.Rcoef takes the turned rows.
void Printheaderptx(Pointwork& w);

}  // namespace kd
