#include "ptx/pointwork.h"

#include <cmath>

#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/rootfinder.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "numerics/randomstats.h"
#include "ptx/coordinates.h"
#include "ptx/vtables.h"

namespace kd {

namespace {

// Straight-line crossings made while refining one point.
constexpr int32_t Maxrefinements = 6;
// The previous estimate before the first: no crossing agrees with it.
constexpr double Noestimate = 1e10;

}  // namespace

void Pointwork::Compare(int32_t g, int32_t a, int32_t b, int32_t ra, int32_t rb, bool& below, bool& start,
                        bool& crossed) {
  const bool usable = (ra == 1 ? Inwin1 : Inwin2)[a][g] && (rb == 1 ? Inwin1 : Inwin2)[b][g];
  if (!usable) {
    start = true;
    return;
  }
  Ya = (ra == 1 ? Vrow1 : Vrow2)[a][g];
  Yb = (rb == 1 ? Vrow1 : Vrow2)[b][g];
  if (start) {
    start = false;
    below = Ya < Yb;
  } else {
    crossed = Yb > Ya ? !below : below;
    below = Ya < Yb;
  }
}

void Pointwork::Crossover(bool& more) {
  for (int32_t i = 1; i <= Nrint; ++i) {
    for (int32_t g = 1; g <= Ngrid; ++g) {
      Inwin1[i][g] = Inrange(Vrow1[i][g], Ptmode);
      Inwin2[i][g] = Inrange(Vrow2[i][g], Ptmode);
      Crossed1[i][g] = false;
      Crossed2[i][g] = false;
    }
  }
  more = false;
  for (int32_t a = 1; a <= Nrint - 1; ++a) {
    for (int32_t b = a + 1; b <= Nrint; ++b) {
      for (int32_t ra = 1; ra <= 2; ++ra) {
        for (int32_t rb = 1; rb <= 2; ++rb) {
          bool below = false, start = true, crossed = false;
          for (int32_t g = 1; g <= Ngrid; ++g) {
            Compare(g, a, b, ra, rb, below, start, crossed);
            if (crossed) {
              more = true;
              start = true;
              crossed = false;
              (ra == 1 ? Crossed1 : Crossed2)[a][g] = true;
              (rb == 1 ? Crossed1 : Crossed2)[b][g] = true;
            }
          }
        }
      }
    }
  }
}

bool Pointwork::Cross(int32_t ia, int32_t ib, int32_t roota, int32_t rootb, int32_t g) const {
  const auto& va = (roota == 1 ? Vrow1 : Vrow2)[ia];
  const auto& vb = (rootb == 1 ? Vrow1 : Vrow2)[ib];
  return (va[g] > vb[g] && va[g - 1] < vb[g - 1]) || (va[g] < vb[g] && va[g - 1] > vb[g - 1]);
}

void Pointwork::Setupptx(int32_t ra, int32_t rb, int32_t roota, int32_t rootb, int32_t g) {
  const Vtableblock& ta = roota == 1 ? *V1table : *V2table;
  const Vtableblock& tb = rootb == 1 ? *V1table : *V2table;
  Ya = ta[ra][g];
  Yaprev = ta[ra][g - 1];
  Yb = tb[rb][g];
  Ybprev = tb[rb][g - 1];
  const Valuelist* grid = nullptr;
  switch (Othervariable) {
    case Gridp: grid = &Lp; break;
    case Gridt: grid = &Lt; break;
    case Gridx: grid = &Lxco2; break;
    case Grida: grid = &Llna; break;
    default: Errorexit("setupptx", "othervariable", 1);
  }
  Xg = (*grid)[g];
  Xgprev = (*grid)[g - 1];
}

void Pointwork::Crossptx(double& x, double& y, bool& ok) {
  const double d = Xg - Xgprev;
  // |d / Xg| > 1e-10, with a grid value of 0 at the upper end passing
  // whenever the cell has a width.
  ok = Xg == 0 ? d != 0 : std::fabs(d / Xg) > 1e-10;
  if (!ok) return;
  const double sa = (Ya - Yaprev) / d;
  const double ca = (Yaprev * Xg - Ya * Xgprev) / d;
  const double sb = (Yb - Ybprev) / d;
  const double cb = (Ybprev * Xg - Yb * Xgprev) / d;
  // Parallel segments meet nowhere, or everywhere: no point to go on from.
  ok = sb != sa;
  if (!ok) return;
  const double xnew = -(cb - ca) / (sb - sa);
  const double ynew = xnew * sa + ca;
  ok = std::isfinite(xnew) && std::isfinite(ynew);
  if (!ok) return;
  x = xnew;
  y = ynew;
}

bool Pointwork::Through(int32_t i, double xother, double xcalc) const {
  double tolother = 0, tolcalc = 0;
  Setlim(tolother, tolcalc);
  // On an x(CO2) axis the step stays inside the fluid's range.
  if (Othervariable == Gridx && xother > 0.5) tolother = -tolother;
  auto dg = [&](double other, double calculated) {
    double p, t, xco2, xh2o, lna;
    Setiptx(other, calculated, p, t, xco2, xh2o, lna);
    return Calcdmuvalue(Rint[i], p, t, xco2, xh2o, lna);
  };
  const double here = dg(xother, xcalc);
  const double allowed = std::fabs(dg(xother + tolother, xcalc) - here) + std::fabs(dg(xother, xcalc + tolcalc) - here);
  return std::fabs(here) <= allowed;
}

void Pointwork::Calcptx(double& xother, double& xcalc, bool& more, bool& converged) {
  // A pair of curves left over from the last cell's point comes first.
  if (Npending > 0) {
    const int32_t g0 = Pendingcell[1];
    Ncross = 2;
    Crossrx[1] = Pendinga[1];
    Crossroot[1] = Pendingra[1];
    Crossrx[2] = Pendingb[1];
    Crossroot[2] = Pendingrb[1];
    for (int32_t n = 1; n < Npending; ++n) {
      Pendingcell[n] = Pendingcell[n + 1];
      Pendinga[n] = Pendinga[n + 1];
      Pendingra[n] = Pendingra[n + 1];
      Pendingb[n] = Pendingb[n + 1];
      Pendingrb[n] = Pendingrb[n + 1];
    }
    --Npending;
    Bothroots = false;
    more = true;
    Refine(g0, xother, xcalc, converged);
    return;
  }

  // 1. The lowest marked cell and, in it, the lowest marked reaction.
  more = false;
  int32_t g0 = 0, i0 = 0;
  for (int32_t g = 1; g <= Ngrid && !more; ++g) {
    for (int32_t i = 1; i <= Nrint && !more; ++i) {
      more = Crossed1[i][g] || Crossed2[i][g];
      if (more) {
        g0 = g;
        i0 = i;
      }
    }
  }
  if (!more) return;

  // 2. A pivot: a reaction with both roots marked in the cell.
  int32_t pivot = 0;
  for (int32_t i = i0; i <= Nrint && pivot == 0; ++i)
    if (Crossed1[i][g0] && Crossed2[i][g0]) pivot = i;
  Bothroots = pivot != 0;

  // 3. The crossing list.
  Ncross = 0;
  auto append = [this](int32_t i, int32_t root) {
    ++Ncross;
    Crossrx[Ncross] = i;
    Crossroot[Ncross] = root;
  };
  if (!Bothroots) {
    for (int32_t i = i0; i <= Nrint; ++i) {
      if (Crossed1[i][g0]) {
        append(i, 1);
        Crossed1[i][g0] = false;
      } else if (Crossed2[i][g0]) {
        append(i, 2);
        Crossed2[i][g0] = false;
      }
    }
  } else {
    // The curves that cross root 1 of the pivot; marks of curves that also
    // cross its root 2, and that root's own mark, are left for a later call.
    const int32_t p = pivot;
    for (int32_t i = i0; i <= Nrint; ++i) {
      if (i == p) continue;
      Crossed1[p][g0] = false;
      if (Crossed1[i][g0] && Crossed2[i][g0]) {
        if (Cross(p, i, 1, 1, g0)) {
          append(i, 1);
          Crossed1[i][g0] = false;
        } else {
          append(i, 2);
          Crossed2[i][g0] = false;
        }
      } else {
        if (Crossed1[i][g0] && Cross(p, i, 1, 1, g0)) {
          append(i, 1);
          Crossed1[i][g0] = Cross(p, i, 2, 1, g0);
        }
        if (Crossed2[i][g0] && Cross(p, i, 1, 2, g0)) {
          append(i, 2);
          Crossed2[i][g0] = Cross(p, i, 2, 2, g0);
        }
      }
    }
    // One curve crossing the pivot's root 1 (a straight curve across both
    // branches of a bent one) meets that root itself.
    if (Ncross < 2) append(p, 1);
  }

  // 4. A cell without two curves to cross (a pivot left alone, or marks of
  // curves that only touch) gives no point; its marks are dropped so that
  // the search goes on with the next cell.
  if (Ncross < 2) {
    for (int32_t i = 1; i <= Nrint; ++i) {
      Crossed1[i][g0] = false;
      Crossed2[i][g0] = false;
    }
    xother = Noroot;
    xcalc = Noroot;
    converged = false;
    return;
  }

  Refine(g0, xother, xcalc, converged);
  if (!converged) return;

  // Curves of the list that the point does not lie on cross elsewhere in the
  // cell: each pair of them, and each of them with a curve of the point, that
  // changes order in the cell is refined on its own by the next calls.
  Arr<bool, 1, Maxcandidate> off;
  for (int32_t n = 1; n <= Ncross; ++n)
    off[n] = Crossrx[n] != Ia && Crossrx[n] != Ib && !Through(Crossrx[n], xother, xcalc);
  for (int32_t n = 1; n <= Ncross; ++n) {
    if (!off[n]) continue;
    for (int32_t m = 1; m <= Ncross; ++m) {
      if (m == n || (off[m] && m < n)) continue;
      if (!Cross(Crossrx[n], Crossrx[m], Crossroot[n], Crossroot[m], g0)) continue;
      if (Npending >= Maxpendingpairs) continue;
      ++Npending;
      Pendingcell[Npending] = g0;
      Pendinga[Npending] = Crossrx[n];
      Pendingra[Npending] = Crossroot[n];
      Pendingb[Npending] = Crossrx[m];
      Pendingrb[Npending] = Crossroot[m];
    }
  }
}

void Pointwork::Refine(int32_t g0, double& xother, double& xcalc, bool& converged) {
  // 5. and 6. The first estimate: the medians of the straight-line crossings
  // of every pair in the list.
  double tolother = 0, tolcalc = 0;
  Setlim(tolother, tolcalc);
  Singlevector100 xpair, ypair;
  int32_t npair = 0;
  for (int32_t a = 1; a <= Ncross - 1; ++a) {
    for (int32_t b = a + 1; b <= Ncross; ++b) {
      Setupptx(Rint[Crossrx[a]], Rint[Crossrx[b]], Crossroot[a], Crossroot[b], g0);
      Crossptx(xother, xcalc, Inwindow);
      if (Inwindow && npair <= Maxpairs - 1) {
        ++npair;
        xpair[npair] = static_cast<float>(xother);
        ypair[npair] = static_cast<float>(xcalc);
      }
    }
  }
  // 7.
  if (npair > 0) {
    double spread;
    Findmedian(xpair, npair, xother, spread);
    Findmedian(ypair, npair, xcalc, spread);
  }

  // 8. Regula falsi on the first two curves of the list, bracketed by the cell.
  Ia = Crossrx[1];
  Ib = Crossrx[2];
  Ka = Crossroot[1];
  Kb = Crossroot[2];
  const int32_t ra = Rint[Ia], rb = Rint[Ib];
  Setupptx(ra, rb, Ka, Kb, g0);
  const double xlow = Xgprev, xhigh = Xg;
  double xlast = Noestimate, ylast = Noestimate;
  bool outside = false;
  // The root finder found no root of one of the curves at an estimate: the
  // crossing lies beyond the window the curves are solved in. The refinement
  // stops there, since the root finder's sentinel taken as a curve value
  // turns the next straight-line crossing into a cell end or a huge value on
  // which two estimates can agree, a point that lies on neither curve.
  bool leftwindow = false;
  converged = false;
  int32_t iterations = 0;

  // 9.
  do {
    ++iterations;
    Crossptx(xother, xcalc, Inwindow);
    if (Inwindow) {
      converged = std::fabs(xother - xlast) < tolother && std::fabs(xcalc - ylast) < tolcalc;
      if (!converged) {
        double ynewa = xcalc, ynewb = xcalc;
        double p, t, xco2, xh2o, lna;
        Setiptx(xother, xcalc, p, t, xco2, xh2o, lna);
        outside = xother < xlow || xother > xhigh;
        if (!outside) {
          double second;
          if (Calcvariable == Solvedp) {
            Proots(ra, t, xco2, xh2o, lna, true, ynewa, second);
            Proots(rb, t, xco2, xh2o, lna, true, ynewb, second);
          } else if (Calcvariable == Solvedt) {
            Troots(ra, p, xco2, xh2o, lna, true, ynewa, second);
            Troots(rb, p, xco2, xh2o, lna, true, ynewb, second);
          } else {
            Errorexit("calcptx", "unknown calcvariable", 1);
          }
          leftwindow = leftwindow || !Inrange(ynewa, Ptmode) || !Inrange(ynewb, Ptmode);
          if ((Ya < Yb && ynewa < ynewb) || (Ya > Yb && ynewa > ynewb)) {
            Xg = xother;
            Ya = ynewa;
            Yb = ynewb;
          } else {
            Xgprev = xother;
            Yaprev = ynewa;
            Ybprev = ynewb;
          }
          xlast = xother;
          ylast = xcalc;
        }
      }
    }
  } while (!(converged || outside || leftwindow || !Inwindow || iterations >= Maxrefinements));

  // 10.
  if (!converged) {
    xother = Noroot;
    xcalc = Noroot;
    // A crossing outside the window is no failure: it is dropped, as every
    // crossing outside the window is.
    if (leftwindow) return;
    if (outside)
      Putstr(1, "finding the intersection : iteration went outside bracket - it shouldn't !!", 1, Toresults);
    else if (!Inwindow)
      Putstr(1, "finding the intersection : divide by zero", 1, Toresults);
    else
      Putstr(1, "finding the intersection : iteration did not converge", 1, Toresults);
  }
}

}  // namespace kd
