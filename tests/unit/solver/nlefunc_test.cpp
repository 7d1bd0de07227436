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

using solvertest::Crossrefs;
using solvertest::Reaction;
using solvertest::Scaled;
using solvertest::Solverrun;

// Central differences of the residuals rows 1..rows by each solved variable
// in its scaled form against jac; P and T rest on forward differences of
// 0.001 kbar and 0.1 K in the reaction and fluid terms, so they are compared
// at that accuracy.
void Expectjacobian(const Xvector& x, int32_t rows, double pttolerance = 1e-3) {
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  const Lumatrix analytic = jac;
  int32_t column = 0;
  for (int32_t i = 1; i <= Nx + Nxp; ++i) {
    if (!Bx[i]) continue;
    ++column;
    const double h = 1e-6;
    Xvector up = x, down = x;
    up[i] += h;
    down[i] -= h;
    Xvector eup, edown;
    ASSERT_TRUE(Nlefunc(up, jac, eup));
    ASSERT_TRUE(Nlefunc(down, jac, edown));
    for (int32_t r = 1; r <= rows; ++r) {
      const double fd = (eup[r] - edown[r]) / (2 * h);
      const double tolerance = (i <= 2 ? pttolerance : 1e-6) * std::fmax(1.0, std::fabs(fd));
      EXPECT_NEAR(analytic[r][column], fd, tolerance) << "row " << r << " by " << Xname[i].str();
    }
  }
}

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
  Crossrefs(c.phases);
  c.reactions();
  Xvector x;
  for (std::size_t k = 0; k < c.point.size(); ++k) {
    const int32_t i = static_cast<int32_t>(k) + 1;
    x[i] = Xfaca[i] * c.point[k] + Xfacb[i];
  }
  Expectjacobian(x, Nr);
}

INSTANTIATE_TEST_SUITE_P(
    Nlefunc, Jacobian,
    ::testing::Values(
        Jacobiancase{"Ideal", solvertest::Solids, {"gt", "and", "q"}, {8.0, 873.0, 0.3}, nullptr,
                     [] { Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 3); }},
        Jacobiancase{"Symmetric", solvertest::Solids, {"sp", "ky", "q"}, {8.0, 873.0, 0.2, 0.1}, nullptr,
                     [] {
                       Reaction(1, {{"py", 1}, {"gr", -1}, {"ky", 1}}, 3);
                       Reaction(2, {{"alm", 2}, {"gr", -1}, {"q", -3}}, 2);
                     }},
        Jacobiancase{"Asymmetric", solvertest::Solids, {"pl", "ky", "q"}, {8.0, 873.0, 0.4}, nullptr,
                     [] { Reaction(1, {{"an", 1}, {"ab", -1}, {"ky", 1}, {"q", 2}}, 1); }},
        Jacobiancase{"Fluid", solvertest::Fluid, {"fluid", "cc", "wo", "q"}, {3.0, 900.0, 0.3}, nullptr,
                     [] {
                       Reaction(1, {{"cc", 1}, {"q", 1}, {"wo", -1}, {"CO2", -1}});
                       Reaction(2, {{"H2O", 1}, {"CO2", -1}});
                     }},
        Jacobiancase{"Aqueous", solvertest::Aqueous, {"aq", "q"}, {5.0, 800.0, 0.9}, "NaCl",
                     [] { Reaction(1, {{"q", 1}, {"NaCl", -1}, {"H2O", 1}}); }},
        Jacobiancase{"Aqueousco2", solvertest::Aqueousco2, {"aq", "q", "ky"}, {8.0, 873.0, 0.8, 0.1}, "NaCl",
                     [] {
                       Reaction(1, {{"H2O", 1}, {"CO2", -1}, {"NaCl", 1}, {"q", -1}});
                       Reaction(2, {{"NaCl", 2}, {"ky", -1}}, 2);
                     }}),
    [](const ::testing::TestParamInfo<Jacobiancase>& info) { return std::string(info.param.name); });

TEST(Nlefunc, ResidualAndJacobianRowAreDividedBySiteCount) {
  Solverrun run(solvertest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 2);
  const Xvector x = Scaled({8.0, 873.0, 0.3});
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  double dv, dgdt, dg;
  Calcdg0(1, 8.0, 873.0, 0.0, 0.0, 0.0, dv, dgdt, dg);
  const double lnq = std::log(Activity[1]) - std::log(Activity[2]);
  EXPECT_NEAR(e[1], (Rgas * 873.0 * lnq + dg) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(Alnk[1], lnq);
  EXPECT_EQ(Jrow, 3);
  EXPECT_EQ(Jcol, 3);
  for (int32_t c = 1; c <= 3; ++c)
    EXPECT_NEAR((*Jacobiang)[1][c], jac[1][c] * 2 * Xfaca[c], 1e-9 * std::fabs((*Jacobiang)[1][c])) << c;
}

TEST(Nlefunc, WithPAndTFixedTheFirstCompositionalVariableIsColumnOne) {
  Solverrun run(solvertest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}}, 1);
  Bx[1] = Bx[2] = false;
  const Xvector x = Scaled({8.0, 873.0, 0.3});
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  EXPECT_EQ(Jrow, 1);
  EXPECT_EQ(Jcol, 1);
  const double expected = (Rgas * 873.0 * (1.5 * -1.0 / 0.7 - 3.0 / 0.3)) / Xfaca[3];
  EXPECT_NEAR(jac[1][1], expected, 1e-9);
  EXPECT_EQ(jac[1][2], 0.0);
}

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
  Solverrun run(solvertest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}});
  Inacc1[3] = c.kind;
  Inacc2[3] = c.kind;
  // x(gt) from 0.1 to 0.9, so that its bounds leave the site fractions positive.
  Xfaca[3] = 1.25;
  Xfacb[3] = -0.125;
  Xvector x = Scaled({8.0, 873.0, 0.3});
  x[3] = c.scaled;
  Lumatrix jac;
  Xvector e;
  e[1] = 42.0;
  bool ok = true;
  kdtest::Console console;
  Whatsopen = Toscreen;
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

TEST(Nlefunc, FailedEvaluationLeavesTheResultsAsTheyWere) {
  Solverrun run(solvertest::Solids);
  Crossrefs({"gt", "and", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}, {"and", 2}, {"q", -1}});
  const Xvector x = Scaled({8.0, 873.0, 0.3});
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(x, jac, e));
  const Lumatrix jac0 = jac;
  const Xvector e0 = e;
  const double alnk0 = Alnk[1];
  const Jacobiangblock unscaled = *Jacobiang;
  Activity[3] = 0.0;  // andalusite
  EXPECT_FALSE(Nlefunc(Scaled({9.0, 900.0, 0.4}), jac, e));
  EXPECT_EQ(jac, jac0);
  EXPECT_EQ(e, e0);
  EXPECT_EQ(Alnk[1], alnk0);
  EXPECT_EQ(*Jacobiang, unscaled);
}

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
  EXPECT_DOUBLE_EQ(Fixedxco2, c.xco2);
  EXPECT_DOUBLE_EQ(Fixedxh2o, c.xh2o);
}

INSTANTIATE_TEST_SUITE_P(
    Nlefunc, Fluidcomposition,
    ::testing::Values(Fluidcase{"Fluid", solvertest::Fluid, {"fluid", "q"}, {3.0, 900.0, 0.3}, 0.3, 0.7},
                      Fluidcase{"FluidAbsent", solvertest::Fluid, {"wo", "q"}, {3.0, 900.0}, 0.0, 0.0},
                      Fluidcase{"Aq", solvertest::Aqueousco2, {"aq", "q"}, {5.0, 800.0, 0.8, 0.1}, 0.1, 0.8},
                      // Without "aq" there is no fluid, as without "fluid".
                      Fluidcase{"AqAbsent", solvertest::Aqueousco2, {"ky", "q"}, {5.0, 800.0}, 0.0, 0.0},
                      Fluidcase{"WaterOnly", solvertest::Aqueous, {"aq", "q"}, {5.0, 800.0, 0.9}, 0.0, 1.0}),
    [](const ::testing::TestParamInfo<Fluidcase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kd
