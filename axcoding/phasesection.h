// The reader of the datafile's phase section: opening the datafile with its
// name rules, the phase loop with the pure phases, and the steps that close the
// section. The readers below it (tokens, options, expressions, solution phases,
// fluid coding, variable limits) each have their own file.
#pragma once

namespace kd {

// Reads the datafile's phase section into Prec0 and Prec1; leaves Data open
// at the line after the one that ended the section.
void Setupphases();

}  // namespace kd
