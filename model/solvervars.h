// The equilibrium solver's variable vector and the cross references from the
// working end-members to the solution phases of the current assemblage. The
// solver set-up fills them for each assemblage; the phase properties read them.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// 1 pressure (kbar), 2 temperature (K), then the compositional variables of the
// solution phases in phase order, then the modal proportions.
using Xvector = Arr<double, 1, Maxvars>;

inline Xvector X;

// At the first working end-member of each solution phase of the assemblage:
// Startss true, Em2ss the phase's number in Prec1, Em2x the index in X of the
// phase's first compositional variable. 0 elsewhere.
inline Arr<bool, 1, Maxworkem> Startss;
inline Arr<int32_t, 1, Maxworkem> Em2ss;
inline Arr<int32_t, 1, Maxworkem> Em2x;

// For tests: every item above back to its start value.
void Resetsolvervars();

}  // namespace kd
