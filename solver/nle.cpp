#include "solver/nle.h"

#include <cmath>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/poison.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "solver/linesearch.h"
#include "solver/trustregion.h"

namespace kd {

namespace {

constexpr int32_t Linesearchiterations = 25;
constexpr int32_t Trustregioniterations = 100;

// The names and the values of every variable, unscaled, T in degrees Celsius.
void Printvariables() {
  Wstr.clear();
  for (int32_t j = 1; j <= Nx + Nxp; ++j) Addstr(Xname[j], 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  for (int32_t j = 1; j <= Nx + Nxp; ++j) Addreal(static_cast<float>(Tracevalue(j)), 4, false, 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

// With the modes summing to 1, the solved ones take what the fixed ones leave.
void Renormalisemodes() {
  double solved = 0.0, fixed = 0.0;
  for (int32_t j = Nx + 1; j <= Nx + Nxp; ++j) {
    if (Bx[j])
      solved = solved + X[j];
    else
      fixed = fixed + X[j];
  }
  // Solved modes that sum to 0 have no proportions to scale.
  if (solved == 0.0) return;
  const double factor = (1.0 - fixed) / solved;
  for (int32_t j = Nx + 1; j <= Nx + Nxp; ++j)
    if (Bx[j]) X[j] = X[j] * factor;
}

const char* Reason(const Nlestate& s) {
  if (s.dxstop) return "   step too small distant from solution (dxstop)";
  if (s.overit) return "   too many iterations (overit)";
  switch (s.failcode) {
    case 1: return "   jacobian singular in steplength";
    case 2: return "   too many iterations in finding interval in steplength";
    case 3: return "   too many iterations in finding value in interval in steplength";
    case 4: return "   sequence of not reduced (at accessible boundary) in steplength";
    case 5: return "   slim too small (on edge looking out?)";
    default: return "   shouldn't get here";
  }
}

}  // namespace

void Initialise(Nlestate& s) {
  s.method = Control1.oldmethod == Yes ? Linesearchmethod : Trustregionmethod;
  s.maxit = s.method == Linesearchmethod ? Linesearchiterations : Trustregioniterations;
  s.n = 0;
  for (int32_t j = 1; j <= Nx + Nxp; ++j)
    if (Bx[j]) {
      ++s.n;
      s.scale[s.n] = 1.0 / Typx[j];
    }
  // The Jacobian is one work area for every solve, and a residual function
  // need not write its zeros: this solve starts on the zeros of a new one in
  // every column a reader may look at. The debug rows of an evaluation that
  // fails before it fills the Jacobian show every row, as far as the last
  // system's columns went.
  const int32_t lastcolumns = Jcol < Maxvars ? Jcol : Maxvars;
  const int32_t columns = s.n > lastcolumns ? s.n : lastcolumns;
  for (int32_t r = 1; r <= Maxvars; ++r)
    for (int32_t c = 1; c <= columns; ++c) s.jac[r][c] = 0.0;
  if (Control1.infolevel == 2) Printheadernle(s);
  s.maxe = 1.0;
  s.maxd = 1.0;
  s.nred = 0;
  s.ok = false;
  s.esize = s.fsize = s.dxstop = s.dxconverge = false;
  s.kind = Limitderived;
  // The level-2 row of a first step that fails shows these.
  s.step = 0.0;
  s.slope = 0.0;
  if (!s.residual(X, s.jac, s.e)) Errorexit("nle", "illegal start", 0);
  s.f = Halfsquares(s);
  Gradient(s);
  s.h = 1.0;
}

bool Nle(int32_t& code, Residualfunction residual) {
  // No residual function starts a solve of its own, so one state serves all.
  static Nlestate s;
  static_cast<Nlefields&>(s) = Nlefields{};
  Poison(s.jac);
  s.residual = residual;
  Initialise(s);
  s.stop = false;
  s.i = 0;
  const double renormlimit = std::sqrt(1e-8);
  do {
    ++s.i;
    s.overit = s.i > s.maxit;
    if (s.method == Trustregionmethod)
      s.ok = Calch(s, s.h, s.failcode);
    else
      s.ok = Steplength(s, s.step, s.failcode);
    s.stop = s.failcode > 0 || s.ok;
    if (s.failcode == Stepfound) {
      int32_t p = 0;
      for (int32_t j = 1; j <= Nx + Nxp; ++j)
        if (Bx[j]) {
          ++p;
          X[j] = X[j] - s.step * s.dir[p];
        }
    }
    if (Control1.calcg == Yes && Nxp > 0 && s.maxe < renormlimit) Renormalisemodes();
    if (!s.stop && Control1.infolevel > 2) Printvariables();
  } while (!s.stop && !s.overit);

  if (s.esize || s.fsize || s.dxconverge)
    code = Nleconverged;
  else if (s.dxstop)
    code = Nledxstop;
  else if (s.overit)
    code = Nleoverit;
  else if (s.failcode > 0)
    code = s.failcode + 2;
  else
    code = Nleunknown;

  if (Control1.infolevel > 1) {
    if (code == Nleconverged) {
      const char* text = s.esize ? "size of max residual (esize)"
                         : s.fsize ? "size of sum of squares of residual (fsize)"
                                   : "step too small near solution (dxconverge)";
      Putstr(1, text, 1, Toresults);
    } else {
      Putstr(1, "No solution (" + Int2str(static_cast<float>(code)) + "):", 1, Toresults);
      Putstr(0, Reason(s), 1, Toresults);
      Putstr(0, "at which stage x was:", 1, Toresults);
      Printvariables();
      Putstr(0, std::string(54, '_'), 2, Toresults);
    }
  }
  return code == Nleconverged;
}

}  // namespace kd
