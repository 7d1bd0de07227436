#include "ptx/stability.h"

#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/reactiontext.h"
#include "io/bitsets.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"
#include "ptx/vtables.h"

namespace kd {

namespace {

// Width of the label in front of a reaction's line.
constexpr int32_t Labelwidth = 13;

// The conditions the engine takes.
struct Conditions {
  double p = 0, t = 0, xco2 = 0, xh2o = 0, lna = 0;
};

// The higher-energy side of reaction j at c lies wholly in s: the reactants
// when dG < 0, else the products; only end-members not in excess count, and
// an empty side lies in every set.
bool Sideinside(int32_t j, const Conditions& c, const Phaseset2& s) {
  const double dg = Calcdmuvalue(j, c.p, c.t, c.xco2, c.xh2o, c.lna);
  const int32_t sign = dg < 0 ? -1 : 1;
  Phaseset2 side;
  Bclear2(side);
  for (int32_t m = 1; m <= Nne; ++m)
    if (sign * (*R)[j][m] > 0) Bset2(side, m);
  return Bsubset2(side, s);
}

Phaseset2 Common(const Phaseset2& a, const Phaseset2& b) {
  Phaseset2 both;
  both.word1 = Band(a.word1, b.word1);
  both.word2 = Band(a.word2, b.word2);
  return both;
}

bool Empty(const Phaseset2& s) { return s.word1 == 0 && s.word2 == 0; }

// Diagram type, and in type 0 the calculated variable, are ones the stability
// of reactions knows.
void Checkdiagram() {
  if (static_cast<uint32_t>(Diagrammode) > Diagramta) Errorexit("rstable", "unknown diagrammode", 1);
  if (Diagrammode == Diagrampt && Calcvariable != Solvedp && Calcvariable != Solvedt)
    Errorexit("rstable", "unknown calcvariable", 1);
}

int32_t Gridcount() {
  Checkdiagram();
  switch (Diagrammode) {
    case Diagrampt: return Calcvariable == Solvedp ? Nlt : Nlp;
    case Diagrampx:
    case Diagramtx: return Nlx;
    default: return Nllna;
  }
}

// The conditions at grid value j where the curve's calculated variable is v.
Conditions Gridpoint(int32_t j, double v) {
  Checkdiagram();
  Conditions c;
  Setgridptx(j, v, c.p, c.t, c.xco2, c.xh2o, c.lna);
  return c;
}

// The first grid value at which the table's root of reaction i lies in the
// window, 0 when there is none.
int32_t Firstinside(const Vtableblock& v, int32_t i, int32_t n) {
  for (int32_t j = 1; j <= n; ++j)
    if (Inrange(v[i][j], Ptmode)) return j;
  return 0;
}

}  // namespace

bool Istable(int32_t k, double other, double calculated) { return Istable((*Ibit)[k], other, calculated); }

bool Istable(const Phaseset2& s, double other, double calculated) {
  if (Controlio.memorysniff) Memorysniffer("istable");
  Conditions c;
  Setiptx(other, calculated, c.p, c.t, c.xco2, c.xh2o, c.lna);
  for (int32_t i = 1; i <= Nr; ++i) {
    const Phaseset2 shared = Common(s, Rbit[i]);
    if (Empty(shared) || shared == Rbit[i]) continue;
    if (Sideinside(i, c, s)) return false;
  }
  return true;
}

void Rstable(Arr<bool, 1, Maxreactions> involved) {
  if (Controlio.memorysniff) Memorysniffer("rstable");
  bool any = false;
  for (int32_t i = 1; i <= Nr; ++i)
    if (!involved[i]) any = true;
  if (!any) return;
  const int32_t n = Gridcount();
  bool headed = false;
  for (int32_t i = 1; i <= Nr; ++i) {
    if (involved[i]) continue;
    const Vtableblock* table = V1table.get();
    int32_t j = Firstinside(*V1table, i, n);
    if (j == 0) {
      table = V2table.get();
      j = Firstinside(*V2table, i, n);
    }
    const bool found = j != 0;
    bool stable = true;
    Conditions c;
    if (found) {
      c = Gridpoint(j, (*table)[i][j]);
      const Phaseset2 s = Rbit[i];
      for (int32_t l = 1; l <= Nr && stable; ++l) {
        if (l == i || Empty(Common(s, Rbit[l]))) continue;
        if (Sideinside(l, c, s)) stable = false;
      }
    }
    if (!headed) {
      Putstr(1, "Stability of reactions not involved in intersections :", 2, Toresults);
      headed = true;
    }
    Wstr.clear();
    Addstr(!found ? "*not known*" : stable ? "<= stable =>" : "metastable", -Labelwidth, Wstr);
    if (found) Turnreaction(i, c.p, c.t, c.xco2, c.xh2o, c.lna);
    Addstr((*Rlines)[i], 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
