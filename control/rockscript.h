// The script of the average pressure-temperature calculations on a rock: its
// choice words, the rock's name, the independent reactions given as rows of R,
// the fixed fluid, the linearity allowance and the windows. Resets the control
// records, reads the rest of the open datafile, closes it and clears Dataopen.
#pragma once

namespace kd {

void Readcontrol2();

}  // namespace kd
