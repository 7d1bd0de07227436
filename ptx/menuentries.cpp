/*
 * Runs the calculation of a diagram of reactions between end-members. It prints the banner, gives
 * the axis end-members unit activity, reports the activities that are not unity with their
 * uncertainties, and sets up the window and the solved variable. It then computes the reactions
 * and tables their curves and, for a Schreinemakers analysis of more than two reactions, finds the
 * invariant points. The curve table is created before Ptxtable and Intersections and released
 * after them. The intersection blocks are allocated before Calcre and released at the end, even
 * when no reaction is found.
 */
#include "ptx/menuentries.h"

#include <cmath>

#include "control/controlrecords.h"
#include "control/fluidsetup.h"
#include "control/positions.h"
#include "control/ptwindow.h"
#include "engine/calcre.h"
#include "engine/reactiondg.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"
#include "ptx/curvetable.h"
#include "ptx/intersections.h"
#include "ptx/vtables.h"

namespace kd {

namespace {

// An activity below this is reported as not unity.
constexpr double Unitactivity = 0.999;
// Activities listed one per line up to this many, else in blocks.
constexpr int32_t Shortlist = 3;
constexpr int32_t Blocksize = 8;
constexpr int32_t Cellwidth = 9;
constexpr int32_t Rowlabelwidth = 10;

void Banner() {
  static const char* const texts[5] = {"pressure-temperature calculations", "pressure-x(CO2) calculations",
                                       "temperature-x(CO2) calculations", "pressure-log a calculations",
                                       "temperature-log a calculations"};
  // The unsigned cast turns a negative mode into a large value, so this one test guards both ends
  // of the texts array before it is indexed.
  if (static_cast<uint32_t>(Diagrammode) > Diagramta) Errorexit("phasediagramcalcs", "unknown diagrammode", 1);
  Addstr(texts[Diagrammode], 0, Wstr);
  // A calctype from 1 to 5 marks a run driven by a script.
  if (Controlg.calctype >= 1 && Controlg.calctype <= 5) Addstr(" (from script)", 0, Wstr);
  Putstr(1, Wstr, 1, Toresults);
}

// The end-members on a diagram axis take part at unit activity.
void Axisactivities() {
  // The standard deviation is cleared as well, so an axis end-member adds nothing to later
  // uncertainties.
  auto unit = [](int32_t i) {
    Activity[i] = 1.0;
    Sdactivity[i] = 0;
  };
  // A P-T diagram changes no activity here.
  if (Diagrammode == Diagrampx || Diagrammode == Diagramtx) {
    if (H2opos > 0) unit(H2opos);
    if (Co2pos > 0) unit(Co2pos);
  } else if (Diagrammode == Diagrampa || Diagrammode == Diagramta) {
    if (Lnapos > 0) unit(Lnapos);
  }
}

void Activitycells(int32_t i) {
  Addreal(static_cast<float>(Activity[i]), 3, false, Cellwidth, Wstr);
  Addreal(static_cast<float>(std::sqrt(Varlna[i])), 5, true, Cellwidth, Wstr);
}

}  // namespace

void Activityreport() {
  Arr<bool, 1, Maxworkem> flagged;
  int32_t n = 0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    // The fluid and axis end-members are never flagged, even below the limit; an activity of
    // 0.9995 counts as unity.
    flagged[i] = i != H2opos && i != Co2pos && i != Lnapos && Activity[i] < Unitactivity;
    if (flagged[i]) ++n;
  }
  if (n == 0) {
    // When nothing is flagged, Varlna is zeroed rather than computed, so later propagation gets no
    // activity term.
    for (int32_t i = 1; i <= Ncv; ++i) Varlna[i] = 0;
    Putstr(1, "Unit activities", 1, Toresults);
    return;
  }
  // Varlna must be filled before any square root of it is printed below.
  Calcvarlna(Fixedt, Fixedxco2, Fixedxh2o);
  if (n <= Shortlist) {
    Putstr(1, "Unit activities except :", 1, Toresults);
    Wstr.clear();
    Addstr("name", Cellwidth, Wstr);
    Addstr("a", Cellwidth, Wstr);
    Addstr("sd(ln a)", Cellwidth, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    for (int32_t i = 1; i <= Ncv; ++i) {
      if (!flagged[i]) continue;
      Wstr.clear();
      Addstr(Name[i], Cellwidth, Wstr);
      Activitycells(i);
      Putstr(0, Wstr, 1, Toresults);
    }
    return;
  }
  // Every end-member but the fluid's, eight to a block.
  Arr<int32_t, 1, Maxworkem> shown;
  int32_t m = 0;
  // This list keeps the axis end-member, unlike the flagged list.
  for (int32_t i = 1; i <= Ncv; ++i)
    if (i != H2opos && i != Co2pos) shown[++m] = i;
  for (int32_t first = 1; first <= m; first += Blocksize) {
    // The last block is clamped to m; with m = 19 the blocks are 1–8, 9–16 and 17–19.
    const int32_t last = first + Blocksize - 1 < m ? first + Blocksize - 1 : m;
    // The name row starts with blanks as wide as the row labels, so the names sit over the value
    // cells.
    Wstr = Blankstring(Rowlabelwidth);
    for (int32_t b = first; b <= last; ++b) Addstr(Name[shown[b]], Cellwidth, Wstr);
    Putstr(1, Wstr, 1, Toresults);
    Wstr.clear();
    Addstr("a", -Rowlabelwidth, Wstr);
    for (int32_t b = first; b <= last; ++b)
      Addreal(static_cast<float>(Activity[shown[b]]), 3, false, Cellwidth, Wstr);
    Putstr(0, Wstr, 1, Toresults);
    Wstr.clear();
    Addstr("sd(ln a)", -Rowlabelwidth, Wstr);
    for (int32_t b = first; b <= last; ++b)
      Addreal(static_cast<float>(std::sqrt(Varlna[shown[b]])), 5, true, Cellwidth, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

void Chooseanalysis() {
  if (Control3.doallr == Yes) {
    Doallreactions = true;
  } else if (Control3.doallr == No) {
    Doallreactions = false;
  } else {
    Putstr(1, "required action:", 1, Toscreenlog);
    Putstr(0, " 0: do Schreinemakers (reactions which cannot be stable in the ", 1, Toscreenlog);
    Putstr(0, "     window not calculated)", 1, Toscreenlog);
    Putstr(0, " 1: calculate all reactions within the window regardless of stability", 1, Toscreenlog);
    int32_t code = 0;
    Promptinteger("code", code);
    // Any nonzero answer selects every reaction in the window.
    Doallreactions = code != 0;
  }
}

void Phasediagramcalcs() {
  if (Controlio.memorysniff) Memorysniffer("phasediagramcalcs");
  Nex1 = 0;
  Nex = 0;
  Lnanotln = false;
  Wstr.clear();
  Banner();
  Variance = 1;
  Positions();
  Setupaqueous();
  Diagramwindowsetup(true);
  Axisactivities();
  Activityreport();
  Rehelp = false;
  // Ptmode sets which window Inrange tests in the later steps.
  if (Calcvariable == Solvedp) Ptmode = Windowp;
  else if (Calcvariable == Solvedt) Ptmode = Windowt;
  else Errorexit("ptxtable", "unknown calcvariable", 1);
  Chooseanalysis();
  Newintersectionblocks();
  bool ok = true;
  Calcre(ok);
  if (Nr != 0) {
    Newvtable();
    Ptxtable();
    // Invariant points are sought only for a Schreinemakers analysis with at least three
    // reactions.
    if (!Doallreactions && Nr > 2) Intersections();
    Disposevtable();
  }
  Disposeintersectionblocks();
}

}  // namespace kd
