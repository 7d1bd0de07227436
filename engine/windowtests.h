// Whether a reaction's equilibrium curve passes through the window of the
// current diagram, or through the average-PT window, judged from dG at the
// window's corners and, where dG could dip in and out along an edge, from a
// root on that edge.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// corner[c] := dG < 0 at corner c (c1..c4 in each member's order).
using Cornerflags = Arr<bool, 1, 4>;

// Dispatches on Diagrammode: 0 P-T, 1 P-x(CO2), 2 T-x(CO2), 3 P-log a, 4 T-log a.
bool Inptxwindow(int32_t k, Cornerflags& corner);
bool Inptwindow(int32_t k, Cornerflags& corner);
bool Inpxwindow(int32_t k, Cornerflags& corner);
bool Intxwindow(int32_t k, Cornerflags& corner);
bool Inplnawindow(int32_t k, Cornerflags& corner);
bool Intlnawindow(int32_t k, Cornerflags& corner);

// Whether reaction Nr crosses the average-PT window; s1 and s2 are then two
// slopes dP/dT of its curve there (left unwritten otherwise).
bool Inavwindow(double& s1, double& s2);

}  // namespace kd
