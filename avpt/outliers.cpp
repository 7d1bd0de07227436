/*
 * Runs a least-median-of-squares search for outlying activities at Fixedt. Each trial picks k = Nr
 * - 1 candidate end-members and solves the Nr reactions for P and one value per picked end-member
 * with Le. It scores the trial by the square root of the median of the sd-scaled squared
 * residuals. Trials scoring within an acceptance limit go into an Lmsheld table whose limit
 * tightens as the best score falls. Makeroom, Keepbest and Removeduplicates keep that table within
 * Maxheld, and Mssort ranks it for Lmssummary. Lmspressurecolumn fills matrix column 1 once, while
 * every trial overwrites columns 2..k+1.
 */
#include "avpt/outliers.h"

#include <cmath>
#include <limits>

#include "avpt/cells.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "numerics/intmath.h"
#include "numerics/linalg.h"
#include "numerics/randomstats.h"

namespace kd {

namespace {

// An a(lim) above every activity: every end-member may be an outlier.
constexpr double Everyactivity = 2.0;
// The acceptance limit of the listed trials starts here and, once a trial has
// set the best sMS, follows it by the shrink factor, not below the floor.
constexpr double Startlimit = 5.0;
// Starting shrink factor; once a best exists and the limit is above the floor, the limit is best
// times this.
constexpr double Startshrink = 1.5;
// At or below this limit, Makeroom lowers the limit itself by Shrinkstep instead of following the
// best.
constexpr double Limitfloor = 1.5;
constexpr double Shrinkstep = 0.95;
// Larger than any score expected, so the first solvable trial becomes the best.
constexpr double Startbest = 10000.0;
// A residual above this names its end-member as a possible outlier.
constexpr double Outlierresidual = 5.0;
// Le's measure of a system too near singular to trust.
constexpr double Unsolvable = 200.0;

// NaN marks a value the trials never produced; Addfixedcell shows it as "-".
constexpr double None = std::numeric_limits<double>::quiet_NaN();

// Copies sms, p and marks only; order is left stale, so Mssort must run after any compaction.
void Moveheld(Lmsheld& held, int32_t from, int32_t to) {
  if (from == to) return;
  held.sms[to] = held.sms[from];
  held.p[to] = held.p[from];
  held.marks[to] = held.marks[from];
}

}  // namespace

// Compacts in place: kept never passes i, so each slot is read before it can be overwritten. With
// sms 3, 7, 2 and limit 5, the 3 and the 2 end up in slots 1 and 2 and count becomes 2.
void Keepbest(Lmsheld& held, int32_t n, double limit) {
  int32_t kept = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (held.sms[i] <= limit) Moveheld(held, i, ++kept);
  held.count = kept;
}

// Below the floor, a limit of 1.5 becomes 1.425. Otherwise shrink 1.5 becomes 1.425 and, with best
// 2, the limit becomes 2.85. Filtering only slots 1..Maxheld-1 always frees at least one slot,
// even when the limit rejects nothing.
void Makeroom(Lmsheld& held, double best, double& limit, double& shrink) {
  if (limit <= Limitfloor) {
    limit = limit * Shrinkstep;
  } else {
    shrink = shrink * Shrinkstep;
    limit = best * shrink;
  }
  Keepbest(held, Maxheld - 1, limit);
}

void Removeduplicates(Lmsheld& held) {
  Arr<bool, 1, Maxheld> keep;
  for (int32_t i = 1; i <= held.count; ++i) keep[i] = true;
  // Compares sms values as floats, pairwise. keep[i] takes the verdict of the last later entry
  // with equal sms: false when its p also matches.
  for (int32_t i = 1; i <= held.count; ++i)
    for (int32_t j = i + 1; j <= held.count; ++j)
      if (held.sms[j] == held.sms[i]) keep[i] = held.p[j] != held.p[i];
  int32_t kept = 0;
  for (int32_t i = 1; i <= held.count; ++i)
    if (keep[i]) Moveheld(held, i, ++kept);
  held.count = kept;
}

void Mssort(Lmsheld& held) {
  auto& order = held.order;
  for (int32_t i = 1; i <= held.count; ++i) order[i] = i;
  // Sorts indices rather than records, keyed by sms, so order[n] is the slot of the n-th ranked
  // result.
  Shellsort(order, held.count, [&](int32_t i) { return held.sms[i]; });
}

namespace {

// Says what the search assumes and what it protects against before the
// user is asked for its size.
void Lmsheading() {
  Putstr(2, "Least Median of Squares - multiple end-member diagnostics", 2, Toresults);
  // Ncv - Nr + 1 activities stay fixed in each trial; the protection is (Nr - 1) / 2, for example
  // 3 when Nr = 7.
  Putstr(0, "Assumes that " + Int2str(static_cast<float>(Ncv - Nr + 1)) + " activities, chosen randomly, are OK, then ",
         1, Toresults);
  Putstr(0, "solves for the remainder plus P and/or T.  Best results when ", 1, Toresults);
  Putstr(0, "median of activity residuals least (LMS).  Gives protection  ", 1, Toresults);
  Putstr(0,
         "against max of " + Int2str(static_cast<float>(Trunctol((Nr - 1) / 2.0))) +
             " bad activities.  Suggested outliers ",
         1, Toresults);
  Putstr(0, "only serious if associated with different conditions or if LMS large (>2?)", 2, Toresults);
}

// The fluid end-members are never outliers; excluded end-members stay
// candidates, and their zero columns leave their trials unsolvable. An
// activity without uncertainty is exact, and its residual could not be
// scaled by it: such an end-member is never an outlier either.
int32_t Lmscandidates(double alim, const Arr<double, 1, Maxworkem>& sdlna, Arr<bool, 1, Maxworkem>& candidate) {
  int32_t m = 0;
  bool exact = false;
  for (int32_t i = 1; i <= Ncv; ++i) {
    // The fluid positions are always excluded. Any end-member whose activity exceeds alim must
    // stay fixed.
    candidate[i] = i != H2opos && i != Co2pos && !(Activity[i] > alim);
    if (candidate[i] && sdlna[i] == 0) {
      candidate[i] = false;
      exact = true;
    }
    if (candidate[i]) ++m;
  }
  if (exact) Putstr(0, "end-members whose sd(ln a) is 0 are not possible outliers", 1, Toresults);
  return m;
}

// Column 1 of every trial's system is the pressure's, the rest of the
// right side the reaction at the given activities.
void Lmspressurecolumn(Lumatrix& a, Luvector& y) {
  // cq is dV, and aq is the intercept that makes dg = aq + bq*T + cq*P at the fixed conditions. So
  // row q reads cq*P = y[q] before the picked end-members' terms are added.
  for (int32_t q = 1; q <= Nr; ++q) {
    double dv, dgdt, dg;
    Calcdmu(q, Fixedp, Fixedt, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
    const double cq = dv;
    const double bq = dgdt;
    const double aq = dg - bq * Fixedt - cq * Fixedp;
    a[q][1] = cq;
    y[q] = -(bq * Fixedt + aq);
  }
}

// The trials are over: what they held, the best, and how the held pressures
// spread.
void Lmssummary(Lmsheld& held, bool hasbest, double best, double bestp, int32_t unsolvable, int32_t repetitions) {
  Arr<int32_t, 1, Maxworkem> outliercount;
  // most ends at the first end-member with the highest mark count, because the comparison is
  // strict.
  int32_t most = 0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    outliercount[i] = 0;
    for (int32_t h = 1; h <= held.count; ++h)
      if (held.marks[h][i]) ++outliercount[i];
    if (outliercount[i] > 0 && (most == 0 || outliercount[i] > outliercount[most])) most = i;
  }
  Mssort(held);

  Putstr(2, "LMS summary", 2, Toresults);
  Wstr.clear();
  Addstr("MS", 6, Wstr);
  Addstr("P(kbar)", 8, Wstr);
  Addstr("potential outliers", 24, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  for (int32_t n = 1; n <= held.count; ++n) {
    const int32_t h = held.order[n];
    Wstr.clear();
    Addreal(held.sms[h], 2, true, 6, Wstr);
    Addreal(held.p[h], 1, true, 8, Wstr);
    for (int32_t i = 1; i <= Ncv; ++i)
      if (outliercount[i] > 0) Addstr(held.marks[h][i] ? Name[i] : Str14(""), 8, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }

  // A value the trials did not give shows as "-".
  Wstr = "sqrt LMS = ";
  Addfixedcell(hasbest ? best : None, 2, 0, Wstr);
  Addstr(" giving P = ", 0, Wstr);
  Addfixedcell(bestp, 1, 0, Wstr);
  Addstr(" kbars", 0, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  // Measured against repetitions, not against the trials actually run; in the all-subsets case
  // those can be fewer.
  Putstr(0,
         "not solvable = " + Int2str(static_cast<float>(static_cast<double>(unsolvable) / repetitions * 100)) + "%", 1,
         Toresults);
  if (most > 0) Putstr(0, "most featured outlier " + Name[most], 1, Toresults);

  double sum = 0;
  for (int32_t h = 1; h <= held.count; ++h) sum = sum + held.p[h];
  // With no held results the mean is NaN. With one, the spread stays NaN, since the sample sd
  // needs two.
  const double mean = held.count > 0 ? sum / held.count : None;
  double spread = None;
  if (held.count > 1) {
    double ss = 0;
    for (int32_t h = 1; h <= held.count; ++h) ss = ss + (held.p[h] - mean) * (held.p[h] - mean);
    spread = std::sqrt(ss / (held.count - 1));
  }
  Wstr = "of the best MS results (MS<1.5 LMS), average P = ";
  Addfixedcell(mean, 1, 0, Wstr);
  Addstr("kbar, ", 0, Wstr);
  Putstr(2, Wstr, 1, Toresults);
  Wstr = "with +/- = ";
  Addfixedcell(2 * spread, 1, 0, Wstr);
  Addstr(" kbars (2 sigma on distribution)", 0, Wstr);
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace

void Avlms() {
  Lmsheading();

  // A count of 0 or below would give no trials to divide by, or none to end.
  int32_t repetitions = 0;
  while (repetitions <= 0) Promptinteger("no of repetitions (2000?)", repetitions);
  double alim = Everyactivity;
  if (!Query("all end-members to be considered as possible outliers"))
    Promptreal("end-members with a>a(lim) must be present: a(lim) (0.8?)", alim);

  Arr<double, 1, Maxworkem> sdlna;
  // sdlna is the sd of ln a, taken as sd(a)/a; Minsdlna is used where Sdactivity is 0.
  for (int32_t i = 1; i <= Ncv; ++i) sdlna[i] = Sdactivity[i] == 0 ? Minsdlna : Sdactivity[i] / Activity[i];

  Arr<bool, 1, Maxworkem> candidate;
  const int32_t m = Lmscandidates(alim, sdlna, candidate);
  // k freed activities plus P give Nr unknowns for the Nr reactions.
  const int32_t k = Nr - 1;
  if (m < k) {
    Putstr(0, "too few possible outliers for this search", 1, Toresults);
    return;
  }

  Pstr.clear();
  Addstr("     P(kbar)", 0, Pstr);
  Addstr("  sMS   potential outliers", 0, Pstr);
  Putstr(2, Pstr, 1, Toscreenlog);

  const auto& r = *R;
  Lumatrix a;
  Luvector y;
  Lmspressurecolumn(a, y);

  // When C(m, k) trials fit within repetitions, every subset is enumerated; otherwise exactly
  // repetitions random subsets are drawn. For example, m = 10 and k = 5 give 252, which is at most
  // 2000, so all subsets are tried.
  const bool allsubsets = static_cast<double>(Ncombination(k, m)) <= static_cast<double>(repetitions);
  Indexarray subset;
  if (allsubsets)
    Setupchoose(subset, k);
  else
    Setuprandom(true);

  int32_t trial = 0, unsolvable = 0;
  // limit 5, shrink 1.5 and best 10000 set the opening acceptance of trials.
  double limit = Startlimit, shrink = Startshrink, best = Startbest, bestp = None;
  bool hasbest = false;
  Lmsheld held;
  while (true) {
    if (allsubsets) {
      bool more = false;
      Choose(subset, k, m, more);
      if (!more) break;
    } else {
      if (trial >= repetitions) break;
      Randomcombination(m, k, subset);
    }
    ++trial;

    Arr<bool, 1, Maxworkem> drawn;
    for (int32_t c = 1; c <= m; ++c) drawn[c] = false;
    // subset holds positions among the candidates, not end-member indices.
    for (int32_t j = 1; j <= k; ++j) drawn[subset[j]] = true;
    Arr<int32_t, 1, Maxworkem> selected;
    int32_t count = 0, nselected = 0;
    for (int32_t i = 1; i <= Ncv; ++i)
      if (candidate[i] && drawn[++count]) selected[++nselected] = i;

    Luvector b, x;
    // Each row restarts from y and adds the RT ln a term of each picked end-member, while column
    // j+1 takes its coefficient.
    for (int32_t q = 1; q <= Nr; ++q) {
      b[q] = y[q];
      for (int32_t j = 1; j <= k; ++j) {
        const int32_t i = selected[j];
        a[q][j + 1] = r[q][i];
        b[q] = b[q] + r[q][i] * Rgas * Fixedt * std::log(Activity[i]);
      }
    }
    // Le's measure at or above 200 counts the trial as unsolvable; it still counts as a trial but
    // is neither scored nor held.
    if (std::fabs(Le(a, b, x, Nr)) >= Unsolvable) {
      ++unsolvable;
      continue;
    }
    const double p = x[1];
    Arr<double, 1, Maxworkem> e;
    Singlevector100 squares;
    for (int32_t j = 1; j <= k; ++j) {
      const int32_t i = selected[j];
      // The fitted ln a is x[j+1]/(RT). The signed residual, scaled by sd(ln a), marks an outlier
      // only when it is positive and above 5.
      e[j] = (std::log(Activity[i]) - x[j + 1] / (Fixedt * Rgas)) / sdlna[i];
      squares[j] = static_cast<float>(e[j] * e[j]);
    }
    Sort(squares, k);
    // The squares are sorted before Quantile takes their median; the result is the trial's sMS.
    const double sms = std::sqrt(Quantile(squares, k, 0.5f));

    if (sms <= limit) {
      Pstr.clear();
      Addint(static_cast<float>(trial), 3, Pstr);
      Addreal(static_cast<float>(p), 1, true, 7, Pstr);
      Addreal(static_cast<float>(sms), 2, true, 6, Pstr);
      // A "*" flags a trial that beats the best so far.
      Addstr(sms < best ? "  *" : "   ", 0, Pstr);
      // A full table is pruned before the next slot is taken.
      if (held.count == Maxheld) Makeroom(held, best, limit, shrink);
      const int32_t h = ++held.count;
      for (int32_t i = 1; i <= Ncv; ++i) held.marks[h][i] = false;
      for (int32_t j = 1; j <= k; ++j)
        if (e[j] > Outlierresidual) {
          Addstr(Name[selected[j]], 8, Pstr);
          Addreal(static_cast<float>(e[j]), 2, true, 6, Pstr);
          held.marks[h][selected[j]] = true;
        }
      Putstr(0, Pstr, 1, Toscreenlog);
      held.sms[h] = static_cast<float>(sms);
      held.p[h] = static_cast<float>(p);
    }
    if (sms < best) {
      best = sms;
      bestp = p;
      hasbest = true;
      // The limit follows best*shrink but never drops below the floor. For example, best 0.8 times
      // 1.5 gives 1.2, so the limit becomes 1.5. The held results, including this one, are then
      // re-filtered and deduplicated.
      if (limit > Limitfloor) limit = best * shrink < Limitfloor ? Limitfloor : best * shrink;
      Keepbest(held, held.count, limit);
      Removeduplicates(held);
    }
  }
  // Deduplicates trials held after the last new best.
  Removeduplicates(held);

  Lmssummary(held, hasbest, best, bestp, unsolvable, repetitions);
}

}  // namespace kd
