// The state of one evaluation of the residual function, shared by the
// activity model, the phase compositions, the derivative checks and the debug
// tables: the point and the derivatives computed at it. The residual
// function keeps one record for all its calls: each call writes the point and
// clears the derivatives its readers look at, and the sanitizer build fills
// the whole record with NaN as the call starts, so that nothing one call left
// can pass for the next one's.
#pragma once

#include "io/arr.h"
#include "model/capacities.h"
#include "model/solvervars.h"

namespace kd {

struct Evaluation {
  // The variables unscaled; p and t are copies of the first two.
  Xvector x;
  double p = 0.0;
  double t = 0.0;
  // Derivatives of R T ln a of each working end-member by T, by P and by the
  // unscaled variables of its own phase; zero for the pure phases.
  Arr<double, 1, Maxworkem> Drtlnadt;
  Arr<double, 1, Maxworkem> Drtlnadp;
  Arr2<double, 1, Maxworkem, 1, Maxvars> Drtlnadx;
  // The composition of the phase of each mode variable over the bulk
  // components, normalised to sum 1.
  Arr2<double, 1, Maxvars, 1, Maxcomp> comp;
};

}  // namespace kd
