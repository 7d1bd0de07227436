/*
 * Works out one component subset of the reaction search and the end-member sets drawn from it.
 * Calcoxidesre fills the usable flags that Calcrankc, Calcphasesre and Calclnir then read.
 * Calcphasesre picks Rankc + 1 usable end-members, turns them into a bit set and skips the set
 * when it holds an exclusion or contains a set in Rbit. Newindr reduces the newest row of R
 * against the echelon rows of Rrir, whose pivot columns Krr holds, and appends the row when a
 * nonzero remainder is left. Calclnir sets the shared counts Slnr, Lnr and Lnir.
 */
#include "engine/subsets.h"

#include <algorithm>

#include "io/errorexit.h"
#include "io/poison.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "numerics/linalg.h"

namespace kd {

namespace {

// A linear scan of Exem[1..Nex1]; an end-member listed there is never usable, whatever its
// composition.
bool Excludedendmember(int32_t j) {
  for (int32_t i = 1; i <= Nex1; ++i)
    if (Exem[i] == j) return true;
  return false;
}

// Every row of R up to Nr has 0 for end-member j.
bool Innoreaction(int32_t j) {
  for (int32_t r = 1; r <= Nr; ++r)
    if ((*R)[r][j] != 0) return false;
  return true;
}

}  // namespace

void Calcoxidesre(Indexarray& comb, int32_t k, Componentflags& components, Endmemberflags& usable,
                  int32_t& nmax) {
  components.Fill(false);
  // comb[1..k] hold component numbers; a duplicate just marks the same flag again.
  for (int32_t i = 1; i <= k; ++i) components[comb[i]] = true;
  usable.Fill(false);
  nmax = 0;
  const Cblock& c = *C;
  // An end-member not in excess is usable only when every component it holds (a nonzero entry of
  // C) is marked; e.g. with components 1 and 3 marked, a column with C[2][j] = 1 is dropped.
  for (int32_t j = 1; j <= Nne; ++j) {
    bool inside = !Excludedendmember(j);
    for (int32_t i = 1; i <= Nu && inside; ++i)
      if (!components[i] && c[i][j] != 0) inside = false;
    usable[j] = inside;
    if (inside) ++nmax;
  }
  // End-members Nne+1..Ncv are in excess: they are flagged usable but not counted in nmax.
  for (int32_t j = Nne + 1; j <= Ncv; ++j) usable[j] = true;
}

int32_t Calcrankc(Endmemberflags& usable) {
  // Filled anew on every call over all the rows and columns the rank reads.
  static Intmatrix a;
  Poison(a);
  // Packs the usable columns of C side by side, so cols equals the nmax that Calcoxidesre counted
  // for the same flags.
  int32_t cols = 0;
  const Cblock& c = *C;
  for (int32_t j = 1; j <= Nne; ++j) {
    if (!usable[j]) continue;
    ++cols;
    for (int32_t i = 1; i <= Nu; ++i) a[i][cols] = c[i][j];
  }
  return Calcrank(a, Nu, cols);
}

// comb holds ranks among the usable end-members not in excess, and next advances only on a match,
// so a pick not larger than the one before is never matched. Example: usable 2, 5 and 7 with comb
// = (1, 3) choose end-members 2 and 7.
void Pickendmembers(const Indexarray& comb, int32_t entries, const Endmemberflags& usable, Endmemberflags& chosen) {
  int32_t counted = 0, next = 1;
  for (int32_t j = 1; j <= Nne; ++j) {
    chosen[j] = false;
    if (!usable[j]) continue;
    ++counted;
    if (next <= entries && comb[next] == counted) {
      chosen[j] = true;
      ++next;
    }
  }
  // End-members in excess follow usable directly, so they belong to every chosen set but never to
  // its bit set.
  for (int32_t j = Nne + 1; j <= Ncv; ++j) chosen[j] = usable[j];
}

Phaseset2 Chosenset(const Endmemberflags& chosen) {
  Phaseset2 set;
  Bclear2(set);
  // Bset2 reports an error for members above 60.
  for (int32_t j = 1; j <= Nne; ++j)
    if (chosen[j]) Bset2(set, j);
  return set;
}

bool Holdsexclusion(const Endmemberflags& chosen, const Phaseset2& set) {
  // Exem entries outside 1..Nne are passed over, so an excluded end-member in excess never causes
  // a skip here.
  for (int32_t i = 1; i <= Nex1; ++i)
    if (Exem[i] >= 1 && Exem[i] <= Nne && chosen[Exem[i]]) return true;
  for (int32_t i = 1; i <= Nex; ++i)
    if (Bsubset2(Exa[i], set)) return true;
  return false;
}

void Calcphasesre(Indexarray& comb, Componentflags&, Endmemberflags& usable, Endmemberflags& chosen, bool& skip) {
  Pickendmembers(comb, Rankc + 1, usable, chosen);
  const Phaseset2 set = Chosenset(chosen);
  skip = Holdsexclusion(chosen, set);
  for (int32_t i = 1; i <= Nrbit && !skip; ++i)
    if (Bsubset2(Rbit[i], set)) skip = true;
}

// Each step with p = Krr[i] sets v := (rrir[i][p]/g)·v − (v[p]/g)·rrir[i], which zeroes v[p] with
// the smallest integer multipliers, then divides v by the gcd of its entries to keep the numbers
// small. Example: rrir[i][p] = 4, v[p] = 6, g = 2, so v becomes 2·v − 3·rrir[i] and v[p] = 12 − 12
// = 0.
bool Newindr() {
  Int64vector v;
  for (int32_t j = 1; j <= Ncv; ++j) v[j] = (*R)[Nr][j];
  Rrirblock& rrir = *Rrir;
  bool nonzero = true;
  // The loop stops once a step leaves v all zero: the reaction is then a combination of earlier
  // ones.
  for (int32_t i = 1; i <= Nr - 1 && nonzero; ++i) {
    const int32_t p = Krr[i];
    if (v[p] == 0) continue;
    const int64_t g = Gcd(rrir[i][p], v[p]);
    // The multipliers are taken before the row changes: v[p] itself becomes 0.
    const int64_t mine = rrir[i][p] / g, theirs = v[p] / g;
    nonzero = false;
    for (int32_t j = 1; j <= Ncv; ++j) {
      v[j] = Checkedsub(Checkedmul(mine, v[j], "newindr"), Checkedmul(theirs, rrir[i][j], "newindr"), "newindr");
      if (v[j] != 0) nonzero = true;
    }
    if (nonzero) {
      const int64_t d = Vectorgcd(v, Ncv);
      for (int32_t j = 1; j <= Ncv; ++j) v[j] = v[j] / d;
    }
  }
  if (!nonzero) return false;
  // Still needed when no elimination step ran, e.g. Nr = 1, where an all-zero row of R has to be
  // caught here.
  bool any = false;
  for (int32_t j = 1; j <= Ncv && !any; ++j) any = v[j] != 0;
  if (!any) return false;

  // Reached only by an independent reaction: Nr above 20 in average-PT mode or above 30 in
  // phase-diagram mode goes to the error exit.
  if ((Calcmode == Calcaveragept && Nr > 20) || (Calcmode == Calcphasediagram && Nr > 30))
    Errorexit("newindr", "too many independent reactions", 0);
  int32_t pivot = 0;
  // The first nonzero column becomes the pivot at which later calls eliminate.
  for (int32_t j = 1; j <= Ncv && pivot == 0; ++j)
    if (v[j] != 0) pivot = j;
  Krr[Nr] = pivot;
  // Matters when no step touched v, e.g. Nr = 1: a row (2, 0, -4) is stored as (1, 0, -2).
  const int64_t d = Vectorgcd(v, Ncv);
  for (int32_t j = 1; j <= Ncv; ++j) rrir[Nr][j] = v[j] / d;
  return true;
}

// Nmax and Rankc must already hold this subset's values from Calcoxidesre and Calcrankc; usable is
// taken by value, so the caller's flags stay as they are.
bool Calclnir(Endmemberflags usable, int32_t k) {
  const bool full = k == Nu;
  // The usable end-members less the rank of their compositions; e.g. 6 end-members of rank 4 give
  // 2.
  Lnir = Nmax - Rankc;
  Phaseset2 inside;
  Bclear2(inside);
  for (int32_t j = 1; j <= Nne; ++j)
    if (usable[j]) Bset2(inside, j);
  // The first Nr sets balanced in this call, rejected ones among them.
  Slnr = 0;
  // Reactions numbered beyond Nrbit have no stored set and are not counted.
  const int32_t held = std::min(Nr, Nrbit);
  for (int32_t i = 1; i <= held; ++i)
    if (Bsubset2(Rbit[i], inside)) ++Slnr;
  Lnr = Slnr;
  int32_t d = Lnir - Lnr;
  // A full subset (k = Nu) keeps the whole shortfall.
  if (d != 0 && Nr != 0 && !full) {
    int32_t freein = 0, freeout = 0;
    for (int32_t j = 1; j <= Nne; ++j) {
      if (!Innoreaction(j)) continue;
      if (usable[j])
        ++freein;
      else
        ++freeout;
    }
    // Example: with Onir − Nr = 2, d = 3 and one reaction-free usable end-member, d becomes 1;
    // with Onir − Nr = 1, d becomes 0 and the subset is not searched.
    if (freeout > 0) {
      if (Onir - Nr == 1)
        d = 0;
      else if (Onir - Nr <= 2)
        d = std::min(d, freein);
    }
  }
  // Lnir − Lnr is now the trimmed shortfall that the search still expects.
  Lnir = Lnr + d;
  return d > 0;
}

}  // namespace kd
