// The values of the run's mode words (model/kdglobal.h), each named once,
// and the other kinds that several folders compare: windows and bounds.
// The words stay plain int32_t: they are read and written as numbers at the
// text boundary, and several places step through a range of them.
#pragma once

#include <cstdint>

namespace kd {

// Calcmode: the calculation of the current pass. The menu codes differ from
// these numbers: menu 0 is Calctable, menu 1 Calcphasediagram, menu 2
// Calcaveragept, menu 3 Calcreactions, menu 4 Calclist.
inline constexpr int32_t Calctable = 0;           // table of end-member properties
inline constexpr int32_t Calcaveragept = 1;       // average pressure-temperature
inline constexpr int32_t Calcreactions = 2;       // reactions and invariant points between end-members
inline constexpr int32_t Calcphasediagram = 3;    // phase diagrams with solution phases
inline constexpr int32_t Calcendmemberstage = 4;  // the end-member stage run inside Calcphasediagram
inline constexpr int32_t Calclist = 5;            // end-member list

// Fluidtype: how H2O and CO2 are coded among the datafile's phases. No coding
// gives 5; the aqueous codings are the values above Fluidpure.
inline constexpr int32_t Fluidnone = 0;    // neither H2O nor CO2
inline constexpr int32_t Fluidh2o = 1;     // pure H2O only
inline constexpr int32_t Fluidco2 = 2;     // pure CO2 only
inline constexpr int32_t Fluidphase = 3;   // H2O and CO2 as the two end-members of the phase "fluid"
inline constexpr int32_t Fluidpure = 4;    // H2O and CO2 both as pure phases
inline constexpr int32_t Fluidaq = 6;      // H2O in the aqueous phase "aq", without CO2
inline constexpr int32_t Fluidaqco2 = 7;   // H2O and CO2 in the aqueous phase "aq"

// Diagrammode: the axes of a diagram.
inline constexpr int32_t Diagrampt = 0;  // P-T
inline constexpr int32_t Diagrampx = 1;  // P-x(CO2)
inline constexpr int32_t Diagramtx = 2;  // T-x(CO2)
inline constexpr int32_t Diagrampa = 3;  // P-log a
inline constexpr int32_t Diagramta = 4;  // T-log a

// Calcvariable: which of P and T a line or point is solved for.
inline constexpr int32_t Solvedp = 0;  // P solved at given T
inline constexpr int32_t Solvedt = 1;  // T solved at given P

// Othervariable: the variable stepped along a grid.
inline constexpr int32_t Gridp = 0;  // P
inline constexpr int32_t Gridt = 1;  // T
inline constexpr int32_t Gridx = 2;  // x(CO2)
inline constexpr int32_t Grida = 3;  // log a

// Avmode: what menu 2 averages.
inline constexpr int32_t Averagingp = 0;   // P at given T
inline constexpr int32_t Averagingt = 1;   // T at given P
inline constexpr int32_t Averagingpt = 2;  // P and T together

// The window a value is checked against (control/windowchecks.h Inrange, and
// Ptmode for the variable a curve solves for). Note the order: T before P,
// unlike Othervariable.
inline constexpr int32_t Windowt = 0;  // Tlow..Thigh
inline constexpr int32_t Windowp = 1;  // Plow..Phigh
inline constexpr int32_t Windowx = 2;  // Xco2low..Xco2high
inline constexpr int32_t Windowa = 3;  // Lnalow..Lnahigh

// Kinds of a variable's bounds (Inacc1 and Inacc2 in model/solvertables.h,
// lowerkind and upperkind of a phase's variable): the solver's P or T range,
// a bound coded in the datafile, a mode's 0 or 1 (all closed), and a bound
// derived from the site fractions, which the variable must stay strictly
// inside.
inline constexpr int32_t Boundrange = 0;
inline constexpr int32_t Boundcoded = 1;
inline constexpr int32_t Boundmode = 2;
inline constexpr int32_t Boundopen = 4;

}  // namespace kd
