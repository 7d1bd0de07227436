// The two work tables of the reaction curves, one value of the calculated
// variable per reaction and grid value (two where a curve meets a grid line
// twice), and the widened window in which curves and their crossings are
// looked for.
#pragma once

#include <cstdint>
#include <memory>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/valuelists.h"

namespace kd {

// [reaction][grid index]: a pressure (kbar) or a temperature (K) on the curve,
// or one of the root finder's marks (engine/rootfinder.h). Only rows
// 1..Nr and the columns of the grid list in use are written.
using Vtableblock = Arr2<float, 1, Maxreactions, 1, Maxvalues>;

inline std::unique_ptr<Vtableblock> V1table;  // first root, the smaller where both are found
inline std::unique_ptr<Vtableblock> V2table;  // second root

// The user's windows while the calculated variable's window is widened: one
// saved copy of each, so an enlargement does not nest.
inline double Gtlow = 0, Gthigh = 0;
inline double Gplow = 0, Gphigh = 0;

// "v1table", then "v2table", accounted on the heap; released in the same order.
void Newvtable();
void Disposevtable();

// kind Solvedp widens the pressure window by 5 kbar each way, Solvedt the temperature
// window by 300 K down and 400 K up, both kept inside the hard limits;
// Restorewindow puts the saved window back.
void Enlargewindow(int32_t kind);
void Restorewindow(int32_t kind);

// The smaller of two roots into V1table wherever both cells hold one, in
// columns 1..n of reaction k; a reaction that has no second root anywhere
// keeps the root finder's order.
void Orderroots(int32_t k, int32_t n);

// For tests: the tables released without accounting, the saved windows 0.
void Resetvtables();

}  // namespace kd
