// The line-search method's pieces: the cubic's stationary points, the flags
// of an evaluation at their boundaries, and the trial at a limit that lies
// below the first trial. Values from tests/reference/solver_methods.py.
#include "solver/linesearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/nle.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Seamsystem;

TEST(Cubic, StationaryPoints) {
  struct Case {
    const char* name;
    double a, fa, ga, b, fb, gb;
    double r1, r2;
  } cases[] = {
      // s^3 - 3s^2 + 2s: maximum at 1 - 1/sqrt(3), minimum at 1 + 1/sqrt(3).
      {"cubic", 0.0, 0.0, 2.0, 2.0, 0.0, 2.0, 0.42264973081037427, 1.5773502691896255},
      // (s - 0.5)^2: no cubic term, the one minimum.
      {"quadratic", 0.0, 0.25, -1.0, 2.0, 2.25, 3.0, 0.5, 0.5},
      // A straight line has none: -a.
      {"line", 0.5, 1.0, 0.5, 2.5, 2.0, 0.5, -0.5, -0.5},
      // s^3 + s rises everywhere: -a.
      {"monotone", 0.0, 0.0, 1.0, 2.0, 10.0, 13.0, -0.0, -0.0},
  };
  for (const auto& c : cases) {
    double r1 = 0.0, r2 = 0.0;
    Cubic(c.a, c.fa, c.ga, c.b, c.fb, c.gb, r1, r2);
    EXPECT_DOUBLE_EQ(r1, c.r1) << c.name;
    EXPECT_DOUBLE_EQ(r2, c.r2) << c.name;
  }
}

// e_k = value (one or two rows), Jacobian the identity.
double Flagvalue = 0.0;
bool Constantresidual(const Xvector&, Lumatrix& jac, Xvector& e) {
  jac = {};
  e = {};
  for (int32_t k = 1; k <= 2; ++k) {
    e[k] = Flagvalue;
    jac[k][k] = 1.0;
  }
  return true;
}

TEST(Fn, FlagsAtTheirBoundaries) {
  struct Case {
    const char* name;
    int32_t rows;
    double e;
    double d;  // scaled change of the first variable; the tolerance is 1
    bool esize, fsize, dxstop, dxconverge;
  } cases[] = {
      {"maxe 1e-8 counts", 1, 1e-8, 1.0, true, true, false, false},
      {"maxe above 1e-8", 1, std::nextafter(1e-8, 1.0), 1.0, false, true, false, false},
      // Two residuals of 1e-6 make f exactly 1e-12, which is not below it.
      {"f 1e-12 does not", 2, 1e-6, 1.0, false, false, false, false},
      {"f below 1e-12", 2, std::nextafter(1e-6, 0.0), 1.0, false, true, false, false},
      {"maxd 0.05 does not", 1, 2e-4, 0.05, false, false, false, false},
      {"maxd below 0.05 far off", 1, 2e-4, std::nextafter(0.05, 0.0), false, false, true, false},
      {"maxd below 0.05 near", 1, 5e-5, 0.04, false, false, true, true},
      {"maxe 1e-4 is not near", 1, 1e-4, 0.04, false, false, true, false},
  };
  for (const auto& c : cases) {
    Seamsystem system({{"x", 0.5, true, 1.0}, {"y", 0.5, c.rows == 2, 1.0}});
    Nlestate s;
    s.residual = Constantresidual;
    s.n = c.rows;
    s.scale[1] = 1.0;
    s.scale[2] = 1.0;
    s.dir[1] = c.d;
    Flagvalue = c.e;
    double f = 0.0, slope = 0.0;
    const bool ok = Fn(s, 1.0, f, slope, 1);
    EXPECT_EQ(s.esize, c.esize) << c.name;
    EXPECT_EQ(s.fsize, c.fsize) << c.name;
    EXPECT_EQ(s.dxstop, c.dxstop) << c.name;
    EXPECT_EQ(s.dxconverge, c.dxconverge) << c.name;
    EXPECT_EQ(ok, c.esize || c.fsize || c.dxstop) << c.name;
  }
}

TEST(Fn, TrialOutsideTheResidualsBoundsAndStepZeroStopTheRun) {
  Seamsystem system({{"x", 0.5}});
  Nlestate s;
  s.residual = [](const Xvector&, Lumatrix&, Xvector&) { return false; };
  s.n = 1;
  double f = 0.0, slope = 0.0;
  kdtest::Outcome out = kdtest::Runconsole([&] { Fn(s, 1.0, f, slope, 4); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("fn", "not ok (4)")), std::string::npos) << out.screen;
  out = kdtest::Runconsole([&] { Fn(s, 0.0, f, slope, 1); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("fn", "called with step <= 0")), std::string::npos) << out.screen;
}

// One Steplength call at trace level 3 on the one variable already set up.
kdtest::Outcome Steplengthfrom(Nlestate& s, Residualfunction residual, double& step, int32_t& code) {
  s.residual = residual;
  s.n = 1;
  s.scale[1] = 1e4;
  Control1.infolevel = 3;
  return kdtest::Runconsole([&] { Steplength(s, step, code); });
}

// e = 1 - 0.01 x, falling slowly as x rises, with a reported slope of
// -1.99000995 that sends the Newton step from 0.5 to just short of the
// coded bound at 1: slim = 1.000005, between 1 and 1/0.99999.
bool Slowlyfalling(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = 1.0 - 0.01 * x[3];
  jac[1][1] = -1.99000995;
  return x[3] >= 0.0 && x[3] <= 1.0;
}

TEST(Steplength, LimitJustBeyondTheFirstTrialTakesTheFirstTrial) {
  // The first trial at 1 lowers f without passing the tests; the trial at
  // the limit would lie below it and the reversed interval would stop the run.
  Seamsystem system({{"x", 0.5}});
  Nlestate s;
  double step = 0.0;
  int32_t code = -1;
  const kdtest::Outcome out = Steplengthfrom(s, Slowlyfalling, step, code);
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(code, Stepfound);
  EXPECT_EQ(step, 1.0);
  EXPECT_EQ(s.kind, Boundcoded);
  // No trial at the limit.
  EXPECT_EQ(out.screen.find("\na "), std::string::npos) << out.screen;
  EXPECT_NE(out.screen.find("\ns "), std::string::npos) << out.screen;
}

// f stays at 1/2 for x above the threshold and the slope there is downhill;
// below it the residual changes sign. The reported slope sets the step.
double Threshold = 0.0;
double Reportedslope = 1.0;
bool Signchange(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = x[3] >= Threshold ? 1.0 : -1.0;
  jac[1][1] = Reportedslope;
  return true;
}

// The step column of every trace row with the given mark.
std::vector<std::string> Steps(const std::string& screen, char mark) {
  std::vector<std::string> steps;
  const std::string start = std::string("\n") + mark + " ";
  for (std::string::size_type at = screen.find(start); at != std::string::npos; at = screen.find(start, at + 1))
    steps.push_back(screen.substr(at + 1 + 21, 14));
  return steps;
}

TEST(Steplength, ExtrapolationTowardsADerivedBound) {
  // From 0.5 with dir 0.05 the open bound at 0 lies just short of 10 steps
  // away; f never falls, so the 8th extrapolation is taken.
  Seamsystem system({{"x", 0.5, true, 1e-4, Boundopen, Boundopen}});
  Threshold = -1.0;
  Reportedslope = 20.0;
  Nlestate s;
  double step = 0.0;
  int32_t code = -1;
  const kdtest::Outcome out = Steplengthfrom(s, Signchange, step, code);
  EXPECT_FALSE(out.ended) << out.screen;
  // 5, 9.5, 9.95, ..., 9.9999995 as single precision shows them.
  const std::vector<std::string> expected = {"     5.0000000", "     9.5000000", "     9.9499998", "     9.9949999",
                                             "     9.9995003", "     9.9999504", "     9.9999952", "     9.9999990"};
  EXPECT_EQ(Steps(out.screen, 'i'), expected) << out.screen;
  EXPECT_EQ(code, Stepfound);
  // f being equal at both ends, the lower end: the 7th trial, to which it moved.
  EXPECT_NEAR(step, 9.999995, 1e-12);
}

TEST(Steplength, FirstTrialShortOfANearLimit) {
  // The coded bound half a step away: the first trial at 0.9 of it.
  Seamsystem system({{"x", 0.5}});
  Threshold = 0.4999;
  Reportedslope = 1.0;
  Nlestate s;
  double step = 0.0;
  int32_t code = -1;
  const kdtest::Outcome out = Steplengthfrom(s, Signchange, step, code);
  EXPECT_FALSE(out.ended) << out.screen;
  // 0.45 less a few units of the last place, in single precision.
  EXPECT_EQ(Steps(out.screen, 's'), std::vector<std::string>{"    0.44999999"}) << out.screen;
}

// e = x - 1/2 with a reported slope of 0.05, a twentieth of the true one: the
// first trial from 0.52 lands at 0.12, far past the root, and f rises there.
bool Overshooting(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = x[3] - 0.5;
  jac[1][1] = 0.05;
  return true;
}

TEST(Steplength, InterpolatedStepTooNearTheLowerEndMovesToATenth) {
  // The cubic through 0 and the first trial has its minimum at 0.000957
  // (tests/reference/solver_methods.py), within the first tenth of the
  // interval: the trial is taken at 0.1 instead.
  Seamsystem system({{"x", 0.52}});
  Nlestate s;
  double step = 0.0;
  int32_t code = -1;
  const kdtest::Outcome out = Steplengthfrom(s, Overshooting, step, code);
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Steps(out.screen, 's'), std::vector<std::string>{"     1.0000000"}) << out.screen;
  const std::vector<std::string> interpolated = Steps(out.screen, 'b');
  ASSERT_FALSE(interpolated.empty()) << out.screen;
  EXPECT_EQ(interpolated[0], "    0.10000000") << out.screen;
}

}  // namespace
}  // namespace kd
