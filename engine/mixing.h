// The non-ideal part of a solution phase at a point: its mixing parameters
// linear in T and P (the "fluid" and "aq" phases take theirs from the fluid
// volumes), its proportions or volume fractions, and each end-member's excess
// R T ln gamma with its derivatives. The solver's activities and the phases'
// G, V and S both rest on it, so that they describe the same phase.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/phaserecords.h"
#include "model/solvervars.h"

namespace kd {

using Mixvalues = Arr<double, 1, Maxem>;
using Mixtable = Arr2<double, 1, Maxem, 1, Maxem>;

struct Mixingwork {
  Mixvalues p;
  Mixtable dp;  // [end-member][variable]
  Arr<double, 1, Maxw> wa, wb, wc;
  Mixvalues aa, ab, ac;
  Mixvalues alpha;
  Mixvalues phi, dphidt, dphidp;
  Mixtable dphidx;  // [end-member][variable]
};

// Fills w for a non-ideal phase at p (kbar), t (K) and the variables x, its
// first one at offset; the derivatives by composition for its first nv
// variables (0 when they are not wanted).
void Mixingsetup(const Solutionphaserecord& rec, const Xvector& x, int32_t offset, int32_t nv, double p, double t,
                 Mixingwork& w);

// The excess R T ln gamma of end-member j and its derivatives by T, P and the
// first nv variables, added to what the record holds on entry.
struct Excessvalues {
  double g = 0.0, gt = 0.0, gp = 0.0;
  Mixvalues gx;
};

void Addexcess(const Solutionphaserecord& rec, const Mixingwork& w, int32_t j, int32_t nv, double p, double t,
               Excessvalues& out);

}  // namespace kd
