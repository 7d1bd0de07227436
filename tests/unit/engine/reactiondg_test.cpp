/*
 * Tests the reaction energy routines. Calcdg0 gives dG with dV and dG/dT, Calclnkreaction gives ln
 * Q with its fluid and silica terms, and Calcdmu adds R T ln Q to dG and R ln Q to the slope.
 * Calcdmupart computes only the derivatives asked for, and Calclnklist fills Alnk from activities.
 * Calcvarlna turns activity errors into variances of ln a. Each case builds a new fixture, because
 * Activity, Alnk and Varlna are global arrays set directly.
 */
#include "engine/reactiondg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "control/positions.h"
#include "engine/thermoconst.h"
#include "enginetest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Workingset;

// A and B with H, S and V only (no compression), values exact in binary:
// dG of A = B is 2 - T/32 - P/4 kJ.
struct Straight : Workingset {
  // The values are H, S and V. B minus A gives 12-10, 0.0625-0.03125 and 0.75-1, which is where 2
  // - T/32 - P/4 comes from.
  Straight() {
    Add("A", {10, 0.03125f, 1.0f});
    Add("B", {12, 0.0625f, 0.75f});
    Add("C", {-5, 0.5f, 2.0f});
    Reaction(1, {{"A", -1}, {"B", 1}});
  }
};

TEST(Reactiondg, StraightReactionAndItsDerivatives) {
  Straight set;
  double dv, dgdt, dg;
  // At P 4 and T 640 this is 2 - 20 - 1 = -19, exact in binary, hence EXPECT_EQ; dV is -0.25 and
  // dG/dT is -1/32.
  Calcdg0(1, 4, 640, 0, 0, 0, dv, dgdt, dg);
  EXPECT_EQ(dg, 2 - 640.0 / 32 - 4.0 / 4);
  EXPECT_NEAR(dv, -0.25, 1e-9);
  EXPECT_NEAR(dgdt, -1.0 / 32, 1e-9);
}

TEST(Reactiondg, RowOfZerosHasNothing) {
  Straight set;
  (*R)[2] = {};
  Activity[1] = 0;  // not in the reaction, so never used
  double dv = 1, dgdt = 1, dg = 1, lnq = 1;
  Calcdg0(2, 4, 640, 0.5, 0.5, 0, dv, dgdt, dg);
  Calclnkreaction(2, 4, 640, 0.5, 0.5, 0, lnq);
  EXPECT_EQ(dg, 0);
  EXPECT_EQ(dv, 0);
  EXPECT_EQ(dgdt, 0);
  EXPECT_EQ(lnq, 0);
}

TEST(Reactiondg, TemperatureThatIsNoPositiveNumberStopsFirst) {
  struct Case {
    double t;
    const char* what;
  };
  // NaN has its own message; zero and negative T share "T <= 0 !".
  const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), "T NaN"}, {0, "T <= 0 !"}, {-1, "T <= 0 !"}};
  for (const Case& c : cases) {
    Straight set;
    double dv, dgdt, dg;
    EXPECT_EQ(kdtest::Stopstatus([&] { Calcdg0(1, 4, c.t, 0, 0, 0, dv, dgdt, dg); }), Statusfatal);
    const std::string screen = set.console.Screen();
    EXPECT_NE(screen.find(std::string(" BOMBED in calcdg0 : ") + c.what), std::string::npos) << screen;
    EXPECT_NE(screen.find("This shouldn't have happened"), std::string::npos);
  }
}

// q -2, CO2 +1, H2O +1, aqSi +1; a(q) 0.5; an end-member x of activity 0
// stands outside the reaction.
TEST(Reactiondg, ActivityAndFluidTerms) {
  struct Case {
    double xco2, xh2o, lnq;
  };
  // -2 ln 0.5, + ln x(CO2) and ln x(H2O) strictly inside 0..1, - 4 ln x(H2O) for aqSi.
  const Case cases[] = {{1, 0, 1.3862943611198906},
                        {0, 1, 1.3862943611198906},
                        {0.3, 0.7, 1.2523463886101518},
                        {0.5, 0.5, 2.772588722239781}};
  for (const Case& c : cases) {
    Workingset set;
    set.Add("q", {-910, 0.04f});
    set.Add("CO2", {-393, 0.2f});
    set.Add("x", {-100, 0.01f});
    set.Add("H2O", {-241, 0.19f});
    set.Add("aqSi", {-880, 0.07f});
    Activity[1] = 0.5;
    // x takes part in no reaction, so its zero activity must never reach a logarithm.
    Activity[3] = 0;
    Positions();
    Workingset::Reaction(1, {{"q", -2}, {"CO2", 1}, {"H2O", 1}, {"aqSi", 1}});
    double lnq;
    // For 0.3 and 0.7: ln 0.3 + ln 0.7 - 4 ln 0.7 + 1.3863 = -1.2040 - 0.3567 + 1.4267 + 1.3863 =
    // 1.2523.
    Calclnkreaction(1, 1, 700, c.xco2, c.xh2o, 0, lnq);
    EXPECT_NEAR(lnq, c.lnq, 1e-14) << c.xco2 << " " << c.xh2o;
  }
}

TEST(Reactiondg, SilicaTermWithoutH2OEndmember) {
  Workingset set;
  set.Add("q", {-910, 0.04f});
  set.Add("aqSi", {-880, 0.07f});
  Positions();
  Workingset::Reaction(1, {{"q", -1}, {"aqSi", 1}});
  double lnq;
  Calclnkreaction(1, 1, 700, 0, 0.5, 0, lnq);
  // Without an H2O end-member the aqSi term adds nothing, even at x(H2O) 0.5.
  EXPECT_EQ(lnq, 0);
}

TEST(Reactiondg, ChemicalPotentialAddsTheActivityTermToGAndSlopeInT) {
  Straight set;
  // ln Q = -ln 0.25 = ln 4, so dG rises by R T ln 4 and dV is unchanged.
  Activity[1] = 0.25;  // A, coefficient -1: ln Q = ln 4
  double dv0, dgdt0, dg0, dv, dgdt, dg;
  Calcdg0(1, 4, 640, 0, 0, 0, dv0, dgdt0, dg0);
  Calcdmu(1, 4, 640, 0, 0, 0, dv, dgdt, dg);
  EXPECT_EQ(dv, dv0);
  EXPECT_NEAR(dg - dg0, Rgas * 640 * std::log(4.0), 1e-12);
  EXPECT_NEAR(dgdt - dgdt0, Rgas * std::log(4.0), 1e-15);
}

// A derivative not asked for is not calculated and keeps its value; what is
// calculated is what the full form gives, to the bit.
TEST(Reactiondg, PartsAskedForAgreeWithTheFullForm) {
  Straight set;
  Activity[1] = 0.25;
  double dv, dgdt, dg;
  Calcdmu(1, 4, 640, 0, 0, 0, dv, dgdt, dg);
  struct Case {
    bool wantdv, wantdgdt;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.wantdv) + " " + std::to_string(c.wantdgdt));
    // Presetting 7 shows a derivative that was not asked for is left untouched.
    double pdv = 7, pdgdt = 7, pdg;
    Calcdmupart(1, 4, 640, 0, 0, 0, c.wantdv, c.wantdgdt, pdv, pdgdt, pdg);
    EXPECT_EQ(pdg, dg);
    EXPECT_EQ(pdv, c.wantdv ? dv : 7);
    EXPECT_EQ(pdgdt, c.wantdgdt ? dgdt : 7);
  }
  EXPECT_EQ(Calcdmuvalue(1, 4, 640, 0, 0, 0), dg);
}

TEST(Reactiondg, ReactionFormStopsOnANonPositiveActivity) {
  // Both zero and negative activity stop the calculation.
  for (double a : {0.0, -0.5}) {
    Straight set;
    Activity[2] = a;
    double lnq;
    EXPECT_EQ(kdtest::Stopstatus([&] { Calclnkreaction(1, 1, 700, 0, 0, 0, lnq); }), Statusfatal);
    EXPECT_NE(set.console.Screen().find(" BOMBED in calclnk : ln<=0"), std::string::npos);
    EXPECT_NE(set.console.Screen().find("This shouldn't have happened"), std::string::npos);
  }
}

TEST(Reactiondg, ListFormFillsAlnkFromActivitiesAlone) {
  Straight set;
  Activity[1] = 0.5;
  Activity[2] = 0.8;
  Activity[3] = 0;  // C takes part in no reaction
  Workingset::Reaction(2, {{"A", 2}, {"B", -3}});
  Positions();
  Calclnklist();
  // Reaction 1 is -A + B, so Alnk is ln a(B) - ln a(A); reaction 2 is 2A - 3B.
  EXPECT_NEAR(Alnk[1], std::log(0.8) - std::log(0.5), 1e-15);
  EXPECT_NEAR(Alnk[2], 2 * std::log(0.5) - 3 * std::log(0.8), 1e-15);
}

TEST(Reactiondg, ListFormStopsNamingTheEndmember) {
  Straight set;
  Activity[2] = 0;
  EXPECT_EQ(kdtest::Stopstatus([] { Calclnklist(); }), Statusfatal);
  const std::string screen = set.console.Screen();
  EXPECT_NE(screen.find(" BOMBED in calclnk : activity of B not above 0"), std::string::npos) << screen;
  // Unlike the other stops, this one names the end-member and omits the "shouldn't have happened"
  // line.
  EXPECT_EQ(screen.find("This shouldn't have happened"), std::string::npos);
}

TEST(Reactiondg, VariancesOfLnA) {
  Workingset set;
  for (const char* name : {"a", "b", "c", "d"}) set.Add(name, {1, 1});
  Activity[1] = 0.5;
  Sdactivity[1] = 0.05;
  Activity[2] = 1;  // no variance at activity 1
  Sdactivity[2] = 0.1;
  Activity[3] = 0.2;
  Sdactivity[3] = 0.03;
  Activity[4] = 0;
  Sdactivity[4] = 0.1;
  Varlna[4] = 7;
  Calcvarlna(700, 0, 1);
  // (0.05 / 0.5)^2 = 0.01, and below (0.03 / 0.2)^2 = 0.0225: the squared relative error.
  EXPECT_NEAR(Varlna[1], 0.01, 1e-16);
  EXPECT_EQ(Varlna[2], 0);
  EXPECT_NEAR(Varlna[3], 0.0225, 1e-16);
  // Zero activity resets the preset 7 to 0.
  EXPECT_EQ(Varlna[4], 0);

  Calcmode = Calcphasediagram;
  // In phase-diagram mode every variance is 0.
  Calcvarlna(700, 0, 1);
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(Varlna[i], 0);
}

}  // namespace
}  // namespace kd
