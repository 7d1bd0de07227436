// Options after a pure phase or an end-member of a solution phase: DQF, make,
// check, thermo, exclude and the accepted codes; then the rules for charged
// species and compounds.
#pragma once

#include <cstdint>

#include "model/phaserecords.h"
#include "io/arr.h"

namespace kd {

// Option codes: 1 gamma, 2 bulk, 3 DQF, 4 make, 5 check, 6 thermo, 7 exclude.
int32_t Getoption(const Str14& word);

// The option loop of a pure phase (only in its long form) and the closing
// rules of the phase; returns with the look-ahead on the first token that is
// no option.
void Readpureoptions(Purephaserecord& p, bool longform);

// The option loop of end-member em of a solution phase with nvar
// compositional variables, then its closing rules.
void Reademoptions(Endmemberrecord& em, int32_t nvar);

}  // namespace kd
