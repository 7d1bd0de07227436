// The Schreinemakers rule on the reactions between end-members: at a point of
// the diagram an assemblage is metastable when it holds the higher-energy side
// of some reaction. Decides it for an invariant point, and for each reaction
// that passes through no listed invariant point.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/bitsets.h"
#include "model/capacities.h"

namespace kd {

// Intersection k at (other, calculated) is stable: no reaction that shares
// some but not all of its end-members with the point has its higher-energy
// side wholly among the point's end-members.
bool Istable(int32_t k, double other, double calculated);
// The same for the point of end-members s.
bool Istable(const Phaseset2& s, double other, double calculated);

// Under a heading, one line per reaction with involved false: stable,
// metastable, or not known when no tabulated point of its curve lies in the
// window; a reaction that is found is turned to read low side = high side at
// that point. Nothing at all when every reaction is involved.
void Rstable(Arr<bool, 1, Maxreactions> involved);

}  // namespace kd
