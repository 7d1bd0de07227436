#include "solver/fdcheck.h"

#include <cmath>

#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "solver/activities.h"
#include "solver/nlefunc.h"

namespace kd {

namespace {

void Addvalue(double x) { Addreal(static_cast<float>(x), 3, false, 8, Wstr); }

// The steps of the differences: 0.0001 kbar, 0.001 K, 1e-7 of a variable.
double Fdstep(int32_t k) { return k == 1 ? 0.0001 : k == 2 ? 0.001 : 1e-7; }

// Whether x + h leaves variable k's range, which its scaling maps onto 0..1
// (an open bound may not even be reached).
bool Stepleaves(int32_t k, double x, double h) {
  const double scaled = Xfaca[k] * (x + h) + Xfacb[k];
  return Inacc2[k] == Boundopen ? scaled >= 1 : scaled > 1;
}

}  // namespace

void Fdcheck1(const Evaluation& ev) {
  Putstr(0, "", 2, Toresults);
  Wstr = "dP ";
  for (int32_t e = 1; e <= Ncv; ++e) Addvalue(ev.Drtlnadp[e]);
  Putstr(0, Wstr, 1, Toresults);
  Wstr = "dT ";
  for (int32_t e = 1; e <= Ncv; ++e) Addvalue(ev.Drtlnadt[e]);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t k = 3; k <= Nx; ++k) {
    Wstr = k == 3 ? "dx " : "   ";
    for (int32_t e = 1; e <= Ncv; ++e) Addvalue(ev.Drtlnadx[e][k]);
    Putstr(0, Wstr, 1, Toresults);
  }
  Putstr(0, "", 1, Toresults);

  // The differences are taken on a copy, so the evaluation keeps its point
  // and derivatives; only the activities need putting back.
  const Arr<double, 1, Maxworkem> a0 = Activity;
  Evaluation trial = ev;
  for (int32_t k = 1; k <= Nx; ++k) {
    for (int32_t i = 1; i <= Nx; ++i) trial.x[i] = ev.x[i];
    double h = Fdstep(k);
    // Stepping across a bound would stop the run in the activity model.
    if (Stepleaves(k, ev.x[k], h)) h = -h;
    trial.x[k] = ev.x[k] + h;
    trial.p = trial.x[1];
    trial.t = trial.x[2];
    Calcasolver(trial);
    Wstr = k == 1 ? "fd " : "   ";
    for (int32_t e = 1; e <= Ncv; ++e) {
      double d = Rgas * trial.t * (Activity[e] / a0[e] - 1) / h;
      if (k == 2) {
        if (a0[e] <= 0) Errorexit("fdcheck1", "ln<=0", 1);
        d = d + Rgas * std::log(a0[e]);
      }
      Addvalue(d);
    }
    Putstr(0, Wstr, 1, Toresults);
  }
  Putstr(0, "", 1, Toresults);
  Activity = a0;
}

void Fdcheck2(Evaluation& ev) {
  const int32_t nuv = Nuvleft;
  Putstr(1, "compcalc", 1, Toresults);
  for (int32_t m = 1; m <= Nxpss; ++m) {
    Wstr.clear();
    Addstr((*Prec1)[Mp2ss[m]].phname, 7, Wstr);
    for (int32_t j = 1; j <= nuv; ++j) Addvalue(ev.comp[m][j]);
    Putstr(0, Wstr, 1, Toresults);
  }
  Putstr(1, "dcompdx", 1, Toresults);
  for (int32_t m = 1; m <= Nxpss; ++m) {
    const Solutionphaserecord& rec = (*Prec1)[Mp2ss[m]];
    for (int32_t v = 1; v <= rec.nvar; ++v) {
      Wstr.clear();
      Addstr(v == 1 ? rec.phname : Str14(), 7, Wstr);
      for (int32_t j = 1; j <= nuv; ++j) Addvalue((*Dcompdx)[m][j][v]);
      Putstr(0, Wstr, 1, Toresults);
    }
  }

  Putstr(1, "fd", 1, Toresults);
  Evaluation trial = ev;
  for (int32_t m = 1; m <= Nxpss; ++m) {
    const Solutionphaserecord& rec = (*Prec1)[Mp2ss[m]];
    const int32_t o = Mp2x[m];
    for (int32_t v = 1; v <= rec.nvar; ++v) {
      for (int32_t i = 1; i <= Nx; ++i) trial.x[i] = ev.x[i];
      trial.x[o + v - 1] = ev.x[o + v - 1] + 0.0001;
      Calcp(trial);
      Wstr.clear();
      Addstr(v == 1 ? rec.phname : Str14(), 7, Wstr);
      for (int32_t j = 1; j <= nuv; ++j) Addvalue((trial.comp[m][j] - ev.comp[m][j]) / 0.0001);
      Putstr(0, Wstr, 1, Toresults);
    }
  }
  // The trials overwrote the derivatives; those of the point come back.
  Calcp(ev);

  Putstr(1, "projc", 1, Toresults);
  for (int32_t i = 1; i <= nuv; ++i) {
    Wstr.clear();
    for (int32_t j = 1; j <= nuv; ++j) Addint(static_cast<float>(Projc[i][j]), 6, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
