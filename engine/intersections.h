// Candidate invariant points of the end-member diagrams: sets of Rankc + 2
// end-members of one component subset within which three or more of the
// reactions found so far run.
#pragma once

#include "engine/searchstate.h"
#include "numerics/intmath.h"

namespace kd {

// chosen := the usable end-members picked by comb (Rankc + 2 of them); skip
// when the set holds an exclusion or contains an intersection recorded already.
void Calcphasesi(Indexarray& comb, Endmemberflags& usable, Endmemberflags& chosen, bool& skip);

// Records the reactions that run within the chosen set as an intersection
// when there are more than two.
void Calci(Endmemberflags chosen);

}  // namespace kd
