// Entry of menu 1, phase-diagram calculations with solution phases: the
// front end, every run question in its fixed order, the end-member data, the
// work blocks, and the enumeration of the assemblages.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

void Nlecalcs();

// Activities of the working end-members from the phase records (solution
// end-members 1, pure phases their fixed activity), and the list of the
// non-unit ones.
void Checka();

// The name of a variance: "invariant" .. "quadrivariant", then "5-variant" ...
Str255 Variancename(int32_t v);

}  // namespace kd
