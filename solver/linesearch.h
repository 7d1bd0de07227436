// The line-search method of the solver: a damped Newton step per iteration,
// bounded by the feasible step, with a first trial, a trial at the limit or an
// extrapolation towards it, and safeguarded cubic interpolation.
#pragma once

#include <cstdint>

#include "solver/nlestate.h"

namespace kd {

// What one step of the line search carries between its parts.
struct Linesearch {
  double slim = 0.0;
  double slope0 = 0.0;
  bool eight = false;
};

// One iteration: dir, the accepted step in step and the failure code in code;
// the result is ok of the last evaluation. X is not changed.
bool Steplength(Nlestate& s, double& step, int32_t& code);

// The start of a step: the evaluation at X, f0, the gradient, the Newton
// direction and the feasible step; code 0, Stepsingular or Stepslimsmall.
void Startupnewton(Nlestate& s, Linesearch& ls, int32_t& code);

// The stationary points of the cubic through (a, fa) and (b, fb) with slopes
// ga and gb: r1 its maximum, r2 its minimum for b > a; -a when there are none.
// The trust region takes its ends the other way round (a the upper radius).
void Cubic(double a, double fa, double ga, double b, double fb, double gb, double& r1, double& r2);

// A place for a check of the derivatives at the start of each step.
void Fdcheck(Nlestate& s);

}  // namespace kd
