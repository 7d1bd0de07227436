#include "engine/windowtests.h"

#include <cmath>
#include <initializer_list>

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

// A side of the window between two corners, along which dG may turn without
// changing sign at the corners: it runs in T at fixed P (its root is a
// temperature) or in P at fixed T; at gives the fixed value, the fluid and ln a
// along it. The fluid side of the x(CO2) diagrams is judged at its two ends,
// at and end.
struct Side {
  int32_t from, to;
  bool alongt;
  Point at, end;
};

// Whether the first root of the side lies in the window.
bool Rootinwindow(int32_t k, const Side& side) {
  const Point& c = side.at;
  double r1, r2;
  if (side.alongt) {
    Troots(k, c.p, c.xco2, c.xh2o, c.lna, false, r1, r2);
    return Inrange(r1, Windowt);
  }
  Proots(k, c.t, c.xco2, c.xh2o, c.lna, false, r1, r2);
  return Inrange(r1, Windowp);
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

// Every diagram's test: dG at the corners, then the fluid side (when given)
// and the sides in order, each searched for a root only while the reaction
// still seems outside and only where the slope of dG along it changes sign
// between its corners.
bool Inwindow(int32_t k, const Corners& at, std::initializer_list<Side> sides, const Side* fluid,
              Cornerflags& corner) {
  Cornerslopes dgdp, dgdt;
  bool outside = Outsideatcorners(k, at, corner, dgdp, dgdt);
  auto turns = [&](const Side& side) {
    const Cornerslopes& slope = side.alongt ? dgdt : dgdp;
    return !Samesign(slope[side.from], slope[side.to]);
  };
  if (fluid != nullptr) Fluidtest(k, turns(*fluid), fluid->at, fluid->end, outside);
  for (const Side& side : sides)
    if (outside && turns(side)) outside = !Rootinwindow(k, side);
  return !outside;
}

}  // namespace

bool Inptwindow(int32_t k, Cornerflags& corner) {
  const double x = Fixedxco2, xh = Fixedxh2o, l = Fixedlna;
  Corners at;
  at[1] = {Plow, Tlow, x, xh, l};
  at[2] = {Phigh, Tlow, x, xh, l};
  at[3] = {Phigh, Thigh, x, xh, l};
  at[4] = {Plow, Thigh, x, xh, l};
  return Inwindow(k, at,
                  {{1, 4, true, {Plow, 0, x, xh, l}, {}},
                   {2, 3, true, {Phigh, 0, x, xh, l}, {}},
                   {1, 2, false, {0, Tlow, x, xh, l}, {}},
                   {4, 3, false, {0, Thigh, x, xh, l}, {}}},
                  nullptr, corner);
}

bool Inpxwindow(int32_t k, Cornerflags& corner) {
  const double t = Fixedt, l = Fixedlna;
  Corners at;
  at[1] = {Plow, t, Xco2low, 1 - Xco2low, l};
  at[2] = {Plow, t, Xco2high, 1 - Xco2high, l};
  at[3] = {Phigh, t, Xco2high, 1 - Xco2high, l};
  at[4] = {Phigh, t, Xco2low, 1 - Xco2low, l};
  const Side fluid{3, 4, false, {Plow, t, 0, 0, l}, {Phigh, t, 0, 0, l}};
  return Inwindow(k, at,
                  {{1, 4, false, {0, t, Xco2low, 1 - Xco2low, l}, {}},
                   {2, 3, false, {0, t, Xco2high, 1 - Xco2high, l}, {}}},
                  &fluid, corner);
}

bool Intxwindow(int32_t k, Cornerflags& corner) {
  const double p = Fixedp, l = Fixedlna;
  Corners at;
  at[1] = {p, Tlow, Xco2low, 1 - Xco2low, l};
  at[2] = {p, Tlow, Xco2high, 1 - Xco2high, l};
  at[3] = {p, Thigh, Xco2high, 1 - Xco2high, l};
  at[4] = {p, Thigh, Xco2low, 1 - Xco2low, l};
  const Side fluid{1, 2, true, {p, Tlow, 0, 0, l}, {p, Thigh, 0, 0, l}};
  return Inwindow(k, at,
                  {{1, 4, true, {p, 0, Xco2low, 1 - Xco2low, l}, {}},
                   {2, 3, true, {p, 0, Xco2high, 1 - Xco2high, l}, {}}},
                  &fluid, corner);
}

bool Inplnawindow(int32_t k, Cornerflags& corner) {
  const double t = Fixedt, x = Fixedxco2, xh = Fixedxh2o;
  Corners at;
  at[1] = {Plow, t, x, xh, Lnalow};
  at[2] = {Plow, t, x, xh, Lnahigh};
  at[3] = {Phigh, t, x, xh, Lnahigh};
  at[4] = {Phigh, t, x, xh, Lnalow};
  return Inwindow(k, at,
                  {{1, 4, false, {0, t, x, xh, Lnalow}, {}},
                   {2, 3, false, {0, t, x, xh, Lnahigh}, {}}},
                  nullptr, corner);
}

bool Intlnawindow(int32_t k, Cornerflags& corner) {
  const double p = Fixedp, x = Fixedxco2, xh = Fixedxh2o;
  Corners at;
  at[1] = {p, Tlow, x, xh, Lnalow};
  at[2] = {p, Tlow, x, xh, Lnahigh};
  at[3] = {p, Thigh, x, xh, Lnahigh};
  at[4] = {p, Thigh, x, xh, Lnalow};
  return Inwindow(k, at,
                  {{1, 4, true, {p, 0, x, xh, Lnalow}, {}},
                   {2, 3, true, {p, 0, x, xh, Lnahigh}, {}}},
                  nullptr, corner);
}

bool Inptxwindow(int32_t k, Cornerflags& corner) {
  switch (Diagrammode) {
    case Diagrampt: return Inptwindow(k, corner);
    case Diagrampx: return Inpxwindow(k, corner);
    case Diagramtx: return Intxwindow(k, corner);
    case Diagrampa: return Inplnawindow(k, corner);
    case Diagramta: return Intlnawindow(k, corner);
    default: Errorexit("inPTXwindow", "unknown diagrammode", 1);
  }
}

namespace {
constexpr double Uprightslope = 1e30;
}  // namespace

bool Inavwindow(double& s1, double& s2) {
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
    if (Avmode == Averagingt) {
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
  if (Avmode == Averagingt) {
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
