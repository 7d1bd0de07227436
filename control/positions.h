// Positions of the end-members, phases and components that play a special part
// (fluid species, aqueous silica, cordierite, the end-member of a fixed or
// plotted activity), looked up once in the current lists.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

int32_t Posi(const Str14& name);
void Positions();
void Positionsp();
void Positionsc();
bool Nameinlist(Str14& name, Namelist list, bool silent, int32_t& index);

}  // namespace kd
