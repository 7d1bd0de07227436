// The end-member stage's choice of diagram and what it hands back to the
// enumeration of assemblages: the phase sets already dealt with and the
// assemblages found impossible.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// Chooses Diagrammode from the fixed conditions (asking when two are open),
// asks the x(CO2) window when it needs one and sets the calculated and grid
// variables. proceed false: the window leaves nothing to calculate;
// saveexcluded: the impossible sets found may be kept for the enumeration.
void Setdiagrammode(bool& saveexcluded, bool& proceed);

// Appends to Prbit the phase sets of the reactions (variance 1, or 2 on an
// x(CO2) diagram) or invariant points (variance 0, P-T) just found, and, when
// saveexcluded, to Pexa the excluded end-members and assemblages that hold no
// fluid end-member. isfluid by candidate entry; phaseof and oldindex by the
// stage's end-member index.
void Saveinfo(const Arr<bool, 1, Maxworkem>& isfluid, const Arr<int32_t, 1, Maxworkem>& phaseof,
              const Arr<int32_t, 1, Maxworkem>& oldindex, bool saveexcluded);

}  // namespace kd
