/*
 * Picks the kind of diagram a run makes from which of P, T and fluid composition are fixed, and
 * records the phase sets of each calculated assemblage for the later enumeration. Setdiagrammode
 * runs first. It sets Diagrammode and may ask which pair of axes is wanted. It may also ask for an
 * x(CO2) window, fill an evenly spaced pressure list for invariant points, and choose Calcvariable
 * and Othervariable. Saveinfo then reads Variance, Diagrammode and the reaction and exclusion
 * tables, and appends phase sets to Prbit and Pexa. Where asked, it folds the fluid's end-members
 * into its single phase.
 */
#include "phasediagrams/savedsets.h"

#include "control/listbuilders.h"
#include "control/windowchecks.h"
#include "io/bitsets.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// The count of pressures, Plow and Phigh included, at which invariant points are sought on a P-T
// diagram.
constexpr int32_t Fixedpressures = 12;

void Askheading(const char* which) {
  Putstr(1, "For reactions amongst phases which are not solid solutions", 1, Toscreenlog);
  Putstr(0, which, 1, Toscreenlog);
}

// The phase set of reaction r; the fluid's two end-members count as the fluid
// phase when fluidonce.
Phaseset Reactionset(int32_t r, const Arr<int32_t, 1, Maxworkem>& phaseof, bool fluidonce) {
  Phaseset s = 0;
  for (int32_t j = 1; j <= Ncv; ++j) {
    if ((*R)[r][j] == 0) continue;
    // With fluidonce, both the H2O and the CO2 end-member map to Fluidpos, so a reaction using
    // either or both adds a single fluid bit.
    const bool fluid = fluidonce && (j == H2opos || j == Co2pos);
    Bset(s, fluid ? Fluidpos : phaseof[j]);
  }
  return s;
}

}  // namespace

void Setdiagrammode(bool& saveexcluded, bool& proceed) {
  saveexcluded = true;
  proceed = true;
  Diagrammode = Diagrampt;
  const bool pfixed = Plow == Phigh;
  const bool tfixed = Tlow == Thigh;
  // The fluid composition counts as fixed when there is no fluid phase or when x(CO2) was set to
  // one value; the third axis, if any, then comes from the Nllna log a values.
  const bool asfixedfluid = Fluidpos == 0 || (Xco2set && Nlx == 1);
  if (asfixedfluid && Nllna == 0) {
    Diagrammode = Diagrampt;
    // A P-T diagram needs both P and T open, so either one fixed leaves proceed false.
    proceed = !pfixed && !tfixed;
  } else if (asfixedfluid) {
    if (pfixed) {
      Diagrammode = Diagramta;
      proceed = !tfixed;
    } else if (tfixed) {
      Diagrammode = Diagrampa;
    } else {
      Askheading("need to know whether T-ln a or P-ln a info wanted:");
      // When the axis is chosen by this answer, the excluded sets are not kept.
      Diagrammode = Query("do you want T-ln a info") ? 4 : 3;
      saveexcluded = false;
    }
  } else {
    const bool free = !Xco2set;
    if (pfixed) {
      Diagrammode = Diagramtx;
      proceed = !tfixed;
      // With x(CO2) not set, excluded sets are kept only when no log a values are listed.
      if (free) saveexcluded = Nllna == 0;
    } else if (tfixed) {
      Diagrammode = Diagrampx;
      if (free) saveexcluded = Nllna == 0;
    } else {
      Askheading("need to know whether T-x(CO2) or P-x(CO2) info wanted:");
      Diagrammode = Query("do you want T-x(CO2) info") ? 2 : 1;
      saveexcluded = false;
    }
  }
  if (!proceed) return;
  // Example: Plow 0 and Phigh 22 give the pressures 0, 2, 4, …, 22 in Lp[1..12].
  if (Diagrammode == Diagrampt && Variance == 0) {
    Nlp = Fixedpressures;
    for (int32_t i = 1; i <= Fixedpressures; ++i)
      Lp[i] = static_cast<float>(Plow + (i - 1) * (Phigh - Plow) / (Fixedpressures - 1));
  }
  // x(CO2) diagrams need a window. Fixedxco2 starts at its midpoint: low 0.2 and high 0.6 give
  // 0.4, with x(H2O) 0.6.
  if ((Diagrammode == Diagrampx || Diagrammode == Diagramtx) && !Xco2set) {
    Askheading("need to set x(CO2) values");
    Arr<float, 1, 2> values;
    int32_t n = 2;
    Promptreals("x(CO2) low, high", values, n);
    Xco2low = values[1];
    Xco2high = values[2];
    Xco2ok(Xco2low, Xco2high, 1);
    Fixedxco2 = (Xco2low + Xco2high) / 2;
    Fixedxh2o = 1 - Fixedxco2;
    Listxco2();
  }
  switch (Diagrammode) {
    case Diagrampt:
      // Invariant points, and univariant runs with at most one T value, solve T along a P grid.
      // Other univariant runs solve P along a T grid. Variance 2 on P-T leaves both variables as
      // they were.
      if (Variance == 0 || (Variance == 1 && Nlt <= 1)) {
        Calcvariable = Solvedt;
        Othervariable = Gridp;
      } else if (Variance == 1) {
        Calcvariable = Solvedp;
        Othervariable = Gridt;
      }
      break;
    case Diagrampx: Calcvariable = Solvedp; Othervariable = Gridx; break;
    case Diagramtx: Calcvariable = Solvedt; Othervariable = Gridx; break;
    case Diagrampa: Calcvariable = Solvedp; Othervariable = Grida; break;
    case Diagramta: Calcvariable = Solvedt; Othervariable = Grida; break;
    default: break;
  }
}

void Saveinfo(const Arr<bool, 1, Maxworkem>& isfluid, const Arr<int32_t, 1, Maxworkem>& phaseof,
              const Arr<int32_t, 1, Maxworkem>& oldindex, bool saveexcluded) {
  if (Variance == 1) {
    // Univariant: one set per reaction. The fluid end-members fold into the fluid phase only when
    // Pxco2 is at least 1.
    for (int32_t r = 1; r <= Nr; ++r) Appendphaseset(Prbit, Nprbit, Prbitfull, Reactionset(r, phaseof, Pxco2 >= 1));
  } else if (Variance == 0 && Diagrammode == Diagrampt) {
    // Ibit[k] marks the end-members of invariant point k; each is mapped to its phase.
    for (int32_t k = 1; k <= Nint; ++k) {
      Phaseset s = 0;
      for (int32_t j = 1; j <= Ncv; ++j)
        if (Btst2((*Ibit)[k], j)) Bset(s, phaseof[j]);
      Appendphaseset(Prbit, Nprbit, Prbitfull, s);
    }
  } else if (Variance == 2 && (Diagrammode == Diagrampx || Diagrammode == Diagramtx)) {
    for (int32_t r = 1; r <= Nr; ++r) Appendphaseset(Prbit, Nprbit, Prbitfull, Reactionset(r, phaseof, true));
  }
  if (!saveexcluded) return;
  // Single excluded end-members from Exem are recorded one phase each, skipping fluid ones.
  // isfluid is reached through oldindex.
  for (int32_t k = 1; k <= Nex1; ++k) {
    const int32_t e = Exem[k];
    if (isfluid[oldindex[e]]) continue;
    Phaseset s = 0;
    Bset(s, phaseof[e]);
    Appendphaseset(Pexa, Npex, Pexafull, s);
  }
  for (int32_t k = 1; k <= Nex; ++k) {
    bool fluid = false;
    Phaseset s = 0;
    // An excluded assemblage that holds any fluid end-member is dropped whole, so the scan stops
    // at the first one found.
    for (int32_t j = 1; j <= Ncv && !fluid; ++j) {
      if (!Btst2(Exa[k], j)) continue;
      if (isfluid[oldindex[j]]) fluid = true;
      else Bset(s, phaseof[j]);
    }
    if (!fluid) Appendphaseset(Pexa, Npex, Pexafull, s);
  }
}

}  // namespace kd
