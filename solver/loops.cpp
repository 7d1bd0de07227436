/*
 * Sets up the run's loops and the Gmin grid. Setuploops fills limits with one value count per
 * loop: each fixed variable from 3 on, the bulk compositions when modes are solved, a log-activity
 * condition, two chemical-potential conditions, and P and T last. The variance decides which of P
 * and T the solver computes and which are looped, and sets Bx for both. Setupgmin lays out one
 * point per P–T pair.
 */
#include "solver/loops.h"

#include <memory>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/valuelists.h"

namespace kd {

namespace {

// Whether any reaction involves working end-member i.
bool Inareaction(int32_t i) {
  for (int32_t r = 1; r <= Nr; ++r)
    if ((*R)[r][i] != 0) return true;
  return false;
}

// A loop over values of a condition that no reaction may involve: one value
// then, and a line that says so.
int32_t Conditionloop(int32_t em, int32_t nvalues, const std::string& condition) {
  // A condition whose end-member appears in no reaction gives the same equilibrium at every value,
  // so its loop shrinks to one value.
  if (Inareaction(em)) return nvalues;
  Putstr(0, "equilibrium does not depend on " + condition, 1, Toresults);
  return 1;
}

}  // namespace

void Setuploops(Indexarray& limits, int32_t& nloops) {
  int32_t n = 0;
  for (int32_t i = 3; i <= Nx + Nxp; ++i) {
    if (Bx[i]) continue;
    n = n + 1;
    // A fixed variable loops over the Nliso count of its set Pxset[i].
    limits[n] = Nliso[Pxset[i]];
  }
  if (Control1.modesbynle == Yes) {
    n = n + 1;
    limits[n] = Ncomp;
  }
  if (Lnapos > 0) {
    n = n + 1;
    limits[n] = Conditionloop(Lnapos, Nllna, "log a(" + Lnanamep + ")");
  }
  if (Nmuloops > 0) {
    // The loops' pseudo-phases are the last two working end-members.
    n = n + 1;
    limits[n] = Conditionloop(Ncv - 1, Onlmu, "mu(" + Compname[Omupos] + ")");
    n = n + 1;
    limits[n] = Conditionloop(Ncv, Nlmu, "mu(" + Compname[Mupos] + ")");
  }
  // Variance 0 solves both P and T at one value each; variance 1 solves the one that Calcvariable
  // names and loops the other; a higher variance loops both. nloops is always n + 2.
  if (Variance == 0) {
    limits[n + 1] = 1;
    limits[n + 2] = 1;
    Bx[1] = true;
    Bx[2] = true;
  } else if (Variance == 1) {
    if (Calcvariable == Solvedp) {
      limits[n + 1] = 1;
      limits[n + 2] = Nlt;
      Bx[1] = true;
      Bx[2] = false;
    } else if (Calcvariable == Solvedt) {
      limits[n + 1] = Nlp;
      limits[n + 2] = 1;
      Bx[1] = false;
      Bx[2] = true;
    } else {
      Errorexit("setuploops", "unknown calcvariable", 1);
    }
  } else {
    limits[n + 1] = Nlp;
    limits[n + 2] = Nlt;
    Bx[1] = false;
    Bx[2] = false;
  }
  nloops = n + 2;
}

void Setupgmin() {
  Ngmin = Nlt * Nlp;
  // A grid larger than Maxgmin switches Gmin off rather than stopping the run.
  if (Ngmin > Maxgmin) Control1.dogmin = No;
  if (Control1.dogmin != Yes) return;
  Gmin = std::make_unique<Gminblock>();
  Heapinc("gmin", Gminbytes);
  int32_t k = 0;
  for (int32_t i = 1; i <= Nlp; ++i)
    for (int32_t j = 1; j <= Nlt; ++j) {
      // Points run P-major: with Nlt = 3, point 4 is Lp[2], Lt[1].
      Gminpoint& point = (*Gmin)[++k];
      point.p = Lp[i];
      point.t = Lt[j];
      point.g = 0.0;
      point.gap = 100.0;
      point.count = 0;
    }
}

}  // namespace kd
