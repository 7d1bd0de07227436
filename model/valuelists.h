// The value lists a calculation steps through, one per condition, with their
// counts, and the special positions of end-members, phases and components in
// the current lists (0 meaning absent).
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/enginesettings.h"

namespace kd {

inline constexpr int Maxvalues = 101;

// Values are stored in single precision; the count is kept apart.
using Valuelist = Arr<float, 1, Maxvalues>;

inline Valuelist Lt;          // temperatures, K
inline int32_t Nlt = 0;
inline Valuelist Lp;          // pressures, kbar
inline int32_t Nlp = 0;
inline Valuelist Lxco2;       // x(CO2)
inline Valuelist Lxh2o;       // 1 - x(CO2)
inline int32_t Nlx = 0;
inline Valuelist Llna;        // ln a of the end-member named by Lnaname
inline int32_t Nllna = 0;
inline Valuelist Lmu;         // chemical potentials, kJ
inline int32_t Nlmu = 0;

// Logconv, what turns a log activity into a natural logarithm, is in
// model/enginesettings.h.
// Its value for base-10 logarithms, in single precision as the program holds it.
inline constexpr float Logconv10 = 2.3026f;

// Positions among the working end-members, the pure phases, the components
// and the solution phases (Co2pos, H2opos, Crdpos, Fcrdpos and Lnapos are
// with the rest of the run state).
inline int32_t Aqsipos = 0;
inline int32_t Lnaposp = 0;
inline int32_t H2ocol = 0, Co2col = 0, Lnacol = 0;
inline int32_t Fluidpos = 0;

// For tests.
void Resetvaluelists();

}  // namespace kd
