// The enumeration of the assemblages of a phase-diagram calculation with
// solution phases: variance by variance, component subsets smallest first,
// and within each the sets of phases that fit in it; each set that passes the
// filter is calculated over its grid.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "numerics/intmath.h"

namespace kd {

using Componentchoice = Arr<bool, 1, Maxcomp>;

// What the filter said of a phase set: rejected as holding a set dealt with,
// missing a phase that must be present, holding an excluded set, unable to
// make a bulk composition, or having no matching equations; or calculated.
inline constexpr int32_t Codealready = 1;
inline constexpr int32_t Codenotinex = 2;
inline constexpr int32_t Codeincex = 3;
inline constexpr int32_t Codebadbulk = 4;
inline constexpr int32_t Codenocalc = 5;
inline constexpr int32_t Codecalculated = 6;

void Make();

// The next k-subset c of the components 1..Nu; fills chosen, the candidate
// phases (those with none of the components left out), their number npmax
// and the rank of their end-members' compositions.
void Calcoxidesmake(Indexarray& c, Componentchoice& chosen, Phaseflags& candidate, int32_t k, int32_t& npmax,
                    int32_t& rank, bool& reject, bool& more);

// The next ntake-subset c of the candidates 1..npmax as the phase set
// inphase, with the filter's code, the numbers of free variables nv and of
// equations nir (both -1 for codes 1 to 4).
void Calcphasesmake(Indexarray& c, const Phaseflags& candidate, Phaseflags& inphase, int32_t npmax, int32_t ntake,
                    int32_t& nv, int32_t& nir, int32_t& code, bool& excluded, bool& more);

}  // namespace kd
