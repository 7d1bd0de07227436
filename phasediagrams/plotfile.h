// The plotting-program file's lines of a phase-diagram calculation: per
// assemblage its header blocks, per result row its plotvex row and its
// computer-algebra list elements.
#pragma once

namespace kd {

// The cmath separator, the smath comment header and the plotvex label block
// of the assemblage, each as its switch asks.
void Printheadermath();

// The cmath, plotvex, txmath and smath lines of a row at p (kbar), t (K).
void Printrowmath(double p, double t);

}  // namespace kd
