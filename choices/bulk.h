// Bulk compositions of a pseudosection: which components take part in them,
// and the one composition or the line of compositions from the script or the
// dialogue, reported, logged as script lines and completed with the fluid that
// is added automatically.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// A composition over the bulk components in compact order: entry k belongs to
// the k-th component (in component order) whose Bcomps is true; entries
// 1..Nuvleft are used.
using Bulkvector = Arr<float, 1, Maxcomp>;

// The line that opens and closes every script block written to the log.
inline constexpr const char* Scriptrule = "% ------------------------------------------------";

// Sets Bcomps[1..Nuv] and Nuvleft: every component but those the external
// fluid buffer, the fixed or axis log activity and the chemical potentials fix.
// Stops the run when property results are asked for with external buffering.
void Setter();

// Sets Comp1, Comp2, Ncomp, Prop1 and Prop2, the bulk masses when "calcrho" is
// yes, and stores the answers in the "setbulk", "onebulk" and "splitbulk" words
// and the chosen proportion. Bcomps and Nuvleft are left as Setter sets them.
void Readcomps();

// Scales amounts[1..Nuvleft] to a sum of 100; false, with the amounts
// unchanged, when they do not add up to more than 0.
bool Makepa(Bulkvector& amounts);

// The amounts of the bulk components in an integer composition over the
// components (the true amount of component c being comp[c] / Compdiv[c]), in
// compact order; the entries past Nuvleft are 0.
void Bulkamounts(const Arr<int32_t, 1, Maxcomp>& comp, Bulkvector& amounts);

}  // namespace kd
