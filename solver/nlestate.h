// The working state of one solve, shared by the driver, both step methods and
// the feasible-step search; the evaluation of a trial point with the
// convergence tests; the trace rows of the line-search method.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/solvervars.h"
#include "numerics/linalg.h"

namespace kd {

// The residuals and Jacobian at a point: x holds the solved variables scaled
// and the fixed ones unscaled; the result is false outside the bounds or for a
// non-positive activity, and e and jac are then not to be used.
using Residualfunction = bool (*)(const Xvector& x, Lumatrix& jac, Xvector& e);

// Methods of the solver.
inline constexpr int32_t Linesearchmethod = 0;
inline constexpr int32_t Trustregionmethod = 1;

// Bounds a step may run into: the P or T range, a bound coded in the datafile,
// a mode's 0 or 1, no bound within the cap of the line search, and a bound
// derived from site fractions, a linear limit or a tested site fraction.
inline constexpr int32_t Limitrange = 0;
inline constexpr int32_t Limitcoded = 1;
inline constexpr int32_t Limitmode = 2;
inline constexpr int32_t Limitcap = 3;
inline constexpr int32_t Limitderived = 4;

// Failure codes of the step routines; the driver's result code is the failure
// code + 2. The line search: a singular Jacobian, no acceptable point when the
// 8th extrapolation brackets, none after 8 interpolations, the 3rd step in a
// row without sufficient reduction, a feasible step below 1e-8. The trust
// region: no sufficient reduction, no feasible radius.
inline constexpr int32_t Stepfound = 0;
inline constexpr int32_t Stepsingular = 1;
inline constexpr int32_t Stepnointerval = 2;
inline constexpr int32_t Stepnovalue = 3;
inline constexpr int32_t Stepnotreduced = 4;
inline constexpr int32_t Stepslimsmall = 5;
inline constexpr int32_t Trustnoreduction = 1;
inline constexpr int32_t Trustnofeasible = 2;

// The mark that opens the trace's head lines and flags an interpolated trial
// that went uphill.
inline constexpr char Tracebullet = '\xA5';

using Solvervector = Arr<double, 1, Maxvars>;

// One solve's working state but its Jacobian: all of it is set afresh for each
// solve, which costs little next to the Jacobian of the largest system.
struct Nlefields {
  Residualfunction residual = nullptr;
  int32_t n = 0;
  int32_t maxit = 0;
  int32_t method = Linesearchmethod;
  int32_t i = 0;
  int32_t failcode = Stepfound;
  bool ok = false;
  bool stop = false;
  bool overit = false;
  bool esize = false;
  bool fsize = false;
  bool dxstop = false;
  bool dxconverge = false;
  double f0 = 0.0;
  double f = 0.0;
  double slope = 0.0;
  double step = 0.0;
  double maxe = 0.0;
  double maxd = 0.0;
  Xvector e;
  Solvervector g;
  Solvervector dir;
  Solvervector scale;
  int32_t kind = Limitderived;
  double logdet = 0.0;
  int32_t count = 0;
  int32_t nred = 0;
  double h = 0.0;
};

// One solve's working state. Positions p = 1..n number the solved variables in
// index order; jac[k][p] = d e_k / d x'_p.
struct Nlestate : Nlefields {
  Lumatrix jac;
};

// f = sum of e_k^2 / 2 over the n residuals.
double Halfsquares(const Nlestate& s);

// g_p := sum over k of jac[k][p] e_k.
void Gradient(Nlestate& s);

// Evaluates the point X - step dir: f and the slope of f along dir there, the
// largest residual and scaled change, the convergence flags. id tells the
// call site in the fatal message. The result: converged or a small step.
bool Fn(Nlestate& s, double step, double& f, double& slope, int32_t id);

// The head line of the trace of either method.
void Printheadernle(const Nlestate& s);

// One trace row of the line-search method: a = f, b = slope, c = step.
void Printinfonewton(const Nlestate& s, char mark1, double a, double b, double c, char mark2);

// The unscaled value of variable j as the trace shows it: P in kbar, T in
// degrees Celsius, the rest as coded.
double Tracevalue(int32_t j);

}  // namespace kd
