#include "engine/windowtests.h"

#include <cmath>

#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/rootfinder.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/valuelists.h"

namespace kd {

namespace {

struct Point {
  double p, t, xco2, xh2o, lna;
};
using Corners = Arr<Point, 1, 4>;
using Cornerslopes = Arr<double, 1, 4>;

// dG at the four corners; the result is whether all four lie on one side.
bool Outsideatcorners(int32_t k, const Corners& at, Cornerflags& corner, Cornerslopes& dgdp, Cornerslopes& dgdt) {
  for (int32_t c = 1; c <= 4; ++c) {
    double dg;
    Calcdmu(k, at[c].p, at[c].t, at[c].xco2, at[c].xh2o, at[c].lna, dgdp[c], dgdt[c], dg);
    corner[c] = dg < 0;
  }
  return (corner[1] && corner[2] && corner[3] && corner[4]) || !(corner[1] || corner[2] || corner[3] || corner[4]);
}

// Whether the first temperature root at p (pressure root at t) lies in the window.
bool Tinwindow(int32_t k, double p, double xco2, double xh2o, double lna) {
  double t1, t2;
  Troots(k, p, xco2, xh2o, lna, false, t1, t2);
  return Inrange(t1, 0);
}

bool Pinwindow(int32_t k, double t, double xco2, double xh2o, double lna) {
  double p1, p2;
  Proots(k, t, xco2, xh2o, lna, false, p1, p2);
  return Inrange(p1, 1);
}

// The x(CO2) diagrams: a reaction that gives off both H2O and CO2 can touch
// the window where its own fluid is; judged from dG at that fluid's x(CO2) at
// the two ends of the other axis.
void Fluidtest(int32_t k, bool slopechanges, Point a, Point b, bool& outside) {
  if (!outside || !slopechanges || H2opos <= 0 || Co2pos <= 0) return;
  const int32_t nuco2 = (*R)[k][Co2pos], nuh2o = (*R)[k][H2opos];
  if (nuco2 <= 0 || nuh2o <= 0) return;
  const double xstar = static_cast<double>(nuco2) / (nuco2 + nuh2o);
  a.xco2 = b.xco2 = xstar;
  a.xh2o = b.xh2o = 1 - xstar;
  const double ga = Calcdmuvalue(k, a.p, a.t, a.xco2, a.xh2o, a.lna);
  const double gb = Calcdmuvalue(k, b.p, b.t, b.xco2, b.xh2o, b.lna);
  outside = (ga >= 0 && gb >= 0) || (ga < 0 && gb < 0);
}

}  // namespace

bool Inptwindow(int32_t k, Cornerflags& corner) {
  const double x = Fixedxco2, xh = Fixedxh2o, l = Fixedlna;
  Corners at;
  at[1] = {Plow, Tlow, x, xh, l};
  at[2] = {Phigh, Tlow, x, xh, l};
  at[3] = {Phigh, Thigh, x, xh, l};
  at[4] = {Plow, Thigh, x, xh, l};
  Cornerslopes dgdp, dgdt;
  bool outside = Outsideatcorners(k, at, corner, dgdp, dgdt);
  if (outside && !Samesign(dgdt[1], dgdt[4])) outside = !Tinwindow(k, Plow, x, xh, l);
  if (outside && !Samesign(dgdt[2], dgdt[3])) outside = !Tinwindow(k, Phigh, x, xh, l);
  if (outside && !Samesign(dgdp[1], dgdp[2])) outside = !Pinwindow(k, Tlow, x, xh, l);
  if (outside && !Samesign(dgdp[4], dgdp[3])) outside = !Pinwindow(k, Thigh, x, xh, l);
  return !outside;
}

bool Inpxwindow(int32_t k, Cornerflags& corner) {
  const double t = Fixedt, l = Fixedlna;
  Corners at;
  at[1] = {Plow, t, Xco2low, 1 - Xco2low, l};
  at[2] = {Plow, t, Xco2high, 1 - Xco2high, l};
  at[3] = {Phigh, t, Xco2high, 1 - Xco2high, l};
  at[4] = {Phigh, t, Xco2low, 1 - Xco2low, l};
  Cornerslopes dgdp, dgdt;
  bool outside = Outsideatcorners(k, at, corner, dgdp, dgdt);
  Fluidtest(k, !Samesign(dgdp[3], dgdp[4]), {Plow, t, 0, 0, l}, {Phigh, t, 0, 0, l}, outside);
  if (outside && !Samesign(dgdp[1], dgdp[4])) outside = !Pinwindow(k, t, Xco2low, 1 - Xco2low, l);
  if (outside && !Samesign(dgdp[2], dgdp[3])) outside = !Pinwindow(k, t, Xco2high, 1 - Xco2high, l);
  return !outside;
}

bool Intxwindow(int32_t k, Cornerflags& corner) {
  const double p = Fixedp, l = Fixedlna;
  Corners at;
  at[1] = {p, Tlow, Xco2low, 1 - Xco2low, l};
  at[2] = {p, Tlow, Xco2high, 1 - Xco2high, l};
  at[3] = {p, Thigh, Xco2high, 1 - Xco2high, l};
  at[4] = {p, Thigh, Xco2low, 1 - Xco2low, l};
  Cornerslopes dgdp, dgdt;
  bool outside = Outsideatcorners(k, at, corner, dgdp, dgdt);
  Fluidtest(k, !Samesign(dgdt[1], dgdt[2]), {p, Tlow, 0, 0, l}, {p, Thigh, 0, 0, l}, outside);
  if (outside && !Samesign(dgdt[1], dgdt[4])) outside = !Tinwindow(k, p, Xco2low, 1 - Xco2low, l);
  if (outside && !Samesign(dgdt[2], dgdt[3])) outside = !Tinwindow(k, p, Xco2high, 1 - Xco2high, l);
  return !outside;
}

bool Inplnawindow(int32_t k, Cornerflags& corner) {
  const double t = Fixedt, x = Fixedxco2, xh = Fixedxh2o;
  Corners at;
  at[1] = {Plow, t, x, xh, Lnalow};
  at[2] = {Plow, t, x, xh, Lnahigh};
  at[3] = {Phigh, t, x, xh, Lnahigh};
  at[4] = {Phigh, t, x, xh, Lnalow};
  Cornerslopes dgdp, dgdt;
  bool outside = Outsideatcorners(k, at, corner, dgdp, dgdt);
  if (outside && !Samesign(dgdp[1], dgdp[4])) outside = !Pinwindow(k, t, x, xh, Lnalow);
  if (outside && !Samesign(dgdp[2], dgdp[3])) outside = !Pinwindow(k, t, x, xh, Lnahigh);
  return !outside;
}

bool Intlnawindow(int32_t k, Cornerflags& corner) {
  const double p = Fixedp, x = Fixedxco2, xh = Fixedxh2o;
  Corners at;
  at[1] = {p, Tlow, x, xh, Lnalow};
  at[2] = {p, Tlow, x, xh, Lnahigh};
  at[3] = {p, Thigh, x, xh, Lnahigh};
  at[4] = {p, Thigh, x, xh, Lnalow};
  Cornerslopes dgdp, dgdt;
  bool outside = Outsideatcorners(k, at, corner, dgdp, dgdt);
  if (outside && !Samesign(dgdt[1], dgdt[4])) outside = !Tinwindow(k, p, x, xh, Lnalow);
  if (outside && !Samesign(dgdt[2], dgdt[3])) outside = !Tinwindow(k, p, x, xh, Lnahigh);
  return !outside;
}

bool Inptxwindow(int32_t k, Cornerflags& corner) {
  switch (Diagrammode) {
    case 0: return Inptwindow(k, corner);
    case 1: return Inpxwindow(k, corner);
    case 2: return Intxwindow(k, corner);
    case 3: return Inplnawindow(k, corner);
    case 4: return Intlnawindow(k, corner);
    default: Errorexit("inPTXwindow", "unknown diagrammode", 1);
  }
}

namespace {
constexpr double Uprightslope = 1e30;
}  // namespace

bool Inavwindow(double& s1, double& s2) {
  constexpr int32_t Averaget = 1;
  const double x = Fixedxco2, xh = Fixedxh2o, l = Fixedlna;
  Arr<double, 1, 4> g, slope;
  auto at = [&](int32_t i, double p, double t) {
    double dgdp, dgdt;
    Calcdmu(Nr, p, t, x, xh, l, dgdp, dgdt, g[i]);
    // A reaction without a volume change stands upright in P-T: its slope is
    // taken as a huge one of the right sign rather than a division by zero.
    slope[i] = dgdp != 0 ? -dgdt / dgdp : std::copysign(Uprightslope, -dgdt);
  };
  if (Justcheckone) {
    if (Avmode == Averaget) {
      at(1, Fixedp, Tlow);
      at(2, Fixedp, Thigh);
    } else {
      at(1, Plow, Fixedt);
      at(2, Phigh, Fixedt);
    }
    const bool crosses = (g[1] > 0 && g[2] <= 0) || (g[1] <= 0 && g[2] > 0);
    if (crosses) {
      s1 = slope[2];
      s2 = slope[1];
    }
    return crosses;
  }
  at(1, Plow, Tlow);
  if (Avmode == Averaget) {
    at(2, Plow, Thigh);
    at(3, Phigh, Tlow);
  } else {
    at(2, Phigh, Tlow);
    at(3, Plow, Thigh);
  }
  at(4, Phigh, Thigh);
  const bool crosses = (g[1] > 0 && g[2] <= 0 && g[3] > 0 && g[4] <= 0) ||
                       (g[1] <= 0 && g[2] > 0 && g[3] <= 0 && g[4] > 0);
  if (crosses) {
    s1 = std::fmin(std::fmin(slope[1], slope[2]), std::fmin(slope[3], slope[4]));
    s2 = std::fmax(std::fmax(slope[1], slope[2]), std::fmax(slope[3], slope[4]));
  }
  return crosses;
}

}  // namespace kd
