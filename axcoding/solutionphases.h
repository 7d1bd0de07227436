// The reader of one solution phase of the datafile's phase section: variables,
// proportions, mixing model with its interaction and size terms, site
// fractions, ideal-mixing activities and end-members, the name checks, and the
// data derived from them. Its entry, Readsolutionphase, is declared with the
// phase-section reader that calls it.
#pragma once

#include "axcoding/phasesection.h"
#include "io/arr.h"

namespace kd {

// The name by which expressions refer to a variable: the inside of p(...),
// otherwise the part before the first bracket, cut to 3 characters.
Str14 Shortvarname(const Str14& vname);

}  // namespace kd
