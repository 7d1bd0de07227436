// The subsystems of the reaction search: a subset of the components with the
// end-members that lie inside it and the rank of their compositions, the sets
// of end-members drawn from it, whether a new reaction is independent of those
// accepted, and how many reactions a subset is still expected to give.
#pragma once

#include <cstdint>

#include "engine/searchstate.h"
#include "io/bitsets.h"
#include "numerics/intmath.h"

namespace kd {

// Marks the components comb[1..k] and the end-members usable with them: those
// not in excess that hold no other component and are not excluded; the
// end-members in excess are always usable. nmax := the usable ones not in
// excess.
void Calcoxidesre(Indexarray& comb, int32_t k, Componentflags& components, Endmemberflags& usable,
                  int32_t& nmax);

// Rank of the compositions (components 1..Nu) of the usable end-members not in
// excess.
int32_t Calcrankc(Endmemberflags& usable);

// chosen := the usable end-members picked by comb, counted among the usable
// ones not in excess; those in excess copied from usable. entries is the
// number of picks in comb.
void Pickendmembers(const Indexarray& comb, int32_t entries, const Endmemberflags& usable, Endmemberflags& chosen);

// The chosen end-members not in excess as a set.
Phaseset2 Chosenset(const Endmemberflags& chosen);

// The set holds an excluded end-member or contains an excluded assemblage.
bool Holdsexclusion(const Endmemberflags& chosen, const Phaseset2& set);

// A set of Rankc + 1 end-members to balance: skip when it holds an exclusion or
// contains the set of a reaction balanced already.
void Calcphasesre(Indexarray& comb, Componentflags& components, Endmemberflags& usable, Endmemberflags& chosen,
                  bool& skip);

// Whether reaction Nr is independent of the reactions before it; when it is,
// it becomes echelon row Nr.
bool Newindr();

// Independent-set searches: sets Slnr, Lnr and Lnir for a component subset of
// size k; the result is whether the subset is to be searched.
bool Calclnir(Endmemberflags usable, int32_t k);

}  // namespace kd
