/*
 * Writes the results of an average P-T calculation. Table lists activities with their
 * uncertainties and the independent reactions. For each reaction it gives its P at Fixedt, or its
 * T at Fixedp when averaging T, with sd and the a, b, c and ln K terms, plus optional correlation
 * matrices. Averagep, Averaget and Averagept print list averages from Avv or a joint average from
 * Avpt, each after Calclnklist. Rows are built in the shared Wstr and handed to Putstr, so each
 * row must be finished before the next helper clears Wstr.
 */
#include "avpt/resulttables.h"

#include <cmath>

#include "avpt/averagepandt.h"
#include "avpt/averagept.h"
#include "avpt/cells.h"
#include "avpt/outliers.h"
#include "avpt/reactioncov.h"
#include "control/controlrecords.h"
#include "control/fluidsetup.h"
#include "control/positions.h"
#include "control/tablecells.h"
#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/reactiontext.h"
#include "engine/rootfinder.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/numformat.h"
#include "model/capacities.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/units.h"
#include "model/valuelists.h"

namespace kd {

namespace {

const char* const Degc = "\xA1" "C";

// Results of the averages, one per list value.
using Listresults = Arr<double, 1, Maxvalues>;

// A symmetric matrix over the reactions as correlations, "-" where an
// uncertainty is 0.
void Writecorrelations(const Str255& heading, const Reactioncov& m, const Reactionvector& sd) {
  Putstr(1, heading, 2, Toresults);
  for (int32_t k = 1; k <= Nr; ++k) {
    Wstr.clear();
    // Table passes sd as the square roots of the diagonal, so the diagonal reads 1; for example,
    // m[k][k] = 4 with sd 2 gives 4/4.
    for (int32_t l = 1; l <= Nr; ++l) Addfixedcell(Ratio(m[k][l], sd[k] * sd[l]), 4, 8, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

// Each block from Activityblocks and Blockends gives three rows: names, activities, and
// sqrt(Varlna), the sd of ln a. Fluids show their fixed fraction and a blank sd.
void Writeactivities() {
  for (int32_t block = 1; block <= Activityblocks(); ++block) {
    int32_t first, last;
    Blockends(block, first, last);
    Str255 names, values, sds;
    Addstr("", 10, names);
    Addstr("a", -10, values);
    Addstr("sd(a)/a", -10, sds);
    for (int32_t i = first; i <= last; ++i) {
      if (Posi(Name[i]) <= 0) continue;  // excluded
      Addstr(Name[i], 9, names);
      const bool fluid = i == Co2pos || i == H2opos;
      const double a = i == Co2pos ? Fixedxco2 : i == H2opos ? Fixedxh2o : Activity[i];
      Addreal(static_cast<float>(a), 3, false, 9, values);
      if (fluid)
        Addstr(" ", 9, sds);
      else
        Addreal(static_cast<float>(std::sqrt(Varlna[i])), 5, true, 9, sds);
    }
    Putstr(1, names, 1, Toresults);
    Putstr(0, values, 1, Toresults);
    Putstr(0, sds, 1, Toresults);
  }
}

// The incomplete-set note before the averages, else an empty line.
void Writeincomplete(const char* secondline) {
  if (Incomplete) {
    Putstr(1, "(Because an incomplete set of independent reactions has", 1, Toresults);
    Putstr(0, secondline, 1, Toresults);
    Putstr(0, "Vary the run conditions to try and get a complete set...)", 1, Toresults);
  } else {
    Putstr(0, "", 1, Toresults);
  }
}

// "Average pressures " and the like, with the rock's name.
Str255 Averageheading(const char* what) {
  // Without a Runname the heading is just the word followed by a space.
  Str255 heading = Str255(what) + " ";
  if (!Runname.empty()) heading = Str255(what) + " for " + Runname;
  return heading;
}

// The rows of the averages over a list of n values, one column a value; "?"
// where a value has no average, whose sd and fit stay blank.
void Writeaverages(const char* name, int32_t n, const Listresults& av, const Listresults& sd, const Listresults& fit,
                   void (*averagecell)(double), void (*sdcell)(double)) {
  Wstr.clear();
  Addstr(name, -7, Wstr);
  for (int32_t i = 1; i <= n; ++i) {
    if (av[i] <= 0)
      Addstr("?", 6, Wstr);
    else
      averagecell(av[i]);
  }
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  Addstr("sd", -7, Wstr);
  for (int32_t i = 1; i <= n; ++i) {
    if (av[i] <= 0)
      Addstr("", 6, Wstr);
    else
      sdcell(sd[i]);
  }
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  Addstr("sigfit", -7, Wstr);
  for (int32_t i = 1; i <= n; ++i) {
    if (av[i] > 0)
      Addreal(static_cast<float>(fit[i]), 1, true, 6, Wstr);
    else
      Addstr("", 6, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
}

void Pressurecell(double p) { Writep(static_cast<float>(p), 6, Wstr); }
void Pressuresdcell(double sd) { Addreal(static_cast<float>(sd), 2, true, 6, Wstr); }
// Temperatures are converted by Celsius; an sd of T is a difference and is only rounded.
void Temperaturecell(double t) { Writet(static_cast<float>(Celsius(t)), 6, Wstr); }
void Temperaturesdcell(double sd) { Addint(static_cast<float>(Roundtol(sd)), 6, Wstr); }

}  // namespace

void Table() {
  const bool avt = Avmode == Averagingt;
  Putstr(1, Runname.empty() ? Str255("Activities and their uncertainties")
                            : Str255("Activities and their uncertainties for " + Runname),
         1, Toresults);

  // Calcvarlna must run before Calccov, which reads Varlna; Alnk from Calclnklist feeds b.
  Calclnklist();
  Calcvarlna(Fixedt, Fixedxco2, Fixedxh2o);
  Reactioncov covrh, covrk;
  Calccov(covrh, covrk);
  Reactionvector sda, sdlnk, a, b, c, g, h, sd;
  for (int32_t k = 1; k <= Nr; ++k) {
    sda[k] = std::sqrt(covrh[k][k]);
    sdlnk[k] = std::sqrt(covrk[k][k]);
    double dv, dgdt, dg;
    Calcdmu(k, Fixedp, Fixedt, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
    // a is the intercept and c = dV; b subtracts R ln K from dG/dT.
    a[k] = dg - dgdt * Fixedt - dv * Fixedp;
    b[k] = dgdt - Rgas * Alnk[k];
    c[k] = dv;
    // s is the slope of the averaged variable: b for T, c for P. g = -1/s turns an enthalpy error
    // into that variable, and h = RT*g does the same for ln K.
    const double s = avt ? b[k] : c[k];
    g[k] = Ratio(-1.0, s);
    h[k] = Rgas * Fixedt * g[k];
  }
  Reactioncov v;
  for (int32_t k = 1; k <= Nr; ++k)
    for (int32_t l = k; l <= Nr; ++l) {
      // For example, with c = 2, a covrh diagonal of 4 and a covrk of 0, g = -0.5, so v = 1 and sd
      // = 1.
      v[k][l] = static_cast<float>(covrh[k][l] * g[k] * g[l] + covrk[k][l] * h[k] * h[l]);
      v[l][k] = v[k][l];
    }
  for (int32_t k = 1; k <= Nr; ++k) sd[k] = std::sqrt(v[k][k]);

  Writeactivities();

  Putstr(1, Incomplete ? "\xA5\xA5INCOMPLETE\xA5\xA5 independent set of reactions" : "Independent set of reactions", 1,
         Toresults);
  for (int32_t k = 1; k <= Nr; ++k) {
    Makerline(k);
    Putstr(0, (*Rlines)[k], 1, Toresults);
  }

  Putstr(1, "Calculations for the independent set of reactions", 1, Toresults);
  Wstr.clear();
  // Averaging T names P; the joint P-T mode names neither.
  if (Avmode == Averagingt)
    Addstr(" at P = " + Real2str(static_cast<float>(Fixedp), 1, true) + " kbar", 0, Wstr);
  else if (Avmode != Averagingpt)
    Addstr(" at T = " + Int2str(static_cast<float>(Celsius(Fixedt))) + Degc + " ", 0, Wstr);
  Fluidstring(Wstr);
  Putstr(0, Wstr, 1, Toresults);

  Wstr.clear();
  Addstr("", 4, Wstr);
  Addstr(avt ? "T(P)" : "P(T)", 8, Wstr);
  Addstr(avt ? "sd(T)" : "sd(P)", 8, Wstr);
  Addstr("a", 8, Wstr);
  Addstr("sd(a)", 8, Wstr);
  Addstr("b", 10, Wstr);
  Addstr("c", 9, Wstr);
  Addstr("ln_K", 9, Wstr);
  Addstr("sd(ln_K)", 9, Wstr);
  Putstr(0, Wstr, 1, Toresults);

  for (int32_t k = 1; k <= Nr; ++k) {
    double x1, x2, sigma1, sigma2, slope1 = 0, slope2 = 0;
    Wstr.clear();
    Addint(static_cast<float>(k), -4, Wstr);
    if (avt) {
      Tfixedp(k, Fixedp, Fixedxco2, Fixedxh2o, Fixedlna, x1, x2, sigma1, sigma2, slope1, slope2);
      Writet(static_cast<float>(Celsius(x1)), 8, Wstr);
      // Outside Windowt the sd cell is blank; a non-finite sd shows "-".
      if (!Inrange(x1, Windowt))
        Addstr("", 17, Wstr);
      else if (std::isfinite(sd[k]))
        Addint(static_cast<float>(Roundtol(sd[k])), 8, Wstr);
      else
        Addstr("-", 8, Wstr);
    } else {
      Pfixedt(k, Fixedt, Fixedxco2, Fixedxh2o, Fixedlna, x1, x2, sigma1, sigma2, slope1, slope2);
      Writep(static_cast<float>(x1), 8, Wstr);
      // The sd of P is shown only inside Windowp.
      if (Inrange(x1, Windowp))
        Addfixedcell(sd[k], 2, 8, Wstr);
      else
        Addstr("", 9, Wstr);
    }
    Addfixedcell(a[k], 2, 8, Wstr);
    Addfixedcell(sda[k], 2, 8, Wstr);
    Addfixedcell(b[k], 5, 10, Wstr);
    Addfixedcell(c[k], 3, 9, Wstr);
    Addfixedcell(Alnk[k], 3, 9, Wstr);
    Addfixedcell(sdlnk[k], 3, 9, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }

  // The three correlation matrices print only when printcov is Yes.
  if (Control2.printcov != Yes) return;
  Writecorrelations(avt ? "Correlation matrix:  calculated temperatures" : "Correlation matrix:  calculated pressures",
                    v, sd);
  Writecorrelations("Correlation matrix: enthalpy of reaction", covrh, sda);
  Writecorrelations("Correlation matrix: ln K", covrk, sdlnk);
}

void Averagep() {
  Calclnklist();
  // The LMS search runs only for more than five reactions at a single temperature, as Avlms
  // requires.
  if (Nr > 5 && Nlt == 1) Avlms();
  Listresults av, sd, fit;
  for (int32_t i = 1; i <= Nlt; ++i) Avv(Lt[i], Fixedxco2, Fixedxh2o, av[i], sd[i], fit[i]);
  Writeincomplete("been used, the following results are UNLIKELY to be useful.");

  Wstr = Averageheading("Average pressures");
  if (Nlt == 1) Addstr(" at T = " + Int2str(static_cast<float>(Celsius(Fixedt))) + Degc + " ", 0, Wstr);
  Fluidstring(Wstr);
  Putstr(1, Wstr, 1, Toresults);

  // A single temperature gets one line instead of a table, then returns.
  if (Nlt == 1) {
    const bool none = av[1] <= 0;
    Wstr = "For T = ";
    Addint(static_cast<float>(Roundtol(Celsius(Lt[1]))), 0, Wstr);
    Addstr(" \xA1" "C, av P = ", 0, Wstr);
    if (none)
      Addstr("?", 0, Wstr);
    else
      Writep(static_cast<float>(av[1]), 0, Wstr);
    Addstr(" kbar, sd = ", 0, Wstr);
    if (!none) Addreal(static_cast<float>(sd[1]), 2, true, 0, Wstr);
    Addstr(", sigfit = ", 0, Wstr);
    if (!none) Addreal(static_cast<float>(fit[1]), 1, true, 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    return;
  }
  Wstr.clear();
  Addstr(Str255("T") + Degc, -7, Wstr);
  for (int32_t i = 1; i <= Nlt; ++i) Addint(static_cast<float>(Roundtol(Celsius(Lt[i]))), 6, Wstr);
  Putstr(1, Wstr, 1, Toresults);
  Writeaverages("av P", Nlt, av, sd, fit, Pressurecell, Pressuresdcell);
}

void Averaget() {
  Calclnklist();
  Wstr = Averageheading("Average temperatures");
  if (Nlp == 1) Addstr(" at P = " + Real2str(static_cast<float>(Fixedp), 1, true) + " kbar", 0, Wstr);
  Fluidstring(Wstr);
  Putstr(1, Wstr, 1, Toresults);

  Listresults av, sd, fit;
  // The progress line for each pressure goes to screen and log before its Avv.
  for (int32_t i = 1; i <= Nlp; ++i) {
    Putstr(i == 1 ? 1 : 0, "av T at " + Real2str(Lp[i], 1, true) + " kbar, ", 1, Toscreenlog);
    Avv(Lp[i], Fixedxco2, Fixedxh2o, av[i], sd[i], fit[i]);
  }
  Writeincomplete("been used, the following results are unlikely to be useful.");

  if (Nlp == 1) {
    const bool none = av[1] <= 0;
    Wstr = "For P = ";
    Addreal(Lp[1], 1, true, 0, Wstr);
    Addstr(" kbar, av T = ", 0, Wstr);
    if (none)
      Addstr("?", 0, Wstr);
    else
      Writet(static_cast<float>(Celsius(av[1])), 0, Wstr);
    Addstr(" \xA1" "C, sd = ", 0, Wstr);
    // The sd of T is rounded to a whole degree.
    if (!none) Addint(static_cast<float>(Roundtol(sd[1])), 6, Wstr);
    Addstr(", sigfit = ", 0, Wstr);
    if (!none) Addreal(static_cast<float>(fit[1]), 1, true, 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    return;
  }
  Wstr.clear();
  Addstr("P", -7, Wstr);
  for (int32_t i = 1; i <= Nlp; ++i) Addreal(Lp[i], 1, true, 6, Wstr);
  Putstr(2, Wstr, 1, Toresults);
  Writeaverages("av T", Nlp, av, sd, fit, Temperaturecell, Temperaturesdcell);
}

void Averagept() {
  Calclnklist();
  Wstr = Runname.empty() ? Str255("Average PT ") : Str255("Average PT for " + Runname);
  Fluidstring(Wstr);
  Putstr(1, Wstr, 1, Toresults);
  double p, t, sdp, sdt, cor, fit;
  // settled is false when Avpt stops at Maxavptpasses passes; the values are still printed with a
  // note.
  const bool settled = Avpt(Fixedxco2, Fixedxh2o, p, t, sdp, sdt, cor, fit);
  // A p that is not above 0, NaN included, means no average inside the window.
  if (!(p > 0)) {
    Putstr(2, "Average PT outside window - use average P and/or T", 1, Toresults);
    return;
  }
  Wstr = "T = ";
  Addwholecell(Celsius(t), 0, Wstr);
  Addstr(Str255(Degc) + ", " + "sd = ", 0, Wstr);
  Addwholecell(sdt, 0, Wstr);
  Addstr(", ", 0, Wstr);
  Putstr(2, Wstr, 1, Toresults);
  Wstr = "P = ";
  Addfixedcell(p, 1, 0, Wstr);
  Addstr(" kbars, sd = ", 0, Wstr);
  Addfixedcell(sdp, 1, 0, Wstr);
  Addstr(", cor = ", 0, Wstr);
  Addfixedcell(cor, 3, 0, Wstr);
  Addstr(", sigfit = ", 0, Wstr);
  Addfixedcell(fit, 2, 0, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  if (!settled)
    Putstr(0, "** average PT did not converge in " + Int2str(static_cast<float>(Maxavptpasses)) + " iterations", 1,
           Toresults);
}

}  // namespace kd
