/*
 * Picks Rankc + 2 usable end-members, rejects sets already covered, and records as intersection
 * Nint the reactions lying wholly inside the set, with their union in Ibit.
 */
#include "engine/intersections.h"

#include "engine/subsets.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {

void Calcphasesi(Indexarray& comb, Endmemberflags& usable, Endmemberflags& chosen, bool& skip) {
  Pickendmembers(comb, Rankc + 2, usable, chosen);
  const Phaseset2 set = Chosenset(chosen);
  skip = Holdsexclusion(chosen, set);
  // A set holding an earlier intersection's phases is skipped; the loop stops at the first such
  // intersection.
  for (int32_t i = 1; i <= Nint && !skip; ++i)
    if (Bsubset2((*Ibit)[i], set)) skip = true;
}

void Calci(Endmemberflags chosen) {
  const Phaseset2 set = Chosenset(chosen);
  Arr<int32_t, 1, Maxreactions> inside;
  int32_t n = 0;
  for (int32_t r = 1; r <= Nr; ++r)
    if (Bsubset2(Rbit[r], set)) inside[++n] = r;
  // Two or fewer reactions make no intersection.
  if (n <= 2) return;
  ++Nint;
  Nir[Nint] = n;
  Phaseset2 all;
  Bclear2(all);
  for (int32_t m = 1; m <= n; ++m) {
    (*Ir)[Nint][m] = inside[m];
    all.word1 = Bor(all.word1, Rbit[inside[m]].word1);
    all.word2 = Bor(all.word2, Rbit[inside[m]].word2);
  }
  (*Ibit)[Nint] = all;
}

}  // namespace kd
