// The equilibrium solver's tables for the current assemblage: how each solver
// variable is scaled, bounded and fixed, how variables, modes, phases and
// working end-members refer to each other, the linear limits and the site
// fractions the step search tests; what the per-assemblage calculation sets
// up for the solver (scaling of P and T, the projection of the mass balance,
// the bulk composition, the chemical-potential loops); what an evaluation
// leaves behind (the system's size); and the minimum-Gibbs-energy grid.
// The variable vector itself and the phase cross references X, Startss, Em2ss
// and Em2x are in solvervars.h; Nx, Nxp, Nxpss and Xname in kdglobal.h.
#pragma once

#include <cstdint>
#include <memory>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/modes.h"
#include "model/solvervars.h"

namespace kd {

// Per solver variable. A solved variable (Bx true) is held scaled,
// x' = Xfaca x + Xfacb, which runs from 0 at its lower bound to 1 at its
// upper one; Typx is its tolerance in scaled units; Pxset the isopleth row
// that fixes it (0 for none).
inline Xvector Xguess;
inline Xvector Xfaca;
inline Xvector Xfacb;
inline Xvector Typx;
inline Arr<int32_t, 1, Maxvars> Inacc1;
inline Arr<int32_t, 1, Maxvars> Inacc2;
inline Arr<bool, 1, Maxvars> Bx;
inline Arr<int32_t, 1, Maxvars> Pxset;

// Mode variable j (at index Nx + j): its phase's number, in Prec1 for
// j <= Nxpss and in Prec0 after, and the index of the phase's first
// compositional variable (0 for a pure phase).
inline Arr<int32_t, 1, Maxvars> Mp2ss;
inline Arr<int32_t, 1, Maxvars> Mp2x;

// Linear limits of the compositional variables: row r must stay above 0 as
// sum over c = 1..Nx of (Xvarlimn[r][c] / Xvarlimd[r][c]) x_c plus the
// constant in column Nx + 1; unused columns hold 0/1.
inline constexpr int Maxxvarlim = 36;
using Xvarlimtable = Arr2<int32_t, 1, Maxxvarlim, 1, Maxvars + 1>;
inline Xvarlimtable Xvarlimn;
inline Xvarlimtable Xvarlimd;
inline int32_t Nxvarlim = 0;

// Site fractions whose sign no bound or limit keeps: the phase in Prec1, the
// site fraction's number in it, and the index of the phase's first variable.
inline constexpr int Maxsfnh = 12;
inline Arr<int32_t, 1, Maxsfnh> Sfnhip;
inline Arr<int32_t, 1, Maxsfnh> Sfnhk;
inline Arr<int32_t, 1, Maxsfnh> Sfnhix;
inline int32_t Nsfnh = 0;

// The fluid-composition variable's index (0 for none) and what is fixed.
inline int32_t Pxco2 = 0;
inline bool Xco2set = false;
inline int32_t Nisset = 0;       // compositional variables on isopleths
inline int32_t Nismodeset = 0;   // modes on isopleths
inline bool Onlyxco2set = false;
inline bool Starset = false;
inline bool Onlyoneset = false;
inline bool Nothingset = false;
inline bool Nothingmodeset = false;

// Typical sizes of P and T as solver variables in scaled units (0.01 kbar and
// 0.1 K over the widths of the ranges); the defaults go with the whole ranges
// 0.001..300 kbar and 323..3000 K that the program set-up scales.
inline constexpr float Typpdefault = static_cast<float>(0.01 / 299.999);
inline constexpr float Typtdefault = static_cast<float>(0.1 / 2677.0);
inline float Typp = Typpdefault;
inline float Typt = Typtdefault;

// The integer projection of the mass balance onto the assemblage's
// independent components (rows and columns 1..Nuvleft), the rank deficiency
// of its composition matrix, and the bulk composition of the grid step.
using Projmatrix = Arr2<int64_t, 1, 50, 1, 50>;
inline Projmatrix Projc;
inline int32_t Rankdeficit = 0;
inline Arr<double, 1, Maxcomp> Compk;

// Chemical-potential loops: 0 or 2 loops, the components of the outer and
// inner axes and the outer loop's number of values (the inner one's is Nlmu).
inline int32_t Nmuloops = 0;
inline int32_t Omupos = 0;
inline int32_t Mupos = 0;
inline int32_t Onlmu = 0;

// Rows and columns of the system of the last evaluation.
inline int32_t Jrow = 0;
inline int32_t Jcol = 0;

// One point of the minimum-Gibbs-energy grid. G 0.0 means nothing recorded;
// gap stays 100.0 until a second assemblage has been compared.
struct Gminpoint {
  float p = 0.0f;
  float t = 0.0f;
  double g = 0.0;
  double gap = 0.0;
  Arr<bool, 1, Maxphases> present;
  int32_t count = 0;
};

inline constexpr int Maxgmin = 400;
// What the heap accounting counts for the grid: 400 points of 80 bytes.
inline constexpr int64_t Gminbytes = 32000;
using Gminblock = Arr<Gminpoint, 1, Maxgmin>;
inline std::unique_ptr<Gminblock> Gmin;
inline int32_t Ngmin = 0;
// The grid point of the current step of the assemblage being calculated.
inline int32_t Kgmin = 0;

// For tests: every item above back to its start value, the grid released
// without accounting.
void Resetsolvertables();

}  // namespace kd
