// Where the datafile codes H2O and CO2, the fluid type that follows from it,
// and the normalising of the fluid and aqueous phases that hold them.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Finds the phase that holds the end-member name: ph > 0 a solution phase with
// em its end-member; ph = 0 with em > 0 a pure phase. A name held by a solution
// phase removes the pure phases of that end-member; a name in two solution
// phases stops the run.
bool Wherev(const Str14& name, int32_t& ph, int32_t& em);

// After the phase loop: classifies the coding of H2O and CO2 into Fluidtype
// and normalises the fluid or aqueous phase.
void Fluidrules();

}  // namespace kd
