/*
 * Provides the helpers the step routines share over one Nlestate: the objective f, its gradient,
 * and the trial-point evaluation with its convergence flags. Fn leaves the residuals and Jacobian
 * of the trial point in s without moving X, and the caller moves X once a step is chosen. Gradient
 * reads s.jac and s.e, so it must follow an evaluation. The rest prints the trace head lines and
 * rows.
 */
#include "solver/nlestate.h"

#include <cmath>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/units.h"

namespace kd {

namespace {

// The trace rows show variables up to this index on the first line and the
// rest on a continuation line indented under the values.
constexpr int32_t Firstlinevars = 20;
constexpr int32_t Continuationindent = 54;

}  // namespace

// Sums only the n residuals of the solved system; the system is square, so n also counts the rows.
double Halfsquares(const Nlestate& s) {
  double f = 0.0;
  for (int32_t k = 1; k <= s.n; ++k) f = f + s.e[k] * s.e[k] / 2.0;
  return f;
}

// g = Jᵀe is the gradient of f by the scaled solved variables at the last evaluated point.
void Gradient(Nlestate& s) {
  for (int32_t p = 1; p <= s.n; ++p) {
    double sum = 0.0;
    for (int32_t k = 1; k <= s.n; ++k) sum = sum + s.jac[k][p] * s.e[k];
    s.g[p] = sum;
  }
}

bool Fn(Nlestate& s, double step, double& f, double& slope, int32_t id) {
  if (!(step > 0.0)) Errorexit("fn", "called with step <= 0", 1);
  // The trial is a copy, so X stays at the accepted point whatever the trial gives.
  Xvector trial = X;
  int32_t p = 0;
  for (int32_t j = 1; j <= Nx + Nxp; ++j)
    if (Bx[j]) {
      ++p;
      trial[j] = X[j] - step * s.dir[p];
    }
  // A trial that fails its evaluation is fatal, and id names the call site in the message.
  if (!s.residual(trial, s.jac, s.e)) Errorexit("fn", "not ok (" + Int2str(static_cast<float>(id)) + ")", 1);
  f = Halfsquares(s);
  double sum = 0.0;
  for (int32_t k = 1; k <= s.n; ++k) {
    double jd = 0.0;
    for (p = 1; p <= s.n; ++p) jd = jd + s.jac[k][p] * s.dir[p];
    sum = sum + s.e[k] * jd;
  }
  // The slope is d f(X − step·dir)/d step, that is −eᵀJ·dir at the trial point.
  slope = -sum;
  s.maxe = 0.0;
  for (int32_t k = 1; k <= s.n; ++k)
    if (std::fabs(s.e[k]) > s.maxe) s.maxe = std::fabs(s.e[k]);
  s.maxd = 0.0;
  for (p = 1; p <= s.n; ++p) {
    // scale is 1/Typx, so the change is measured against the variable's typical size; step 1, dir
    // 0.2 and Typx 2 give 0.1.
    const double d = std::fabs(step * s.dir[p] * s.scale[p]);
    if (d > s.maxd) s.maxd = d;
  }
  s.fsize = f < 1e-12;
  s.esize = s.maxe <= 1e-8;
  // dxstop alone ends the iteration; Nle counts it as converged only when dxconverge also holds,
  // with maxe below 1e-4.
  s.dxstop = s.maxd < 0.05;
  s.dxconverge = s.dxstop && s.maxe < 1e-4;
  return s.esize || s.fsize || s.dxstop;
}

double Tracevalue(int32_t j) {
  double x = Bx[j] ? (X[j] - Xfacb[j]) / Xfaca[j] : X[j];
  if (j == 2) x = Celsius(x);
  return x;
}

void Printheadernle(const Nlestate& s) {
  Putstr(0, "", 1, Toresults);
  Wstr.clear();
  if (s.method == Linesearchmethod) {
    Addstr(Str255(std::string(1, Tracebullet)), 1, Wstr);
    Addstr("f", 10, Wstr);
    Addstr("slope", 10, Wstr);
    Addstr("step", 14, Wstr);
    Addstr("maxe", 13, Wstr);
    Addstr("maxd", 10, Wstr);
    if (Control1.infolevel == 2) {
      const int32_t nv = Nx + Nxp;
      // Variable names are added only at level 2, and a system of more than Firstlinevars
      // variables continues on a second, indented line.
      const int32_t first = nv > Firstlinevars ? Firstlinevars : nv;
      for (int32_t j = 1; j <= first; ++j)
        if (Bx[j]) Addstr(Xname[j], 10, Wstr);
      if (nv > Firstlinevars) {
        Putstr(0, Wstr, 1, Toresults);
        Wstr = Blankstring(Continuationindent);
        for (int32_t j = Firstlinevars + 1; j <= nv; ++j)
          if (Bx[j]) Addstr(Xname[j], 10, Wstr);
      }
    }
  } else {
    Addstr(Str255(std::string(1, Tracebullet) + "       f"), 10, Wstr);
    Addstr("h", 10, Wstr);
    Addstr("v", 10, Wstr);
    Addstr("r", 13, Wstr);
    Addstr("maxe", 10, Wstr);
    Addstr("maxd", 10, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
}

void Printinfonewton(const Nlestate& s, char mark1, double a, double b, double c, char mark2) {
  // Above level 3 each row gets its own head line, because debug tables come between the rows.
  if (Control1.infolevel > 3) Printheadernle(s);
  Wstr = std::string(1, Control1.infolevel > 2 ? mark1 : ' ');
  Addreal(static_cast<float>(a), 4, false, 10, Wstr);
  Addreal(static_cast<float>(b), 4, false, 10, Wstr);
  Addreal(static_cast<float>(c), 8, false, 14, Wstr);
  Addstr(Str255(std::string(1, mark2)), 2, Wstr);
  Addreal(static_cast<float>(s.maxe), 4, false, 11, Wstr);
  // A maxd of exactly 100 or 0 prints as blanks, which keeps the columns aligned.
  if (s.maxd == 100.0 || s.maxd == 0.0)
    Addstr(Blankstring(10), 0, Wstr);
  else
    Addreal(static_cast<float>(s.maxd), 4, false, 10, Wstr);
  if (Control1.infolevel == 2) {
    const int32_t nv = Nx + Nxp;
    const int32_t first = nv > Firstlinevars ? Firstlinevars : nv;
    for (int32_t j = 1; j <= first; ++j)
      if (Bx[j]) Addreal(static_cast<float>(Tracevalue(j)), 4, false, 10, Wstr);
    if (nv > Firstlinevars) {
      Putstr(0, Wstr, 1, Toresults);
      Wstr = Blankstring(Continuationindent);
      for (int32_t j = Firstlinevars + 1; j <= nv; ++j)
        if (Bx[j]) Addreal(static_cast<float>(Tracevalue(j)), 4, false, 10, Wstr);
    }
  }
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace kd
