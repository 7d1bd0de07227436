/*
 * Enumerates the assemblages of the calculation and solves each one that passes a filter. Make
 * counts the set isopleths, may first run the end-member stage, and then goes through each
 * variance in its range and each component-subset size k. For each k it walks the k-subsets of
 * components with Calcoxidesmake. For each accepted subset it walks the subsets of that subset's
 * candidate phases with Calcphasesmake, and every set that passes goes to Solve. Sets solved with
 * fewer than Nu components are stored in Prbit, and later sets matching one of them are rejected
 * as already dealt with. Choose keeps its subset state in c between calls, so each walk starts
 * with Setupchoose.
 */
#include "phasediagrams/make.h"

#include <algorithm>

#include "control/controlrecords.h"
#include "io/bitsets.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/poison.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "numerics/linalg.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/donoss.h"
#include "phasediagrams/rank.h"
#include "phasediagrams/solve.h"

namespace kd {

namespace {

Str255 Whole(int32_t n) { return Int2str(static_cast<float>(n)); }

// A solution phase has component j if any of its end-members has a nonzero amount of it.
bool Hascomponent(int32_t phase, int32_t j) {
  if (phase <= Npss) {
    const Solutionphaserecord& ss = (*Prec1)[phase];
    for (int32_t e = 1; e <= ss.nem; ++e)
      if (ss.ems[e].comp[j] != 0) return true;
    return false;
  }
  return (*Prec0)[phase - Npss].comp[j] != 0;
}

// Sets one bit per flagged phase place, over places 1..Np.
Phaseset Setof(const Phaseflags& inphase) {
  Phaseset s = 0;
  for (int32_t p = 1; p <= Np; ++p)
    if (inphase[p]) Bset(s, p);
  return s;
}

// Trace line for one phase set, written only above info level 1. Codes 1 to 5 get a label; a
// calculated set gets none.
void Progress(bool excluded, int32_t code, int32_t k, int32_t rank, int32_t ntake, int32_t npmax, int32_t nv,
              int32_t nir, const Indexarray& comps, const Phaseflags& inphase) {
  static const char* const labels[6] = {"(already)", "(not in ex)", "(inc ex)", "(bad bulk)", "(no calc)", ""};
  Putstr(0, "", 1, Toresults);
  Wstr.clear();
  Addstr(excluded ? "excluded " : "good one ", -10, Wstr);
  if (code >= 1 && code <= 5) Addstr(labels[code - 1], 10, Wstr);
  Wstr = Wstr.str() + ": nu = " + Whole(k).str() + "; rank = " + Whole(rank).str() + "; ntake = " +
         Whole(ntake).str() + "; npmax = " + Whole(npmax).str() + "; nv = " + Whole(nv).str() +
         "; nir = " + Whole(nir).str();
  Putstr(0, Wstr, 1, Toresults);
  Wstr = "     ";
  for (int32_t i = 1; i <= k; ++i) Wstr = Wstr.str() + Compname[comps[i]].str() + " ";
  Wstr = Wstr.str() + " ";
  for (int32_t p = 1; p <= Npss; ++p)
    if (inphase[p]) Wstr = Wstr.str() + (*Prec1)[p].phname.str() + " ";
  for (int32_t p = 1; p <= Np0; ++p)
    if (inphase[Npss + p]) Wstr = Wstr.str() + (*Prec0)[p].phname.str() + " ";
  Putstr(0, Wstr, 1, Toresults);
}

// Nisset counts the set compositional variables over all solution phases. Nismodeset counts phases
// with mode isopleths, and only when modes are solved. Xco2set means the fluid phase's first
// variable is set.
void Setflags() {
  Nisset = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t v = 1; v <= (*Prec1)[p].nvar; ++v)
      if ((*Prec1)[p].vars[v].isoset) Nisset = Nisset + 1;
  Nismodeset = 0;
  if (Control1.modesbynle == Yes) {
    for (int32_t p = 1; p <= Npss; ++p)
      if ((*Prec1)[p].modeiso) Nismodeset = Nismodeset + 1;
    for (int32_t p = 1; p <= Np0; ++p)
      if ((*Prec0)[p].modeiso) Nismodeset = Nismodeset + 1;
  }
  Xco2set = Fluidpos > 0 && (*Prec1)[Fluidpos].nvar >= 1 && (*Prec1)[Fluidpos].vars[1].isoset;
  Onlyxco2set = Xco2set && Nisset == 1;
  Onlyoneset = Nisset == 1;
  Nothingset = Nisset == 0;
}

// Cases that qualify: variance 0 or 1 with nothing set, and variance 1 or 2 with only the fluid's
// first variable set. Example: variance 0 with only that variable set does not qualify.
bool Endmemberstagewanted() {
  return Np0 >= 2 && Control1.allr != Yes && Control1.pseudosection != Yes && Nmunames == 0 &&
         (Variance <= 1 || (Variance <= 2 && Onlyxco2set)) && (Nothingset || (Onlyxco2set && Variance != 0));
}

}  // namespace

void Make() {
  Nprbit = 0;
  Prbitfull = false;
  Setflags();
  // The end-member stage reads the fluid's place among the solver variables,
  // which no assemblage of this calculation has set yet.
  Pxco2 = 0;
  if (Endmemberstagewanted()) Donoss();
  int32_t vlow = Ovariance;
  int32_t vhigh = Ovariance;
  // A search runs every variance from varstart up to the larger of that and Ovariance. Example:
  // varstart 0 and Ovariance 2 give 0, 1 and 2.
  if (Control1.dogmin == Yes && Control1.onedog != Yes) {
    vlow = Control1.varstart;
    vhigh = std::max(Ovariance, Control1.varstart);
  }
  // With no solution phases or no components, only the end-member stage runs.
  if (Npss == 0 || Nu <= 0) return;
  for (int32_t v = vlow; v <= vhigh; ++v) {
    // The number of phases taken is rank + 2 − variance. Example: rank 4 at variance 1 takes 5
    // phases.
    Niv = 2 - v;
    // With allr, only the subset of all Nu components is tried.
    for (int32_t k = Control1.allr == Yes ? Nu : 1; k <= Nu; ++k) {
      Indexarray c;
      Setupchoose(c, k);
      bool more = true;
      while (true) {
        Componentchoice chosen;
        Phaseflags candidate;
        int32_t npmax = 0;
        int32_t rank = 0;
        bool reject = false;
        Calcoxidesmake(c, chosen, candidate, k, npmax, rank, reject, more);
        if (!more) break;
        if (reject) continue;
        int32_t ntake = rank + Niv;
        // A subset is skipped when that count is not positive or exceeds its candidate phases.
        if (ntake <= 0 || ntake > npmax) continue;
        Indexarray c2;
        Setupchoose(c2, ntake);
        while (true) {
          Phaseflags inphase;
          int32_t nv = 0;
          int32_t nir = 0;
          int32_t code = 0;
          bool excluded = false;
          bool morephases = false;
          Calcphasesmake(c2, candidate, inphase, npmax, ntake, nv, nir, code, excluded, morephases);
          if (!morephases) break;
          if (Control1.infolevel > 1) Progress(excluded, code, k, rank, ntake, npmax, nv, nir, c, inphase);
          if (excluded) continue;
          Solve(inphase);
          // Only sets from a proper subset of the components are remembered.
          if (k < Nu) Appendphaseset(Prbit, Nprbit, Prbitfull, Setof(inphase));
        }
      }
    }
  }
}

// Advances c to the next k-subset; more is false once the subsets run out. A subset is rejected if
// it lacks a component flagged in Mustox, or if no phase uses only its components. Each accepted
// subset gets its candidate phases and the rank of a matrix with one row per component and one
// column per end-member of the candidates (a pure phase counts as one end-member).
void Calcoxidesmake(Indexarray& c, Componentchoice& chosen, Phaseflags& candidate, int32_t k, int32_t& npmax,
                    int32_t& rank, bool& reject, bool& more) {
  reject = false;
  Choose(c, k, Nu, more);
  if (!more) return;
  chosen = {};
  for (int32_t i = 1; i <= k; ++i) chosen[c[i]] = true;
  if (Nmustox > 0)
    for (int32_t j = 1; j <= Nuv; ++j)
      if (Mustox[j] && !chosen[j]) {
        reject = true;
        return;
      }
  candidate = {};
  npmax = 0;
  for (int32_t p = 1; p <= Np; ++p) {
    bool keep = true;
    for (int32_t j = 1; j <= Nu && keep; ++j)
      if (!chosen[j] && Hascomponent(p, j)) keep = false;
    candidate[p] = keep;
    if (keep) npmax = npmax + 1;
  }
  if (npmax == 0) {
    reject = true;
    return;
  }
  static Intmatrix a;
  Poison(a);
  int32_t col = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    if (candidate[p])
      for (int32_t e = 1; e <= (*Prec1)[p].nem; ++e) {
        col = col + 1;
        for (int32_t j = 1; j <= Nuv; ++j) a[j][col] = (*Prec1)[p].ems[e].comp[j];
      }
  for (int32_t p = 1; p <= Np0; ++p)
    if (candidate[Npss + p]) {
      col = col + 1;
      for (int32_t j = 1; j <= Nuv; ++j) a[j][col] = (*Prec0)[p].comp[j];
    }
  rank = Calcrank(a, Nuv, col);
}

// Advances c, and c[i] picks the candidate numbered c[i] in place order. Example: with candidates
// at places 2, 5 and 7, c = {1,3} gives places 2 and 7.
void Calcphasesmake(Indexarray& c, const Phaseflags& candidate, Phaseflags& inphase, int32_t npmax, int32_t ntake,
                    int32_t& nv, int32_t& nir, int32_t& code, bool& excluded, bool& more) {
  Choose(c, ntake, npmax, more);
  code = 0;
  excluded = false;
  if (!more) return;
  inphase = {};
  int32_t number = 0;
  for (int32_t p = 1; p <= Np; ++p) {
    if (!candidate[p]) continue;
    number = number + 1;
    for (int32_t i = 1; i <= ntake; ++i)
      if (c[i] == number) inphase[p] = true;
  }
  const Phaseset s = Setof(inphase);
  // The code is set before each test, so an excluded set carries the code of the test that
  // rejected it.
  code = Codealready;
  for (int32_t i = 1; i <= Nprbit && !excluded; ++i) excluded = Bsubset(Prbit[i], s);
  if (!excluded) {
    code = Codenotinex;
    // A set that leaves out any candidate flagged in Pmbp is excluded.
    if (Npmbp > 0)
      for (int32_t p = 1; p <= Np; ++p)
        if (candidate[p] && Pmbp[p] && !inphase[p]) excluded = true;
  }
  if (!excluded) {
    code = Codeincex;
    for (int32_t i = 1; i <= Npex && !excluded; ++i) excluded = Bsubset(Pexa[i], s);
  }
  if (!excluded) code = Codebadbulk;
  if (excluded) {
    nv = -1;
    nir = -1;
    return;
  }
  int32_t rank = 0;
  bool ok = true;
  // A failing Calcrankp leaves code 4.
  Calcrankp(inphase, rank, ok);
  if (!ok) {
    excluded = true;
    nv = -1;
    nir = -1;
    return;
  }
  code = Codenocalc;
  int32_t nem = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    if (inphase[p]) nem = nem + (*Prec1)[p].nem;
  for (int32_t p = 1; p <= Np0; ++p)
    if (inphase[Npss + p]) nem = nem + 1;
  const bool modes = Control1.modesbynle == Yes;
  // The equation count is the end-member count less the rank, plus Nuvleft − Nuv. Example: Nuvleft
  // = Nuv, 8 end-members and rank 5 give 3.
  nir = (Nuvleft - Nuv) + nem - rank;
  if (modes) nir = nir + Nuvleft - Rankdeficit;
  if (Control1.infolevel > 1) {
    Wstr = "nuv = " + Whole(Nuv).str() + "; nuvleft = " + Whole(Nuvleft).str() + "; k = " +
           Whole((Nuvleft - Nuv) + nem).str() + "; rank = " + Whole(rank).str();
    if (modes) Wstr = Wstr.str() + "  rank deficit = " + Whole(Rankdeficit).str();
    Wstr = Wstr.str() + "; nir = " + Whole(nir).str();
    Putstr(2, Wstr, 1, Toresults);
  }
  // Free variables start at 2 − variance (not below 0), plus each unset compositional variable of
  // the set's solution phases.
  nv = std::max(2 - Variance, 0);
  for (int32_t p = 1; p <= Npss; ++p)
    if (inphase[p])
      for (int32_t v = 1; v <= (*Prec1)[p].nvar; ++v)
        if (!(*Prec1)[p].vars[v].isoset) nv = nv + 1;
  if (modes) {
    int32_t m = 0;
    for (int32_t p = 1; p <= Npss; ++p)
      if (inphase[p] && !(*Prec1)[p].modeiso) m = m + 1;
    for (int32_t p = 1; p <= Np0; ++p)
      if (inphase[Npss + p] && !(*Prec0)[p].modeiso) m = m + 1;
    if (Control1.exbuff == Yes) m = m - 1;
    nv = nv + m;
    if (Lnapos > 0) nv = nv - 1;
    if (Nmu > 0) nv = nv - Nmu;
  }
  // A set is calculated only when it has equations and as many equations as free variables.
  excluded = nir == 0 || nir != nv;
  if (!excluded) code = Codecalculated;
}

}  // namespace kd
