// The script of the phase-diagram calculations with solution phases: choice
// words, chemical potentials, isopleths, projection, bulk compositions (one
// per line or mixed from a weighted block) and the windows. Unlike the other
// script readers it reports every line it cannot use. Resets the control
// records, reads the rest of the open datafile, closes it and clears Dataopen.
#pragma once

namespace kd {

void Readcontrol1();

}  // namespace kd
