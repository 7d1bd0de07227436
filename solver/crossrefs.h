// The solver's working form of one assemblage: the working end-members of its
// phases alone, the variable vector's layout with the scaling, bounds and
// flags of each variable, and the cross references between variables, modes,
// phases and end-members.
#pragma once

#include "engine/phaseprops.h"

namespace kd {

// inphase: solution phase m of Prec1 at place m, pure phase i of Prec0 at
// place Npss + i. Rebuilds the working end-member arrays and fills every
// table of solvertables.h and solvervars.h but X. Stops the run when a
// capacity is exhausted.
void Makecrossrefs(Phaseflags inphase);

}  // namespace kd
