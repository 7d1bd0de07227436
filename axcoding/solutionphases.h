// The reader of one solution phase of the datafile's phase section: variables,
// proportions, mixing model with its interaction and size terms, site
// fractions, ideal-mixing activities and end-members, the name checks, and the
// data derived from them.
#pragma once

#include "io/arr.h"

namespace kd {

// Reads one solution phase into Prec1[Npss + 1] (Npss counted up inside),
// entered with the phase name read and its end-member count in the
// look-ahead; returns with the record complete, its derived data made and the
// limits of its variables set.
void Readsolutionphase(const Str14& phasename);

// The name by which expressions refer to a variable: the inside of p(...),
// otherwise the part before the first bracket, cut to 3 characters.
Str14 Shortvarname(const Str14& vname);

}  // namespace kd
