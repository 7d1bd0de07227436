#include "engine/windowtests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/positions.h"
#include "enginetest.h"
#include "engine/reactiondg.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Workingset;

// Made-up end-members A and B of reaction 1, A = B; each test gives B (and
// sometimes A) the terms that shape the curve.
struct Twoendmembers : Workingset {
  Twoendmembers() {
    Add("A", {0, 1.0f / 128});
    Add("B", {0, 1.0f / 128});
    Reaction(1, {{"A", -1}, {"B", 1}});
  }
  // dG = 2 - T/32 - P/4.
  static void Straight() {
    (*Td)[1] = Tdparams{};
    Tdparams& a = (*Td)[1];
    a[1] = 10;
    a[2] = 0.03125f;
    a[3] = 1.0f;
    Tdparams& b = (*Td)[2];
    b[1] = 12;
    b[2] = 0.0625f;
    b[3] = 0.75f;
  }
  // dG in T a valley with roots 472.3 and 955.6 K in 400..1000 K at P = 0,
  // raised by P dv.
  static void Valley(float dv) {
    Tdparams& b = (*Td)[2];
    b[1] = 36;
    b[2] = 0.0931608602f;
    b[4] = -0.1f;
    (*Td)[1][3] = 1.0f;
    b[3] = 1.0f + dv;
  }
  // dG in P a hump with roots 5.53 and 18.51 kbar in 0.1..20 kbar at T0,
  // falling by ds per kelvin above T0.
  static void Hump(float ds, double t0) {
    Tdparams& a = (*Td)[1];
    a[3] = 1.0f;
    a[11] = 10000;
    a[12] = 4;
    Tdparams& b = (*Td)[2];
    b[1] = static_cast<float>(-0.4 + ds * t0);
    b[2] = 1.0f / 128 + ds;
    b[3] = 1.1f;
    b[11] = 100;
    b[12] = 4;
  }
};

bool Pt(int32_t k, Cornerflags& corner) {
  Diagrammode = Diagrampt;
  return Inptxwindow(k, corner);
}

TEST(Inptwindow, CornersDecideWhenTheirSignsDiffer) {
  struct Case {
    double tlow, thigh;
    bool crosses;
    bool c1, c2, c3, c4;
  };
  const Case cases[] = {
      {40, 50, true, false, true, true, false},     // T = 64 - 8P runs through
      {70, 100, false, true, true, true, true},    // all below zero
      {20, 30, false, false, false, false, false}, // all above zero
      {64, 100, true, false, true, true, true},    // dG = 0 at c1 is not negative
  };
  for (const Case& c : cases) {
    Twoendmembers set;
    Twoendmembers::Straight();
    Workingset::Window(c.tlow, c.thigh, 0, 4);
    Cornerflags corner;
    EXPECT_EQ(Pt(1, corner), c.crosses) << c.tlow;
    EXPECT_EQ(corner[1], c.c1);
    EXPECT_EQ(corner[2], c.c2);
    EXPECT_EQ(corner[3], c.c3);
    EXPECT_EQ(corner[4], c.c4);
  }
}

TEST(Inptwindow, CurveEnteringAndLeavingThroughOneEdge) {
  // A closed curve through the low-P edge only (dv 1: no root at 10 kbar),
  // through the high-P edge only (dv -1: none at 0.1 kbar), and a valley that
  // stays above zero.
  struct Case {
    float dv, h;
    bool crosses;
  };
  const Case cases[] = {{1.0f, 36, true}, {-1.0f, 46, true}, {0.0f, 45, false}};
  for (const Case& c : cases) {
    Twoendmembers set;
    Twoendmembers::Valley(c.dv);
    (*Td)[2][1] = c.h;
    Workingset::Window(400, 1000, 0.1, 10);
    Cornerflags corner;
    EXPECT_EQ(Pt(1, corner), c.crosses) << c.dv;
    EXPECT_FALSE(corner[1] || corner[2] || corner[3] || corner[4]);
  }
}

TEST(Inptwindow, CurveThroughTheLowOrHighTemperatureEdge) {
  // The P hump has its roots at 700 K; it sinks below zero 300 K away.
  struct Case {
    double tlow, thigh;
    float ds;
    bool crosses;
  };
  const Case cases[] = {
      {700, 1000, 0.001f, true},    // roots on the T = Tlow edge
      {400, 700, -0.001f, true},    // on the T = Thigh edge
      {1000, 1300, 0.001f, false},  // on neither
  };
  for (const Case& c : cases) {
    Twoendmembers set;
    Twoendmembers::Hump(c.ds, 700);
    Workingset::Window(c.tlow, c.thigh, 0.1, 20);
    Cornerflags corner;
    EXPECT_EQ(Pt(1, corner), c.crosses) << c.tlow;
    EXPECT_TRUE(corner[1] && corner[2] && corner[3] && corner[4]);
  }
}

TEST(Inptxwindow, CornersOfTheOtherMembers) {
  // dG = 2 - T/32 - P/4 depends on neither x(CO2) nor ln a: at 40 K its root
  // is 3 kbar, at 0 kbar 64 K.
  struct Case {
    int32_t diagrammode;
    double low, high;  // of the P or T axis
    bool crosses;
  };
  const Case cases[] = {{1, 0, 4, true},    {1, 3.5, 4, false}, {2, 40, 100, true}, {2, 70, 100, false},
                        {3, 0, 4, true},    {3, 3.5, 4, false}, {4, 40, 100, true}, {4, 70, 100, false}};
  for (const Case& c : cases) {
    Twoendmembers set;
    Twoendmembers::Straight();
    const bool paxis = c.diagrammode == 1 || c.diagrammode == 3;
    Workingset::Window(paxis ? 400 : c.low, paxis ? 500 : c.high, paxis ? c.low : 0, paxis ? c.high : 1);
    Fixedt = 40;
    Fixedp = 0;
    Xco2low = 0.1;
    Xco2high = 0.9;
    Lnalow = -1;
    Lnahigh = 0;
    Diagrammode = c.diagrammode;
    Cornerflags corner;
    EXPECT_EQ(Inptxwindow(1, corner), c.crosses) << c.diagrammode << " " << c.low;
    EXPECT_TRUE(corner[3] && corner[4]);
    EXPECT_EQ(corner[1], !c.crosses);
    EXPECT_EQ(corner[2], !c.crosses);
  }
}

TEST(Inpxwindow, CurveEnteringAndLeavingThroughTheHighCo2Edge) {
  // The P hump at 700 K with CO2 (of constant G) produced: R T ln x(CO2)
  // lowers it, below zero throughout at x(CO2) 0.96, not at 0.99.
  struct Case {
    double xlow, xhigh;
    bool crosses;
  };
  for (const Case& c : {Case{0.96, 0.99, true}, Case{0.9, 0.96, false}}) {
    Twoendmembers set;
    Twoendmembers::Hump(0, 700);
    Workingset::Add("CO2", {0, 0});
    Positions();
    (*R)[1][3] = 1;
    Workingset::Window(400, 1000, 0.1, 20);
    Fixedt = 700;
    Xco2low = c.xlow;
    Xco2high = c.xhigh;
    Diagrammode = Diagrampx;
    Cornerflags corner;
    EXPECT_EQ(Inptxwindow(1, corner), c.crosses) << c.xlow;
    EXPECT_TRUE(corner[1] && corner[2] && corner[3] && corner[4]);
  }
}

TEST(Intxwindow, CurveEnteringAndLeavingThroughTheHighCo2Edge) {
  // The T valley with CO2 used up: -R T ln x(CO2) raises it, above zero
  // throughout at x(CO2) 0.4, not at 0.99.
  struct Case {
    double xlow, xhigh;
    bool crosses;
  };
  for (const Case& c : {Case{0.4, 0.99, true}, Case{0.3, 0.4, false}}) {
    Twoendmembers set;
    Twoendmembers::Valley(0);
    Workingset::Add("CO2", {0, 0});
    Positions();
    (*R)[1][3] = -1;
    Workingset::Window(400, 1000, 0.1, 20);
    Fixedp = 0;
    Xco2low = c.xlow;
    Xco2high = c.xhigh;
    Diagrammode = Diagramtx;
    Cornerflags corner;
    EXPECT_EQ(Inptxwindow(1, corner), c.crosses) << c.xlow;
    EXPECT_FALSE(corner[1] || corner[2] || corner[3] || corner[4]);
  }
}

// A = B + H2O + CO2 with H2O and CO2 of constant G, so that dG = -3.5 +
// T (0.017 + R ln x(1 - x)): below zero at every corner of T 400..1000 K and
// x(CO2) 0.05..0.2, its T slope changing sign between x 0.05 and 0.2, and
// crossing zero at 639 K for the fluid of the reaction, x(CO2) 0.5.
struct Fluidreaction : Workingset {
  Fluidreaction() {
    Add("A", {0, 1.0f / 128});
    Add("B", {-3.5f, 1.0f / 128 - 0.017f});
    Add("H2O", {0, 0});
    Add("CO2", {0, 0});
    Positions();
    Reaction(1, {{"A", -1}, {"B", 1}, {"H2O", 1}, {"CO2", 1}});
    Window(400, 1000, 0.1, 20);
    Fixedp = 2;
    Xco2low = 0.05;
    Xco2high = 0.2;
    Diagrammode = Diagramtx;
  }
};

TEST(Intxwindow, FluidOfTheReactionDecides) {
  Fluidreaction set;
  Cornerflags corner;
  EXPECT_TRUE(Inptxwindow(1, corner));
  EXPECT_TRUE(corner[1] && corner[2] && corner[3] && corner[4]);
}

TEST(Intxwindow, FluidTestNeedsBothFluidsProducedAndASignChange) {
  {
    Fluidreaction set;
    Thigh = 600;  // below zero at x(CO2) 0.5 throughout
    Cornerflags corner;
    EXPECT_FALSE(Inptxwindow(1, corner));
  }
  {
    // Without H2O: dG = -10 + T (0.017 + R ln x), below zero at the corners
    // with the same change of slope, and no fluid of the reaction to test.
    Fluidreaction set;
    (*R)[1][Workingset::Place("H2O")] = 0;
    (*Td)[2][1] = -10;
    Cornerflags corner;
    EXPECT_FALSE(Inptxwindow(1, corner));
    EXPECT_TRUE(corner[1] && corner[2] && corner[3] && corner[4]);
  }
}

TEST(Inplnawindow, LogActivityEdgesInOrder) {
  // ln a of B enters its G: the P hump at 700 K crosses zero at ln a 0, not
  // at -0.1.
  Twoendmembers set;
  Twoendmembers::Hump(0, 700);
  Workingset::Window(400, 1000, 0.1, 20);
  Lnaname = "B";
  Fixedt = 700;
  Fixedxco2 = 0;
  Fixedxh2o = 1;
  Diagrammode = Diagrampa;
  Cornerflags corner;
  Lnalow = -0.1;
  Lnahigh = 0;
  EXPECT_TRUE(Inptxwindow(1, corner));
  Lnahigh = -0.05;
  EXPECT_FALSE(Inptxwindow(1, corner));
}

TEST(Intlnawindow, LogActivityEdgesInOrder) {
  // The T valley (roots 472 and 956 K) at ln a 0; at ln a 1 B's R T is added
  // and it stays above zero.
  Twoendmembers set;
  Twoendmembers::Valley(0);
  Workingset::Window(400, 1000, 0.1, 20);
  Lnaname = "B";
  Fixedp = 0;
  Diagrammode = Diagramta;
  Cornerflags corner;
  Lnalow = 0;
  Lnahigh = 1;
  EXPECT_TRUE(Inptxwindow(1, corner));
  EXPECT_FALSE(corner[1] || corner[2] || corner[3] || corner[4]);
  Lnalow = 0.9;
  EXPECT_FALSE(Inptxwindow(1, corner));
}

TEST(Inptxwindow, UnknownDiagramTypeStops) {
  Twoendmembers set;
  Diagrammode = 5;
  Cornerflags corner;
  EXPECT_EQ(kdtest::Stopstatus([&] { Inptxwindow(1, corner); }), Statusfatal);
  EXPECT_NE(set.console.Screen().find(" BOMBED in inPTXwindow : unknown diagrammode"), std::string::npos);
}

double Slope(double p, double t) {
  double dv, dgdt, dg;
  Calcdmu(Nr, p, t, Fixedxco2, Fixedxh2o, Fixedlna, dv, dgdt, dg);
  return -dgdt / dv;
}

TEST(Inavwindow, AlongOneLine) {
  // dG = 12.3 - T/64 + the rising part of the P hump: at 800 K negative at
  // 0.1 kbar, positive at 5 kbar, with different dG/dP and so slopes; at 5 kbar
  // positive from 790 to 810 K.
  struct Case {
    int32_t avmode;
    bool crosses;
  };
  for (const Case& c : {Case{0, true}, Case{2, true}, Case{1, false}}) {
    Twoendmembers set;
    Twoendmembers::Hump(1.0f / 64, 700);
    (*Td)[2][1] = 12.3f;
    Workingset::Window(790, 810, 0.1, 5);
    Fixedt = 800;
    Fixedp = 5;
    Justcheckone = true;
    Avmode = c.avmode;
    double s1 = 42, s2 = 43;
    EXPECT_EQ(Inavwindow(s1, s2), c.crosses) << c.avmode;
    if (c.crosses) {
      EXPECT_EQ(s1, Slope(5, 800));
      EXPECT_EQ(s2, Slope(0.1, 800));
      EXPECT_NE(s1, s2);
    } else {
      EXPECT_EQ(s1, 42);
      EXPECT_EQ(s2, 43);
    }
  }
}

TEST(Inavwindow, AlongOneLineOfAverageT) {
  Twoendmembers set;
  Twoendmembers::Straight();  // dG = 2 - T/32 - P/4
  Workingset::Window(40, 70, 0, 4);
  Fixedp = 1;
  Justcheckone = true;
  Avmode = Averagingt;
  double s1 = 0, s2 = 0;
  EXPECT_TRUE(Inavwindow(s1, s2));
  EXPECT_NEAR(s1, -0.125, 1e-9);
  EXPECT_NEAR(s2, -0.125, 1e-9);
  Fixedp = 4;  // below zero along all of it
  EXPECT_FALSE(Inavwindow(s1, s2));
}

// Polymorphs of one volume: dG = 2 - T/32 at every P, upright in P-T.
TEST(Inavwindow, ReactionWithoutVolumeChangeIsUpright) {
  Twoendmembers set;
  Twoendmembers::Straight();
  (*Td)[2][3] = 1.0f;
  Workingset::Window(40, 70, 0, 4);
  Fixedp = 1;
  Justcheckone = true;
  Avmode = Averagingt;
  double s1 = 0, s2 = 0;
  EXPECT_TRUE(Inavwindow(s1, s2));
  EXPECT_EQ(s1, 1e30);
  EXPECT_EQ(s2, 1e30);
}

TEST(Inavwindow, FourCornersInTheOrderOfTheCalculation) {
  // dG = 2 - T/32 - P/4 in P 0..1 and T 40..70 crosses both P edges, not both
  // T edges; in P 0..4 and T 40..56 both T edges.
  struct Case {
    double thigh, phigh;
    int32_t avmode;
    bool crosses;
  };
  const Case cases[] = {
      {70, 1, 1, true}, {70, 1, 0, false}, {70, 1, 2, false}, {56, 4, 0, true}, {56, 4, 2, true}, {56, 4, 1, false},
  };
  for (const Case& c : cases) {
    Twoendmembers set;
    Twoendmembers::Straight();
    Workingset::Window(40, c.thigh, 0, c.phigh);
    Justcheckone = false;
    Avmode = c.avmode;
    double s1 = 42, s2 = 43;
    EXPECT_EQ(Inavwindow(s1, s2), c.crosses) << c.thigh << " " << c.avmode;
    EXPECT_NEAR(s1, c.crosses ? -0.125 : 42, 1e-9);
    EXPECT_NEAR(s2, c.crosses ? -0.125 : 43, 1e-9);
  }
}

TEST(Inavwindow, SmallestAndLargestOfFourSlopes) {
  Twoendmembers set;
  Twoendmembers::Hump(1.0f / 64, 700);
  (*Td)[2][1] = 12.3f;
  Workingset::Window(790, 810, 0.1, 5);
  Justcheckone = false;
  Avmode = Averagingp;
  double s1 = 0, s2 = 0;
  ASSERT_TRUE(Inavwindow(s1, s2));
  const double slopes[] = {Slope(0.1, 790), Slope(5, 790), Slope(0.1, 810), Slope(5, 810)};
  EXPECT_EQ(s1, *std::min_element(std::begin(slopes), std::end(slopes)));
  EXPECT_EQ(s2, *std::max_element(std::begin(slopes), std::end(slopes)));
  EXPECT_LT(s1, s2);
}

}  // namespace
}  // namespace kd
