// The head of the report of one invariant point: a title naming the point,
// its stability and its end-members, and for a stable point the reactions
// through it ordered by slope, each with the end-members absent from it and
// the side of the point on which its curve is stable.
#pragma once

#include "ptx/pointwork.h"

namespace kd {

// For the current point of w (Kint, Nrint, Rint, Rcoef, Xother, Xcalc,
// Stable, Converged). At a stable point every reaction through it is turned
// to read low side = high side there, in R and Alnk for the rest of the run,
// and w.Rcoef takes the turned rows.
void Printheaderptx(Pointwork& w);

}  // namespace kd
