/*
 * Runs a calculation over single end-members only: the fluid's end-members and the pure phases.
 * Components carried by fewer than two of them are dropped, end-members of phases in excess are
 * projected out, and reactions and their intersections are calculated for the reduced set.
 * Outerrun saves the outer run's global counts and blocks first and puts them back last. Stage
 * holds the candidates and the map from the reduced list back to the full one.
 */
#include "phasediagrams/donoss.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "control/positions.h"
#include "engine/calcre.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "numerics/intmath.h"
#include "phasediagrams/savedsets.h"
#include "ptx/coordinates.h"
#include "ptx/curvetable.h"
#include "ptx/intersections.h"
#include "ptx/vtables.h"

namespace kd {

namespace {

// An entry of C above this is a component of the end-member.
constexpr double Pivotzero = 1e-5;

// One entry per end-member, first of every solution phase and then of every pure phase; phase and
// member are set only for usable entries.
struct Candidate {
  Str14 name;
  bool usable = false;
  bool fluid = false;
  int32_t phase = 0;
  int32_t member = 0;
  Arr<int32_t, 1, Maxcomp> comp;
};

// first gives each phase's position in the candidate list, and oldindex maps each reduced
// end-member back to that position.
struct Stage {
  Arr<Candidate, 1, Maxworkem> entry;
  Arr<int32_t, 1, Maxphases> first;
  Arr<bool, 1, Maxcomp> kept;
  Arr<int32_t, 1, Maxworkem> phase, member, oldindex;
  Arr<bool, 1, Maxworkem> isfluid;
};

// What the stage replaces and hands back as it found it: the run's variance,
// diagram, fluid and grid counts, and the working end-member set (names,
// compositions, counts), with the counts of the stage's own sets cleared.
struct Outerrun {
  int32_t variance = 0;
  int32_t diagrammode = 0;
  int32_t fluidtype = 0;
  int32_t nlt = 0, nlp = 0, nlx = 0;
  Namelist name;
  Arr<int64_t, 1, Maxcomp> compdiv;
  Cblock c;
  int32_t ncv = 0;
  int32_t nuv = 0;

  // Copies the whole composition block, not just its used part.
  void Save() {
    variance = Variance;
    diagrammode = Diagrammode;
    fluidtype = Fluidtype;
    nlt = Nlt;
    nlp = Nlp;
    nlx = Nlx;
    name = Name;
    compdiv = Compdiv;
    c = *C;
    ncv = Ncv;
    nuv = Nuv;
  }
  // Clears the excess and extra counts and sets Nne equal to Ncv, whatever values the stage left
  // in them.
  void Restore() const {
    Ncv = ncv;
    Nne = Ncv;
    Ne = 0;
    Nu = nuv;
    Nuv = nuv;
    Nex = 0;
    Nex1 = 0;
    Variance = variance;
    Diagrammode = diagrammode;
    Fluidtype = fluidtype;
    Name = name;
    Compdiv = compdiv;
    *C = c;
    Nlt = nlt;
    Nlp = nlp;
    Nlx = nlx;
  }
};

void Projectionfails() { Errorexit("in excess", "projection does not work", 0); }

int32_t Narrow(int64_t v) {
  // Any elimination product outside the 32-bit range ends the run.
  if (v > INT32_MAX || v < INT32_MIN) Projectionfails();
  return static_cast<int32_t>(v);
}

// Projects the end-members of the stage from those of phases in excess: each
// excess end-member takes a component row of its own, eliminated from the
// others, and moves to the end of the list.
void Doprojection(Stage& st) {
  // An end-member is in excess when its phase is.
  Ne = 0;
  Arr<int32_t, 1, Maxworkem> excess;
  for (int32_t i = 1; i <= Ncv; ++i)
    if (Pinex[st.phase[i]]) excess[++Ne] = i;
  if (Ne == 0) return;
  Cblock& c = *C;
  Arr<bool, 1, Maxcomp> used;
  Arr<int32_t, 1, Maxworkem> pivot;
  Arr<bool, 1, Maxworkem> single;
  // First pass: an excess end-member with exactly one non-zero component takes that component's
  // row as its pivot.
  for (int32_t k = 1; k <= Ne; ++k) {
    const int32_t x = excess[k];
    int32_t nonzero = 0;
    int32_t row = 0;
    for (int32_t l = 1; l <= Nuv; ++l)
      if (c[l][x] != 0) {
        nonzero = nonzero + 1;
        row = l;
      }
    if (nonzero != 1) continue;
    // Two excess end-members of one single component would share its row.
    if (used[row]) Projectionfails();
    used[row] = true;
    pivot[k] = row;
    single[k] = true;
  }
  // Second pass: each other excess end-member takes the first unused row where its entry exceeds
  // Pivotzero, and that column is eliminated from every other row.
  for (int32_t k = 1; k <= Ne; ++k) {
    if (single[k]) continue;
    const int32_t x = excess[k];
    int32_t l = 0;
    for (int32_t r = 1; r <= Nuv && l == 0; ++r)
      if (!used[r] && std::abs(static_cast<double>(c[r][x])) > Pivotzero) l = r;
    if (l == 0) Projectionfails();
    used[l] = true;
    pivot[k] = l;
    const int64_t p = c[l][x];
    // Row r becomes a row r - b row l, which cancels column x. With p = 2 and c[r][x] = 3, a is 2
    // and b is 3, and 2 * 3 - 3 * 2 = 0. Compdiv scales by a, and a negative divisor flips the
    // whole row back to positive.
    for (int32_t r = 1; r <= Nuv; ++r) {
      if (r == l) continue;
      const int64_t g = Gcd(p, c[r][x]);
      const int64_t a = p / g;
      const int64_t b = static_cast<int64_t>(c[r][x]) / g;
      for (int32_t j = 1; j <= Ncv; ++j)
        if (j != x) c[r][j] = Narrow(a * c[r][j] - b * c[l][j]);
      Compdiv[r] = Checkedmul(a, Compdiv[r], "in excess");
      if (Compdiv[r] < 0) {
        Compdiv[r] = -Compdiv[r];
        for (int32_t j = 1; j <= Ncv; ++j) c[r][j] = -c[r][j];
      }
    }
    // Column x was skipped in the update above and is cleared here directly.
    for (int32_t r = 1; r <= Nuv; ++r)
      if (r != l) c[r][x] = 0;
  }
  Nne = Ncv - Ne;
  Nu = Nuv - Ne;
  const Namelist name = Name;
  static Cblock copy;
  copy = c;
  const Arr<int64_t, 1, Maxcomp> div = Compdiv;
  const Arr<int32_t, 1, Maxworkem> phase = st.phase;
  const Arr<int32_t, 1, Maxworkem> member = st.member;
  Arr<bool, 1, Maxworkem> isexcess;
  for (int32_t k = 1; k <= Ne; ++k) isexcess[excess[k]] = true;
  // The order puts non-excess end-members first and the excess ones last, in excess order.
  Arr<int32_t, 1, Maxworkem> order;
  int32_t n = 0;
  for (int32_t i = 1; i <= Ncv; ++i)
    if (!isexcess[i]) order[++n] = i;
  for (int32_t k = 1; k <= Ne; ++k) order[++n] = excess[k];
  for (int32_t i = 1; i <= Ncv; ++i) {
    Name[i] = name[order[i]];
    st.phase[i] = phase[order[i]];
    st.member[i] = member[order[i]];
  }
  // The unused rows are packed into 1..Nu. Each excess end-member's pivot row goes to Nu + k, with
  // its own entry in column Nne + k and that entry as the row's divisor.
  c = Cblock{};
  int32_t row = 0;
  for (int32_t r = 1; r <= Nuv; ++r) {
    if (used[r]) continue;
    row = row + 1;
    Compdiv[row] = div[r];
    for (int32_t i = 1; i <= Nne; ++i) c[row][i] = copy[r][order[i]];
  }
  for (int32_t k = 1; k <= Ne; ++k) {
    const int32_t l = pivot[k];
    for (int32_t i = 1; i <= Nne; ++i) c[Nu + k][i] = copy[l][order[i]];
    c[Nu + k][Nne + k] = copy[l][excess[k]];
    Compdiv[Nu + k] = copy[l][excess[k]];
  }
}

// The end-member data of the stage's end-member i from its phase record.
void Enddata(const Stage& st, int32_t i) {
  const int32_t ph = st.phase[i];
  // Pure phases sit after the Npss solution phases and take their activity and its uncertainty
  // from their record. Solution end-members take activity 1 with no uncertainty.
  if (ph > Npss) {
    const Purephaserecord& rec = (*Prec0)[ph - Npss];
    Takeemrecord(i, rec, st.oldindex, Ncv);
    Activity[i] = rec.activity;
    Sdactivity[i] = rec.sdactivity;
    return;
  }
  Takeemrecord(i, (*Prec1)[ph].ems[st.member[i]], st.oldindex, Ncv);
  Activity[i] = 1.0;
  Sdactivity[i] = 0;
}

}  // namespace

void Donoss() {
  static Outerrun outer;
  outer.Save();
  // Aqueous fluid types end the run, and a fluid phase is treated as a pure fluid for the stage.
  if (Fluidtype > Fluidpure) Errorexit("donoss", "can't handle aqueous", 0);
  if (Fluidtype == Fluidphase) Fluidtype = Fluidpure;
  const int32_t savedncv = outer.ncv;
  Calcmode = Calcendmemberstage;
  Pexafull = false;

  static Stage st;
  // The stage is reset on every call, since the static object keeps the previous call's contents.
  st = Stage{};
  int32_t n = 0;
  for (int32_t p = 1; p <= Npss; ++p) {
    const Solutionphaserecord& rec = (*Prec1)[p];
    const bool fluid = p == Fluidpos;
    for (int32_t m = 1; m <= rec.nem; ++m) {
      Candidate& e = st.entry[++n];
      e.name = rec.ems[m].emname;
      e.usable = fluid;
      e.fluid = fluid;
      e.phase = fluid ? p : 0;
      e.member = fluid ? m : 0;
      e.comp = rec.ems[m].comp;
      if (fluid && m == 1) st.first[p] = n;
    }
  }
  for (int32_t p = 1; p <= Np0; ++p) {
    const Purephaserecord& rec = (*Prec0)[p];
    Candidate& e = st.entry[++n];
    e.name = rec.emname;
    e.usable = true;
    e.phase = Npss + p;
    e.member = 1;
    e.comp = rec.comp;
    st.first[Npss + p] = n;
  }
  // Repeats until nothing changes. A component with fewer than two usable carriers is dropped, and
  // a sole carrier becomes unusable. That can leave another component with only one carrier, which
  // the next pass then drops.
  for (int32_t l = 1; l <= Nuv; ++l) st.kept[l] = true;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int32_t l = 1; l <= Nuv; ++l) {
      if (!st.kept[l]) continue;
      int32_t count = 0;
      int32_t carrier = 0;
      for (int32_t i = 1; i <= Ncv && count < 2; ++i)
        if (st.entry[i].usable && st.entry[i].comp[l] != 0) {
          count = count + 1;
          carrier = i;
        }
      if (count >= 2) continue;
      st.kept[l] = false;
      changed = true;
      if (count == 1) st.entry[carrier].usable = false;
    }
  }
  int32_t usable = 0;
  for (int32_t i = 1; i <= Ncv; ++i)
    if (st.entry[i].usable) usable = usable + 1;

  bool saveexcluded = false;
  // At least two usable end-members are needed; Setdiagrammode may still turn proceed off.
  bool proceed = usable > 1;
  if (proceed) Setdiagrammode(saveexcluded, proceed);
  int32_t m = 0;
  int32_t nu = 0;
  if (proceed) {
    // Packs the usable candidates into the working lists, building C from the kept component rows
    // only.
    for (int32_t i = 1; i <= Ncv; ++i) {
      const Candidate& e = st.entry[i];
      if (!e.usable) continue;
      m = m + 1;
      Name[m] = e.name;
      st.phase[m] = e.phase;
      st.member[m] = e.member;
      int32_t row = 0;
      for (int32_t l = 1; l <= Nuv; ++l)
        if (st.kept[l]) (*C)[++row][m] = e.comp[l];
      nu = row;
    }
  }
  if (proceed && nu > 0 && m > 1) {
    // This is the case when there are no solution phases, or the only solution phase is the fluid.
    const bool allinvolved = Npss == 0 || (Npss == 1 && Fluidpos > 0);
    if (allinvolved) {
      Putstr(1, "all phases involved", 1, Toresults);
    } else {
      Putstr(1, "single end-member phases:", 1, Toresults);
      Wstr.clear();
      for (int32_t i = 1; i <= Ncv; ++i)
        if (st.entry[i].usable) Addstr(st.entry[i].name.str() + "  ", 0, Wstr);
      Putstr(0, Wstr, 1, Toresults);
    }
    // The reduced counts have to be in place before Doprojection, which reads them.
    Nuv = nu;
    Nu = nu;
    Ncv = m;
    Nne = m;
    Doprojection(st);
    for (int32_t i = 1; i <= Ncv; ++i) {
      // The position of the end-member in the full candidate list: its phase's first entry plus
      // its member offset.
      st.oldindex[i] = st.first[st.phase[i]] + st.member[i] - 1;
    }
    for (int32_t i = 1; i <= savedncv; ++i) st.isfluid[i] = st.entry[i].fluid;
    Rehelp = true;
    if (Calcvariable == Solvedp)
      Ptmode = Windowp;
    else if (Calcvariable == Solvedt)
      Ptmode = Windowt;
    else
      Errorexit("donoss", "unknown calcvariable", 1);
    Positions();
    for (int32_t i = 1; i <= Ncv; ++i) Enddata(st, i);
    Doallreactions = false;
    Newintersectionblocks();
    bool ok = true;
    Calcre(ok);
    if (Nr == 0) {
      Putstr(1, "no reactions found", 1, Toresults);
    } else {
      // The V table is built only for the reaction table and the intersections (which need more
      // than two reactions), and it is released before Saveinfo.
      Newvtable();
      Ptxtable();
      if (Nr > 2) Intersections();
      Disposevtable();
      Saveinfo(st.isfluid, st.phase, st.oldindex, saveexcluded);
    }
    Disposeintersectionblocks();
    if (!allinvolved) {
      Putstr(1, std::string(45, '*'), 2, Toresults);
      Putstr(0, "now to look at the equilibria involving solid solutions", 2, Toresults);
    }
  }
  // Restoring the outer state runs whether or not the stage calculated anything.
  Calcmode = Calcphasediagram;
  outer.Restore();
}

}  // namespace kd
