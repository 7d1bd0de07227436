#include "engine/rootfinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "control/positions.h"
#include "enginetest.h"
#include "engine/reactiondg.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/modes.h"

namespace kd {
namespace {

using kdtest::Workingset;

// dG of reaction k at (p, t).
double Dg(int32_t k, double p, double t, double xco2, double xh2o) {
  double dv, dgdt, dg;
  Calcdmu(k, p, t, xco2, xh2o, 0, dv, dgdt, dg);
  return dg;
}

// The four reactions among the end-members of the shared data; window T
// 473..1473 K, P 0.1..20 kbar.
struct Realreactions : Workingset {
  Realreactions() {
    using namespace kdtest;
    for (const Oldentry* e : {&Kyanite, &Andalusite, &Sillimanite, &Brucite, &Periclase, &Water, &Calcite, &Quartz,
                              &Wollastonite, &Carbondioxide})
      Add(*e);
    Positions();
    Reaction(1, {{"ky", -1}, {"sill", 1}});
    Reaction(2, {{"and", -1}, {"sill", 1}});
    Reaction(3, {{"br", -1}, {"per", 1}, {"H2O", 1}});
    Reaction(4, {{"cc", -1}, {"q", -1}, {"wo", 1}, {"CO2", 1}});
    Window(473, 1473, 0.1, 20);
  }
};

// Values from tests/reference/reaction_roots.py.
TEST(Reactionroots, TemperaturesOfRealReactions) {
  struct Case {
    int32_t k;
    double p, xco2, t;
  };
  const Case cases[] = {
      {1, 4.0, 1.0, 787.461134},  {1, 8.0, 1.0, 973.115878},  {2, 2.0, 1.0, 904.543851},
      {3, 0.5, 0.0, 844.557125},  {3, 2.0, 0.0, 927.349578},  {3, 8.0, 0.0, 1072.240621},
      {4, 1.0, 1.0, 907.450244},  {4, 6.0, 1.0, 1171.045605}, {4, 2.0, 0.5, 914.247795},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("reaction " + std::to_string(c.k) + " at " + std::to_string(c.p) + " kbar");
    Realreactions set;
    const double xh2o = 1 - c.xco2;
    double t1, t2, dgdp1, dgdp2, dgdt1, dgdt2;
    Tcalc(c.k, c.p, c.xco2, xh2o, 0, false, t1, t2, dgdp1, dgdp2, dgdt1, dgdt2);
    EXPECT_NEAR(t1, c.t, 0.1);  // Tprecision 0: within 0.1 K
    EXPECT_EQ(t2, Nosecondroot);
    EXPECT_NEAR(Dg(c.k, c.p, t1, c.xco2, xh2o), 0, std::fabs(dgdt1) * 0.1);
    EXPECT_EQ(dgdp2, 0);
    EXPECT_EQ(dgdt2, 0);
    double dv, dgdt, dg;
    Calcdmu(c.k, c.p, t1, c.xco2, xh2o, 0, dv, dgdt, dg);
    EXPECT_EQ(dgdp1, dv);
    EXPECT_EQ(dgdt1, dgdt);
  }
}

TEST(Reactionroots, PressuresOfRealReactions) {
  struct Case {
    int32_t k;
    double t, xco2, p;
  };
  const Case cases[] = {
      {1, 900.0, 1.0, 6.41382902}, {1, 1000.0, 1.0, 8.58748284}, {2, 900.0, 1.0, 2.06436315},
      {3, 800.0, 0.0, 0.24040240}, {3, 900.0, 0.0, 1.31721837}, {4, 1000.0, 1.0, 2.30733149},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("reaction " + std::to_string(c.k) + " at " + std::to_string(c.t) + " K");
    Realreactions set;
    const double xh2o = 1 - c.xco2;
    double p1, p2, dgdp1, dgdp2, dgdt1, dgdt2;
    Pcalc(c.k, c.t, c.xco2, xh2o, 0, false, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
    // Pprecision 1: within 0.01 kbar, or 0.01 P below 1 kbar.
    EXPECT_NEAR(p1, c.p, c.p > 1 ? 0.01 : 0.01 * c.p);
    EXPECT_EQ(p2, Nosecondroot);
    EXPECT_NEAR(Dg(c.k, p1, c.t, c.xco2, xh2o), 0, std::fabs(dgdp1) * 0.001);
    double q1, q2;  // the roots alone, without the slopes
    Proots(c.k, c.t, c.xco2, xh2o, 0, false, q1, q2);
    EXPECT_EQ(q1, p1);
    EXPECT_EQ(q2, p2);
  }
}

TEST(Reactionroots, GuessInsideConvergesToTheSameRoot) {
  Realreactions set;
  double t1 = 1000, t2, dgdp1, dgdp2, dgdt1, dgdt2;
  Tcalc(3, 2.0, 0, 1, 0, true, t1, t2, dgdp1, dgdp2, dgdt1, dgdt2);
  EXPECT_NEAR(t1, 927.349578, 0.1);
  EXPECT_EQ(t2, Nosecondroot);
  EXPECT_NE(dgdt1, 0);
}

// Uncertainties and slopes of br = per + H2O with a(br) 0.8 (sd 0.08), a(per)
// 0.6 (sd 0.09), the squared sd(H) of the shared data on the diagonal of Cov
// and 0.05 between br and per; values from tests/reference/reaction_roots.py.
struct Uncertainreaction : Realreactions {
  Uncertainreaction() {
    const int32_t br = Place("br"), per = Place("per"), h2o = Place("H2O");
    Activity[br] = 0.8;
    Sdactivity[br] = 0.08;
    Activity[per] = 0.6;
    Sdactivity[per] = 0.09;
    (*Cov)[br][br] = 0.40f * 0.40f;
    (*Cov)[per][per] = 0.30f * 0.30f;
    (*Cov)[h2o][h2o] = 0.03f * 0.03f;
    (*Cov)[br][per] = (*Cov)[per][br] = 0.05f;
    (*Cov)[Place("ky")][Place("ky")] = 9;  // not in the reaction
  }
};

TEST(Reactionuncertainty, PressureAtFixedTemperature) {
  Uncertainreaction set;
  double p1, p2, sigma1, sigma2, slope1 = 0, slope2 = 77;
  Pfixedt(3, 850, 0, 1, 0, p1, p2, sigma1, sigma2, slope1, slope2);
  EXPECT_NEAR(p1, 0.98172843, 0.0098);
  EXPECT_NEAR(sigma1, 0.43833375, 1e-4);
  EXPECT_NEAR(slope1, 47.72135080, 0.01);
  EXPECT_EQ(p2, Nosecondroot);
  EXPECT_EQ(sigma2, Sdoutside);
  EXPECT_EQ(slope2, 77);
  // The activity variances are those of Calcvarlna.
  EXPECT_NEAR(Varlna[Workingset::Place("br")], 0.01, 1e-15);
  EXPECT_NEAR(Varlna[Workingset::Place("per")], 0.0225, 1e-15);
}

TEST(Reactionuncertainty, TemperatureAtFixedPressureSignedByTheSlope) {
  Uncertainreaction set;
  double t1, t2, sigma1, sigma2, slope1 = 0, slope2 = 0;
  Tfixedp(3, 3.0, 0, 1, 0, t1, t2, sigma1, sigma2, slope1, slope2);
  EXPECT_NEAR(t1, 915.448199, 0.1);
  EXPECT_NEAR(sigma1, -27.527351, 0.003);  // dG/dT < 0 at the root
  EXPECT_NEAR(slope1, 25.40700455, 0.003);
  EXPECT_EQ(sigma2, Sdoutside);
}

TEST(Reactionuncertainty, RootOutsideTheWindowLeavesTheSlope) {
  Uncertainreaction set;
  double p1, p2, sigma1, sigma2, slope1 = 5, slope2 = 6;
  Pfixedt(3, 1400, 0, 1, 0, p1, p2, sigma1, sigma2, slope1, slope2);  // brucite gone above 20 kbar
  EXPECT_EQ(p1, Phigh + 1);
  EXPECT_EQ(sigma1, Sdoutside);
  EXPECT_EQ(sigma2, Sdoutside);
  EXPECT_EQ(slope1, 5);
  EXPECT_EQ(slope2, 6);
}

// Made-up reactions A = B whose dG is straight or bent: A has H 0 and S 1/128;
// B takes H, S and the heat-capacity term a (or b) of each case.
struct Madeup : Workingset {
  Madeup() {
    Add("A", {0, 1.0f / 128});
    Add("B", {0, 1.0f / 128});
    Reaction(1, {{"A", -1}, {"B", 1}});
    Window(400, 1000, 0.1, 20);
  }
  static void B(float h, float s, float a, float b = 0) {
    Tdparams& td = (*Td)[2];
    td[1] = h;
    td[2] = s;
    td[4] = a;
    td[5] = b;
  }
  struct Roots {
    double r1, r2, dgdp1, dgdp2, dgdt1, dgdt2;
  };
  static Roots Temperatures(bool useguess = false, double guess = 0) {
    Roots r{guess, 0, 99, 99, 99, 99};
    Tcalc(1, 1, 0, 0, 0, useguess, r.r1, r.r2, r.dgdp1, r.dgdp2, r.dgdt1, r.dgdt2);
    return r;
  }
};

constexpr double Low = 400, High = 1000;

// Cases of the search without a guess: a root inside the window or the
// sentinel expected. Roots from tests/reference/reaction_roots.py.
TEST(Findcases, StraightAndBentCurves) {
  struct Case {
    const char* what;
    float h, s, a;
    double r1, r2;
  };
  const Case cases[] = {
      // a: crossing with one slope sign throughout
      {"straight, falling", 21.875f, 0.0390625f, 0, 700.0, Nosecondroot},
      {"straight, rising", -21.875f, -0.0234375f, 0, 700.0, Nosecondroot},
      // b: crossing, turning, dG and slope of one sign at the low end
      {"hump near the low end", -20, -0.0534196571f, 0.1f, 805.540793, Low - 1},
      // c: crossing, turning otherwise
      {"hump near the high end", -45, -0.0969514623f, 0.1f, 469.449136, High + 1},
      // d: no crossing, turning, dG and slope of one sign at the low end
      {"hump above zero", -20, -0.0775358602f, 0.1f, Low - 1, High + 1},
      // e: two roots found from both ends, larger first
      {"valley crossing twice", 36, 0.0931608602f, -0.1f, 955.634695, 472.340762},
      {"valley above zero", 45, 0.0931608602f, -0.1f, Noroot, Nosecondroot},
      // f: no crossing, one slope sign
      {"negative and rising", -40, 0.0078125f - 0.03125f, 0, High + 1, Nosecondroot},
      {"positive and rising", 40, 0.0078125f - 0.03125f, 0, Low - 1, Nosecondroot},
      {"negative and falling", -1, 0.0078125f + 0.03125f, 0, Low - 1, Nosecondroot},
      {"positive and falling", 40, 0.0078125f + 0.03125f, 0, High + 1, Nosecondroot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Madeup set;
    Madeup::B(c.h, c.s, c.a);
    const Madeup::Roots r = Madeup::Temperatures();
    const bool in1 = Low <= c.r1 && c.r1 <= High, in2 = Low <= c.r2 && c.r2 <= High;
    if (in1) {
      EXPECT_NEAR(r.r1, c.r1, 0.1);
      EXPECT_NEAR(Dg(1, 1, r.r1, 0, 0), 0, std::fabs(r.dgdt1) * 0.1);
      EXPECT_NE(r.dgdt1, 0);
    } else {
      EXPECT_EQ(r.r1, c.r1);
      EXPECT_EQ(r.dgdt1, 0);
    }
    if (in2) {
      EXPECT_NEAR(r.r2, c.r2, 0.1);
      EXPECT_NEAR(Dg(1, 1, r.r2, 0, 0), 0, std::fabs(r.dgdt2) * 0.1);
      EXPECT_GE(r.r1, r.r2);
    } else {
      EXPECT_EQ(r.r2, c.r2);
      EXPECT_EQ(r.dgdt2, 0);
    }
    EXPECT_EQ(r.dgdp1, 0);  // no volume term
    EXPECT_EQ(r.dgdp2, 0);
    double t1, t2;  // the roots alone, without the slopes
    Troots(1, 1, 0, 0, 0, false, t1, t2);
    EXPECT_EQ(t1, r.r1);
    EXPECT_EQ(t2, r.r2);
  }
}

// Curves on which Newton's method goes astray, so that the search falls back
// on clamping to a window end, on bisection followed by Newton, and on
// bisection alone; whatever the way, the root is found to the precision of
// T. Roots from tests/reference/root_fallbacks.py.
TEST(Findcases, FallbacksWhenNewtonGoesAstray) {
  struct Case {
    const char* what;
    float h, s, a, b, c, d;
    double root, r2;
  };
  const Case cases[] = {
      {"from the middle past the high end, clamped to it", -117.83f, 0.096f, 0, -0.001f, 0, 0, 930.417667,
       Nosecondroot},
      {"from the middle past the low end, clamped to it", -108.41f, -0.238f, 0.2f, 0, 0, 0, 478.437265, Nosecondroot},
      {"from the high end out of the window twice: bisection, then Newton", -30.645f, -0.1417f, 0.5f, -0.001f,
       -1000.0f, 5.0f, 841.933435, Low - 1},
      {"Newton astray before and after the bisection: bisection alone", 40.74333572387695f, 0.12112369388341904f,
       -1.0f, 0.002f, 0, 0, 502.096375, Nosecondroot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Madeup set;
    Madeup::B(c.h, c.s, c.a, c.b);
    (*Td)[2][6] = c.c;
    (*Td)[2][7] = c.d;
    const Madeup::Roots r = Madeup::Temperatures();
    EXPECT_NEAR(r.r1, c.root, 0.1);  // Tprecision 0
    EXPECT_NEAR(Dg(1, 1, r.r1, 0, 0), 0, std::fabs(r.dgdt1) * 0.1);
    EXPECT_EQ(r.r2, c.r2);
    double t1, t2;  // the roots alone, without the slopes
    Troots(1, 1, 0, 0, 0, false, t1, t2);
    EXPECT_EQ(t1, r.r1);
    EXPECT_EQ(t2, r.r2);
  }
}

// dG turns inside the window without crossing between its ends, and the
// Newton runs from the two ends end at the same root, or one of them finds
// none: the second root is looked for just above the first, then just below
// it, and is missing beside a double root, which is given twice. Roots from
// tests/reference/root_second.py, which prints each case's way.
TEST(Findcases, SecondRootBesideTheFirst) {
  struct Case {
    const char* what;
    float h, s, a, b, c, d;
    double low, high, r1, r2;
    double tol = 0.1;  // K: Tprecision 0
  };
  const Case cases[] = {
      {"both runs end at the lower root; the second is above", 50.25f, 0.142f, -0.2f, 0.0005f, 0, -5.0f, 400, 1000,
       565.867990, 440.913249},
      {"both runs end at the upper root; the second is below", 0.5f, -0.0389f, 1.0f, -0.002f, 0, 0, 400, 1000,
       759.756513, 647.209236},
      {"the run from the low end fails; the second is below", 10.5f, 0.0563f, 0, 0.001f, -5000.0f, -10.0f, 400, 1000,
       705.312506, 563.969252},
      // dG = -(b/2)(T - 298.15)^2: the run from 200 K stops short of the
      // double root, the one from 380 K ends 0.12 K above it, since dG is
      // flat there and its slope is a forward difference over 0.1 K.
      {"a double root, given twice", 0, 1.0f / 128, 0, -0.001f, 0, 0, 200, 380, 298.15, 298.15, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Madeup set;
    Tlow = c.low;
    Thigh = c.high;
    Madeup::B(c.h, c.s, c.a, c.b);
    (*Td)[2][6] = c.c;
    (*Td)[2][7] = c.d;
    const Madeup::Roots r = Madeup::Temperatures();
    EXPECT_NEAR(r.r1, c.r1, c.tol);
    EXPECT_NEAR(r.r2, c.r2, c.tol);
    EXPECT_NE(r.dgdt1, 0);
    EXPECT_NEAR(Dg(1, 1, r.r1, 0, 0), 0, std::fabs(r.dgdt1) * 0.1);
    EXPECT_NEAR(Dg(1, 1, r.r2, 0, 0), 0, std::fabs(r.dgdt2) * 0.1);
    if (c.r1 == c.r2) {
      EXPECT_EQ(r.r1, r.r2);
      EXPECT_EQ(r.dgdt2, r.dgdt1);
    } else {
      EXPECT_GT(r.r1 - r.r2, 100);
      EXPECT_NE(r.dgdt2, 0);
    }
    double t1, t2;  // the roots alone, without the slopes
    Troots(1, 1, 0, 0, 0, false, t1, t2);
    EXPECT_EQ(t1, r.r1);
    EXPECT_EQ(t2, r.r2);
  }
}

TEST(Findcases, ZeroAtAWindowEndIsNoCrossing) {
  // dG = 21.875 - T/32 is exactly 0 at 700 K.
  struct Case {
    double low, high, r1;
  };
  for (const Case& c : {Case{700, 1000, 699}, Case{400, 700, 701}}) {
    Madeup set;
    Madeup::B(21.875f, 0.0390625f, 0);
    Tlow = c.low;
    Thigh = c.high;
    ASSERT_EQ(Dg(1, 1, 700, 0, 0), 0);
    const Madeup::Roots r = Madeup::Temperatures();
    EXPECT_EQ(r.r1, c.r1);
    EXPECT_EQ(r.r2, Nosecondroot);
    EXPECT_EQ(r.dgdt1, 0);
  }
}

TEST(Findcases, GuessOutsideTheWindowWritesNoStaleDerivatives) {
  for (double guess : {399.0, 1000.5, Noroot}) {
    Madeup set;
    Madeup::B(21.875f, 0.0390625f, 0);
    const Madeup::Roots r = Madeup::Temperatures(true, guess);
    EXPECT_EQ(r.r1, Noroot);
    EXPECT_EQ(r.r2, Nosecondroot);
    EXPECT_EQ(r.dgdp1, 0);
    EXPECT_EQ(r.dgdp2, 0);
    EXPECT_EQ(r.dgdt1, 0);
    EXPECT_EQ(r.dgdt2, 0);
  }
}

TEST(Findcases, GuessWhoseNewtonRunLeavesTheWindowTwice) {
  // Negative and rising, the root above the window: clamped to 1000 K once,
  // then out again.
  Madeup set;
  Madeup::B(-40, 0.0078125f - 0.03125f, 0);
  const Madeup::Roots r = Madeup::Temperatures(true, 600);
  EXPECT_EQ(r.r1, Noroot);
  EXPECT_EQ(r.r2, Nosecondroot);
  EXPECT_EQ(r.dgdt1, 0);
}

TEST(Findcases, TenNewtonStepsAtTemperaturePrecisionZero) {
  // B's term b alone gives dG = -(b/2)(T - 298.15)^2, a double root, where
  // Newton halves the distance at each step: from 60 K away ten steps reach
  // the 0.1 K tolerance, from 150 K away they do not.
  struct Case {
    double guess;
    bool found;
  };
  for (const Case& c : {Case{298.15 + 60, true}, Case{298.15 + 150, false}}) {
    Madeup set;
    Tlow = 200;
    Madeup::B(0, 1.0f / 128, 0, -0.001f);
    const Madeup::Roots r = Madeup::Temperatures(true, c.guess);
    if (c.found)
      EXPECT_NEAR(r.r1, 298.15, 0.3);
    else
      EXPECT_EQ(r.r1, Noroot);
    EXPECT_EQ(r.r2, Nosecondroot);
  }
}

TEST(Findcases, PressuresOfAStraightAndABentCurve) {
  // Straight: dG = 0.125 - 0.25 P, root 0.5 kbar below 1 kbar. Bent: B with
  // H -0.4, V 1.1, K0 100 against A with V 1, K0 10000 (K' 4); roots from
  // tests/reference/reaction_roots.py.
  {
    Madeup set;
    (*Td)[1][3] = 1.0f;
    Madeup::B(0.125f, 1.0f / 128, 0);
    (*Td)[2][3] = 0.75f;
    double p1, p2, dgdp1, dgdp2, dgdt1, dgdt2;
    Pcalc(1, 700, 0, 0, 0, false, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
    EXPECT_NEAR(p1, 0.5, 0.005);
    EXPECT_EQ(p2, Nosecondroot);
    EXPECT_NEAR(dgdp1, -0.25, 1e-9);
    EXPECT_EQ(dgdt1, 0);
  }
  {
    Madeup set;
    Tdparams& a = (*Td)[1];
    a[3] = 1.0f;
    a[11] = 10000;
    a[12] = 4;
    Madeup::B(-0.4f, 1.0f / 128, 0);
    Tdparams& b = (*Td)[2];
    b[3] = 1.1f;
    b[11] = 100;
    b[12] = 4;
    double p1, p2, dgdp1, dgdp2, dgdt1, dgdt2;
    Pcalc(1, 700, 0, 0, 0, false, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
    EXPECT_NEAR(p1, 18.50753523, 0.01);
    EXPECT_NEAR(p2, 5.52689166, 0.01);
    EXPECT_LT(dgdp1, 0);
    EXPECT_GT(dgdp2, 0);
  }
}

TEST(Findcases, OnlyTemperatureAndPressureAreSought) {
  Madeup set;
  double r1 = 0, r2, a, b, c, d;
  const int status = kdtest::Stopstatus([&] { Find(1, 1, 700, 0, 0, 0, Windowx, false, r1, r2, a, b, c, d); });
  EXPECT_EQ(status, Statusfatal);
  EXPECT_NE(set.console.Screen().find(" BOMBED in find : unimplemented"), std::string::npos);
  EXPECT_NE(set.console.Screen().find("This shouldn't have happened"), std::string::npos);
}

TEST(Samesign, ZeroCountsAsEitherSign) {
  struct Case {
    double a, b;
    bool same;
  };
  const Case cases[] = {{1, 2, true}, {-1, -2, true}, {1, -2, false}, {-1, 2, false},
                        {0, 5, true}, {0, -5, true},  {5, 0, true},   {0, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(Samesign(c.a, c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
}  // namespace kd
