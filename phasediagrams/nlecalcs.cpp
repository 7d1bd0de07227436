/*
 * Runs one calculation with solution phases from start to end. It reads the data, asks its
 * questions in a fixed order, runs Make, and writes the Gibbs-energy table last when a
 * minimum-energy search was asked for. Earlier answers (calcg, dogmin, Variance, pseudosection)
 * decide whether later questions are asked or answered without prompting. Ovariance, which sets
 * Make's range of variances, is saved before the compositional isopleths are read, and that step
 * may raise Variance. The work blocks Make needs are allocated just before it and released right
 * after.
 */
#include "phasediagrams/nlecalcs.h"

#include <iomanip>
#include <memory>

#include "axcoding/phasesection.h"
#include "choices/bulk.h"
#include "choices/excess.h"
#include "choices/isopleths.h"
#include "choices/modeisopleths.h"
#include "choices/phases.h"
#include "choices/projplane.h"
#include "choices/tielines.h"
#include "control/controlrecords.h"
#include "control/diagramscript.h"
#include "control/positions.h"
#include "control/startout.h"
#include "dataset/makeem.h"
#include "dataset/readthermo.h"
#include "dataset/sdactivity.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/platform.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "solver/loops.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/gmintable.h"
#include "phasediagrams/make.h"
#include "phasediagrams/windows.h"

namespace kd {

namespace {

// An activity below this (the single widened) is not unit.
constexpr double Unitactivity = 0.99999;

// A level in 1..4 is kept, and −1 asks up to three questions. Any other value becomes 1.
void Infolevel() {
  int32_t& level = Control1.infolevel;
  if (level >= 1 && level <= 4) return;
  if (level != -1) {
    level = 1;
    return;
  }
  if (!Query("debug diagnostics")) {
    level = 1;
  } else if (!Query("more detailed debug diagnostics")) {
    level = 2;
  } else {
    level = Query("EVEN more detailed debug diagnostics") ? 4 : 3;
  }
}

bool Searchopen() { return Control1.dogmin == Yes && Control1.onedog != Yes; }

// With no solution phases the variance is 1. With the datafile's variance, the value already in
// Variance stands. A typed value outside 0..10 becomes 1.
void Asksvariance() {
  if (Npss == 0) {
    Variance = 1;
    return;
  }
  Promptcontrol("use the variance specified in the datafile", Control1.setvar);
  if (Control1.setvar == Yes) {
    Pstr = Searchopen() ? "max variance of equilibria " : "required equilibria are ";
    Pstr = Pstr.str() + Variancename(Variance).str() + " (from script)";
    Putstr(1, Pstr, 1, Toscreenlog);
    return;
  }
  Putstr(1, Searchopen() ? "max variance of equilibria to be looked at:" : "variance of required equilibria :", 1,
         Toscreenlog);
  for (const char* line : {"     0 = invariant", "     1 = univariant", "     2 = divariant", "     ...",
                           "     n = n-variant"})
    Putstr(0, line, 1, Toscreenlog);
  int32_t v = 0;
  Promptinteger("variance", v);
  Variance = (v >= 0 && v <= 10) ? v : 1;
}

void Modequestions() {
  Control1record& c = Control1;
  auto askzero = [&c] {
    if (c.setmodeiso == Yes) Promptcontrol("set modes to zero (to find edges/corners of fields", c.zeromodeiso);
  };
  if (c.pseudosection == No) {
    c.modesbynle = No;
    c.setmodeiso = No;
  } else if (c.dogmin == Yes) {
    // A search solves for modes only from variance 3 up.
    c.modesbynle = Variance >= 3 ? Yes : No;
    c.setmodeiso = No;
  } else if (Variance >= 3) {
    c.modesbynle = Yes;
    Promptcontrol("set mode isopleths", c.setmodeiso);
    askzero();
  } else if (Variance == 2) {
    Promptcontrol("set mode isopleths", c.setmodeiso);
    c.modesbynle = c.setmodeiso;
    askzero();
  } else if (Variance == 1) {
    Promptcontrol("calculate trivariant points on univariants", c.setmodeiso);
    c.modesbynle = c.setmodeiso;
    c.zeromodeiso = c.setmodeiso;
  } else {
    c.modesbynle = No;
    c.setmodeiso = No;
  }
}

void Compositionalisopleths() {
  if (Npss == 0) return;
  // Without mode solving, variance 3 or more requires at least Variance − 2 compositional
  // variables. Example: variance 4 requires 2.
  bool forced = Control1.modesbynle != Yes && Variance >= 3;
  if (!forced) {
    Promptcontrol("do you want to set any compositional variables (eg to calculate isopleths)", Control1.setiso);
    if (Control1.setiso == Yes) {
      Readisopleths();
    } else if (Control1.exbuff == Yes) {
      if (Variance == 1)
        Variance = 2;
      else if (Variance == 0)
        Variance = 1;
    }
    return;
  }
  Pstr = "you will have to set at least " + Int2str(static_cast<float>(Variance - 2)).str() +
         (Variance == 3 ? " compositional variable" : " compositional variables");
  Putstr(1, Pstr, 1, Toscreenlog);
  if (Fluidtype == Fluidphase) {
    if (Variance == 3)
      Putstr(0, "(or none, if you set fluid composition and nominate external buffering)", 1, Toscreenlog);
    else
      Putstr(0,
             "(or " + Int2str(static_cast<float>(Variance - 3)).str() +
                 ", if you set fluid composition and nominate external buffering)",
             1, Toscreenlog);
  }
  Control1.setiso = Yes;
  Readisopleths();
}

void Runoptions() {
  if (Npss == 0) {
    Control1.setetl = No;
    Control1.calcsdnle = No;
    return;
  }
  Promptcontrol("prompt for equilibria to be calculated", Control1.onebyone);
  Promptcontrol("do you want to be prompted for tie line exclusion", Control1.setetl);
  Promptcontrol("always use initial starting guess", Control1.initguess);
  Promptcontrol("calculate uncertainties", Control1.calcsdnle);
}

void Mutrace(const char* word) {
  platform::Output() << word << " = yes: nmu = " << std::setw(3) << Nmu << "\n";
}

void Projectionquestions() {
  Control1record& c = Control1;
  if (Npss == 0) {
    c.project = No;
    c.setproject = No;
  } else if (c.project == No) {
    c.setproject = No;
  } else if (c.infolevel > 1) {
    c.project = No;
    c.setproject = No;
  } else {
    Promptcontrol("project mineral compositions onto a compatibility diagram", c.project);
  }
  // The number of apices is Nuv − Npinex. Example: Nuv 7 with 2 phases in excess gives 5 apices,
  // so projection is turned off.
  if (c.project == Yes && Nuv - Npinex > 4) {
    Putstr(1, "projection not useful if the compatibility diagram has more than 4 apices-", 1, Toscreenlog);
    Putstr(0,
           "you will need to project from at least " + Int2str(static_cast<float>(Nuv - 4)).str() + " phases, " +
               "instead of just " + Int2str(static_cast<float>(Npinex)).str(),
           1, Toscreenlog);
    c.project = No;
  }
  if (c.project == Yes) Readprojplane();
}

void Projectcompositions() {
  Control1record& c = Control1;
  if (c.project == Yes && c.nomodeinfo == No) {
    Promptcontrol("project bulk compositions onto the compatibility diagram", c.projcomp);
    if (c.projcomp == No)
      c.projallcomp = No;
    else
      Promptcontrol(Ncomp == 1 ? "project the composition regardless whether 'seen' "
                               : "project all compositions regardless whether 'seen' ",
                    c.projallcomp);
  } else {
    c.projcomp = No;
    c.projallcomp = No;
  }
}

}  // namespace

// Variances 0..4 have names; any other value v prints as "v-variant".
Str255 Variancename(int32_t v) {
  static const char* const names[5] = {"invariant", "univariant", "divariant", "trivariant", "quadrivariant"};
  if (v >= 0 && v <= 4) return names[v];
  return Int2str(static_cast<float>(v)).str() + "-variant";
}

void Nlecalcs() {
  Control1record& c = Control1;
  if (Controlio.memorysniff) Memorysniffer("nlecalcs");
  // The line of marks a last calculation left open was ended by the repeat
  // question's empty line: no header of this one may end it again.
  Nmarks = 0;
  Readthermo(1);
  Setupphases();
  Refuserepeats();
  Readcontrol1();
  Startout();
  Infolevel();
  Whichphases();
  Promptcontrol("do you want to set an activity (eg a(H2O) or a(O2))", c.seta);
  if (c.seta == Yes)
    Setuplna();
  else
    Lnaname.clear();
  Phasesinexcess();
  Positions();
  if (Npss == 0)
    c.calcg = No;
  else if (c.dogmin == Yes || c.onedog == Yes)
    c.calcg = Yes;
  else
    Promptcontrol("calculate Gibbs energy of assemblages", c.calcg);
  if (c.calcg == Yes)
    Promptcontrol("find minimum Gibbs energy assemblage for a bulk composition", c.dogmin);
  else
    c.dogmin = No;
  Asksvariance();
  Ovariance = Variance;
  // Any Gibbs-energy option forces a pseudosection, with no question asked.
  if (c.calcg == Yes || c.dogmin == Yes || c.onedog == Yes)
    c.pseudosection = Yes;
  else if (Npss == 0)
    c.pseudosection = No;
  else if (c.pseudosection != No && Variance != 0)
    Promptcontrol("read in bulk compositions and generate pseudosection information for them", c.pseudosection);
  if (c.pseudosection == No)
    c.nomodeinfo = Yes;
  else
    Promptcontrol("don't calculate modes for bulk compositions \"seeing\" equilibria", c.nomodeinfo);
  Modequestions();
  Niso = 0;
  if (c.setmodeiso == Yes)
    Readmodeisopleths();
  else
    c.zeromodeiso = No;
  Compositionalisopleths();
  Windowsetup();
  Runoptions();
  if (c.setetl == Yes)
    Readpetl();
  else
    Npex = 0;
  Readthermo(2);
  Makeemc();
  Readthermo(3);
  Makeemtd();
  Cinex();
  Positionsc();
  Checka();
  if (c.setmu == Yes) Mutrace("setmu");
  if (c.setmuaxes == Yes) Mutrace("setmuaxes");
  if (Nmu > 0) Setupmu();
  Projectionquestions();
  if (c.pseudosection == Yes) {
    Readcomps();
  } else {
    Ncomp = 0;
    Propk = 0.0;
  }
  // Mode solving turns the pseudosection off only after the bulk compositions are read.
  if (c.modesbynle == Yes) c.pseudosection = No;
  Projectcompositions();
  if (Npss == 0)
    c.allr = No;
  else if (c.pseudosection == Yes)
    c.allr = Yes;
  else if (c.allr == Ask)
    c.allr = No;
  if (c.dogmin == Yes) Setupgmin();
  // The uncertainty block exists only when uncertainties are calculated. Both blocks are released
  // after Make, in reverse order.
  Accx = std::make_unique<Accxblock>();
  Heapinc("accx", Accxbytes);
  bool withcovx = c.calcsdnle == Yes;
  if (withcovx) {
    Covx = std::make_unique<Covxblock>();
    Heapinc("covx", Covxbytes);
  }
  Make();
  if (withcovx) {
    Covx.reset();
    Heapdec("covx", Covxbytes);
  }
  Accx.reset();
  Heapdec("accx", Accxbytes);
  // Printgmin frees the grid, so it comes after Make.
  if (c.dogmin == Yes) Printgmin();
}

// Fills Activity and Sdactivity in end-member order: the solution phases' end-members first, each
// with unit activity and zero uncertainty, and then one entry per pure phase from its record. Only
// when a pure phase is below Unitactivity does it ask about uncertainty defaults and list those
// phases.
void Checka() {
  int32_t k = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t e = 1; e <= (*Prec1)[p].nem; ++e) {
      k = k + 1;
      Activity[k] = 1.0;
      Sdactivity[k] = 0.0;
    }
  Nonunita = false;
  for (int32_t p = 1; p <= Np0; ++p) {
    k = k + 1;
    Activity[k] = (*Prec0)[p].activity;
    Sdactivity[k] = (*Prec0)[p].sdactivity;
    if (static_cast<double>((*Prec0)[p].activity) < Unitactivity) Nonunita = true;
  }
  if (!Nonunita) return;
  Promptcontrol("standard default uncertainties on activities", Controlg.defsdaparams);
  Setsdaparams(Controlg.defsdaparams == Yes);
  Checksda();
  if (Variance == 1) Putstr(0, "reactions etc not given as non-unit activity phases are present", 2, Toscreenlog);
  Putstr(0, "non-unit activities :", 1, Toresults);
  Wstr.clear();
  Addstr("name", 9, Wstr);
  Addstr("a", 9, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t p = 1; p <= Np0; ++p) {
    const Purephaserecord& ph = (*Prec0)[p];
    if (static_cast<double>(ph.activity) >= Unitactivity) continue;
    Wstr.clear();
    Addstr(ph.phname, 9, Wstr);
    Addreal(ph.activity, 3, false, 9, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
