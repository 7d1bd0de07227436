// What the routines of one reaction search share while it runs: the flag
// arrays they hand each other, the size of the current component subset's
// end-member set, the reactions wanted from it and found in it, and the state
// of the progress marks.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// Component c takes part in the current subset.
using Componentflags = Arr<bool, 1, Maxcomp>;
// Per working end-member: usable in the subset, or chosen for a set.
using Endmemberflags = Arr<bool, 1, Maxworkem>;

// Usable end-members (not in excess) of the current component subset.
inline int32_t Nmax = 0;
// Reactions of the current subset: found so far, wanted in all, and found
// before the subset was taken up.
inline int32_t Lnr = 0;
inline int32_t Lnir = 0;
inline int32_t Slnr = 0;
// The note of the current subset has been written.
inline bool Done = false;
// Progress marks on the current screen line.
inline int32_t Nsym = 0;

// For tests: every item above back to its start value.
void Resetsearchstate();

}  // namespace kd
