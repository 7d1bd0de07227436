#include "ptx/pointheader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Candidate;
using kdtest::Examplereactions;

// The triple point of ky, and and sill from tests/reference/curves_points.py
// (section "transcript menu3-triple"), in the P-T diagram with P calculated.
constexpr double Triplet = 780.104708;
constexpr double Triplep = 3.84316095;

struct Headerset : Examplereactions {
  std::unique_ptr<Pointwork> w;
  Headerset(std::initializer_list<int32_t> reactions = {1, 2, 3}) {
    Pont(673, 50, 3);
    Window(673, 1073, 1, 10);
    Fixedt = Triplet;
    Fixedp = Triplep;
    w = Candidate(reactions, 3);
    for (int32_t i = 1; i <= w->Nrint; ++i)
      for (int32_t j = 1; j <= Ncv; ++j) w->Rcoef[i][j] = (*R)[w->Rint[i]][j];
    w->Kint = 1;
    w->Xother = Triplet;
    w->Xcalc = Triplep;
    w->Stable = true;
    w->Converged = true;
  }
};

TEST(Printheaderptx, TheTriplePointOrderedBySlope) {
  Headerset set;
  Printheaderptx(*set.w);
  // Slopes: the reference's 0.01222569, 0.02131315 and -0.01553895 to three
  // significant digits. sill = and is stable on the high-T side of the point,
  // ky = and on the low-T side, ky = sill on the high-T side.
  EXPECT_EQ(set.console.Screen(),
            "\n"
            "\xA5 stable intersection 1 involving ky,and,sill  or [br,per,H2O]\n"
            "                          low T  high T    dp/dt\n"
            "3)  and = sill     [ky]          stable  -0.0155\n"
            "1)  ky = and     [sill]  stable           0.0122\n"
            "2)  ky = sill     [and]          stable   0.0213\n");
  // Each reaction reads low side = high side at T + 5 K: ky = and and
  // and = sill unchanged, ky = sill too (sill is stable above the point).
  EXPECT_EQ(set.w->Rcoef[1][set.Place("and")], 1);
  EXPECT_EQ(set.w->Rcoef[3][set.Place("sill")], 1);
}

TEST(Printheaderptx, TitleLineOnlyWhenNotStable) {
  struct Case {
    const char* label;
    bool stable, converged;
    int32_t kint, nne, lnapos;
    std::initializer_list<int32_t> reactions;
    const char* screen;
  };
  const Case cases[] = {
      {"metastable", false, true, 7, 6, 0, {1, 2, 3},
       "\nmetastable intersection 7 involving ky,and,sill  or [br,per,H2O]\n"},
      {"not converged", false, false, 2, 6, 0, {1, 2, 3},
       "\nintersection 2 of UNKNOWN stability involving ky,and,sill  or [br,per,H2O]\n"},
      {"H2O in excess", false, true, 1, 5, 0, {1, 2, 3},
       "\nmetastable intersection 1 involving ky,and,sill + (H2O)  or [br,per]\n"},
      {"every end-member takes part", false, true, 1, 6, 0, {1, 2, 3, 4},
       "\nmetastable intersection 1 involving ky,and,sill,br,per,H2O\n"},
      {"an activity's end-member under its label", false, true, 1, 6, 3, {1, 2, 3},
       "\nmetastable intersection 1 involving ky,and,sil2  or [br,per,H2O]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Headerset set(c.reactions);
    set.w->Stable = c.stable;
    set.w->Converged = c.converged;
    set.w->Kint = c.kint;
    Nne = c.nne;
    Ne = Ncv - c.nne;
    Lnapos = c.lnapos;
    Lnanamep = "sil2";
    Printheaderptx(*set.w);
    EXPECT_EQ(set.console.Screen(), c.screen);
  }
}

TEST(Orderslopes, IncreasingSlopesWithTheUnorderableLast) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* label;
    std::vector<float> slopes;
    std::vector<int32_t> order;  // positions 0..n+1
  };
  const Case cases[] = {
      {"increasing", {0.5f, -1.0f, 0.1f}, {1, 2, 3, 1, 2}},
      {"ties keep the point's order", {2.0f, 1.0f, 2.0f, 1.0f}, {3, 2, 4, 1, 3, 2}},
      {"upright slopes are ordered", {1e20f, 0.0f}, {1, 2, 1, 2}},
      {"not a number and overflow after the others", {nan, 0.5f, inf, -1.0f}, {3, 4, 2, 1, 3, 4}},
      {"nothing orderable", {nan, 1e30f, nan}, {3, 1, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Arr<float, 1, Maxpointreactions> slope;
    const int32_t n = static_cast<int32_t>(c.slopes.size());
    for (int32_t i = 1; i <= n; ++i) slope[i] = c.slopes[static_cast<std::size_t>(i - 1)];
    Slopeorder order;
    Orderslopes(slope, n, order);
    for (int32_t pos = 0; pos <= n + 1; ++pos) EXPECT_EQ(order[pos], c.order[static_cast<std::size_t>(pos)]) << pos;
  }
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

TEST(Printheaderptx, SlopesAlongAnActivityAxis) {
  Headerset set;
  Diagrammode = Diagrampa;  // P-log a with a(sill) on the axis, P calculated
  Calcvariable = Solvedp;
  Othervariable = Grida;
  Lnapos = set.Place("sill");
  Lnaname = "sill";
  Lnanamep = "sill";
  Logconv = 1.0;
  set.w->Xother = 0;
  Printheaderptx(*set.w);
  // dlna/dp = 0.01 / (P at ln a 0.01 - P at ln a 0), which is -(dG/dP)/RT
  // with the reference's dG/dP of ky = sill (0.5601477) and and = sill
  // (-0.1833381) at the point: -0.08636 and 0.02827. ky = and does not move
  // with a(sill); sill, the axis, is absent from no label.
  EXPECT_EQ(set.console.Screen(),
            "\n"
            "\xA5 stable intersection 1 involving ky,and,sill  or [br,per,H2O]\n"
            "                         low P  high P  dlna/dp\n"
            "2)  ky = sill    [and]          stable  -0.0864\n"
            "3)  and = sill    [ky]  stable           0.0283\n"
            "1)  ky = and        []          stable        \xA1\n");
}

TEST(Printheaderptx, CurvesThatDoNotMoveAlongTheXco2Axis) {
  struct Case {
    int32_t diagram, calculated;
    const char* heading;
  };
  for (const Case c : {Case{1, 0, "   low P  high P    dx/dp"}, Case{2, 1, "   low T  high T    dx/dt"}}) {
    SCOPED_TRACE(c.diagram);
    Headerset set;
    Diagrammode = c.diagram;
    Calcvariable = c.calculated;
    Othervariable = Gridx;
    Fixedt = Triplet;
    Fixedp = Triplep;
    set.w->Xother = 0.99;
    set.w->Xcalc = c.calculated == 0 ? Triplep : Triplet;
    Printheaderptx(*set.w);
    const std::string screen = set.console.Screen();
    // No H2O or CO2 in ky, and and sill: every slope is upright, in the
    // point's order.
    EXPECT_NE(screen.find(c.heading + std::string("\n1)  ky = and ")), std::string::npos) << screen;
    EXPECT_NE(screen.find("\xA1\n2)  ky = sill "), std::string::npos) << screen;
    EXPECT_NE(screen.find("\xA1\n3)  and = sill "), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace kd
