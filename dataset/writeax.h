// The a-x summary in the log: every solution-phase model as the program will
// use it.
#pragma once

namespace kd {

// Writes, to the log only, for each solution phase: its site fractions and
// proportions, ideal-mixing activities, interaction and size terms, made
// end-members and DQF increments. Nothing without solution phases.
void Writeax();

}  // namespace kd
