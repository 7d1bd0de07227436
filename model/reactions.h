// The rest of the reaction list (R, Nr, Rlines, Exem and Nex1 are in
// kdglobal.h): the end-member sets of the balanced reactions, the activity term
// and site count of each reaction, the pivots of the independent set, the
// intersection counts and the excluded assemblages, with the switches that the
// window tests read and the width that aligns text after the reaction lines.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/bitsets.h"
#include "model/capacities.h"
#include "model/modes.h"

namespace kd {

// Sets of the end-members with a non-zero coefficient, one per reaction balanced
// so far; rejected reactions keep theirs in some generation modes, so Nrbit can
// exceed Nr. Sets beyond the capacity are not recorded.
inline Arr<Phaseset2, 1, Maxrbit> Rbit;
inline int32_t Nrbit = 0;

// Sum over the end-members of coefficient x ln a, per reaction; it changes sign
// with the row when a reaction is turned round.
inline Arr<double, 1, Maxreactions> Alnk;

// Half the site-weighted coefficient sum of each reaction (at least 1), by
// which the solver scales the reaction's residual.
inline Arr<int32_t, 1, Maxreactions> Rnsite;

// Pivot column of each echelon row of Rrir.
inline Arr<int32_t, 1, Maxrrir> Krr;

// Intersections: the number of reactions that meet at each (the reactions
// themselves and their end-member sets belong to the caller's blocks).
inline Arr<int32_t, 1, Maxint> Nir;
inline int32_t Nint = 0;

// Excluded assemblages (their count Nex is in kdglobal.h) and how many of them
// the user named.
inline Arr<Phaseset2, 1, Maxexa> Exa;
inline int32_t Netl = 0;

// Column that aligns what is printed after the reaction lines; it only grows
// while the lines are made.
inline int32_t Indentr = 0;

// What menu 2 averages (model/modes.h).
inline int32_t Avmode = Averagingp;
// The average-PT window test runs along one line only.
inline bool Justcheckone = false;

// For tests: every item above back to its start value.
void Resetreactions();

}  // namespace kd
