// What the reaction search leaves for its callers besides the reaction list:
// the rank of the current component subset, the size of an independent set,
// whether the reaction or intersection list filled up, and the two blocks of
// the intersections, which the end-member diagram drivers own.
#pragma once

#include <cstdint>
#include <memory>

#include "io/arr.h"
#include "io/bitsets.h"
#include "model/capacities.h"

namespace kd {

// Rank of the composition matrix of the usable end-members of the current
// component subset (of the whole system at the start of an independent-set
// search).
inline int32_t Rankc = 0;
// Independent-set searches: the number of independent reactions of the whole
// system.
inline int32_t Onir = 0;
// The reaction list, the intersection list, is full.
inline bool Overnr = false;
inline bool Overni = false;
// Average PT: fewer than Onir reactions were found.
inline bool Incomplete = false;

// Intersections: the numbers of the reactions that meet, in increasing order
// (their count is Nir in model/reactions.h), and the union of their end-member
// sets. Allocated by the callers of the diagram searches around the search.
using Irblock = Arr2<int32_t, 1, Maxint, 1, Maxworkem>;  // "ir"
using Ibitblock = Arr<Phaseset2, 1, Maxint>;             // "ibit"

inline std::unique_ptr<Irblock> Ir;
inline std::unique_ptr<Ibitblock> Ibit;

// Ir, then Ibit, accounted on the heap; released in the opposite order.
void Newintersectionblocks();
void Disposeintersectionblocks();

// For tests: every item above back to its start value, the blocks released
// without accounting.
void Resetgeneration();

}  // namespace kd
