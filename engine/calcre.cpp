/*
 * Calcre searches for reactions one component subset at a time, from size 1 up to Nu, with Search
 * carrying the state from one subset to the next. For each subset it finds the usable end-members
 * and their rank. Reactionstage then balances every choice of Rankc + 1 of them through Calcr. In
 * the diagram modes, Intersectionstage also passes choices of Rankc + 2 to Calci. The search flag
 * s.stop ends both loops. Afterwards the mode decides the reports, the ok result and, in the
 * solver's mode, a site count for each reaction.
 */
#include "engine/calcre.h"

#include <cmath>

#include "control/controlrecords.h"
#include "engine/balance.h"
#include "engine/exclusions.h"
#include "engine/intersections.h"
#include "engine/reactiontext.h"
#include "engine/searchstate.h"
#include "engine/subsets.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// The independent-set modes: average PT and one assemblage of the solver.
bool Independentmode() { return Calcmode == Calcaveragept || Calcmode == Calcphasediagram; }
bool Diagrammodes() { return Calcmode == Calcreactions || Calcmode == Calcendmemberstage; }

// Sets balanced in a call without a reaction kept, after which the user may
// give up.
constexpr int32_t Progresscheck = 400;
// Solver mode: the sets balanced at most in a subset of fewer than all
// components, less one.
constexpr int32_t Partiallimit = 30;

// Everything the search of one call carries from one subset to the next.
struct Search {
  // components holds the indices of the current subset as produced by Choose, and incomponents the
  // same subset as flags over 1..Nu.
  Indexarray components;
  Componentflags incomponents;
  Endmemberflags usable;
  Endmemberflags chosen;
  int32_t callsets = 0;  // sets balanced in the whole call
  bool stop = false;
};

void Reactionstage(Search& s, int32_t k) {
  // Clearing Done lets Writesysteminfo open this subset's marks once, at the first set balanced
  // while Lnr equals Slnr.
  Done = false;
  if (Nmax < 2 || Rankc < 1) {
    Putstr(1, "no reactions with less than 2 phases?!", 1, Toscreenlog);
    Putstr(0, "REALLY should not have got to here...", 1, Toscreenlog);
    return;
  }
  int32_t subsetsets = 0;
  Indexarray comb;
  // Choose steps through the combinations of Rankc + 1 of the Nmax usable end-members and clears
  // more after the last one.
  Setupchoose(comb, Rankc + 1);
  bool more = true;
  for (;;) {
    Choose(comb, Rankc + 1, Nmax, more);
    if (!more) return;
    bool skip;
    // Calcphasesre turns the combination into the chosen flags, and skip drops a set without
    // balancing it.
    Calcphasesre(comb, s.incomponents, s.usable, s.chosen, skip);
    if (skip) continue;
    if (Calcmode == Calcaveragept && Lnr == Slnr && !Done) Writesysteminfo(s.incomponents, s.usable);
    ++s.callsets;
    ++subsetsets;
    Calcr(k, s.incomponents, s.usable, s.chosen);
    // A full list is first purged by Reduce. It stays full, and the search reports overflow, only
    // if nothing was removed.
    if (Nr == Maxreactions) {
      Reduce(false);
      Overnr = Nr == Maxreactions;
    }
    if (Calcmode == Calctable || Diagrammodes()) {
      s.stop = Overnr;
    } else if (Independentmode()) {
      s.stop = Nr == Onir;
      // Exactly once, after 400 sets in the call with nothing kept, the user is asked whether to
      // give up.
      if (s.callsets == Progresscheck && Nr == 0) s.stop = Query("not much progress : exitt");
      // These returns leave the subset without stopping the search. In the solver's mode a partial
      // subset is abandoned after more than 30 sets, and in either independent mode a subset ends
      // once Lnr reaches Lnir.
      if (Calcmode == Calcphasediagram && k < Nu && subsetsets > Partiallimit) return;
      if (Lnr >= Lnir) return;
    } else {
      // Any other mode stops after the first balanced set.
      s.stop = true;
    }
    if (s.stop) return;
  }
}

void Intersectionstage(Search& s) {
  if (Nmax < 3) {
    Putstr(1, "no intersections with less than 3 phases?!", 1, Toscreenlog);
    Putstr(0, "REALLY should not have got to here  (A) ...", 1, Toscreenlog);
    return;
  }
  if (Rankc < 1) {
    Putstr(1, "no reactions with less than 3 phases?!", 1, Toscreenlog);
    Putstr(0, "REALLY should not have got to here  (B) ...", 1, Toscreenlog);
    return;
  }
  Indexarray comb;
  Setupchoose(comb, Rankc + 2);
  bool more = true;
  for (;;) {
    Choose(comb, Rankc + 2, Nmax, more);
    if (!more) return;
    bool skip;
    Calcphasesi(comb, s.usable, s.chosen, skip);
    // Once Nint reaches Maxint the remaining combinations are still stepped through, but none is
    // computed.
    Overni = Nint == Maxint;
    if (!skip && !Overni) Calci(s.chosen);
  }
}

}  // namespace

void Writeexclusions() {
  Wstr.clear();
  int32_t lines = 0;
  if (Nex == 0 && Nex1 == 0) {
    // With nothing excluded, a run keeping every reaction writes an empty line and any other run
    // writes a note.
    if (!Doallreactions) Addstr("no excluded assemblages", 0, Wstr);
  } else {
    Addstr("excluded assemblages |", 22, Wstr);
    // The excluded end-members come first, then each assemblage's names closed by a bar.
    for (int32_t i = 1; i <= Nex1; ++i) Addstr(" " + Name[Exem[i]] + " |", 0, Wstr);
    int32_t names = Nex1;
    for (int32_t i = 1; i <= Nex; ++i) {
      for (int32_t j = 1; j <= Nne; ++j) {
        if (!Btst2(Exa[i], j)) continue;
        Addstr(" " + Name[j], 0, Wstr);
        ++names;
      }
      Addstr(" |", 0, Wstr);
      // A line is broken after more than nine names since the last break, but never after the last
      // assemblage; continuation lines start with a bar.
      if (names > 9 && i < Nex) {
        // The first line leaves the line of progress marks; the lines after
        // it follow on without an empty line between.
        Putstr(lines == 0 ? 1 : 0, Wstr, 1, Toresults);
        ++lines;
        Wstr.clear();
        Addstr("|", 22, Wstr);
        names = 0;
      }
    }
  }
  // The last line is written even when empty.
  Putstr(lines == 0 ? 1 : 0, Wstr, 1, Toresults);
}

namespace {

// The solver's mode: the reaction texts to the log and, when asked for, the
// end-member names and coefficients as lists for the plotting-program file.
void Writesolverreactions() {
  Putstr(0, "", 1, Toresults);
  for (int32_t k = 1; k <= Nr; ++k) {
    // Makerline fills the text of reaction k, which goes to the log.
    Makerline(k);
    Putstr(0, (*Rlines)[k], 1, Tolog);
  }
  if (Control1.smath != Yes) return;
  Putstr(0, "", 2, Toplot);
  Ostr.clear();
  Addstr("name = {", 0, Ostr);
  // The plot file gets the names as a braced list of quoted strings, then a comment line of names,
  // then one braced row of coefficients per reaction, with the last row closing the outer braces.
  for (int32_t j = 1; j <= Ncv; ++j) {
    if (j > 1) Addstr(",", 0, Ostr);
    Addstr("\"" + Name[j] + "\"", 0, Ostr);
  }
  Addstr("};", 0, Ostr);
  Putstr(0, Ostr, 2, Toplot);
  Ostr.clear();
  Addstr("(*", 0, Ostr);
  for (int32_t j = 1; j <= Ncv; ++j) Addstr(Name[j], 5, Ostr);
  Addstr("*)", 5, Ostr);
  Putstr(0, Ostr, 2, Toplot);
  for (int32_t k = 1; k <= Nr; ++k) {
    Ostr.clear();
    Addstr(k == 1 ? "re = {{" : "      {", 0, Ostr);
    for (int32_t j = 1; j <= Ncv; ++j) {
      if (j > 1) Addstr(", ", 0, Ostr);
      Addint(static_cast<float>((*R)[k][j]), 3, Ostr);
    }
    if (k < Nr) {
      Addstr("},", 0, Ostr);
      Putstr(0, Ostr, 1, Toplot);
    } else {
      Addstr("}};", 0, Ostr);
      Putstr(0, Ostr, 2, Toplot);
    }
  }
}

}  // namespace

void Calcre(bool& ok) {
  // Justcheckone is cleared here and set again only for average PT.
  if (Controlio.memorysniff) Memorysniffer("calcre");
  Justcheckone = false;
  Search s;
  switch (Calcmode) {
    case Calcaveragept:
    case Calcphasediagram: {
      if (Calcmode == Calcaveragept) {
        Putstr(0, "reactions : ", 0, Toscreenlog);
        if (!Rehelp) Putstr(0, "", 1, Toscreenlog);
      }
      Nmax = 0;
      // In the independent-set modes, every ordinary end-member not excluded on its own is usable.
      for (int32_t j = 1; j <= Nne; ++j) {
        bool excluded = false;
        for (int32_t i = 1; i <= Nex1; ++i) excluded = excluded || Exem[i] == j;
        s.usable[j] = !excluded;
        if (!excluded) ++Nmax;
      }
      Rankc = Calcrankc(s.usable);
      // Onir is fixed from all usable end-members before the subset loop recomputes Nmax and Rankc
      // for each subset.
      Onir = Nmax - Rankc;
      if (Calcmode == Calcaveragept) {
        // When averaging over P, only one check is wanted if the fixed T lies within 0.1 of Tlow.
        // When averaging over T, the test is the fixed P within 0.01 of Plow. Any other averaging
        // always checks just one.
        if (Avmode == Averagingp)
          Justcheckone = std::fabs(Fixedt - Tlow) < 0.1;
        else if (Avmode == Averagingt)
          Justcheckone = std::fabs(Fixedp - Plow) < 0.01;
        else
          Justcheckone = true;
      }
      break;
    }
    case Calcreactions:
      Promptcontrol("do you want to exclude any tie lines", Control3.setetl);
      if (Control3.setetl == Yes) Readetl();
      Putstr(1, "calculating reactions/intersections ...", 1, Toscreenlog);
      break;
    case Calcendmemberstage:
      if (Variance == 0)
        Putstr(0, "calculating intersections for phases involving one end-member", 1, Toscreenlog);
      else if (Variance == 1)
        Putstr(0, "calculating reactions for phases involving one end-member", 1, Toscreenlog);
      break;
    default:
      break;
  }

  Overnr = false;
  Overni = false;
  // Nsym counts the progress marks for the line breaks in Writemark.
  Nsym = 12;
  Lnr = 0;
  Nr = 0;
  Nrbit = 0;
  Nint = 0;

  // Returning here leaves ok as the caller set it.
  if (Nu < 1) {
    Putstr(1, "no reactions in a system with no components?!", 1, Toscreenlog);
    Putstr(0, "should not have got to here...", 1, Toscreenlog);
    return;
  }

  int32_t k = 0;
  do {
    ++k;
    Setupchoose(s.components, k);
    bool more = true;
    do {
      Choose(s.components, k, Nu, more);
      if (!more) break;
      Calcoxidesre(s.components, k, s.incomponents, s.usable, Nmax);
      // A subset needs at least Rankc + 1 usable end-members for a reaction. It is skipped when it
      // has one usable end-member or none, when it has too few for its rank, or when Calclnir
      // refuses it in the independent-set modes.
      if (Nmax <= 1) continue;
      Rankc = Calcrankc(s.usable);
      if (Rankc + 1 > Nmax) continue;
      if (Independentmode() && !Calclnir(s.usable, k)) continue;
      Reactionstage(s, k);
      // Intersections need one more end-member than a reaction and are sought only while the
      // search has not stopped and the intersection list is not full.
      if (Diagrammodes() && !s.stop && !Overni && Rankc + 2 <= Nmax) Intersectionstage(s);
    } while (!s.stop);
  } while (!s.stop && k != Nu);

  if (Calcmode == Calcaveragept) Putstr(0, "", 1, Toscreenlog);
  if (Diagrammodes()) Writeexclusions();

  switch (Calcmode) {
    case Calctable:
    case Calcreactions:
    case Calcendmemberstage:
      // In these modes ok means neither list overflowed. Reduce(true) removes what the exclusions
      // rule out and remakes the texts before the count is written.
      ok = !(Overnr || Overni);
      Reduce(true);
      if (Overnr)
        Putstr(2,
               Doallreactions ? "*** INCOMPLETE set of reactions ***"
                              : "*** INCOMPLETE set of reactions and intersections ***",
               1, Toresults);
      if (!Doallreactions && Overni) Putstr(2, "*** INCOMPLETE set of  intersections ***", 1, Toresults);
      Wstr.clear();
      Addstr("no of reactions = " + Int2str(static_cast<float>(Nr)), 0, Wstr);
      if (!Doallreactions) Addstr(", no of intersections = " + Int2str(static_cast<float>(Nint)), 0, Wstr);
      Putstr(1, Wstr, 1, Toresults);
      break;
    case Calcaveragept:
      ok = s.stop;
      // Fewer than Onir reactions leaves the independent set incomplete.
      Incomplete = Nr < Onir;
      if (Nr == 0)
        Putstr(1, "no reactions", 1, Toresults);
      else if (!Incomplete)
        Putstr(1, "an independent set of reactions has been calculated", 1, Toresults);
      else
        Putstr(1, "an INCOMPLETE independent set of reactions has been calculated", 1, Toresults);
      break;
    case Calcphasediagram:
      ok = s.stop;
      for (int32_t r = 1; r <= Nr; ++r) {
        double sites = 0;
        // Each reaction's site count is half the sum of |coefficient| × Nsite, rounded by Roundtol
        // and never below 1. For example, coefficients 1 and −2 with 2 sites each give 6 sites, so
        // Rnsite is 3.
        for (int32_t j = 1; j <= Ncv; ++j) sites = sites + std::abs((*R)[r][j]) * Nsite[j];
        const int64_t half = Roundtol(sites / 2);
        Rnsite[r] = half > 1 ? static_cast<int32_t>(half) : 1;
      }
      if (Nr == 0)
        Putstr(1, "** no reactions", 1, Toresults);
      else if (Control1.incnler == Yes)
        Writesolverreactions();
      break;
    default:
      ok = s.stop;
      break;
  }
}

}  // namespace kd
