/*
 * Prepares the fixed conditions before any assemblage is calculated. Windowsetup asks for the P-T
 * window suited to the variance and sets the fixed P and T at its centre. It then scales P and T
 * for the solver and resets the value lists to single points. After that it fixes the fluid
 * composition and fills the P or T lists and print precisions. Setuplna picks the pure end-member
 * whose log a is varied and frees its activity. Setupmu adds pure pseudo-phases for components of
 * fixed chemical potential, plus two more whose potentials are looped over when mu axes are set,
 * read by Readmu.
 */
#include "phasediagrams/windows.h"

#include <algorithm>
#include <cstdint>

#include "choices/activitywindows.h"
#include "control/controlrecords.h"
#include "control/fluidsetup.h"
#include "control/listbuilders.h"
#include "control/ptwindow.h"
#include "control/windowchecks.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/parse.h"
#include "io/platform.h"
#include "io/strutil.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "model/units.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// Phases in all once chemical potentials are added.
constexpr int32_t Maxmuphases = 15;

// When the fluid's first variable has an isopleth set, its composition is left as it is. Otherwise
// x(CO2) is fixed from the fluid type, the log a name, or which of H2O and CO2 are present, and
// the window collapses to that value.
void Fixfluid() {
  Namelist names;
  for (int32_t p = 1; p <= Npss; ++p) names[p] = (*Prec1)[p].phname;
  Matchstring("fluid", names, Npss, Fluidpos);
  if (Fluidpos > 0 && (*Prec1)[Fluidpos].nvar >= 1 && (*Prec1)[Fluidpos].vars[1].isoset) return;
  Nlx = 0;
  if (Fluidtype == Fluidphase || Fluidtype == Fluidaq || Fluidtype == Fluidaqco2) {
    Fixedxco2 = 0;
    Fixedxh2o = 0;
  } else if (Lnaname == "H2O") {
    Fixedxco2 = 0;
    Fixedxh2o = 1;
  } else if (Lnaname == "CO2") {
    Fixedxco2 = 1;
    Fixedxh2o = 0;
  } else if (H2opos == 0 && Co2pos == 0) {
    Fixedxco2 = 0;
    Fixedxh2o = 0;
  } else if (H2opos == 0) {
    Fixedxco2 = 1;
    Fixedxh2o = 0;
  } else if (Co2pos == 0) {
    Fixedxco2 = 0;
    Fixedxh2o = 1;
  } else {
    Putstr(1, "looks as though you have H2O and CO2 as separate phases.", 1, Toscreenlog);
    Putstr(0, "H2O and CO2 must be combined up into one fluid phase now.", 1, Toscreenlog);
    Errorexit("windowsetup", "fluid setup", 0);
  }
  Xco2low = Fixedxco2;
  Xco2high = Fixedxco2;
  Xh2olow = Fixedxh2o;
  Xh2ohigh = Fixedxh2o;
}

void Listsandprecisions() {
  switch (Variance) {
    case 0:
      Pprecision = std::max(Nplaces(static_cast<float>(Plow), true, 0), Nplaces(static_cast<float>(Phigh), true, 0));
      // Invariant runs print T with one decimal place fewer than P.
      Tprecision = Pprecision - 1;
      break;
    case 1:
      if (Calcvariable == Solvedp)
        Listt();
      else if (Calcvariable == Solvedt)
        Listp();
      else
        Errorexit("windowsetup", "unknown calcvariable", 1);
      break;
    case 2:
      Listt();
      Listp();
      break;
    default:
      // A variance above 2 is accepted only when modes are solved.
      if (Control1.modesbynle != Yes) Errorexit("windowsetup", "variance", 1);
      Listt();
      Listp();
  }
}

// Pure phase Np0 (its place already counted) made the pseudo-phase of
// component k with chemical potential mu.
void Makepseudophase(int32_t place, const Str14& name, int32_t k, double mu) {
  Purephaserecord ph;
  ph.phname = name;
  ph.emname = name;
  // The pseudo-phase holds only component k, in the amount Compdiv[k]. Its td[1] carries the
  // chemical potential.
  ph.comp[k] = static_cast<int32_t>(static_cast<uint32_t>(Compdiv[k]));
  ph.td[1] = static_cast<float>(mu);
  ph.activity = 1.0f;
  ph.nmake = 0;
  (*Prec0)[place] = ph;
}

// Each pseudo-phase counts at once as an end-member, a pure phase and a phase.
void Addphases(int32_t n) {
  Ncv = Ncv + n;
  Np0 = Np0 + n;
  Np = Np + n;
}

void Markinexcess(int32_t place) {
  // A pseudo-phase is both in excess and marked in Pmbp, with the counts kept in step.
  Pinex[place] = true;
  Npinex = Npinex + 1;
  Pmbp[place] = true;
  Npmbp = Npmbp + 1;
}

void Raiselmu(double zero) {
  for (int32_t i = 1; i <= Nlmu; ++i) Lmu[i] = static_cast<float>(Lmu[i] + zero);
}

}  // namespace

// Example: Plow 2 and Phigh 10 give a margin of 0.075 × 6 + 1 = 1.45, so p1 is 0.55 and p2 is
// 11.45 (within Pfloor and Pceiling). Pfaca is then 1/10.9, mapping p1 to 0 and p2 to 1. T takes a
// fixed 75-degree margin.
void Scalept() {
  double d = 0.075 * (Plow + Phigh) / 2 + 1.0;
  double p1 = std::max(Plow - d, Pfloor);
  double p2 = std::min(Phigh + d, Pceiling);
  Pfaca = static_cast<float>(1 / (p2 - p1));
  Pfacb = static_cast<float>(-(static_cast<double>(Pfaca) * p1));
  // Typp and Typt are 0.01 and 0.1 in P and T units, carried into the scaled units.
  Typp = static_cast<float>(0.01 / (p2 - p1));
  double t1 = std::max(Tlow - 75, Tfloor);
  double t2 = std::min(Thigh + 75, Tceiling);
  Tfaca = static_cast<float>(1 / (t2 - t1));
  Tfacb = static_cast<float>(-(static_cast<double>(Tfaca) * t1));
  Typt = static_cast<float>(0.1 / (t2 - t1));
}

void Windowsetup() {
  if (Variance == 0) {
    Doptwindow("PT window within which invariant points expected to lie",
               "P window within which invariant points expected to lie",
               "T window within which invariant points expected to lie", true);
    Calcvariable = Solvedt;
    Othervariable = Gridp;
    Tok(Tlow, Thigh, 1);
    Pok(Plow, Phigh, 1);
  } else if (Variance == 1) {
    Promptcontrol("calculate T at  P (rather than P at T)", Controlg.calctatp);
    bool tatp = Controlg.calctatp == Yes;
    if (tatp)
      Doptwindow("", "P range over which T of reactions to be calculated",
                 "T window within which reactions expected to lie", true);
    else
      Doptwindow("", "P window within which reactions expected to lie",
                 "T range over which P of reactions to be calculated", false);
    Univariantsetup();
  } else {
    Doptwindow("", "P range over which equilibria to be calculated", "T range over which equilibria to be calculated",
               true);
    Tok(Tlow, Thigh, 0);
    Pok(Plow, Phigh, 0);
  }
  // The lists reset below hold just these midpoints until later setup fills them.
  Fixedt = (Tlow + Thigh) / 2;
  Fixedp = (Plow + Phigh) / 2;
  Scalept();
  Nlt = 1;
  Nlp = 1;
  Lp[1] = static_cast<float>(Fixedp);
  Lt[1] = static_cast<float>(Fixedt);
  Nllna = 0;
  Fixedlna = 0;
  Nlmu = 0;
  Fixfluid();
  Setupaqueous();
  Listsandprecisions();
  if (Control1.seta == Yes && Lnapos > 0) Reada();
  Xprecision = 3;
  if (Control1.moreprec == Yes) {
    Pprecision = std::max(Pprecision, 2);
    Tprecision = std::max(Tprecision, 1);
    Xprecision = 4;
  }
}

void Setuplna() {
  // The script's name is used when log a is set from the script and a name is given; otherwise the
  // user is asked.
  bool fromscript = Control1.seta == Yes && !Lnaname.empty();
  int32_t k = 0;
  Namelist candidates;
  for (int32_t p = 1; p <= Np0; ++p) candidates[p] = (*Prec0)[p].phname;
  auto offer = [&] {
    Putstr(0, "possible end-members to be used in log a", 1, Toscreenlog);
    Wstr.clear();
    for (int32_t p = 1; p <= Np0; ++p) Wstr = Wstr.str() + candidates[p].str() + "  ";
    Putstr(0, Wstr, 1, Toscreenlog);
  };
  if (Np0 == 0) {
    Putstr(0, "no end-members available to be used in log a", 1, Toscreenlog);
    Lnaname.clear();
  } else if (Np0 == 1) {
    if (fromscript) {
      k = 1;
    } else if (Query("only one possible end-member; use " + candidates[1].str())) {
      k = 1;
    } else {
      Lnaname.clear();
    }
  } else {
    Str14 name;
    if (fromscript) {
      name = Lnaname;
    } else {
      offer();
      Promptstring("name of end-member to be used in log a", name);
    }
    Matchstring(name, candidates, Np0, k);
    // A typed number is taken as the candidate's position when it lies between 1 and Np0.
    if (k == 0 && !fromscript && Whatisstring(name) == Wordinteger) {
      int32_t number = Getinteger(Wordinteger, name, "ln a name");
      if (number >= 1 && number <= Np0)
        k = number;
      else
        name = "???";
    }
    if (k > 0 && fromscript) {
      Putstr(0, "end-member name for log a = " + name.str() + " (from script)", 1, Toscreenlog);
    } else if (k == 0) {
      if (fromscript) {
        offer();
        Promptstring("bad name, " + name.str() + ", for log a in script : replace with", name);
      } else {
        Promptstring("bad name : replace " + name.str() + " with ", name);
      }
      Matchstring(name, candidates, Np0, k);
      // A second bad name ends the run.
      if (k == 0) Errorexit("setup ln a", "name not recognised", 0);
    }
  }
  if (k == 0) return;
  (*Prec0)[k].activity = 1.0f;
  (*Prec0)[k].sdactivity = 0.0f;
  Lnaname = (*Prec0)[k].phname;
  Lnanamep = Lnaname;
  // Choosing pure H2O or CO2 of a fluid of that same single type makes the fluid type Fluidnone.
  if ((Lnaname == "H2O" && Fluidtype == Fluidh2o) || (Lnaname == "CO2" && Fluidtype == Fluidco2)) Fluidtype = Fluidnone;
}

void Setupmu() {
  Namelist compnames;
  for (int32_t c = 1; c <= Nuv; ++c) compnames[c] = Compname[c];
  // The pure phases before any pseudo-phase, against which each new one's composition is compared.
  int32_t np00 = Np0;
  int32_t count = 0;
  for (int32_t ii = 1; ii <= Nmunames; ++ii) {
    int32_t k = 0;
    // Names that match no component are skipped, and the compaction below drops them from Munames.
    if (!Matchstring(Munames[ii], compnames, Nuv, k)) continue;
    // A component named again would give a second, identical pseudo-phase.
    bool repeat = false;
    for (int32_t m = 1; m <= count; ++m) repeat = repeat || Muposs[m] == k;
    if (repeat) continue;
    count = count + 1;
    Muposs[count] = k;
    Addphases(1);
    if (Np0 > Maxphases || Np > Maxmuphases)
      Errorexit("setupmu", "with mu 'phase', max no of phases exceeded", 0);
    Markinexcess(Np);
    Makepseudophase(Np0, Munames[ii], k, 0.0);
    // A real pure phase with the same composition as the pseudo-phase ends the run.
    for (int32_t i = 1; i <= np00; ++i) {
      int32_t j = 0;
      bool same = true;
      while (same && j < Nuv) {
        j = j + 1;
        same = (*Prec0)[i].comp[j] == (*Prec0)[Np0].comp[j];
      }
      if (!same) continue;
      platform::Output() << "i = " << i << ", j = " << j << ", k = " << k << ", ii = " << ii << "\n"
                         << "np00 = " << np00 << ", nuv = " << Nuv << "\n";
      Errorexit("setupmu", Munames[ii].str() + " is same as " + (*Prec0)[i].phname.str(), 0);
    }
    (*Prec0)[Np0].td[1] = static_cast<float>(Fixedmus[ii]);
    // The names kept are those made into pseudo-phases, in order.
    Munames[count] = Munames[ii];
    Fixedmus[count] = Fixedmus[ii];
  }
  Nmunames = count;
  Nmu = count;
  Mupos = 0;
  Nmuloops = 0;
  if (Control1.setmuaxes == Yes) {
    Matchstring(Muaxisx, compnames, Nuv, Muposx);
    Matchstring(Muaxisy, compnames, Nuv, Muposy);
    if (Muposx == 0 && Muposy == 0)
      Errorexit("setupmu", "neither mu axis involves a component of the phases", 0);
    if (Muposx == 0) Errorexit("setupmu", "mu x-axis, " + Muaxisx.str() + ", is not a component", 0);
    if (Muposy == 0) Errorexit("setupmu", "mu y-axis, " + Muaxisy.str() + ", is not a component", 0);
    // Both capacity checks come before Addphases, so the limits are not exceeded by the two axis
    // phases.
    if (Np0 + 1 > Maxphases || Np + 1 > Maxmuphases)
      Errorexit("setupmu", "with mu x-axis, max no of phases exceeded", 0);
    if (Np0 + 2 > Maxphases || Np + 2 > Maxmuphases)
      Errorexit("setupmu", "with mu y-axis, max no of phases exceeded", 0);
    Addphases(2);
    Markinexcess(Np - 1);
    Markinexcess(Np);
    Nmuloops = 2;
    Nmu = Nmu + 2;
    bool xouter = Query("outer loop on mu(" + Muaxisx.str() + ")");
    const Str14& outername = xouter ? Muaxisx : Muaxisy;
    const Str14& innername = xouter ? Muaxisy : Muaxisx;
    Readmu(outername);
    Raiselmu(xouter ? Muzerox : Muzeroy);
    double outervalue = Lmu[1];
    Onlmu = Nlmu;
    // The outer list is copied before the inner Readmu overwrites Lmu.
    Olmu = Lmu;
    Readmu(innername);
    Raiselmu(xouter ? Muzeroy : Muzerox);
    double innervalue = Lmu[1];
    Omupos = xouter ? Muposx : Muposy;
    Mupos = xouter ? Muposy : Muposx;
    // Each axis pseudo-phase starts at the first value of its own list.
    Makepseudophase(Np0 - 1, outername, Omupos, outervalue);
    Makepseudophase(Np0, innername, Mupos, innervalue);
  }
  Putstr(1, "The cows are fed and ready to fly!", 2, Toresults);
}

void Readmu(const Str14& name) {
  Str255 question = "mu(" + name.str() + "): low, high";
  Arr<float, 1, Maxnames> values;
  int32_t n = 0;
  Promptreals(question, values, n);
  // One value fixes mu. Any count other than one or two asks again for exactly two.
  if (n == 1) {
    Mulow = values[1];
    Muhigh = values[1];
  } else if (n == 2) {
    Mulow = values[1];
    Muhigh = values[2];
  } else {
    n = 2;
    Promptreals(question, values, n);
    Mulow = values[1];
    Muhigh = values[2];
  }
  Muok(Mulow, Muhigh, 0);
  Listmu();
}

}  // namespace kd
