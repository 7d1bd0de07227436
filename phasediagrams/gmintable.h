// The minimum-Gibbs-energy table of a calculation.
#pragma once

namespace kd {

// Prints the table and releases the grid.
void Printgmin();

}  // namespace kd
