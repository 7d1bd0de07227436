// One candidate set of end-members turned into a balanced reaction with
// whole-number coefficients by exact elimination, stored as the next row of
// the reaction list, and kept or dropped by the tests of the calculation type.
#pragma once

#include <cstdint>

#include "engine/searchstate.h"

namespace kd {

// Balances the chosen end-members (Rankc + 1 of them, from a component subset
// of k components) and stores the reaction as row Nr, or removes it again; the
// chosen flags are rewritten to the end-members that take part.
void Calcr(int32_t k, Componentflags& components, Endmemberflags& usable, Endmemberflags& chosen);

// Alnk[Nr] := the sum of coefficient x ln a over the end-members of reaction
// Nr; 0 in the solver's mode.
void Calcdel();

// Average PT: whether a reaction line whose slopes dP/dT in the window are s1
// and s2 bends no more than Dangle allows over the window.
bool Straightenough(double s1, double s2);

}  // namespace kd
