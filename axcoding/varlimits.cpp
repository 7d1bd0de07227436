/*
 * Derives the bounds and solver scaling of each solution phase's variables from its site-fraction
 * expressions, and runs the closing consistency checks. Setlimits runs right after a phase is
 * read: a site fraction that is one product gives, for each factor linear in a single variable, a
 * bound where that factor reaches zero. It also checks that the guess lies inside the bounds and
 * maps [lower, upper] onto [0, 1]. Closingchecks runs once over all phases. It stores the factors
 * with several variables as constraint rows through Setvarlim, requires each row and the
 * proportions' sum to be non-zero at the guesses, and tests each end-member that has check values.
 */
#include "axcoding/varlimits.h"

#include <cmath>

#include "axcoding/sfexpr.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/modes.h"
#include "numerics/intmath.h"

namespace kd {

// Row layout: entries 1..n-1 hold each variable's multiplier as num/den and entry n holds the
// constant, with variables that are absent at 0/1. For example, the factor 1 - x1 - x2 in a
// 3-end-member phase gives (-1/1, -1/1, 1/1).
void Setvarlim(Sfexpression e, int32_t i, int32_t j, int32_t n,
               Varlimitnum& num, Varlimitnum& den,
               int32_t& count) {
  const Xterm& f = e.sxterms[i].xterms[j];
  // Factors in a single variable are left to Setlimits as plain bounds.
  if (f.nterms < 2) return;
  Arr<int32_t, 1, Maxem> rownum;
  Arr<int32_t, 1, Maxem> rowden;
  for (int32_t k = 1; k <= n; ++k) {
    rownum[k] = 0;
    rowden[k] = 1;
  }
  for (int32_t t = 1; t <= f.nterms; ++t) {
    rownum[f.vindex[t]] = f.multnum[t];
    rowden[f.vindex[t]] = f.multden[t];
  }
  rownum[n] = f.constnum;
  rowden[n] = f.constden;
  // Duplicates are found by exact numerator and denominator equality, so 1/2 and 2/4 count as
  // different rows.
  for (int32_t r = 1; r <= count; ++r) {
    bool same = true;
    for (int32_t k = 1; k <= n && same; ++k)
      same = num[r][k] == rownum[k] && den[r][k] == rowden[k];
    if (same) return;
  }
  // When the table is full the row is dropped, and only the log notes it.
  if (count >= Maxlimit) {
    Putstr(1, "\xA5\xA5 insufficient space to store variable limits...", 1, Tolog);
    return;
  }
  count = count + 1;
  for (int32_t k = 1; k <= n; ++k) {
    num[count][k] = rownum[k];
    den[count][k] = rowden[k];
  }
}

void Setlimits() {
  // Works on the last phase in use, so it must be called before another phase is read.
  Solutionphaserecord& ph = (*Prec1)[Npss];
  const int32_t n = ph.nem;
  for (int32_t v = 1; v <= n - 1; ++v) {
    Variablerecord& var = ph.vars[v];
    var.isoset = false;
    var.isonum = 0;
    var.lowerkind = Boundcoded;
    var.upperkind = Boundcoded;
    // Every linear factor of a site fraction that is a single product must stay
    // non-negative, so a factor in v alone bounds v.
    for (int32_t s = 1; s <= ph.nsf; ++s) {
      const Sfexpression& e = ph.sfexpr[s];
      if (e.nsxterms != 1) continue;
      const Sxterm& term = e.sxterms[1];
      for (int32_t f = 1; f <= term.nxterms; ++f) {
        const Xterm& x = term.xterms[f];
        if (x.nterms != 1 || x.vindex[1] != v) continue;
        // A factor with no constant can only fall to zero at v = 0, so it raises a negative lower
        // limit to 0.
        if (x.constnum == 0) {
          if (var.lower < 0) {
            var.lower = 0;
            var.lowerkind = Boundopen;
          }
        } else if (x.multnum[1] != 0) {
          // A zero multiplier makes the factor a constant: it bounds nothing.
          const float at = static_cast<float>(
              -static_cast<double>(x.constnum * x.multden[1]) /
              static_cast<double>(x.constden * x.multnum[1]));
          if (x.multnum[1] > 0) {
            if (at >= var.lower) {
              var.lower = at;
              var.lowerkind = Boundopen;
            }
          } else if (at <= var.upper) {
            var.upper = at;
            var.upperkind = Boundopen;
          }
        }
      }
    }
    // Equal limits also stop the run, since the width w below must be positive.
    if (var.lower >= var.upper) Errorexit("read", "lower limit > upper limit", 0);
    // Limits still at the ±1e20 defaults from Readsolutionphase become 0 and 1.
    if (var.lower < -5e19f) var.lower = 0;
    if (var.upper >= 5e19f) var.upper = 1;
    // A guess may sit on a limit given in the file, but it must lie strictly inside a limit that
    // comes from a site fraction.
    if ((var.lowerkind == Boundopen && var.guess <= var.lower) ||
        (var.lowerkind == Boundcoded && var.guess < var.lower))
      Errorexit("setupphases", "guess too small for " + var.vname, 0);
    if ((var.upperkind == Boundopen && var.guess >= var.upper) ||
        (var.upperkind == Boundcoded && var.guess > var.upper))
      Errorexit("setupphases", "guess too large for " + var.vname, 0);
    // The scale maps lower to 0 and upper to 1. For example, limits 0 and 0.5 give scale 2, offset
    // 0 and tol 0.0002.
    const float w = var.upper - var.lower;
    var.scale = static_cast<float>(1.0 / static_cast<double>(w));
    var.offset = -(var.lower * var.scale);
    var.tol = static_cast<float>(0.0001 / static_cast<double>(w));
  }
}

namespace {

// The variables' values at the pure end-member, from its check values.
void Checkvector(const Endmemberrecord& em, int32_t nvar, Arr<double, 1, Maxem>& x) {
  for (int32_t v = 1; v <= nvar; ++v)
    x[v] = static_cast<double>(em.checkx[v]) / static_cast<double>(em.checkdiv);
}

}  // namespace

void Closingchecks() {
  for (int32_t p = 1; p <= Npss; ++p) {
    Solutionphaserecord& ph = (*Prec1)[p];
    const int32_t n = ph.nem;
    ph.nlimit = 0;
    for (int32_t s = 1; s <= ph.nsf; ++s) {
      // Only site fractions that are a single product count as handled; allhandled is true only
      // when every site fraction of the phase is one.
      if (ph.sfexpr[s].nsxterms != 1) continue;
      ph.sfhandled[s] = true;
      for (int32_t j = 1; j <= ph.sfexpr[s].sxterms[1].nxterms; ++j)
        Setvarlim(ph.sfexpr[s], 1, j, n, ph.limnum, ph.limden, ph.nlimit);
    }
    // Each stored row, evaluated as constant plus multipliers times guesses, must be strictly
    // positive.
    for (int32_t r = 1; r <= ph.nlimit; ++r) {
      float sum = static_cast<float>(static_cast<double>(ph.limnum[r][n]) /
                                     static_cast<double>(ph.limden[r][n]));
      for (int32_t v = 1; v <= n - 1; ++v)
        sum = static_cast<float>(
            static_cast<double>(sum) +
            static_cast<double>(ph.limnum[r][v]) / static_cast<double>(ph.limden[r][v]) *
                static_cast<double>(ph.vars[v].guess));
      if (sum <= 0) Errorexit("setupphases", "inconsistent initial guesses for " + ph.phname, 0);
    }
    ph.allhandled = true;
    for (int32_t s = 1; s <= ph.nsf; ++s)
      if (!ph.sfhandled[s]) ph.allhandled = false;
    // The volume fractions and the phase's composition are shares of the
    // proportions' sum, which must not start at 0.
    Arr<double, 1, Maxem> guess;
    for (int32_t v = 1; v <= ph.nvar; ++v) guess[v] = ph.vars[v].guess;
    double psum = 0;
    for (int32_t e = 1; e <= n; ++e) psum = psum + Substerm(ph.prop[e], guess, 1);
    if (psum == 0) Errorexit("setupphases", "proportions summing to 0 at the initial guesses for " + ph.phname, 0);
  }

  Arr<double, 1, Maxem> x;
  // For each end-member with check values, the activity is tmfconst times each site fraction,
  // taken at the check vector and raised to its power. Values more than 0.001 from 1 are listed.
  Wstr = "\xA5 inconsistent ideal mixing activities: ";
  int32_t a = 0;
  for (int32_t p = 1; p <= Npss; ++p) {
    const Solutionphaserecord& ph = (*Prec1)[p];
    for (int32_t e = 1; e <= ph.nem; ++e) {
      const Endmemberrecord& em = ph.ems[e];
      // checkdiv 0, as Readendmember sets it, means the end-member has no check values;
      // Checkvector divides by checkdiv, e.g. checkx 1 with checkdiv 2 gives 0.5.
      if (em.checkdiv <= 0) continue;
      Checkvector(em, ph.nvar, x);
      double act = em.tmfconst;
      for (int32_t t = 1; t <= em.ntmf; ++t) {
        const Tmfterm& term = em.tmf[t];
        const double y = Substerm(ph.sfexpr[term.sfindex], x, 1);
        if (term.pownum == 1 && term.powden == 1)
          act = act * y;
        else
          act = act * Topower(y, static_cast<double>(term.pownum) / static_cast<double>(term.powden));
      }
      if (std::fabs(act - 1) > 0.001) {
        a = a + 1;
        if (a > 1) Addstr(", ", 0, Wstr);
        Addstr(em.emname + " = ", 0, Wstr);
        Addreal(static_cast<float>(act), 4, true, 0, Wstr);
      }
    }
  }
  if (a > 0) Putstr(1, Wstr, 1, Toresults);

  // Each end-member's own proportion, taken at its check vector, is tested against 1 within the
  // same 0.001.
  Wstr = "\xA5 inconsistent p coding: ";
  int32_t b = 0;
  for (int32_t p = 1; p <= Npss; ++p) {
    const Solutionphaserecord& ph = (*Prec1)[p];
    for (int32_t e = 1; e <= ph.nem; ++e) {
      const Endmemberrecord& em = ph.ems[e];
      if (em.checkdiv <= 0) continue;
      Checkvector(em, ph.nvar, x);
      const double pe = Substerm(ph.prop[e], x, 1);
      if (std::fabs(pe - 1) > 0.001) {
        b = b + 1;
        Addstr(em.emname + " = ", 0, Wstr);
        Addreal(static_cast<float>(pe), 3, true, 0, Wstr);
        Addstr(", ", 0, Wstr);
      }
    }
  }
  if (b > 0) Putstr(a > 0 ? 0 : 1, Wstr, 1, Toresults);

  // Either finding means the datafile does not describe what it claims to.
  if (a > 0 || b > 0) {
    // The run stops only if the user answers the query so; otherwise reading goes on with the
    // findings written to the results.
    if (Query("\xA5\xA5\xA5 significant problems in your datafile: exitt now"))
      Errorexit("setup phases", "significant problems in your datafile", 0);
  }
}

}  // namespace kd
