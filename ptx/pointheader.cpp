/*
 * Writes the head of an invariant point's report. The title lists the end-members that have a
 * nonzero coefficient in some reaction of the point, together with the extra end-members and the
 * absent ones. For a stable point, each reaction is turned at the point and given a slope in the
 * diagram's own variables and a label of the point's end-members it lacks. Orderslopes then sorts
 * the reactions by slope. Each row's stable side is decided from the neighbouring reaction in that
 * order.
 */
#include "ptx/pointheader.h"

#include <cmath>

#include "engine/reactiondg.h"
#include "engine/reactiontext.h"
#include "engine/rootfinder.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "io/strutil.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "ptx/coordinates.h"

namespace kd {

namespace {

// The slope of a reaction whose curve does not move with the grid variable.
constexpr double Upright = 1e20;
// Roots beyond this are the root finder's mark of no root.
constexpr double Markabove = 1e20;
// Slopes at or beyond this are not ordered with the others.
constexpr float Unordered = 1e30f;
// Printed as 0 below, as a degree sign above.
constexpr double Flat = 1e-10;
constexpr double Steep = 1e19;

// Widths of the stable cells and of the slope cell.
constexpr int32_t Stablewidth = 8;
constexpr int32_t Slopewidth = 9;

// Steps of the grid variable for the slope of a curve.
constexpr double Xco2step = 0.01;
constexpr double Activitystep = 0.01;

// The end-member at Lnapos is shown under Lnanamep instead of its own name.
Str14 Shownname(int32_t j) { return j == Lnapos && Lnapos > 0 ? Lnanamep : Name[j]; }

// "a,b,c" of the end-members j of first..last with wanted(j).
template <class F>
Str255 Namelistof(int32_t first, int32_t last, F wanted) {
  // Returns an empty string when no j is wanted.
  Str255 text;
  bool any = false;
  for (int32_t j = first; j <= last; ++j) {
    if (!wanted(j)) continue;
    if (any) text += ",";
    text += Shownname(j).view();
    any = true;
  }
  return text;
}

// Slope of reaction i of the point in a diagram of types 1 to 4: from the
// first roots at the point and with the grid variable stepped.
float Rootslope(const Pointwork& w, int32_t i, double dx, double da, double a) {
  // The slope is the step of the grid variable divided by the change in the root; in x diagrams
  // the step is 2·dx because x(CO2) rises by dx while x(H2O) falls by dx. For example, dx = 0.01
  // and roots 500 and 502 give 0.02 / 2 = 0.01.
  const int32_t k = w.Rint[i];
  const bool forp = Diagrammode == Diagrampx || Diagrammode == Diagrampa;
  // Both roots are seeded with the point's pressure in P diagrams and with its temperature
  // otherwise.
  double r1 = forp ? w.Ptp : w.Ptt, r2 = r1;
  double second;
  double x1 = w.Ptxco2, h1 = w.Ptxh2o, a1 = a;
  double x2 = x1, h2 = h1, a2 = a;
  if (Diagrammode <= Diagramtx) {
    x2 = x1 + dx;
    h2 = h1 - dx;
  } else {
    a2 = a1 + da;
  }
  if (forp) {
    Proots(k, w.Ptt, x1, h1, a1, true, r1, second);
    Proots(k, w.Ptt, x2, h2, a2, true, r2, second);
  } else {
    Troots(k, w.Ptp, x1, h1, a1, true, r1, second);
    Troots(k, w.Ptp, x2, h2, a2, true, r2, second);
  }
  // Equal roots mean the curve does not move with the grid variable; this is tested before the
  // no-root mark.
  if (r2 == r1) return static_cast<float>(Upright);
  if (r2 > Markabove || r1 > Markabove) return 0;
  const double rise = Diagrammode <= Diagramtx ? dx + dx : da;
  return static_cast<float>(rise / (r2 - r1));
}

}  // namespace

// Works as a selection sort. Each pass takes the smallest unplaced slope below Unordered, and the
// strict comparison keeps the earliest index on ties. A NaN fails every comparison, so it is left
// for the tail.
void Orderslopes(const Arr<float, 1, Maxpointreactions>& slope, int32_t n, Slopeorder& order) {
  Arr<bool, 1, Maxpointreactions> placed;
  for (int32_t i = 1; i <= n; ++i) placed[i] = false;
  int32_t filled = 0;
  for (int32_t pos = 1; pos <= n; ++pos) {
    int32_t best = 0;
    for (int32_t i = 1; i <= n; ++i)
      if (!placed[i] && slope[i] < Unordered && (best == 0 || slope[i] < slope[best])) best = i;
    // No orderable slope remains.
    if (best == 0) break;
    placed[best] = true;
    order[++filled] = best;
  }
  for (int32_t i = 1; i <= n; ++i)
    if (!placed[i]) order[++filled] = i;
  // Wrap-around ends: with n = 3, order[0] = order[3] and order[4] = order[1].
  order[0] = order[n];
  order[n + 1] = order[1];
}

void Printheaderptx(Pointwork& w) {
  if (Controlio.memorysniff) Memorysniffer("printheader");
  const int32_t nr = w.Nrint;

  // The point's end-members.
  Arr<bool, 1, Maxworkem> inpoint;
  // This uses w.Rcoef as it stands on entry; step 6 later overwrites it with the turned rows.
  for (int32_t j = 1; j <= Ncv; ++j) {
    inpoint[j] = false;
    for (int32_t i = 1; i <= nr; ++i)
      if (w.Rcoef[i][j] != 0) inpoint[j] = true;
  }

  // 1. The title.
  Wstr.clear();
  // A stable point is titled as stable, a converged point as metastable, and any other point
  // plainly as an intersection with UNKNOWN stability.
  Addstr(w.Stable ? "\xA5 stable intersection " : w.Converged ? "metastable intersection " : "intersection ", 0,
         Wstr);
  Addstr(Int2str(static_cast<float>(w.Kint)), 0, Wstr);
  Addstr(w.Converged ? " involving " : " of UNKNOWN stability involving ", 0, Wstr);
  Addstr(Namelistof(1, Nne, [&](int32_t j) { return inpoint[j]; }), 0, Wstr);
  // The extra end-members Nne+1..Ncv are all listed, whether or not they appear in the point's
  // reactions.
  if (Ne > 0) {
    Addstr(" + (", 0, Wstr);
    Addstr(Namelistof(Nne + 1, Ncv, [](int32_t) { return true; }), 0, Wstr);
    Addstr(")", 0, Wstr);
  }
  bool someabsent = false;
  for (int32_t j = 1; j <= Nne; ++j)
    if (!inpoint[j]) someabsent = true;
  if (someabsent) {
    Addstr(" or [", 6, Wstr);
    Addstr(Namelistof(1, Nne, [&](int32_t j) { return !inpoint[j]; }), 0, Wstr);
    Addstr("]", 0, Wstr);
  }
  Putstr(1, Wstr, 1, Toresults);

  // 2. The activity on an axis is no phase of the point.
  if ((Diagrammode == Diagrampa || Diagrammode == Diagramta) && Lnapos > 0) inpoint[Lnapos] = false;
  // 3.
  if (!w.Stable) return;

  // 4. Width of the reaction column.
  int32_t w1 = 0;
  for (int32_t i = 1; i <= nr; ++i) {
    int32_t first, last;
    Stringbounds((*Rlines)[w.Rint[i]], first, last);
    if (last - first > w1) w1 = last - first;
  }
  // The reaction column is as wide as the longest reaction text from Stringbounds, plus two.
  w1 = w1 + 2;

  // 5. The point's conditions and the step of the grid variable.
  double a = 0, dx = 0, da = 0;
  Setiptx(w.Xother, w.Xcalc, w.Ptp, w.Ptt, w.Ptxco2, w.Ptxh2o, a);
  switch (Othervariable) {
    case Gridp:
    case Gridt: break;
    // The step is normally 0.01. Within 0.02 of either end it becomes half the distance to that
    // end, negative near 1: x(CO2) = 0.01 gives 0.005 and 0.99 gives −0.005, so both evaluations
    // stay inside 0..1.
    case Gridx:
      dx = Xco2step;
      if (w.Ptxco2 < 2 * Xco2step) dx = w.Ptxco2 / 2;
      else if (w.Ptxco2 > 1 - 2 * Xco2step) dx = -(1 - w.Ptxco2) / 2;
      break;
    case Grida: da = Activitystep; break;
    default: Errorexit("ptxtable", "othervariable", 1);
  }

  // 6. Each reaction turned at the point, its slope, its absent end-members.
  Arr<float, 1, Maxpointreactions> slope;
  Arr<int32_t, 1, Maxpointreactions> nabsent;
  Arr<Str255, 1, Maxpointreactions> label;
  for (int32_t i = 1; i <= nr; ++i) {
    const int32_t k = w.Rint[i];
    // Turnreaction rewrites row k of R. Only coefficients 1..Nne are copied back, so the later
    // sign tests see the turned reaction.
    Turnreaction(k, w.Ptp, w.Ptt, w.Ptxco2, w.Ptxh2o, a);
    for (int32_t j = 1; j <= Nne; ++j) w.Rcoef[i][j] = (*R)[k][j];
    const int32_t nco2 = Co2pos >= 1 ? w.Rcoef[i][Co2pos] : 0;
    const int32_t nh2o = H2opos >= 1 ? w.Rcoef[i][H2opos] : 0;
    if (Diagrammode == Diagrampt) {
      double dv, dgdt, dg;
      Calcdmu(k, w.Ptp, w.Ptt, w.Ptxco2, w.Ptxh2o, a, dv, dgdt, dg);
      // In a P-T diagram the slope is dP/dT = −(dΔG/dT)/ΔV; a zero volume change counts as
      // upright.
      slope[i] = static_cast<float>(dv == 0 ? Upright : -dgdt / dv);
    } else if (Diagrammode <= Diagramtx) {
      // A reaction with no fluid coefficient does not depend on x, so its curve is upright.
      slope[i] = nco2 == 0 && nh2o == 0 ? static_cast<float>(Upright) : Rootslope(w, i, dx, da, a);
    } else {
      const bool noaxis = Lnapos < 1 || w.Rcoef[i][Lnapos] == 0;
      slope[i] = noaxis ? static_cast<float>(Upright) : Rootslope(w, i, dx, da, a);
    }
    nabsent[i] = 0;
    for (int32_t j = 1; j <= Nne; ++j)
      if (inpoint[j] && w.Rcoef[i][j] == 0) ++nabsent[i];
    // The label brackets exactly the end-members counted in nabsent[i].
    label[i] = "[" + Namelistof(1, Nne, [&](int32_t j) { return inpoint[j] && w.Rcoef[i][j] == 0; }) + "]";
  }

  // 7. and 8. The heading.
  int32_t w2 = 0;
  for (int32_t i = 1; i <= nr; ++i)
    if (label[i].length() > w2) w2 = label[i].length();
  w2 = w2 + 2;
  // Rows follow Diagrammode 0..4, in the same order as the banner texts.
  static const char* const headings[5][3] = {{"low T", "high T", "dp/dt"},
                                             {"low P", "high P", "dx/dp"},
                                             {"low T", "high T", "dx/dt"},
                                             {"low P", "high P", "dlna/dp"},
                                             {"low T", "high T", "dlna/dt"}};
  const auto& heading = headings[Diagrammode];
  // The heading is indented by both column widths, so its cells sit over the stable and slope
  // cells.
  Wstr = Blankstring(w1 + w2);
  Addstr(heading[0], Stablewidth, Wstr);
  Addstr(heading[1], Stablewidth, Wstr);
  Addstr(heading[2], Slopewidth, Wstr);
  Putstr(0, Wstr, 1, Toresults);

  // 9.
  Slopeorder order;
  Orderslopes(slope, nr, order);

  // 10. The rows.
  for (int32_t pos = 1; pos <= nr; ++pos) {
    const int32_t m = order[pos];
    const float s = slope[m];
    Wstr.clear();
    Addstr((*Rlines)[w.Rint[m]], -w1, Wstr);
    Addstr(label[m], w2, Wstr);
    // A negative slope is compared with the previous reaction in slope order and any other slope
    // with the next; the wrap-around ends give the first and last rows a neighbour too.
    const int32_t nb = s < 0 ? order[pos - 1] : order[pos + 1];
    const float t = slope[nb];
    // The test is reversed when the neighbour's slope has the same sign as s but a smaller
    // magnitude.
    const bool reversed = (t > 0 && t < s) || (t < 0 && t > s);
    int32_t c = 0;
    for (int32_t j = 1; j <= Nne; ++j) {
      if (!inpoint[j] || w.Rcoef[m][j] != 0) continue;
      const int32_t nu = w.Rcoef[nb][j];
      // This counts end-members absent from row m whose coefficient in the neighbour has the
      // tested sign.
      if (reversed ? nu < 0 : nu > 0) ++c;
    }
    // No match gives stability on the high side only, and matches for every absent end-member give
    // the low side only; with nabsent[m] = 0, c is 0, so this first branch is taken.
    if (c == 0) {
      Addstr("", Stablewidth, Wstr);
      Addstr("stable", Stablewidth, Wstr);
    } else if (c == nabsent[m]) {
      Addstr("stable", Stablewidth, Wstr);
      Addstr("", Stablewidth, Wstr);
    } else {
      Addstr("stable", Stablewidth, Wstr);
      Addstr("stable", Stablewidth, Wstr);
    }
    const double size = std::fabs(static_cast<double>(s));
    // Magnitudes below 1e-10 print as 0. Those above 1e19, which include every upright slope of
    // 1e20, print as a single marker character.
    if (size < Flat)
      Addstr("0", Slopewidth, Wstr);
    else if (size > Steep)
      Addstr("\xA1", Slopewidth, Wstr);
    else
      Addreal(s, 3, false, Slopewidth, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
