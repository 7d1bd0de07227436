// The end-member names a datafile gives: their place among the dataset's
// names, the stop for a name the dataset lacks, and the charge signs that mark
// an aqueous species.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Position of name among the dataset's end-member names Phnames[1..Ntp].
bool Isphname(const Str14& name, int32_t& index);

// Stops the run when name is not a dataset end-member.
void Checkname(const Str14& name);

// A name ending in a charge sign.
bool Isaq(const Str14& name);

}  // namespace kd
