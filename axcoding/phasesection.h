// The reader of the datafile's phase section: opening the datafile with its
// name rules, the phase loop with the pure phases, and the steps that close the
// section. The readers below it (tokens, options, expressions, solution phases,
// fluid coding, variable limits) each have their own file.
#pragma once

namespace kd {

// Reads the datafile's phase section into Prec0 and Prec1; leaves Data open
// at the line after the one that ended the section.
void Setupphases();

// Stops the run when a phase of the section is named twice: its end-members
// would stand twice among the unknowns of a calculation, whose equations and
// covariance then become singular. The menus that calculate call it after
// Setupphases.
void Refuserepeats();

}  // namespace kd
