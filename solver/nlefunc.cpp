/*
 * Computes the residuals and Jacobian for the nonlinear solver from the variables X. Each
 * independent reaction gives a row (R·T·Σν ln a + ΔG°)/Rnsite, with derivatives by P, T and the
 * composition variables. When modes are solved, mass-balance rows follow, projected by Projc.
 * Nlefunc checks bounds and unscales into one evaluation record. It then takes activities from
 * Calcasolver, sets the fluid composition before the reaction terms, fills the reaction rows, and
 * only then calls Calcp for the compositions that the mass balance needs. Results reach other code
 * through globals such as Activity, Alnk, Jacobiang, Dcompdx, Jrow and Jcol.
 */
#include "solver/nlefunc.h"

#include <algorithm>
#include <cmath>

#include "axcoding/sfexpr.h"
#include "control/controlrecords.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/poison.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "solver/activities.h"
#include "solver/fdcheck.h"

namespace kd {

namespace {

// The trace level at which Debugprint1 and Debugprint2 print their tables; Nonsquare forces it so
// the tables appear before the fatal exit.
constexpr int32_t Debuglevel = 4;

// The value of variable i as the user knows it: solved ones unscaled.
double Unscaled(const Xvector& x, int32_t i) { return Bx[i] ? (x[i] - Xfacb[i]) / Xfaca[i] : x[i]; }

// Whether scaled solved variable i lies inside its bounds; a bound derived
// from the site fractions is open.
bool Inbounds(const Xvector& x, int32_t i) {
  // Scaled solved variables live in [0,1]; an open bound excludes its endpoint, so x = 0 fails
  // when Inacc1 is Boundopen but passes otherwise.
  const bool lower = Inacc1[i] == Boundopen ? x[i] > 0 : x[i] >= 0;
  const bool upper = Inacc2[i] == Boundopen ? x[i] < 1 : x[i] <= 1;
  return lower && upper;
}

// Shows every variable, solved ones unscaled and fixed ones as given, so the user sees the point
// that left its bounds.
void Boundsreport(const Xvector& x) {
  Putstr(2, "FAILED in nlefunc, at which stage x was:", 1, Toresults);
  Wstr.clear();
  for (int32_t i = 1; i <= Nx + Nxp; ++i) Addstr(Xname[i], 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  for (int32_t i = 1; i <= Nx + Nxp; ++i) Addreal(static_cast<float>(Unscaled(x, i)), 4, false, 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

// The fluid's x(CO2) and x(H2O) for the end-member Gibbs energies.
void Fluidcomposition(const Evaluation& ev) {
  // Both fractions start at 0, so a fluid type that sets neither, such as Fluidphase with Pxco2 =
  // 0, passes no fluid to Calcdg0.
  Fixedxco2 = 0;
  Fixedxh2o = 0;
  switch (Fluidtype) {
    case Fluidh2o:
    case Fluidaq:
      Fixedxh2o = 1;
      break;
    case Fluidco2:
      Fixedxco2 = 1;
      break;
    case Fluidphase:
      // Pxco2 indexes x(CO2) in ev.x; the fluid is binary, so x(CO2) = 0.3 gives x(H2O) = 0.7.
      if (Pxco2 > 0) {
        Fixedxco2 = ev.x[Pxco2];
        Fixedxh2o = 1 - Fixedxco2;
      }
      break;
    case Fluidaqco2:
      // An assemblage without "aq" has no fluid, as with "fluid" above.
      if (Pxco2 == 0) break;
      // x(H2O) is read from the variable just before x(CO2), so Pxco2 must be at least 2.
      if (Pxco2 < 2) Errorexit("nlefunc", "unknown fluidtype", 0);
      Fixedxco2 = ev.x[Pxco2];
      Fixedxh2o = ev.x[Pxco2 - 1];
      break;
    default:
      break;
  }
}

// Raising infolevel first makes Debugprint2 print, so the oversized or mismatched system is shown
// before the exit.
[[noreturn]] void Nonsquare(const Evaluation& ev, const Lumatrix& jac, const Xvector& e) {
  Control1.infolevel = Debuglevel;
  Debugprint2(ev, jac, e);
  Errorexit("nlefunc", "non-square jacobian", 1);
}

// Number of the bulk component that is row k of the mass balance.
int32_t Bulkcomponent(int32_t k) {
  // Counts the components whose Bcomps flag is set; with flags F,T,T, k = 2 gives component 3, and
  // a k beyond the count gives 0.
  int32_t n = 0;
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c] && ++n == k) return c;
  return 0;
}

}  // namespace

bool Nlefunc(const Xvector& x, Lumatrix& jac, Xvector& e) {
  const int32_t nvar = Nx + Nxp;
  // Bounds are checked before anything is evaluated, so the activity model never sees a value
  // outside its range.
  for (int32_t i = 1; i <= nvar; ++i) {
    if (Bx[i] && !Inbounds(x, i)) {
      Boundsreport(x);
      return false;
    }
  }

  // One evaluation record serves every call; it is cleared only where this
  // call's readers look and the activity model leaves entries (those of the
  // pure phases) at zero. Clearing all of it cost most of a call.
  static Evaluation ev;
  Poison(ev.x, ev.p, ev.t, ev.Drtlnadt, ev.Drtlnadp, ev.Drtlnadx, ev.comp);
  // ev.x holds the values as the user knows them; variable 1 is P and variable 2 is T.
  for (int32_t i = 1; i <= nvar; ++i) ev.x[i] = Unscaled(x, i);
  ev.p = ev.x[1];
  ev.t = ev.x[2];
  // Only the derivative columns 1..Nx are cleared, the ones the reaction rows differentiate by;
  // the activity model adds into them.
  for (int32_t j = 1; j <= Ncv; ++j) {
    ev.Drtlnadt[j] = 0.0;
    ev.Drtlnadp[j] = 0.0;
    for (int32_t i = 1; i <= Nx; ++i) ev.Drtlnadx[j][i] = 0.0;
  }

  Calcasolver(ev);
  if (Control1.infolevel > 3) Fdcheck1(ev);
  if (Control1.infolevel == Debuglevel) Debugprint1(ev);

  // The residual takes ln of every activity, so a non-positive one returns false before e or jac
  // is written.
  for (int32_t j = 1; j <= Ncv; ++j) {
    if (Activity[j] <= 0) {
      Debugprint2(ev, jac, e);
      return false;
    }
  }

  // Column of each variable 1..Nx among the solved ones; sn of them solved.
  Arr<int32_t, 1, Maxvars> column;
  // With Bx = T,F,T, column[1] = 1 and column[3] = 2; column of an unsolved variable is never set
  // and is only read for solved ones.
  int32_t sn = 0;
  for (int32_t i = 1; i <= Nx; ++i)
    if (Bx[i]) column[i] = ++sn;
  int32_t solvedmodes = 0;
  for (int32_t m = 1; m <= Nxp; ++m)
    if (Bx[Nx + m]) ++solvedmodes;
  const bool massbalance = Control1.modesbynle == Yes;
  // nb is the number of mass-balance rows kept in the reduced system; rows past nb must be
  // satisfied by themselves and are tested at the end.
  const int32_t nb = massbalance ? Nuvleft - Rankdeficit : 0;
  // No system has more rows than there can be variables.
  if (Nr + nb > Maxvars) {
    // Setting Jrow and Jcol first lets Debugprint2 show the oversized system up to the tables'
    // limits.
    Jrow = Nr + nb;
    Jcol = sn + (massbalance ? solvedmodes : 0);
    Nonsquare(ev, jac, e);
  }

  // Every reader of the Jacobians looks inside the square of the larger of
  // the row and column counts, so only that square is cleared.
  const int32_t side = std::max(Nr + nb, sn + solvedmodes);
  // Both Jacobians are cleared over the larger count; with Nr = 3, nb = 2, sn = 2 and three solved
  // modes, side is 5.
  for (int32_t r = 1; r <= side; ++r)
    for (int32_t c = 1; c <= side; ++c) {
      jac[r][c] = 0.0;
      (*Jacobiang)[r][c] = 0.0;
    }
  // Must come before the reaction loop, because Calcdg0 reads Fixedxco2 and Fixedxh2o.
  Fluidcomposition(ev);

  const double p = ev.p;
  const double t = ev.t;
  for (int32_t r = 1; r <= Nr; ++r) {
    const auto& nu = (*R)[r];
    double dv, dgdt, dg;
    // The code uses dv as the P derivative and dgdt as the T derivative of the reaction's standard
    // term dg.
    Calcdg0(r, p, t, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
    double s = 0.0;
    for (int32_t j = 1; j <= Ncv; ++j)
      if (nu[j] != 0) s = s + nu[j] * std::log(Activity[j]);
    const double divisor = Rnsite[r];
    // Dividing by Rnsite scales the whole row, so the Jacobian row below gets the same divisor.
    e[r] = (t * Rgas * s + dg) / divisor;
    Alnk[r] = s;
    for (int32_t i = 1; i <= Nx; ++i) {
      if (!Bx[i]) continue;
      double d;
      // P and T columns add the standard-term derivative to the activity terms; composition
      // columns have only activity terms, because dg does not depend on them.
      if (i == 1) {
        d = dv;
        for (int32_t j = 1; j <= Ncv; ++j) d = d + nu[j] * ev.Drtlnadp[j];
      } else if (i == 2) {
        d = dgdt;
        for (int32_t j = 1; j <= Ncv; ++j) d = d + nu[j] * ev.Drtlnadt[j];
      } else {
        d = 0.0;
        for (int32_t j = 1; j <= Ncv; ++j) d = d + nu[j] * ev.Drtlnadx[j][i];
      }
      (*Jacobiang)[r][column[i]] = d;
      // Jacobiang keeps the raw derivative by the unscaled variable; jac divides by Rnsite and
      // Xfaca. For example, d = 5, divisor 2 and Xfaca 0.1 give 25.
      jac[r][column[i]] = d / (divisor * Xfaca[i]);
    }
  }

  if (!massbalance) {
    // Without a mass balance, the system is taken as square with sn rows and columns.
    Jrow = sn;
    Jcol = sn;
  } else {
    for (int32_t m = 1; m <= Nxp; ++m) ev.comp[m] = {};
    Calcp(ev);
    if (Control1.infolevel > 3) Fdcheck2(ev);
    const int32_t nuv = Nuvleft;
    int32_t modecolumn = sn;
    for (int32_t m = 1; m <= Nxp; ++m) {
      // The first Nxpss modes are solution phases whose compositions move with their variables,
      // which start at Mp2x[m]; pure phases contribute only a mode column.
      if (m <= Nxpss) {
        const int32_t o = Mp2x[m];
        const int32_t nv = (*Prec1)[Mp2ss[m]].nvar;
        for (int32_t v = 1; v <= nv; ++v) {
          const int32_t i = o + v - 1;
          if (!Bx[i]) continue;
          for (int32_t k = 1; k <= nb; ++k) {
            double sum = 0.0;
            // This is the derivative of mass-balance row k by composition variable v, weighted by
            // the phase's mode; unlike reaction rows, it is not divided by Rnsite.
            for (int32_t l = 1; l <= nuv; ++l) sum = sum + static_cast<double>(Projc[k][l]) * (*Dcompdx)[m][l][v];
            const double d = ev.x[Nx + m] * sum;
            (*Jacobiang)[Nr + k][column[i]] = d;
            jac[Nr + k][column[i]] = d / Xfaca[i];
          }
        }
      }
      if (!Bx[Nx + m]) continue;
      // Mode columns follow the sn composition columns, in mode order.
      modecolumn = modecolumn + 1;
      for (int32_t k = 1; k <= nb; ++k) {
        double d = 0.0;
        for (int32_t l = 1; l <= nuv; ++l) d = d + static_cast<double>(Projc[k][l]) * ev.comp[m][l];
        (*Jacobiang)[Nr + k][modecolumn] = d;
        jac[Nr + k][modecolumn] = d;
      }
    }
    Jrow = Nr + nb;
    Jcol = modecolumn;
    if (Jrow != Jcol) Nonsquare(ev, jac, e);

    // Every mode enters the balance, solved or fixed; the rows past the
    // reduced system must hold by themselves.
    for (int32_t k = 1; k <= nuv; ++k) {
      double s = 0.0;
      for (int32_t m = 1; m <= Nxp; ++m)
        for (int32_t l = 1; l <= nuv; ++l) s = s + static_cast<double>(Projc[k][l]) * ev.x[Nx + m] * ev.comp[m][l];
      for (int32_t l = 1; l <= nuv; ++l) s = s - static_cast<double>(Projc[k][l]) * Compk[l];
      if (k <= nb)
        e[Nr + k] = s;
      else if (std::fabs(s) > 1e-5)
        Errorexit("nlefunc", "residuals not in reduced system", 0);
    }
  }

  // Prints only at the debug level.
  Debugprint2(ev, jac, e);
  return true;
}

// Compositions are normalised over the bulk components; Dcompdx uses the quotient rule on that
// normalisation.
void Calcp(Evaluation& ev) {
  const int32_t nuv = Nuvleft;
  Arr2<double, 1, Maxem, 1, Maxcomp> q;  // [end-member][bulk component]
  Arr<double, 1, Maxem> qsum;
  for (int32_t m = 1; m <= Nxpss; ++m) {
    const Solutionphaserecord& rec = (*Prec1)[Mp2ss[m]];
    const int32_t n = rec.nem;
    const int32_t o = Mp2x[m];
    auto& row = ev.comp[m];
    // All Nuv entries are zeroed, but only the first Nuvleft are filled and read.
    for (int32_t k = 1; k <= Nuv; ++k) row[k] = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
      int32_t k = 0;
      qsum[i] = 0.0;
      for (int32_t c = 1; c <= Nuv; ++c) {
        if (!Bcomps[c]) continue;
        k = k + 1;
        // q[i][k] is end-member i's amount of bulk component c divided by Compdiv[c]; qsum[i] is
        // its total.
        q[i][k] = static_cast<double>(rec.ems[i].comp[c]) / static_cast<double>(Compdiv[c]);
        qsum[i] = qsum[i] + q[i][k];
      }
    }
    for (int32_t i = 1; i <= n; ++i) {
      const double p = Substerm(rec.prop[i], ev.x, o);
      for (int32_t k = 1; k <= nuv; ++k) row[k] = row[k] + p * q[i][k];
    }
    double total = 0.0;
    for (int32_t k = 1; k <= nuv; ++k) total = total + row[k];
    // Raw rows 2 and 2, with a total of 4, become 0.5 and 0.5.
    for (int32_t k = 1; k <= nuv; ++k) row[k] = row[k] / total;
    for (int32_t v = 1; v <= rec.nvar; ++v) {
      double ds = 0.0;
      Arr<double, 1, Maxcomp> dq;
      for (int32_t i = 1; i <= n; ++i) {
        const double d = Substerm(rec.dpdx[i][v], ev.x, o);
        ds = ds + d * qsum[i];
        for (int32_t k = 1; k <= nuv; ++k) dq[k] = dq[k] + d * q[i][k];
      }
      // row is already normalised, so (dq − row·ds)/total equals d(raw/total)/dv, with ds = d
      // total/dv.
      for (int32_t k = 1; k <= nuv; ++k) (*Dcompdx)[m][k][v] = (dq[k] - row[k] * ds) / total;
    }
  }
  // Pure phases have fixed compositions, so no Dcompdx rows are made for them.
  for (int32_t m = Nxpss + 1; m <= Nxp; ++m) {
    const Purephaserecord& rec = (*Prec0)[Mp2ss[m]];
    auto& row = ev.comp[m];
    int32_t k = 0;
    for (int32_t c = 1; c <= Nuv; ++c) {
      if (!Bcomps[c]) continue;
      k = k + 1;
      row[k] = static_cast<double>(rec.comp[c]) / static_cast<double>(Compdiv[c]);
    }
    double total = 0.0;
    for (k = 1; k <= nuv; ++k) total = total + row[k];
    for (k = 1; k <= nuv; ++k) row[k] = row[k] / total;
  }
}

void Debugprint1(const Evaluation& ev) {
  Wstr = "a";
  for (int32_t j = 1; j <= Ncv; ++j) Addstr(Name[j], 7, Wstr);
  Putstr(1, Wstr, 1, Toresults);
  Wstr = " ";
  for (int32_t j = 1; j <= Ncv; ++j) Addreal(static_cast<float>(Activity[j]), 4, true, 7, Wstr);
  Putstr(0, Wstr, 2, Toresults);
  // Starts at 3 because variables 1 and 2 are P and T, which have no composition derivatives here.
  for (int32_t i = 3; i <= Nx; ++i) {
    Wstr = " ";
    for (int32_t j = 1; j <= Ncv; ++j) Addreal(static_cast<float>(ev.Drtlnadx[j][i]), 2, true, 7, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  Wstr = "ln k";
  for (int32_t r = 1; r <= Nr; ++r) Addreal(static_cast<float>(Alnk[r]), 2, true, 8, Wstr);
  Putstr(2, Wstr, 1, Toresults);
}

void Debugprint2(const Evaluation& ev, const Lumatrix& jac, const Xvector& e) {
  if (Control1.infolevel != Debuglevel) return;
  const int32_t nvar = Nx + Nxp;
  // A system too large to be square is shown as far as the tables go.
  const int32_t rows = Jrow < Maxvars ? Jrow : Maxvars;
  const int32_t cols = Jcol < Maxvars ? Jcol : Maxvars;
  Wstr = "x ";
  for (int32_t i = 1; i <= nvar; ++i) Addstr(Xname[i], 8, Wstr);
  Putstr(1, Wstr, 1, Toresults);
  Wstr = "  ";
  for (int32_t i = 1; i <= nvar; ++i) Addreal(static_cast<float>(ev.x[i]), 3, false, 8, Wstr);
  Putstr(0, Wstr, 2, Toresults);
  Wstr = "e ";
  double f = 0.0;
  // f is half the sum of squares over the rows shown, so for a clamped system it covers only those
  // rows.
  for (int32_t i = 1; i <= rows; ++i) {
    Addreal(static_cast<float>(e[i]), 3, false, 8, Wstr);
    f = f + e[i] * e[i];
  }
  Putstr(0, Wstr, 1, Toresults);
  Wstr = "f ";
  Addreal(static_cast<float>(f / 2), 3, false, 8, Wstr);
  Putstr(0, Wstr, 2, Toresults);
  Wstr = Blankstring(12);
  for (int32_t i = 1; i <= nvar; ++i)
    if (Bx[i]) Addstr(Xname[i], 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  Addstr("xfaca", -12, Wstr);
  for (int32_t i = 1; i <= Nx; ++i) Addreal(static_cast<float>(Xfaca[i]), 4, true, 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t r = 1; r <= rows; ++r) {
    Wstr.clear();
    Addstr(r == 1 ? "jac" : "", -5, Wstr);
    // Rows past Nr are mass-balance rows, labelled with their bulk component, or blanks when none
    // is found; reaction rows show their Rnsite.
    if (r > Nr) {
      const int32_t c = Bulkcomponent(r - Nr);
      Addstr(c > 0 ? Compname[c] : Str5(), 7, Wstr);
    }
    else
      Addint(static_cast<float>(Rnsite[r]), 7, Wstr);
    for (int32_t c = 1; c <= cols; ++c) Addreal(static_cast<float>(jac[r][c]), 4, false, 10, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  Putstr(0, "", 1, Toresults);
}

}  // namespace kd
