// What a pass of the average P-T calculation writes: the rock's activities
// with the independent set of reactions and their linearised thermodynamics,
// and the averages over the list of the pass.
#pragma once

namespace kd {

// Activities, reactions, and per reaction its P (or T) at the window's middle,
// a, b, c and ln K with their uncertainties; the correlation matrices when
// printcov is yes. Needs at most Maxavreactions reactions.
void Table();

// Average P at every temperature of Lt, average T at every pressure of Lp,
// average PT; each writes its own result lines.
void Averagep();
void Averaget();
void Averagept();

}  // namespace kd
