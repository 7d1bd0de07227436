// The plotting-program file's lines of a phase-diagram calculation: per
// assemblage its header blocks, per result row its plotvex row and its
// computer-algebra list elements.
#pragma once

namespace kd {

// Whether the mode table of the current row computed Vsys, Ssys and Ah2osys;
// the plotting-program row writes only those.
inline bool Vsysrow = false;
inline bool Ssysrow = false;
inline bool Ah2osysrow = false;

// The cmath separator, the smath comment header and the plotvex label block
// of the assemblage, each as its switch asks.
void Printheadermath();

// The cmath, plotvex, txmath and smath lines of a row at p (kbar), t (K).
void Printrowmath(double p, double t);

}  // namespace kd
