// The trust-region method of the solver: the singular value decomposition of
// the Jacobian, the Gauss-Newton step, and Levenberg-Marquardt steps whose
// radius is halved, searched and interpolated until f falls well enough.
#pragma once

#include <cstdint>

#include "numerics/linalg.h"
#include "solver/nlestate.h"

namespace kd {

// What one call of Calch works with: the Jacobian and the residuals projected
// on the left singular vectors at the current point, the Gauss-Newton length.
struct Trustwork {
  Lumatrix j0;
  Solvervector w;
  double hn = 0.0;
};

// One iteration: dir, step 1.0, f at the accepted point, h the accepted radius,
// code 0, Trustnoreduction or Trustnofeasible; the result is ok of the last
// evaluation. X is not changed.
bool Calch(Nlestate& s, double& h, int32_t& code);

// The decomposition and the Gauss-Newton length at the current point.
void Startuptrust(Nlestate& s, Trustwork& t);

// dir := the Levenberg-Marquardt step for the parameter v.
void Calcd(Nlestate& s, const Trustwork& t, double v);

// The parameter whose step has length h.
double Findv(const Trustwork& t, int32_t n, double h);

// Chooses v for the radius h, sets dir and gives the feasible step along it.
double Calcslim(Nlestate& s, const Trustwork& t, double h, double& v);

// The slope df/dh of the linear model along the steps at radius h.
double Calcslopeh(const Nlestate& s, const Trustwork& t, double h, double v);

// The gain ratio of the step in dir: the reduction of f against the one the
// linear model predicts; -1 when f rose.
double Calcr(const Nlestate& s, const Trustwork& t, double f0, double f, double v);

// One trace row of the trust-region method.
void Printinfotrust(const Nlestate& s, char mark1, double f, double h, double v, char mark2, double x);

}  // namespace kd
