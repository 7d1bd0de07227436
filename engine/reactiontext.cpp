/*
 * Orients and prints reactions of R. Turnreaction flips a row by the sign of dG just beside the
 * point, and Makerline writes the row as text into Rlines.
 */
#include "engine/reactiontext.h"

#include "engine/reactiondg.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {

void Turnreaction(int32_t k, double p, double t, double xco2, double xh2o, double lna) {
  if (Calcmode != Calcreactions && Calcmode != Calcendmemberstage) {
    Putstr(1, "call of turnreaction unexpected", 1, Toscreenlog);
    return;
  }
  double dg = 0;
  // At t = 800 K, dG is taken at 805 K; in the P diagrams it is taken 0.2 kbar above p.
  switch (Diagrammode) {
    case Diagrampt:
    case Diagramtx:
    case Diagramta:
      dg = Calcdmuvalue(k, p, t + 5, xco2, xh2o, lna);
      break;
    case Diagrampx:
    case Diagrampa:
      dg = Calcdmuvalue(k, p + 0.2, t, xco2, xh2o, lna);
      break;
    default:
      Errorexit("turnreaction", "unknown diagrammode", 1);
  }
  // Alnk sums the row's coefficients, so it changes sign together with them.
  if (dg > 0) {
    for (int32_t i = 1; i <= Ncv; ++i) (*R)[k][i] = -(*R)[k][i];
    Alnk[k] = -Alnk[k];
  }
}

namespace {

// One side of the reaction: the end-members whose coefficient has the sign
// wanted, a coefficient of 1 left out.
void Addside(int32_t k, int32_t sign, Str255& line) {
  bool first = true;
  for (int32_t i = 1; i <= Ncv; ++i) {
    const int32_t nu = sign * (*R)[k][i];
    if (nu <= 0) continue;
    if (!first) Addstr(" + ", 0, line);
    first = false;
    if (nu != 1) Addint(static_cast<float>(nu), 0, line);
    Addstr(Name[i], 0, line);
  }
}

}  // namespace

void Makerline(int32_t k) {
  Str14 saved;
  if (Lnapos > 0) {
    saved = Name[Lnapos];
    // The substitute name appears only in the text; Name is restored at the end.
    Name[Lnapos] = Lnanamep;
  }
  Str255 line;
  Addint(static_cast<float>(k), 0, line);
  Addstr(")  ", 0, line);
  // At k = 3, a row of -1 A, -2 B and +1 C gives "3)  A + 2B = C".
  Addside(k, -1, line);
  Addstr(" = ", 0, line);
  Addside(k, 1, line);
  if (line.length() > Indentr) Indentr = line.length() + 1;
  (*Rlines)[k] = line;
  if (Lnapos > 0) Name[Lnapos] = saved;
}

}  // namespace kd
