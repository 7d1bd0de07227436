// The state of the assemblage being calculated over its grid, which the
// calculation and its printers share, and the work blocks of a phase-diagram
// calculation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/phaseprops.h"
#include "io/arr.h"
#include "model/capacities.h"
#include "model/solvervars.h"

namespace kd {

// The assemblage: solution phase k at place k, pure phase k at Npss + k.
inline Phaseflags Inphase;
inline int32_t Nlecode = 0;   // the solver's result code at the point
inline int32_t Nmarks = 0;    // progress marks on the open mark line; 0 none open
inline int32_t Nrows = 0;     // result rows written for the assemblage
inline double Psol = 0;       // the point's pressure (kbar) and temperature (K)
inline double Tsol = 0;
inline double Vsys = 0;       // volume, entropy and a(H2O) of the assemblage
inline double Ssys = 0;
inline double Ah2osys = 0;
inline bool Solved = false;
inline bool Inwindow = false;
// Per mode variable: the amount of all components in a formula unit.
inline Xvector Ntot;

// Modes already reported for the assemblage.
inline int32_t Nokm = 0;
// The printed values of the solver variables, modes normalised to 1.
inline Xvector Xprint;
// Uncertainties of the solved variables and the P-T correlation.
inline Xvector Sdx;
inline float Corpt = 0;
// 2 minus the variance being enumerated.
inline int32_t Niv = 0;

// The solver vector of each of the first 101 points, as singles, and whether
// the point was solved inside the window.
inline constexpr int Maxaccx = 101;
using Accxblock = Arr2<float, 1, Maxaccx, 1, Maxvars>;
inline constexpr int64_t Accxbytes = static_cast<int64_t>(sizeof(Accxblock));
inline std::unique_ptr<Accxblock> Accx;
inline Arr<bool, 1, Maxaccx> Accxok;
inline int32_t Naccx = 0;

// Covariance matrix of the solver variables of the current solution.
using Covxblock = Arr2<double, 1, Maxvars, 1, Maxvars>;
inline constexpr int64_t Covxbytes = static_cast<int64_t>(sizeof(Covxblock));
inline std::unique_ptr<Covxblock> Covx;

// Ends an open line of progress marks, so that the next line of the
// calculation starts on a line of its own.
void Endmarks();

// For tests: every item above back to its start value, blocks released
// without accounting.
void Resetassemblage();

}  // namespace kd
