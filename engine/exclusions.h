// Assemblages that cannot be stable anywhere in the diagram window, and the
// progress output of the reaction search: the excluded tie lines asked of the
// user, what a reaction that misses the window teaches, the removal of stored
// reactions that an exclusion rules out, one mark per balanced set and the note
// at the start of a component subset.
#pragma once

#include <cstdint>

#include "engine/searchstate.h"
#include "engine/windowtests.h"
#include "numerics/intmath.h"

namespace kd {

// Dialogue for excluded tie lines, pairs of names per line.
void Readetl();

// Reaction Nr (coefficients nu) misses the window: it is removed, and the side
// unstable throughout the window (the reactants when dG < 0 at the first
// corner) is excluded: one end-member as an excluded end-member, more as an
// excluded assemblage.
void Buildexa(const Int64vector& nu, const Cornerflags& corner);

// Removes the reactions that hold an excluded end-member or contain an excluded
// assemblage, with the intersections that used them; the final call remakes
// the reaction texts.
void Reduce(bool final);

void Writemark(char mark);

// Average PT: the note that opens the marks of a component subset.
void Writesysteminfo(Componentflags& components, Endmemberflags& usable);

}  // namespace kd
