// The covariance of the reactions of an average P-T calculation: one matrix
// from the enthalpy covariance of the end-members, one from the variances of
// their ln a.
#pragma once

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

using Reactioncov = Arr2<float, 1, Maxavreactions, 1, Maxavreactions>;

// Rows and columns 1..Nr of covrh (kJ^2) and covrk (ln K), both triangles,
// from R, Cov and Varlna; nothing when Nr < 1. Nr must not pass Maxavreactions.
void Calccov(Reactioncov& covrh, Reactioncov& covrk);

}  // namespace kd
