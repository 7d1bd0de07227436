#include "ptx/intersections.h"

#include <cmath>
#include <memory>

#include "control/tablecells.h"
#include "control/windowchecks.h"
#include "io/bitsets.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/units.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"
#include "ptx/pointheader.h"
#include "ptx/pointuncertainty.h"
#include "ptx/pointwork.h"
#include "ptx/stability.h"
#include "ptx/titles.h"
#include "ptx/vtables.h"

namespace kd {

namespace {

int32_t Gridcount() {
  if (static_cast<uint32_t>(Diagrammode) > Diagramta) Errorexit("intersections", "unknown diagrammode", 1);
  switch (Diagrammode) {
    case Diagrampt:
      if (Calcvariable == Solvedp) return Nlt;
      if (Calcvariable == Solvedt) return Nlp;
      Errorexit("intersections", "unknown calcvariable", 1);
    case Diagrampx:
    case Diagramtx: return Nlx;
    default: return Nllna;
  }
}

// The point lies in the user's window; the calculated variable is tested
// only when the other one passes.
bool Inwindow(double other, double calculated) {
  int32_t otherkind = Windowt, calckind = Windowp;
  switch (Diagrammode) {
    case Diagrampt:
      if (Calcvariable == Solvedt) {
        otherkind = Windowp;
        calckind = Windowt;
      }
      break;
    case Diagrampx: otherkind = Windowx; break;
    case Diagramtx:
      otherkind = Windowx;
      calckind = Windowt;
      break;
    case Diagrampa: otherkind = Windowa; break;
    default:  // 4
      otherkind = Windowa;
      calckind = Windowt;
      break;
  }
  return Inrange(other, otherkind) && Inrange(calculated, calckind);
}

// Keeps in w's reaction list only the reactions whose curves pass through
// the point: the two it was refined on and those Through accepts.
void Throughpoint(Pointwork& w) {
  int32_t n = 0;
  for (int32_t i = 1; i <= w.Nrint; ++i) {
    if (i != w.Ia && i != w.Ib && !w.Through(i, w.Xother, w.Xcalc)) continue;
    ++n;
    if (n == i) continue;
    w.Rint[n] = w.Rint[i];
    for (int32_t j = 1; j <= Ncv; ++j) w.Rcoef[n][j] = w.Rcoef[i][j];
  }
  w.Nrint = n;
}

// The end-members of the point's reactions.
Phaseset2 Pointset(const Pointwork& w) {
  Phaseset2 s;
  Bclear2(s);
  for (int32_t i = 1; i <= w.Nrint; ++i) {
    s.word1 = Bor(s.word1, Rbit[w.Rint[i]].word1);
    s.word2 = Bor(s.word2, Rbit[w.Rint[i]].word2);
  }
  return s;
}

// The point p as the current point of w, its reactions' rows taken from R:
// only which coefficients are zero counts before the header turns them.
void Loadpoint(Pointwork& w, const Listedpoint& p) {
  w.Nrint = p.Nrint;
  for (int32_t i = 1; i <= p.Nrint; ++i) {
    w.Rint[i] = p.Rint[i];
    for (int32_t j = 1; j <= Ncv; ++j) w.Rcoef[i][j] = (*R)[p.Rint[i]][j];
  }
  w.Xother = p.Xother;
  w.Xcalc = p.Xcalc;
  w.Converged = p.Converged;
}

// The current point of w as a point of the listing.
Listedpoint Currentpoint(const Pointwork& w, int32_t ra, int32_t rb) {
  Listedpoint p;
  p.Nrint = w.Nrint;
  for (int32_t i = 1; i <= w.Nrint; ++i) p.Rint[i] = w.Rint[i];
  p.Ra = ra;
  p.Rb = rb;
  p.Xother = w.Xother;
  p.Xcalc = w.Xcalc;
  p.Converged = w.Converged;
  return p;
}

bool Holds(const Listedpoint& p, int32_t k) {
  for (int32_t i = 1; i <= p.Nrint; ++i)
    if (p.Rint[i] == k) return true;
  return false;
}

// Some block already listed the crossing p: the same reactions, at the same
// place within the tolerances the refinement converges to. Several candidates
// end at one crossing once each keeps only the reactions through its point.
// Each refinement stops within one tolerance of the crossing, and two
// candidates may refine it on different pairs of curves, so their points can
// lie up to twice the tolerance apart; two distinct crossings of the very
// same reactions are never that close.
bool Listedalready(const Pointwork& w, const Listedpoint& p) {
  double tolother = 0, tolcalc = 0;
  Setlim(tolother, tolcalc);
  tolother *= 2;
  tolcalc *= 2;
  for (const Listedpoint& q : w.Listed) {
    if (q.Nrint != p.Nrint || std::fabs(q.Xother - p.Xother) >= tolother || std::fabs(q.Xcalc - p.Xcalc) >= tolcalc)
      continue;
    bool same = true;
    for (int32_t i = 1; i <= p.Nrint && same; ++i) same = Holds(q, p.Rint[i]);
    if (same) return true;
  }
  return false;
}

// Lists p under number: its header and result line. The reactions of a stable
// point have their verdict in its table; the others are left to Rstable.
void Listpoint(Pointwork& w, const Listedpoint& p, int32_t number) {
  Loadpoint(w, p);
  w.Kint = number;
  ++w.Nfound;
  Setiptx(w.Xother, w.Xcalc, w.Ptp, w.Ptt, w.Ptxco2, w.Ptxh2o, w.Ptlna);
  w.Stable = w.Converged ? Istable(Pointset(w), w.Xother, w.Xcalc) : false;
  Printheaderptx(w);
  if (!w.Converged) {
    Putstr(0, "<== calculation not converged ==>", 1, Toresults);
  } else {
    Intersectionptx(p.Ra, p.Rb, w.Xother, w.Xcalc, w.Sdp, w.Sdt, w.Cor);
    Resultline(w);
  }
  if (w.Stable)
    for (int32_t i = 1; i <= w.Nrint; ++i) w.Involved[w.Rint[i]] = true;
  w.Listed.push_back(p);
}

// The points of candidate w.Kint: the first one not listed before is listed
// at once under the candidate's number, the further ones are kept for after
// the last candidate.
void Searchcandidate(Pointwork& w) {
  const int32_t k = w.Kint;
  bool numbered = false;
  w.Nrint = Nir[k];
  for (int32_t i = 1; i <= w.Nrint; ++i) w.Rint[i] = (*Ir)[k][i];
  for (int32_t i = 1; i <= w.Nrint; ++i)
    for (int32_t j = 1; j <= Ncv; ++j) w.Rcoef[i][j] = (*R)[w.Rint[i]][j];
  if (w.Nrint > Maxpointreactions)
    Errorexit("intersections", "too many reactions in intersection" + Maxstr(Maxpointreactions), 1);
  for (int32_t i = 1; i <= w.Nrint; ++i) {
    for (int32_t g = 1; g <= w.Ngrid; ++g) {
      w.Vrow1[i][g] = (*V1table)[w.Rint[i]][g];
      w.Vrow2[i][g] = (*V2table)[w.Rint[i]][g];
    }
  }
  // Crossings are looked for, and the first of them refined, in the widened
  // window; the later points of the candidate in the user's.
  Enlargewindow(Calcvariable);
  w.Crossover(w.More);
  if (!w.More) {
    Restorewindow(Calcvariable);
    return;
  }
  while (w.More) {
    w.Calcptx(w.Xother, w.Xcalc, w.More, w.Converged);
    Restorewindow(Calcvariable);
    if (!w.More) break;
    w.Inwindow = Inwindow(w.Xother, w.Xcalc);
    if (!w.Inwindow) continue;
    // The point keeps the reactions of the candidate whose curves pass
    // through it; the candidate's list is put back for the crossings still
    // to come.
    const int32_t nrint = w.Nrint;
    const auto rint = w.Rint;
    const auto rcoef = w.Rcoef;
    const int32_t ra = w.Rint[w.Ia], rb = w.Rint[w.Ib];
    if (w.Converged) Throughpoint(w);
    const Listedpoint p = Currentpoint(w, ra, rb);
    if (!Listedalready(w, p)) {
      if (!numbered) {
        numbered = true;
        Listpoint(w, p, k);
      } else {
        w.Deferred.push_back(p);
      }
    }
    w.Kint = k;
    w.Nrint = nrint;
    w.Rint = rint;
    w.Rcoef = rcoef;
  }
}

}  // namespace

// The line that follows a listed point's header.
void Resultline(const Pointwork& w) {
  const float p = static_cast<float>(w.Ptp);
  const float t = static_cast<float>(w.Ptt - Celsiuszero);
  const Str255 logof = Logconv > 2.0 ? "log a(" : "ln a(";
  Wstr.clear();
  switch (Diagrammode) {
    case Diagrampt:
      Addstr("P = ", 0, Wstr);
      Writep(p, 0, Wstr);
      Addstr(" kbar (sd = ", 0, Wstr);
      Addstr(Real2str(static_cast<float>(w.Sdp), 1, true), 0, Wstr);
      Addstr("), ", 0, Wstr);
      Addstr("T = ", 0, Wstr);
      Writet(t, 0, Wstr);
      Addstr(" \xA1" "C (sd = ", 0, Wstr);
      Addstr(Int2str(static_cast<float>(w.Sdt)), 0, Wstr);
      Addstr("), ", 0, Wstr);
      Addstr("(cor = ", 0, Wstr);
      Addstr(Real2str(static_cast<float>(w.Cor), 3, true), 0, Wstr);
      Addstr(")", 0, Wstr);
      break;
    case Diagrampx:
      Addstr("P = ", 0, Wstr);
      Writep(p, 0, Wstr);
      Addstr(" kbar, x(CO2) = ", 0, Wstr);
      Addstr(Real2str(static_cast<float>(w.Ptxco2), 3, false), 0, Wstr);
      break;
    case Diagramtx:
      Addstr("T = ", 0, Wstr);
      Writet(t, 0, Wstr);
      Addstr(" \xA1" "C , x(CO2) = ", 0, Wstr);
      Addstr(Real2str(static_cast<float>(w.Ptxco2), 3, false), 0, Wstr);
      break;
    case Diagrampa:
      Addstr("P = ", 0, Wstr);
      Writep(p, 0, Wstr);
      Addstr("kbar ," + logof, 0, Wstr);
      Addstr(Lnanamep, 0, Wstr);
      Addstr(") = ", 0, Wstr);
      Addstr(Real2str(static_cast<float>(w.Ptlna), 2, true), 0, Wstr);
      break;
    default:  // 4
      Addstr("T = ", 0, Wstr);
      Writet(t, 0, Wstr);
      Addstr(" \xA1" "C," + logof, 0, Wstr);
      Addstr(Lnanamep, 0, Wstr);
      Addstr(") = ", 0, Wstr);
      Addstr(Real2str(static_cast<float>(w.Ptlna), 2, true), 0, Wstr);
      break;
  }
  Putstr(0, Wstr, 1, Toresults);
}

void Intersections() {
  if (Controlio.memorysniff) Memorysniffer("intersections");
  auto w = std::make_unique<Pointwork>();
  w->Ngrid = Gridcount();
  Intersectiontitles();
  for (int32_t i = 1; i <= Nr; ++i) w->Involved[i] = false;
  w->Nfound = 0;
  w->Lastnumber = Nint;
  const int32_t nint = Nint;
  for (int32_t k = 1; k <= nint; ++k) {
    w->Kint = k;
    Searchcandidate(*w);
  }
  // Turning a reaction at a stable point depends on that point alone, so
  // listing these later orients nothing differently.
  for (const Listedpoint& p : w->Deferred)
    if (!Listedalready(*w, p)) Listpoint(*w, p, ++w->Lastnumber);
  if (w->Nfound == 0) Putstr(1, "sorry, none in the window", 1, Toresults);
  Rstable(w->Involved);
}

}  // namespace kd
