// The residual function: its Jacobian against central differences of the
// residuals for each model kind, the site divisors, the column numbering, the
// bounds, the fluid composition, a failed evaluation, and the mass balance
// with a projection set by hand.
#include "solver/nlefunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Crossrefs;
using kdtest::Reaction;
using kdtest::Scaled;
using kdtest::Solverrun;

// Central differences of the residuals rows 1..rows by each solved variable
// in its scaled form against jac; P and T rest on forward differences of
// 0.001 kbar and 0.1 K in the reaction and fluid terms, so they are compared
// at that accuracy.
void Expectjacobian(const Xvector& x, int32_t rows, double pttolerance = 1e-3) {
  // One evaluation at x gives the analytic Jacobian. It is copied because each differenced call
  // below overwrites jac.
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  const Lumatrix analytic = jac;
  int32_t column = 0;
  // Columns count only the solved variables, in variable order, so column k of jac belongs to the
  // k-th variable with Bx set.
  for (int32_t i = 1; i <= Nx + Nxp; ++i) {
    if (!Bx[i]) continue;
    ++column;
    // A step of 1e-6 in the scaled variable; the central difference has an error of order h
    // squared.
    const double h = 1e-6;
    Xvector up = x, down = x;
    up[i] += h;
    down[i] -= h;
    Xvector eup, edown;
    ASSERT_TRUE(Nlefunc(up, jac, eup));
    ASSERT_TRUE(Nlefunc(down, jac, edown));
    for (int32_t r = 1; r <= rows; ++r) {
      const double fd = (eup[r] - edown[r]) / (2 * h);
      // The tolerance is relative above a magnitude of 1 and absolute below it. For a difference
      // of 500 by P it is 0.5 at the default pttolerance, against 5e-4 by a compositional
      // variable.
      const double tolerance = (i <= 2 ? pttolerance : 1e-6) * std::fmax(1.0, std::fabs(fd));
      EXPECT_NEAR(analytic[r][column], fd, tolerance) << "row " << r << " by " << Xname[i].str();
    }
  }
}

// One model kind. The point is unscaled and is scaled through Xfaca and Xfacb. Aqueous is null or
// names an end-member of the first phase that is given an aqcp of 0.5. Reactions sets up the
// reactions once the cross references exist.
struct Jacobiancase {
  const char* name;
  const char* datafile;
  std::vector<const char*> phases;
  std::vector<double> point;  // unscaled P, T and compositional variables
  const char* aqueous;
  void (*reactions)();
};

void PrintTo(const Jacobiancase& c, std::ostream* os) { *os << c.name; }

class Jacobian : public ::testing::TestWithParam<Jacobiancase> {};

TEST_P(Jacobian, AgreesWithCentralDifferences) {
  const Jacobiancase& c = GetParam();
  Solverrun run(c.datafile);
  if (c.aqueous)
    for (int32_t e = 1; e <= (*Prec1)[1].nem; ++e)
      if ((*Prec1)[1].ems[e].emname == c.aqueous) (*Prec1)[1].ems[e].aqcp = 0.5f;
  // The cross references come before the reactions, which name end-members of the listed phases.
  Crossrefs(c.phases);
  c.reactions();
  Xvector x;
  // Indices are 1-based: point[0] is P, which goes to x[1].
  for (std::size_t k = 0; k < c.point.size(); ++k) {
    const int32_t i = static_cast<int32_t>(k) + 1;
    x[i] = Xfaca[i] * c.point[k] + Xfacb[i];
  }
  // Compared over the Nr reaction rows only.
  Expectjacobian(x, Nr);
}

// The third argument of Reaction is the divisor that the next test shows dividing both the row and
// the residual.
INSTANTIATE_TEST_SUITE_P(
    Nlefunc, Jacobian,
    ::testing::Values(
        Jacobiancase{"Ideal", kdtest::Solids, {"gt", "and", "q"}, {8.0, 873.0, 0.3}, nullptr,
                     [] { Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 3); }},
        Jacobiancase{"Symmetric", kdtest::Solids, {"sp", "ky", "q"}, {8.0, 873.0, 0.2, 0.1}, nullptr,
                     [] {
                       Reaction(1, {{"py", 1}, {"gr", -1}, {"ky", 1}}, 3);
                       Reaction(2, {{"alm", 2}, {"gr", -1}, {"q", -3}}, 2);
                     }},
        Jacobiancase{"Asymmetric", kdtest::Solids, {"pl", "ky", "q"}, {8.0, 873.0, 0.4}, nullptr,
                     [] { Reaction(1, {{"an", 1}, {"ab", -1}, {"ky", 1}, {"q", 2}}, 1); }},
        Jacobiancase{"Fluid", kdtest::Fluid, {"fluid", "cc", "wo", "q"}, {3.0, 900.0, 0.3}, nullptr,
                     [] {
                       Reaction(1, {{"cc", 1}, {"q", 1}, {"wo", -1}, {"CO2", -1}});
                       Reaction(2, {{"H2O", 1}, {"CO2", -1}});
                     }},
        Jacobiancase{"Aqueous", kdtest::Aqueous, {"aq", "q"}, {5.0, 800.0, 0.9}, "NaCl",
                     [] { Reaction(1, {{"q", 1}, {"NaCl", -1}, {"H2O", 1}}); }},
        Jacobiancase{"Aqueousco2", kdtest::Aqueousco2, {"aq", "q", "ky"}, {8.0, 873.0, 0.8, 0.1}, "NaCl",
                     [] {
                       Reaction(1, {{"H2O", 1}, {"CO2", -1}, {"NaCl", 1}, {"q", -1}});
                       Reaction(2, {{"NaCl", 2}, {"ky", -1}}, 2);
                     }}),
    [](const ::testing::TestParamInfo<Jacobiancase>& info) { return std::string(info.param.name); });

// With a divisor of 2, the residual is half of RT ln Q + dG0. Alnk keeps ln Q undivided, and
// Jacobiang keeps the undivided derivatives by the unscaled variables, equal to jac times 2 times
// Xfaca.
TEST(Nlefunc, ResidualAndJacobianRowAreDividedBySiteCount) {
  Solverrun run(kdtest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 2);
  const Xvector x = Scaled({8.0, 873.0, 0.3});
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  double dv, dgdt, dg;
  Calcdg0(1, 8.0, 873.0, 0.0, 0.0, 0.0, dv, dgdt, dg);
  // ln Q is taken from the activities of py and alm as Nlefunc left them.
  const double lnq = std::log(Activity[1]) - std::log(Activity[2]);
  EXPECT_NEAR(e[1], (Rgas * 873.0 * lnq + dg) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(Alnk[1], lnq);
  EXPECT_EQ(Jrow, 3);
  EXPECT_EQ(Jcol, 3);
  for (int32_t c = 1; c <= 3; ++c)
    EXPECT_NEAR((*Jacobiang)[1][c], jac[1][c] * 2 * Xfaca[c], 1e-9 * std::fabs((*Jacobiang)[1][c])) << c;
}

// With P and T not solved, x(gt) becomes column 1 and the row has no second entry.
TEST(Nlefunc, WithPAndTFixedTheFirstCompositionalVariableIsColumnOne) {
  Solverrun run(kdtest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 1);
  Bx[1] = Bx[2] = false;
  const Xvector x = Scaled({8.0, 873.0, 0.3});
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  EXPECT_EQ(Jrow, 1);
  EXPECT_EQ(Jcol, 1);
  // The derivative by unscaled x(gt) at 0.3 (so 1 - x = 0.7 and x = 0.3), divided by Xfaca[3] for
  // the scaled column; the divisor is 1 here.
  const double expected = (Rgas * 873.0 * (1.5 * -1.0 / 0.7 - 3.0 / 0.3)) / Xfaca[3];
  EXPECT_NEAR(jac[1][1], expected, 1e-9);
  EXPECT_EQ(jac[1][2], 0.0);
}

// kind is the code put on x(gt)'s bounds, 1 closed and 4 open in these cases; values is the line
// of the failure report.
struct Boundcase {
  const char* name;
  int32_t kind;  // of the lower bound of x(gt)
  double scaled;  // x(gt) as the solver holds it
  bool ok;
  const char* values;  // the report's line of values
};

void PrintTo(const Boundcase& c, std::ostream* os) { *os << c.name; }

class Bounds : public ::testing::TestWithParam<Boundcase> {};

TEST_P(Bounds, OpenBoundsAreStrict) {
  const Boundcase& c = GetParam();
  Solverrun run(kdtest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}});
  // Both arrays take the same kind, so the case at 1 meets the same kind as the case at 0.
  Inacc1[3] = c.kind;
  Inacc2[3] = c.kind;
  // x(gt) from 0.1 to 0.9, so that its bounds leave the site fractions positive.
  Xfaca[3] = 1.25;
  Xfacb[3] = -0.125;
  Xvector x = Scaled({8.0, 873.0, 0.3});
  x[3] = c.scaled;
  Lumatrix jac;
  Xvector e;
  // A marker that shows whether a failed call leaves e untouched.
  e[1] = 42.0;
  bool ok = true;
  kdtest::Console console;
  Whatsopen = Toscreen;
  // A bound failure is a false return with a report, not a stop, so every case must come back
  // Returned.
  const int status = kdtest::Stopstatus([&] { ok = Nlefunc(x, jac, e); });
  EXPECT_EQ(status, kdtest::Returned) << console.Screen();
  EXPECT_EQ(ok, c.ok);
  if (c.ok) return;
  EXPECT_EQ(e[1], 42.0);
  EXPECT_EQ(console.Screen(),
            "\n\nFAILED in nlefunc, at which stage x was:\n"
            "   P(kbar)     T(\xA1" "C)     x(gt)\n" +
            std::string(c.values) + "\n");
}

// The values line shows P and T in kbar and K; a value that fills its
// columns runs into the one before it.
INSTANTIATE_TEST_SUITE_P(Nlefunc, Bounds,
                         ::testing::Values(Boundcase{"ClosedAtZero", 1, 0.0, true, ""},
                                           Boundcase{"ClosedAtOne", 1, 1.0, true, ""},
                                           Boundcase{"OpenAtZero", 4, 0.0, false, "     8.000     873.0    0.1000"},
                                           Boundcase{"OpenAtOne", 4, 1.0, false, "     8.000     873.0    0.9000"},
                                           Boundcase{"ClosedBelow", 1, -0.0001, false,
                                                     "     8.000     873.0   0.09992"}),
                         [](const ::testing::TestParamInfo<Boundcase>& info) { return std::string(info.param.name); });

// With andalusite's activity set to zero, the call at a new point fails. jac, e, Alnk and
// Jacobiang must all keep the values from the good call before it.
TEST(Nlefunc, FailedEvaluationLeavesTheResultsAsTheyWere) {
  Solverrun run(kdtest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}});
  const Xvector x = Scaled({8.0, 873.0, 0.3});
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  const Lumatrix jac0 = jac;
  const Xvector e0 = e;
  const double alnk0 = Alnk[1];
  // A copy, since Jacobiang is rewritten in place.
  const Jacobiangblock unscaled = *Jacobiang;
  Activity[3] = 0.0;  // andalusite
  EXPECT_FALSE(Nlefunc(Scaled({9.0, 900.0, 0.4}), jac, e));
  EXPECT_EQ(jac, jac0);
  EXPECT_EQ(e, e0);
  EXPECT_EQ(Alnk[1], alnk0);
  EXPECT_EQ(*Jacobiang, unscaled);
}

// xco2 and xh2o are what Nlefunc must write to Fixedxco2 and Fixedxh2o for the listed phases.
struct Fluidcase {
  const char* name;
  const char* datafile;
  std::vector<const char*> phases;
  std::vector<double> point;
  double xco2, xh2o;
};

void PrintTo(const Fluidcase& c, std::ostream* os) { *os << c.name; }

class Fluidcomposition : public ::testing::TestWithParam<Fluidcase> {};

TEST_P(Fluidcomposition, ComesFromTheFluidVariables) {
  const Fluidcase& c = GetParam();
  Solverrun run(c.datafile);
  Crossrefs(c.phases);
  Reaction(1, {{"q", 1}});
  // Set to -1 so that a call which leaves them alone fails.
  Fixedxco2 = Fixedxh2o = -1;
  Lumatrix jac;
  Xvector e;
  Xvector x;
  for (std::size_t k = 0; k < c.point.size(); ++k) {
    const int32_t i = static_cast<int32_t>(k) + 1;
    x[i] = Xfaca[i] * c.point[k] + Xfacb[i];
  }
  kdtest::Console console;
  Whatsopen = Toscreen;
  bool ok = false;
  EXPECT_EQ(kdtest::Stopstatus([&] { ok = Nlefunc(x, jac, e); }), kdtest::Returned) << console.Screen();
  EXPECT_TRUE(ok);
  // With a fluid, x(CO2) 0.3 gives 0.3 and 0.7. The aqueous variables 0.8 and 0.1 give x(H2O) 0.8
  // and x(CO2) 0.1. Without the fluid phase both are 0.
  EXPECT_DOUBLE_EQ(Fixedxco2, c.xco2);
  EXPECT_DOUBLE_EQ(Fixedxh2o, c.xh2o);
}

INSTANTIATE_TEST_SUITE_P(
    Nlefunc, Fluidcomposition,
    ::testing::Values(Fluidcase{"Fluid", kdtest::Fluid, {"fluid", "q"}, {3.0, 900.0, 0.3}, 0.3, 0.7},
                      Fluidcase{"FluidAbsent", kdtest::Fluid, {"wo", "q"}, {3.0, 900.0}, 0.0, 0.0},
                      Fluidcase{"Aq", kdtest::Aqueousco2, {"aq", "q"}, {5.0, 800.0, 0.8, 0.1}, 0.1, 0.8},
                      // Without "aq" there is no fluid, as without "fluid".
                      Fluidcase{"AqAbsent", kdtest::Aqueousco2, {"ky", "q"}, {5.0, 800.0}, 0.0, 0.0},
                      Fluidcase{"WaterOnly", kdtest::Aqueous, {"aq", "q"}, {5.0, 800.0, 0.9}, 0.0, 1.0}),
    [](const ::testing::TestParamInfo<Fluidcase>& info) { return std::string(info.param.name); });


// Garnet, andalusite and quartz with their modes solved in SiO2, Al2O3, FeO
// and MgO, P and T fixed, one reaction. The projection keeps SiO2, Al2O3 and
// FeO + MgO; its fourth row, FeO - MgO, lies outside the reduced system. The
// bulk composition is that of modes 0.5, 0.3, 0.2 at x(gt) = 0.3, shifted by
// the amounts given.
struct Massbalance {
  // Declared first, so the data are loaded before the constructor body sets the components on
  // them.
  Solverrun run{kdtest::Solids};
  Xvector x;

  explicit Massbalance(double sio2 = 0.01, double al2o3 = -0.02, double feo = 0.005, double mgo = 0.005) {
    // Four components, each with divisor 1 and flagged in Bcomps, and all four left before the
    // projection.
    Nuv = 4;
    const char* names[] = {"SiO2", "Al2O3", "FeO", "MgO"};
    for (int32_t c = 1; c <= 4; ++c) {
      Compname[c] = names[c - 1];
      Compdiv[c] = 1;
      Bcomps[c] = true;
    }
    Nuvleft = 4;
    // Amounts are in SiO2, Al2O3, FeO, MgO order; garnet's end-members sum to 7 and andalusite's
    // to 2.
    Setcomp((*Prec1)[1].ems[1].comp, {3, 1, 0, 3});  // py
    Setcomp((*Prec1)[1].ems[2].comp, {3, 1, 3, 0});  // alm
    Setcomp((*Prec0)[1].comp, {1, 1, 0, 0});         // and
    Setcomp((*Prec0)[3].comp, {1, 0, 0, 0});         // q
    Control1.modesbynle = Yes;
    Crossrefs({"gt", "and", "q"});
    // With P and T fixed, the columns are x(gt) and the three modes, four in all.
    Bx[1] = Bx[2] = false;
    Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 3);
    // With a deficit of 1, the reduced system keeps three balance rows beside the one reaction
    // row, which gives Jrow 4.
    Rankdeficit = 1;
    const int64_t rows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, -1}};
    for (int32_t k = 1; k <= 4; ++k)
      for (int32_t l = 1; l <= 4; ++l) Projc[k][l] = rows[k - 1][l - 1];
    // The phases' compositions normalised to 1: gt (3, 1, 3x, 3 - 3x)/7.
    const double xgt = 0.3;
    const double gt[4] = {3.0 / 7, 1.0 / 7, 3 * xgt / 7, (3 - 3 * xgt) / 7};
    const double shift[4] = {sio2, al2o3, feo, mgo};
    for (int32_t l = 1; l <= 4; ++l)
      Compk[l] = 0.5 * gt[l - 1] + 0.3 * (l <= 2 ? 0.5 : 0.0) + 0.2 * (l == 1 ? 1.0 : 0.0) + shift[l - 1];
    // The modes follow x(gt) as variables 4 to 6.
    x = Scaled({8.0, 873.0, xgt, 0.5, 0.3, 0.2});
  }

  // Writes the amounts from component 1 onwards, in list order.
  static void Setcomp(Arr<int32_t, 1, Maxcomp>& comp, std::initializer_list<int32_t> amounts) {
    int32_t c = 0;
    for (int32_t a : amounts) comp[++c] = a;
  }
};

// Row 1 is the reaction. Rows 2 to 4 are SiO2, Al2O3 and FeO + MgO, each the phases' sum less the
// bulk: -0.01, 0.02 and -(0.005 + 0.005).
TEST(Nlefuncmassbalance, ResidualsAreTheProjectedBalance) {
  Massbalance m;
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(m.x, jac, e));
  EXPECT_EQ(Jrow, 4);
  EXPECT_EQ(Jcol, 4);
  EXPECT_NEAR(e[2], -0.01, 1e-14);
  EXPECT_NEAR(e[3], 0.02, 1e-14);
  EXPECT_NEAR(e[4], -0.01, 1e-14);
  // The mode columns hold the projected compositions: and (0.5, 0.5, 0, 0).
  EXPECT_NEAR(jac[2][3], 0.5, 1e-15);
  EXPECT_NEAR(jac[3][3], 0.5, 1e-15);
  EXPECT_NEAR(jac[4][3], 0.0, 1e-15);
  // The whole 4 x 4 Jacobian, mass-balance rows included, against differences.
  Expectjacobian(m.x, Jrow);
}

TEST(Nlefuncmassbalance, CompositionDerivativesAgreeWithDifferences) {
  Massbalance m;
  Evaluation ev;
  for (int32_t i = 1; i <= Nx + Nxp; ++i) ev.x[i] = m.x[i];
  // Sets the scaled x(gt) directly to 0.3.
  ev.x[3] = 0.3;
  Calcp(ev);
  // Garnet's FeO at x = 0.3 is 3 x 0.3 / 7; quartz is all SiO2.
  EXPECT_NEAR(ev.comp[1][3], 0.9 / 7, 1e-15);
  EXPECT_NEAR(ev.comp[3][1], 1.0, 1e-15);
  // Copied before the differenced calls, which rewrite Dcompdx.
  const Dcompdxblock analytic = *Dcompdx;
  Evaluation up = ev, down = ev;
  up.x[3] += 1e-6;
  down.x[3] -= 1e-6;
  Calcp(up);
  Calcp(down);
  for (int32_t k = 1; k <= 4; ++k)
    EXPECT_NEAR(analytic[1][k][1], (up.comp[1][k] - down.comp[1][k]) / 2e-6, 1e-8) << k;
  // FeO rises and MgO falls by 3/7 per unit of x(gt).
  EXPECT_NEAR(analytic[1][3][1], 3.0 / 7, 1e-12);
  EXPECT_NEAR(analytic[1][4][1], -3.0 / 7, 1e-12);
}

// offset shifts MgO alone, so only the FeO - MgO row is off.
struct Dependentcase {
  const char* name;
  double offset;  // the row outside the reduced system
  bool stops;
};

void PrintTo(const Dependentcase& c, std::ostream* os) { *os << c.name; }

class Dependentrow : public ::testing::TestWithParam<Dependentcase> {};

// The FeO - MgO row may be off by up to 1e-5 either way: 0.9e-5 passes, while 1.1e-5 stops the run
// fatally.
TEST_P(Dependentrow, MustHoldWithin1e5) {
  const Dependentcase& c = GetParam();
  // Row 4 is FeO - MgO: shifting MgO by d leaves it at d.
  Massbalance m(0.0, 0.0, 0.0, c.offset);
  Lumatrix jac;
  Xvector e;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nlefunc(m.x, jac, e); });
  EXPECT_EQ(out.ended, c.stops) << out.screen;
  if (c.stops) {
    EXPECT_EQ(out.status, Statusfatal);
    EXPECT_NE(out.screen.find(kdtest::Bombed("nlefunc", "residuals not in reduced system")), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Nlefuncmassbalance, Dependentrow,
                         ::testing::Values(Dependentcase{"Within", 0.9e-5, false},
                                           Dependentcase{"WithinBelow", -0.9e-5, false},
                                           Dependentcase{"Beyond", 1.1e-5, true},
                                           Dependentcase{"BeyondBelow", -1.1e-5, true}),
                         [](const ::testing::TestParamInfo<Dependentcase>& info) {
                           return std::string(info.param.name);
                         });

// reactions is how many reactions the case ends with; rankdeficit replaces the Massbalance's 1.
struct Squarecase {
  const char* name;
  int32_t reactions;
  int32_t rankdeficit;
};

void PrintTo(const Squarecase& c, std::ostream* os) { *os << c.name; }

class Nonsquare : public ::testing::TestWithParam<Squarecase> {};

TEST_P(Nonsquare, StopsAfterTheDebugTable) {
  const Squarecase& c = GetParam();
  Massbalance m;
  // Reactions 2 onward repeat py - alm; a count of 1 adds none.
  for (int32_t r = 2; r <= c.reactions; ++r) Reaction(r, {{"py", 1}, {"alm", -1}});
  // In OneRowTooMany a deficit of 0 also keeps the FeO - MgO row, giving five rows against four
  // columns.
  Rankdeficit = c.rankdeficit;
  Lumatrix jac;
  Xvector e;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nlefunc(m.x, jac, e); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("nlefunc", "non-square jacobian")), std::string::npos) << out.screen;
  // Before stopping, infolevel is raised to 4 and the debug table, with its xfaca line, is
  // written.
  EXPECT_EQ(Control1.infolevel, 4);
  EXPECT_NE(out.screen.find("\nxfaca       "), std::string::npos) << out.screen;
}

// More rows than the tables hold stop before any row past them is written.
INSTANTIATE_TEST_SUITE_P(Nlefuncmassbalance, Nonsquare,
                         ::testing::Values(Squarecase{"OneRowTooMany", 1, 0}, Squarecase{"PastTheTables", 40, 1},
                                           Squarecase{"ReactionsPastTheTables", 43, 4}),
                         [](const ::testing::TestParamInfo<Squarecase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kd
