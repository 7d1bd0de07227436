// The direction in which a reaction is written for the end-member diagrams, and
// its printable text.
#pragma once

#include <cstdint>

namespace kd {

// Turns reaction k round, with its Alnk, when dG is positive just beside
// (p, t) on the high-T side (high-P side in the P-x(CO2) and P-log a
// diagrams), so that the products are the assemblage stable there. Only in the
// end-member calculations; elsewhere it writes a notice and changes nothing.
void Turnreaction(int32_t k, double p, double t, double xco2, double xh2o, double lna);

// Rlines[k] := "k)  reactants = products"; Indentr grows to fit the line.
void Makerline(int32_t k);

}  // namespace kd
