/*
 * Writes each calculated point to the results channel. The first row holds p, T °C, an optional
 * activity or potential column, and then either the compositional variables or, under lsqds, the
 * end-member activities. Columns past the first line's width go to a continuation row, and each
 * row may be followed by an sd row, the mode table with one system property, and the plotting-file
 * lines. Printrow clears the per-row property flags, Printrowalso sets them as it computes the
 * values, and Printrowmath reads them. A wide row returns early, so its mode table and plot lines
 * come from Printrowcont, after the remaining columns. Rows are built in Wstr. Printmorestuff adds
 * chemical potentials and the log's rbi block, and Notprintrow writes only a progress mark.
 */
#include "phasediagrams/printrows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/units.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/gmintable.h"
#include "phasediagrams/plotfile.h"
#include "phasediagrams/properties.h"
#include "phasediagrams/uncertainties.h"

namespace kd {

namespace {

// The first line holds activities 1..23 under lsqds, or variables 3..25 otherwise.
constexpr int32_t Firstlinecolumns = 23;
constexpr int32_t Widecolumns = 25;
constexpr int32_t Maxfixeddecimals = 6;
constexpr int32_t Marksperline = 80;
// The weight the rbi block gives an externally buffered fluid, and the
// factor that leaves room for it.
constexpr float Fluidweight = 0.01f;
constexpr double Fluidroom = 1.01;

// For example, with Nx 30 and no lsqds the row is wide: Printrow writes variables 3..25 and
// Printrowcont writes 26..30.
bool Widerow() { return Control1.lsqds == Yes ? Ncv > Firstlinecolumns : Nx > Widecolumns; }

// With Autoaddf, the H2O and CO2 mode columns are left out.
bool Hascolumn(int32_t k) { return !(Autoaddf && (Xname[k] == "H2O" || Xname[k] == "CO2")); }

// A compositional variable: solved with the table's precision, fixed with
// the decimals of its isopleth value.
void Addvariable(int32_t k) {
  const float v = static_cast<float>(X[k]);
  if (Bx[k])
    Addreal(v, Xprecision, false, 9, Wstr);
  else
    Addreal(v, std::min(Nplaces(v, true, 0), Maxfixeddecimals), true, 9, Wstr);
}

// Only solved variables have an uncertainty; a fixed one gets 9 blanks so the columns stay aligned
// with the row above.
void Addsd(int32_t k) {
  if (Bx[k])
    Addreal(static_cast<float>(Sdx[k]), 3, false, 9, Wstr);
  else
    Addstr(" ", 9, Wstr);
}

void Sdlabel() {
  if (Control1.modesbynle == Yes && Ncomp > 1)
    Addstr("sd", -7, Wstr);
  else
    Addstr("sd", 2, Wstr);
}

// Mirrors the first row's layout: the p uncertainty in 8 columns, the T uncertainty as an integer
// in 10, then variables 3..n.
void Sdrow(int32_t n) {
  Wstr.clear();
  Sdlabel();
  if (Bx[1])
    Addreal(static_cast<float>(Sdx[1]), 1, true, 8, Wstr);
  else
    Addstr(" ", 8, Wstr);
  if (Bx[2])
    Addint(static_cast<float>(Sdx[2]), 10, Wstr);
  else
    Addstr(" ", 10, Wstr);
  // The activity columns of lsqds have no uncertainties of their own.
  if (Control1.lsqds != Yes)
    for (int32_t k = 3; k <= n; ++k) Addsd(k);
  // When both p and T are solved, the sd line is written first and the P–T correlation follows on
  // its own line.
  if (Bx[1] && Bx[2]) {
    Putstr(0, Wstr, 1, Toresults);
    Wstr = "correlation between P and T = ";
    Addreal(Corpt, 3, true, 0, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
}

// A line of the rbi block: one weight with the composition of its phase.
struct Rbiline {
  Str14 name;
  float weight = 0;
  Phasecomposition comp;
  Str14 phase;
};

using Rbilines = Arr<Rbiline, 1, Maxphases>;

// The weights in mode order, each with the composition of its own phase;
// the buffered fluid's weight at the fluid's place among the phases.
void Makerbilines(Rbilines& lines, int32_t& n) {
  n = 0;
  const bool exbuff = Control1.exbuff == Yes;
  auto add = [&](const Str14& name, float weight, const Phasecomposition& comp, const Str14& phase) {
    n = n + 1;
    lines[n].name = name;
    lines[n].weight = weight;
    lines[n].comp = comp;
    lines[n].phase = phase;
  };
  auto weightof = [&](int32_t k) {
    // Under exbuff, each mode weight is divided by 1.01. For example, 0.5 becomes about 0.4950.
    return exbuff ? static_cast<float>(Xprint[Nx + k] / Fluidroom) : static_cast<float>(Xprint[Nx + k]);
  };
  for (int32_t i = 1; i <= Ncv; ++i) {
    // A solution end-member gives a line only if Startss is set for it and its phase is in the
    // assemblage; it uses Makephase's composition of that phase.
    if (!Startss[i] || !Inphase[Em2ss[i]]) continue;
    const Str14& phase = (*Prec1)[Em2ss[i]].phname;
    Phasecomposition comp;
    Makephase(i, comp);
    const int32_t k = Modeofphase(Em2ss[i]);
    // Under exbuff, the fluid gets the fixed weight whether or not it has a mode.
    if (exbuff && phase == "fluid")
      add("fluid", Fluidweight, comp, phase);
    else if (k != 0 && (exbuff || Hascolumn(Nx + k)))
      add(Xname[Nx + k], weightof(k), comp, phase);
  }
  for (int32_t i = 1; i <= Np0; ++i) {
    if (!Inphase[Npss + i]) continue;
    const int32_t k = Modeofphase(Npss + i);
    // A pure phase with no mode, or whose mode column is hidden, gets no line.
    if (k == 0 || !(exbuff || Hascolumn(Nx + k))) continue;
    Phasecomposition comp;
    for (int32_t j = 1; j <= Nuv; ++j)
      comp[j] = static_cast<double>((*Prec0)[i].comp[j]) / static_cast<double>(Compdiv[j]);
    add(Xname[Nx + k], weightof(k), comp, (*Prec0)[i].phname);
  }
}

// Writes to the log, framed by rule lines: a name heading, an "rbi yes" line of weights, a
// component heading, and one "rbi" line per phase with its composition and a trailing "% phase"
// comment.
void Printrbi() {
  Rbilines lines;
  int32_t n = 0;
  Makerbilines(lines, n);
  const std::string rule = "% " + std::string(66, '=');
  Putstr(1, rule, 1, Tolog);
  Ostr = "%      ";
  for (int32_t k = 1; k <= n; ++k) Addstr(lines[k].name, 10, Ostr);
  Putstr(0, Ostr, 1, Tolog);
  Ostr = "rbi yes";
  for (int32_t k = 1; k <= n; ++k) Addreal(lines[k].weight, 6, true, 10, Ostr);
  Putstr(0, Ostr, 1, Tolog);
  Ostr = "%      ";
  for (int32_t j = 1; j <= Nuv; ++j) Addstr(Compname[j], 10, Ostr);
  Putstr(1, Ostr, 1, Tolog);
  for (int32_t k = 1; k <= n; ++k) {
    Ostr = "rbi    ";
    for (int32_t j = 1; j <= Nuv; ++j) Addreal(static_cast<float>(lines[k].comp[j]), 6, true, 10, Ostr);
    Addstr("    % " + lines[k].phase, 0, Ostr);
    Putstr(0, Ostr, 1, Tolog);
  }
  Putstr(0, rule, 1, Tolog);
}

}  // namespace

void Printrow(double p, double t) {
  // Marks the point as inside the window, counts the row and closes any line of progress marks
  // before the row is written.
  Inwindow = true;
  Nrows = Nrows + 1;
  Endmarks();
  // The flags are reset so that properties from an earlier row do not reach this row's plot lines
  // unless Printrowalso computes them again.
  Vsysrow = false;
  Ssysrow = false;
  Ah2osysrow = false;
  const Control1record& c = Control1;
  const bool wide = Widerow();
  Wstr.clear();
  // With uncertainties on, the row is shifted by two columns, matching the 20-column indent of
  // Printrowcont.
  if (c.calcsdnle == Yes) Addstr("  ", 0, Wstr);
  Addreal(static_cast<float>(p), Pprecision > 1 ? Pprecision : 1, true, 8, Wstr);
  if (Tprecision <= 0)
    Addint(static_cast<float>(Celsius(t)), 10, Wstr);
  else
    Addreal(static_cast<float>(Celsius(t)), Tprecision, true, 10, Wstr);
  // One optional column follows: the fixed activity (as a or ln a), or the fixed potential when
  // exactly one potential name exists.
  if (Lnapos > 0) {
    if (Lnanotln)
      Addreal(static_cast<float>(std::exp(Fixedlna)), 4, true, 10, Wstr);
    else
      Addreal(static_cast<float>(Fixedlna), 3, true, 10, Wstr);
  } else if (Nmunames == 1) {
    Addreal(static_cast<float>(Fixedmus[1]), 2, true, 8, Wstr);
  }
  int32_t n = 0;
  // n is the last column written on this line; the guess listing and Sdrow reuse it.
  if (c.lsqds == Yes) {
    n = wide ? Firstlinecolumns : Ncv;
    for (int32_t k = 1; k <= n; ++k) Addreal(static_cast<float>(Activity[k]), 3, false, 9, Wstr);
  } else {
    n = wide ? Widecolumns : Nx;
    for (int32_t k = 3; k <= n; ++k) Addvariable(k);
  }
  Putstr(0, Wstr, 1, Toresults);
  // Under printguessform, each variable written on the row also goes to the log, one per line, as
  // a name and value at table precision.
  if (c.printguessform == Yes && c.lsqds == No) {
    Putstr(0, "", 1, Tolog);
    for (int32_t k = 3; k <= n; ++k) {
      Ostr = "   ";
      Addstr(Xname[k], -10, Ostr);
      Addreal(static_cast<float>(X[k]), Xprecision, false, 10, Ostr);
      Putstr(0, Ostr, 1, Tolog);
    }
  }
  if (c.calcsdnle == Yes && Sdshown()) Sdrow(n);
  // A wide row stops here; Printrowcont writes the remaining columns and then the mode table and
  // plot lines.
  if (wide) return;
  if (c.modesbynle == Yes) Printrowalso(p, t);
  if (Controlio.makeo) Printrowmath(p, t);
}

void Printrowcont(double p, double t) {
  const Control1record& c = Control1;
  // The indent skips the p (8) and T (10) fields, 8 + 10 = 18, plus 2 when uncertainties are
  // shown.
  Wstr = std::string(c.calcsdnle == Yes ? 20 : 18, ' ');
  if (c.lsqds == Yes) {
    // Writes activities 24..Ncv, or variables 26..Nx.
    for (int32_t k = Firstlinecolumns + 1; k <= Ncv; ++k) Addreal(static_cast<float>(Activity[k]), 3, false, 9, Wstr);
  } else {
    for (int32_t k = Widecolumns + 1; k <= Nx; ++k) Addvariable(k);
  }
  Putstr(0, Wstr, 1, Toresults);
  if (c.calcsdnle == Yes && Sdshown()) {
    Wstr.clear();
    Sdlabel();
    Addstr(" ", 18, Wstr);
    if (c.lsqds != Yes)
      for (int32_t k = Widecolumns + 1; k <= Nx; ++k) Addsd(k);
    Putstr(0, Wstr, 1, Toresults);
  }
  if (c.modesbynle == Yes) Printrowalso(p, t);
  if (Controlio.makeo) Printrowmath(p, t);
}

void Printrowalso(double p, double t) {
  Control1record& c = Control1;
  Wstr.clear();
  Addstr("mode", 6, Wstr);
  for (int32_t k = Nx + 1; k <= Nx + Nxp; ++k)
    if (Hascolumn(k)) Addstr(Xname[k], 9, Wstr);
  // When v and a(H2O) are both asked for, a(H2O) is switched off in Control1 itself, so it stays
  // off for later rows too.
  if (c.calcv == Yes && c.calcah2o == Yes) c.calcah2o = No;
  // Only one property column is shown, chosen in this order: G, v with s, v, s, a(H2O), rho. The
  // value branches below use the same order.
  if (c.calcg == Yes) {
    Addstr("G", 11, Wstr);
  } else if (c.calcv == Yes && c.calcs == Yes) {
    Addstr("v", 10, Wstr);
    Addstr("s", 10, Wstr);
  } else if (c.calcv == Yes) {
    Addstr("v", 10, Wstr);
  } else if (c.calcs == Yes) {
    Addstr("s", 10, Wstr);
  } else if (c.calcah2o == Yes) {
    Addstr("a(H2O)", 10, Wstr);
  } else if (c.calcrho == Yes) {
    Addstr(c.rhosolids == Yes ? "rho(s)" : "rho", 10, Wstr);
  }
  Putstr(1, Wstr, 1, Toresults);
  Wstr.clear();
  // The Propk cell is blank with fewer than 2 components.
  if (Ncomp < 2)
    Addstr(" ", 6, Wstr);
  else
    Addreal(static_cast<float>(Propk), 3, true, 6, Wstr);
  for (int32_t k = Nx + 1; k <= Nx + Nxp; ++k)
    if (Hascolumn(k)) Addreal(static_cast<float>(Xprint[k]), Xprecision, false, 9, Wstr);
  if (c.calcg == Yes) {
    // Computing G also feeds the gmin table when dogmin is set.
    const double g = Calcgibbs(Inphase, p, t, Ntot);
    if (c.dogmin == Yes) Updategmin(g, Inphase);
    Addreal(static_cast<float>(g), 5, true, 11, Wstr);
  } else if (c.calcv == Yes || c.calcs == Yes) {
    if (c.calcv == Yes) {
      Vsys = Calcvol(Inphase, p, t, Ntot);
      Vsysrow = true;
      Addreal(static_cast<float>(Vsys), 4, true, 10, Wstr);
    }
    if (c.calcs == Yes) {
      Ssys = Calcentropy(Inphase, p, t, Ntot);
      Ssysrow = true;
      Addreal(static_cast<float>(Ssys), 5, true, 10, Wstr);
    }
  } else if (c.calcah2o == Yes) {
    // With the density also asked for, the column shows a(H2O), as its
    // heading says.
    Ah2osys = Docalcah2o(Inphase, p, t);
    Ah2osysrow = true;
    Addreal(static_cast<float>(Ah2osys), 3, true, 10, Wstr);
  } else if (c.calcrho == Yes) {
    Addreal(static_cast<float>(Calcdensity(Inphase, p, t, Ntot)), 4, true, 10, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
  if (c.exbuff == Yes && c.fifi == Yes) {
    double xco2 = 0;
    double xh2o = 0;
    // Calcfluidcomp writes its own heading and value lines.
    Calcfluidcomp(Inphase, p, t, xco2, xh2o);
  }
  if (c.calcsdnle == Yes && Sdshown()) {
    Wstr.clear();
    Addstr("sd", -6, Wstr);
    for (int32_t k = Nx + 1; k <= Nx + Nxp; ++k)
      if (Hascolumn(k)) Addsd(k);
    Putstr(0, Wstr, 1, Toresults);
  }
}

void Printmorestuff() {
  const Control1record& c = Control1;
  // The potentials are computed at the solver's Psol and Tsol, not at a row's p and t.
  if (c.calcmu == Yes) {
    Docalcmu(Inphase, Psol, Tsol);
    Wstr = "  mu  ";
    for (int32_t j = 1; j <= Nuv; ++j) Addstr(Compname[j], 9, Wstr);
    Putstr(1, Wstr, 1, Toresults);
    Wstr = std::string(6, ' ');
    for (int32_t j = 1; j <= Nuv; ++j) Addreal(static_cast<float>(Mucalcs[j]), 2, true, 9, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  if (c.modesbynle == Yes && c.printbulkinfo == Yes) Printrbi();
}

// When the count reaches a multiple of 80, the line breaks and the count restarts at 1 with the
// current mark, so each later line holds 79 marks.
void Notprintrow() {
  Nmarks = Nmarks + 1;
  if (Nmarks % Marksperline == 0) {
    Putstr(0, "", 1, Toscreenlog);
    Nmarks = 1;
  }
  Putstr(0, Int2str(static_cast<float>(Nlecode)), 0, Toscreenlog);
}

}  // namespace kd
