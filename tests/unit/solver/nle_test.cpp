// The solver's driver: every result code reached by a residual function of
// the test's own (and its messages), the number of steps before too many
// iterations, and the renormalisation of the modes. Values from
// tests/reference/solver_methods.py.
#include "solver/nle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Seamsystem;
using kdtest::Seamvar;

int32_t Evaluations = 0;
// The scale and multiplicity of a multiple root: the scale large enough that
// the root is never reached within the iterations.
double Rootscale = 0.0;
int32_t Rootpower = 2;

// Variable x is X[3], y X[4]. The residuals and the diagonal of the Jacobian,
// all that is not zero in it.
bool Lineardiagonal(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = 2.0 * (x[3] - 0.25);
  e[2] = 4.0 * (x[4] - 0.75);
  jac[1][1] = 2.0;
  jac[2][2] = 4.0;
  return true;
}

bool Linear(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  jac = {};
  return Lineardiagonal(x, jac, e);
}

// e = x - 1/2 with a reported slope of 1.5: each Newton step cuts e to a third.
bool Shortsteps(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = x[3] - 0.5;
  jac[1][1] = 1.5;
  return true;
}

// A multiple root at 1/2: each Newton step takes the distance down by the
// factor 1 - 1/power.
bool Multipleroot(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = Rootscale * std::pow(x[3] - 0.5, Rootpower);
  jac[1][1] = Rootpower * Rootscale * std::pow(x[3] - 0.5, Rootpower - 1);
  return true;
}

// Two parallel rows.
bool Singular(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = x[3] + x[4] - 1.0;
  e[2] = 2.0 * x[3] + 2.0 * x[4] - 1.5;
  jac[1][1] = 1.0;
  jac[1][2] = 1.0;
  jac[2][1] = 2.0;
  jac[2][2] = 2.0;
  return true;
}

// f stays where it is until x passes 1e-6, where the residual changes sign;
// the reported slope of 100 gives a derived bound 50 steps away.
bool Stepat1em6(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = x[3] >= 1e-6 ? 1.0 : -1.0;
  jac[1][1] = 100.0;
  return true;
}

// The residual changes sign just below the start at 0.5: every trial lies
// beyond it, with f unchanged and the slope uphill.
bool Stepbelowstart(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = x[3] >= 0.4999 ? 0.1 : -0.1;
  jac[1][1] = 1.0;
  return true;
}

// f falls so slowly that no trial passes the tests.
bool Barelyfalling(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = 1.0 + 0.001 * x[3];
  jac[1][1] = 1000.0;
  return true;
}

// The root lies below the lower bound, on which x starts.
bool Rootoutside(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = x[3] + 0.5;
  jac[1][1] = 1.0;
  return true;
}

// The reported slope has the wrong sign: every step goes uphill.
bool Wrongsign(const Xvector& x, Lumatrix& jac, Xvector& e) {
  ++Evaluations;
  e[1] = x[3] - 0.5;
  jac[1][1] = -1.0;
  return true;
}

struct Codecase {
  const char* name;
  int32_t method;
  std::vector<Seamvar> vars;
  Residualfunction residual;
  double rootscale;
  int32_t rootpower;
  int32_t code;
  std::vector<std::string> lines;  // what the outcome message at infolevel 2 holds
};

void PrintTo(const Codecase& c, std::ostream* os) { *os << c.name; }

class Resultcode : public ::testing::TestWithParam<Codecase> {};

// Runs Nle on the case at a trace level; the code, the screen and the
// evaluations it took.
struct Solve {
  bool ok = false;
  int32_t code = -1;
  kdtest::Outcome out;
  int32_t evaluations = 0;
};

Solve Runsolve(const Codecase& c, int32_t info) {
  Seamsystem system(c.vars);
  Control1.infolevel = info;
  Control1.oldmethod = c.method == Linesearchmethod ? Yes : No;
  Rootscale = c.rootscale;
  Rootpower = c.rootpower;
  Evaluations = 0;
  Solve result;
  result.out = kdtest::Runconsole([&] { result.ok = Nle(result.code, c.residual); });
  result.evaluations = Evaluations;
  return result;
}

TEST_P(Resultcode, ReachedWithItsMessage) {
  const Codecase& c = GetParam();
  const Solve quiet = Runsolve(c, 1);
  EXPECT_FALSE(quiet.out.ended) << quiet.out.screen;
  EXPECT_EQ(quiet.code, c.code);
  EXPECT_EQ(quiet.ok, c.code == Nleconverged);
  // Nothing at level 1 but the singular line of the line search.
  if (c.code != 3 || c.method != Linesearchmethod) {
    EXPECT_EQ(quiet.out.screen, "");
  }
  if (c.rootscale > 1e30) return;  // the trace of f would pass single precision
  const Solve told = Runsolve(c, 2);
  EXPECT_EQ(told.code, c.code);
  std::string::size_type at = 0;
  for (const std::string& line : c.lines) {
    const std::string::size_type found = told.out.screen.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << told.out.screen;
    if (found != std::string::npos) at = found + line.size();
  }
}

const std::string Underscores(54, '_');

INSTANTIATE_TEST_SUITE_P(
    Nle, Resultcode,
    ::testing::Values(
        Codecase{"EsizeByLineSearch", Linesearchmethod, {{"x", 0.5}, {"y", 0.5}}, Linear, 0, 0, 0,
                 {"\n\nsize of max residual (esize)\n"}},
        Codecase{"EsizeByTrustRegion", Trustregionmethod, {{"x", 0.5}, {"y", 0.5}}, Linear, 0, 0, 0,
                 {"\n\nsize of max residual (esize)\n"}},
        Codecase{"Fsize", Linesearchmethod, {{"x", 0.6, true, 1e-6}}, Shortsteps, 0, 0, 0,
                 {"\n\nsize of sum of squares of residual (fsize)\n"}},
        Codecase{"Dxconverge", Linesearchmethod, {{"x", 0.6}}, Shortsteps, 0, 0, 0,
                 {"\n\nstep too small near solution (dxconverge)\n"}},
        Codecase{"Dxstop", Linesearchmethod, {{"x", 0.6, true, 10.0}}, Shortsteps, 0, 0, 1,
                 {"\n\nNo solution (1):\n", "   step too small distant from solution (dxstop)\n",
                  "at which stage x was:\n", "   P(kbar)     T(\xA1" "C)         x\n",
                  "     5.000     600.0    0.5333\n", Underscores + "\n\n"}},
        Codecase{"DxstopByTrustRegion", Trustregionmethod, {{"x", 0.6, true, 10.0}}, Shortsteps, 0, 0, 1,
                 {"No solution (1):\n", "   step too small distant from solution (dxstop)\n"}},
        Codecase{"Overit", Linesearchmethod, {{"x", 0.9, true, 1e-9}}, Multipleroot, 1e12, 2, 2,
                 {"No solution (2):\n", "   too many iterations (overit)\n"}},
        Codecase{"OveritByTrustRegion", Trustregionmethod, {{"x", 0.9, true, 1e-13}}, Multipleroot, 1e46, 5, 2, {}},
        Codecase{"Singular", Linesearchmethod, {{"x", 0.5}, {"y", 0.5}}, Singular, 0, 0, 3,
                 {"singular jacobian - coplanar starting guesses or pathological case?\n", "No solution (3):\n",
                  "   jacobian singular in steplength\n"}},
        Codecase{"NoInterval", Linesearchmethod, {{"x", 0.5, true, 1e-4, Boundopen, Boundopen}}, Stepat1em6, 0, 0, 4,
                 {"No solution (4):\n", "   too many iterations in finding interval in steplength\n"}},
        Codecase{"NoValue", Linesearchmethod, {{"x", 0.5}}, Stepbelowstart, 0, 0, 5,
                 {"No solution (5):\n", "   too many iterations in finding value in interval in steplength\n"}},
        Codecase{"NotReduced", Linesearchmethod, {{"x", 0.9}}, Barelyfalling, 0, 0, 6,
                 {"No solution (6):\n", "   sequence of not reduced (at accessible boundary) in steplength\n"}},
        Codecase{"SlimTooSmall", Linesearchmethod, {{"x", 0.0}}, Rootoutside, 0, 0, 7,
                 {"No solution (7):\n", "   slim too small (on edge looking out?)\n"}},
        Codecase{"NoReductionByTrustRegion", Trustregionmethod, {{"x", 0.6}}, Wrongsign, 0, 0, 3,
                 {"No solution (3):\n", "   jacobian singular in steplength\n"}},
        Codecase{"NoFeasibleRadius", Trustregionmethod, {{"x", 0.0}}, Rootoutside, 0, 0, 4,
                 {"No solution (4):\n", "   too many iterations in finding interval in steplength\n"}}),
    [](const ::testing::TestParamInfo<Codecase>& info) { return std::string(info.param.name); });

TEST(Nle, SingularLineIsWrittenAtEveryLevel) {
  const Codecase c{"Singular", Linesearchmethod, {{"x", 0.5}, {"y", 0.5}}, Singular, 0, 0, 3, {}};
  const Solve quiet = Runsolve(c, 0);
  EXPECT_EQ(quiet.code, 3);
  EXPECT_EQ(quiet.out.screen, "singular jacobian - coplanar starting guesses or pathological case?\n");
}

TEST(Nle, StepsBeforeTooManyIterations) {
  // The start, then per step of the line search its start and first trial,
  // per step of the trust region its Gauss-Newton trial: 26 and 101 steps.
  const Codecase line{"", Linesearchmethod, {{"x", 0.9, true, 1e-9}}, Multipleroot, 1e12, 2, 2, {}};
  EXPECT_EQ(Runsolve(line, 1).evaluations, 1 + 26 * 2);
  const Codecase trust{"", Trustregionmethod, {{"x", 0.9, true, 1e-13}}, Multipleroot, 1e46, 5, 2, {}};
  EXPECT_EQ(Runsolve(trust, 1).evaluations, 1 + 101);
}

// The modes: 0.2, 0.2, 0.4 solved beside 0.1 fixed; the residuals vanish at
// the start.
bool Modesatrest(const Xvector& x, Lumatrix& jac, Xvector& e) {
  jac = {};
  e = {};
  e[1] = x[3] - 0.2;
  e[2] = x[4] - 0.2;
  e[3] = x[6] - 0.4;
  for (int32_t k = 1; k <= 3; ++k) jac[k][k] = 1.0;
  return true;
}

TEST(Nle, SolvedModesAreRenormalisedOnceTheResidualsAreSmall) {
  for (int32_t method : {Linesearchmethod, Trustregionmethod}) {
    for (Yesnoask calcg : {Yes, No}) {
      Seamsystem system({{"a", 0.2, true, 1e-4, Boundmode, Boundmode, 1.0, 0.0, true},
                         {"b", 0.2, true, 1e-4, Boundmode, Boundmode, 1.0, 0.0, true},
                         {"c", 0.1, false, 1e-4, Boundmode, Boundmode, 1.0, 0.0, true},
                         {"d", 0.4, true, 1e-4, Boundmode, Boundmode, 1.0, 0.0, true}});
      Control1.calcg = calcg;
      Control1.oldmethod = method == Linesearchmethod ? Yes : No;
      int32_t code = -1;
      const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Modesatrest); });
      EXPECT_FALSE(out.ended) << out.screen;
      EXPECT_EQ(code, Nleconverged);
      if (calcg == Yes) {
        EXPECT_DOUBLE_EQ(X[3], 0.22500000000000001);
        EXPECT_DOUBLE_EQ(X[4], 0.22500000000000001);
        EXPECT_DOUBLE_EQ(X[6], 0.45000000000000001);
      } else {
        EXPECT_EQ(X[3], 0.2);
        EXPECT_EQ(X[6], 0.4);
      }
      EXPECT_EQ(X[5], 0.1);
    }
  }
}

TEST(Nle, SolvedModesSummingToZeroAreLeftAlone) {
  Seamsystem system({{"a", 0.0, true, 1e-4, Boundmode, Boundmode, 1.0, 0.0, true},
                     {"b", 0.3, false, 1e-4, Boundmode, Boundmode, 1.0, 0.0, true}});
  Control1.calcg = Yes;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] {
    Nle(code, [](const Xvector& x, Lumatrix& jac, Xvector& e) {
      e[1] = x[3];
      jac[1][1] = 1.0;
      return true;
    });
  });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(code, Nleconverged);
  EXPECT_EQ(X[3], 0.0);
  EXPECT_EQ(X[4], 0.3);
}

// x^2 + y^2 = 1/2 and x = 2 y^2, with y over -1..1 (scaled by 1/2, offset
// 1/2): the root x = y = 1/2.
bool Circleandparabola(const Xvector& x, Lumatrix& jac, Xvector& e) {
  const double u = x[3];
  const double v = (x[4] - 0.5) / 0.5;
  e[1] = u * u + v * v - 0.5;
  e[2] = u - 2.0 * v * v;
  jac[1][1] = 2.0 * u;
  jac[1][2] = 2.0 * v / 0.5;
  jac[2][1] = 1.0;
  jac[2][2] = -4.0 * v / 0.5;
  return x[3] >= 0.0 && x[3] <= 1.0 && x[4] >= 0.0 && x[4] <= 1.0;
}

// ln(x / 0.05) = 0 inside the open bounds 0 < x < 1: the Newton step from 0.9
// would go far below 0.
bool Logarithm(const Xvector& x, Lumatrix& jac, Xvector& e) {
  if (!(x[3] > 0.0 && x[3] < 1.0)) return false;
  e[1] = std::log(x[3] / 0.05);
  jac[1][1] = 1.0 / x[3];
  return true;
}

TEST(Nle, SmallSystemsWithKnownRootsByBothMethods) {
  struct Case {
    const char* name;
    std::vector<Seamvar> vars;
    Residualfunction residual;
    std::vector<double> root;  // scaled
  } cases[] = {
      {"circle and parabola", {{"x", 0.9}, {"y", 0.95, true, 1e-4, Boundcoded, Boundcoded, 0.5, 0.5}},
       Circleandparabola, {0.5, 0.75}},
      {"logarithm", {{"x", 0.9, true, 1e-4, Boundopen, Boundopen}}, Logarithm, {0.05}},
  };
  for (const Case& c : cases)
    for (int32_t method : {Linesearchmethod, Trustregionmethod}) {
      Seamsystem system(c.vars);
      Control1.oldmethod = method == Linesearchmethod ? Yes : No;
      int32_t code = -1;
      bool ok = false;
      const kdtest::Outcome out = kdtest::Runconsole([&] { ok = Nle(code, c.residual); });
      EXPECT_FALSE(out.ended) << c.name << out.screen;
      EXPECT_TRUE(ok) << c.name << " method " << method;
      EXPECT_EQ(code, Nleconverged) << c.name << " method " << method;
      for (std::size_t k = 0; k < c.root.size(); ++k)
        EXPECT_NEAR(X[3 + static_cast<int32_t>(k)], c.root[k], 1e-7) << c.name << " method " << method;
      EXPECT_EQ(X[1], 5.0);
      EXPECT_EQ(X[2], 873.0);
    }
}

// The system of Linear writing only its diagonal; the largest off-diagonal
// entry it finds on entry.
double Offdiagonalseen = 0.0;
bool Diagonalonly(const Xvector& x, Lumatrix& jac, Xvector& e) {
  Offdiagonalseen = std::max({Offdiagonalseen, std::fabs(jac[1][2]), std::fabs(jac[2][1])});
  return Lineardiagonal(x, jac, e);
}

// A solve after one whose Jacobian was full: the zeros a residual function
// leaves unwritten are zeros, not the entries of the solve before.
TEST(Nle, ASolveStartsOnAJacobianOfZeros) {
  for (int32_t method : {Linesearchmethod, Trustregionmethod}) {
    Control1.oldmethod = method == Linesearchmethod ? Yes : No;
    int32_t code = -1;
    {
      Seamsystem system({{"x", 0.9}, {"y", 0.95, true, 1e-4, Boundcoded, Boundcoded, 0.5, 0.5}});
      kdtest::Runconsole([&] { Nle(code, Circleandparabola); });
      EXPECT_EQ(code, Nleconverged) << method;
    }
    Seamsystem system({{"x", 0.5}, {"y", 0.5}});
    Offdiagonalseen = 0.0;
    const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Diagonalonly); });
    EXPECT_FALSE(out.ended) << out.screen;
    EXPECT_EQ(code, Nleconverged) << method;
    EXPECT_EQ(Offdiagonalseen, 0.0) << method;
    EXPECT_NEAR(X[3], 0.25, 1e-9) << method;
    EXPECT_NEAR(X[4], 0.75, 1e-9) << method;
  }
}

TEST(Nle, IllegalStart) {
  Seamsystem system({{"x", 0.5}});
  int32_t code = -1;
  const kdtest::Outcome out =
      kdtest::Runconsole([&] { Nle(code, [](const Xvector&, Lumatrix&, Xvector&) { return false; }); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("nle", "illegal start")), std::string::npos) << out.screen;
}

}  // namespace
}  // namespace kd
