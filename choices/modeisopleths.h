// Modal isopleths: the modes of phases held at given values (0 for the edges
// and corners of fields), and the variance that follows.
#pragma once

namespace kd {

// Asks which phases to set and their modes; fills the first isopleth rows,
// sets the phases' mode flags and numbers, Variance, and the solution phases
// that must be present.
void Readmodeisopleths();

}  // namespace kd
