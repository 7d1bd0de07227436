// The tables over a pressure-temperature grid of the table mode: the grid
// dialogue, G and V of every end-member, H2O and CO2 fugacities and volumes,
// and the error of the linearised reactions.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Values per axis of a table grid.
inline constexpr int32_t Maxgrid = 50;

// A pressure-temperature grid as typed: T in K, P in kbar. nt and np may be
// zero or negative (a negative count of increments), and then the tables
// have no columns or rows.
struct Ptgrid {
  int32_t nt = 0;
  int32_t np = 0;
  Arr<float, 1, Maxgrid> t;
  Arr<float, 1, Maxgrid> p;
};

// Asks for the start, increment and number of increments of T (in degrees
// Celsius) and then of P, and fills the grid. A start of exactly 0 stands for
// 298 K and 0.001 kbar; a count the grid cannot hold is asked for again.
void Getptgrid(Ptgrid& grid);

// The grid tables of Writetable, each behind its question.
void Writegtables(Ptgrid& grid);
void Writelinearised(Ptgrid& grid);
void Writefugacitytables(Ptgrid& grid);
void Writefluidvolumetables(Ptgrid& grid);
void Writevtables(Ptgrid& grid);

}  // namespace kd
