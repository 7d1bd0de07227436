// The least-median-of-squares search for outliers among the activities of an
// average P at one temperature.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// Trial results the search keeps at most.
inline constexpr int32_t Maxheld = 200;

// The trials kept: the square root of the median of their squared residuals,
// their pressure and the end-members they suggest as outliers; order is the
// ranking by sms that Mssort leaves.
struct Lmsheld {
  int32_t count = 0;
  Arr<float, 1, Maxheld> sms, p;
  Arr2<bool, 1, Maxheld, 1, Maxworkem> marks;
  Arr<int32_t, 1, Maxheld> order;
};

// Keeps, in order, those of held results 1..n whose sms is at most limit; the
// results past n are lost.
void Keepbest(Lmsheld& held, int32_t n, double limit);
// Room for one more in a full table: the acceptance limit lowered (by the
// shrink factor from the best sMS while it is above the floor) and the held
// results filtered with it, the last one dropped.
void Makeroom(Lmsheld& held, double best, double& limit, double& shrink);
// Of held results with the same sms and p the last is kept.
void Removeduplicates(Lmsheld& held);
// order := the held results by ascending sms.
void Mssort(Lmsheld& held);

// Asks how many trials and which end-members may be outliers, then fits the
// reactions with each trial's activities left free, lists the trials whose
// median residual is small and sums them up. Needs Nr reactions at Fixedt,
// Nr - 1 of them at least 5.
void Avlms();

}  // namespace kd
