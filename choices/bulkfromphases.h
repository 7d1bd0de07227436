// Bulk compositions described by what a rock is made of: the two ends of a
// composition line as mixtures of mineral end-members, or one composition as a
// mixture of phases, solution phases at compositions stated through their
// variables. Every result is in compact order and scaled to a sum of 100.
#pragma once

#include <cstdint>

#include "choices/bulk.h"
#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// What may be chosen: the names offered, and for each its phase place and, for
// an end-member of a solution phase, its number in the phase (0 otherwise).
struct Bulkoffer {
  Namelist names;
  int32_t count = 0;
  Arr<int32_t, 1, Maxnames> place;
  Arr<int32_t, 1, Maxnames> endmember;
};

// Offers the end-members with bulk amounts that add up to more than 0 and asks
// which mixtures make the first and the second point.
void Endmemberline(Bulkvector& first, Bulkvector& second);

// Offers the phases with bulk amounts and asks which mixture makes the one
// composition; an empty answer takes every phase offered.
void Phasemix(Bulkvector& one);

// The mixture of the end-members or of the phases named in words[1..nwords];
// nwords becomes the number of entries chosen.
void Makepb(const Bulkoffer& offer, Namelist& words, int32_t& nwords, Bulkvector& composition);
void Makepc(const Bulkoffer& offer, Namelist& words, int32_t& nwords, Bulkvector& composition);

// The composition of solution phase number phase at the variable values
// x[1..nvar], per formula unit, in compact order.
void Makeph(int32_t phase, const Arr<double, 1, Maxvars>& x, Bulkvector& composition);

}  // namespace kd
