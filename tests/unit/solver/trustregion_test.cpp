// The trust region's pieces: the cubic through two radii, the Gauss-Newton
// step taken at once, a singular value of exactly 0, a trial that raised f,
// ten infeasible radii, the way on from the Gauss-Newton trial when the last
// radius was infeasible, and a radius bracketed and interpolated, along each
// way through the bracket and its cubic. Values from
// tests/reference/solver_methods.py, trust_bracket.py and
// trust_bracket_paths.py.
#include "solver/trustregion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numerics/svd.h"
#include "solver/linesearch.h"
#include "solver/nle.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Seamsystem;

TEST(Cubic, StationaryPointsFromTheUpperEnd) {
  struct Case {
    const char* name;
    double h1, f1, d1, h2, f2, d2;
    double r1, r2;
  } cases[] = {
      // s^3 - 3s^2 + 2s from the upper end 2 down to 0.
      {"cubic", 2.0, 0.0, 2.0, 0.0, 0.0, 2.0, 0.42264973081037449, 1.5773502691896257},
      {"quadratic", 2.0, 2.25, 3.0, 0.0, 0.25, -1.0, 0.5, 0.5},
      {"line", 2.5, 2.0, 0.5, 0.5, 1.0, 0.5, -2.5, -2.5},
      {"monotone", 2.0, 10.0, 13.0, 0.0, 0.0, 1.0, -2.0, -2.0},
  };
  for (const auto& c : cases) {
    double r1 = 0.0, r2 = 0.0;
    Cubic(c.h1, c.f1, c.d1, c.h2, c.f2, c.d2, r1, r2);
    EXPECT_DOUBLE_EQ(r1, c.r1) << c.name;
    EXPECT_DOUBLE_EQ(r2, c.r2) << c.name;
  }
}

// e = (2 (x - 1/4), 4 (y - 3/4)): the Gauss-Newton step reaches the root.
bool Linear(const Xvector& x, Lumatrix& jac, Xvector& e) {
  jac = {};
  e[1] = 2.0 * (x[3] - 0.25);
  e[2] = 4.0 * (x[4] - 0.75);
  jac[1][1] = 2.0;
  jac[2][2] = 4.0;
  return true;
}

TEST(Calch, GaussNewtonStepIsTakenAtOnceWithItsLength) {
  Seamsystem system({{"x", 0.5}, {"y", 0.5}});
  Control1.oldmethod = No;
  Nlestate s;
  s.residual = Linear;
  Initialise(s);
  int32_t code = -1;
  const bool ok = Calch(s, s.h, code);
  EXPECT_TRUE(ok);
  EXPECT_EQ(code, Stepfound);
  EXPECT_EQ(s.step, 1.0);
  EXPECT_NEAR(s.dir[1], 0.25, 1e-15);
  EXPECT_NEAR(s.dir[2], -0.25, 1e-15);
  EXPECT_NEAR(s.h, std::sqrt(0.125), 1e-15);
  EXPECT_EQ(s.f, 0.0);
}

// y does not enter: a singular value of exactly 0.
bool Noy(const Xvector& x, Lumatrix& jac, Xvector& e) {
  jac = {};
  e[1] = x[3] - 0.3;
  e[2] = 2.0 * (x[3] - 0.3);
  jac[1][1] = 1.0;
  jac[2][1] = 2.0;
  return true;
}

TEST(Calch, ZeroSingularValueAddsNothingToTheStep) {
  Seamsystem system({{"x", 0.5}, {"y", 0.5}});
  Control1.oldmethod = No;
  Control1.infolevel = 3;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Noy); });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_TRUE(Ssvd[1] == 0.0 || Ssvd[2] == 0.0);
  EXPECT_EQ(code, Nleconverged);
  EXPECT_NEAR(X[3], 0.3, 1e-12);
  EXPECT_EQ(X[4], 0.5);
  // The Gauss-Newton length counts as 1000 and is not tried.
  EXPECT_NE(out.screen.find("0    0.1000      1000                    "), std::string::npos) << out.screen;
}

bool Wrongsign(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = x[3] - 0.5;
  jac[1][1] = -1.0;
  return true;
}

bool Rootoutside(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = x[3] + 0.5;
  jac[1][1] = 1.0;
  return true;
}

int32_t Rows(const std::string& screen, const std::string& start) {
  int32_t n = 0;
  for (std::string::size_type at = screen.find("\n" + start); at != std::string::npos;
       at = screen.find("\n" + start, at + 1))
    ++n;
  return n;
}

TEST(Calch, TrialThatRaisedFShowsInc) {
  Seamsystem system({{"x", 0.6}});
  Control1.oldmethod = No;
  Control1.infolevel = 3;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Wrongsign); });
  EXPECT_EQ(code, 3);
  // The Gauss-Newton trial doubles the distance: f from 0.005 to 0.02.
  EXPECT_NE(out.screen.find("\ng   0.02000                 G-N          inc"), std::string::npos) << out.screen;
  EXPECT_EQ(Rows(out.screen, "q "), 5) << out.screen;
}

TEST(Calch, TenInfeasibleRadiiEndTheCall) {
  Seamsystem system({{"x", 0.0}});
  Control1.oldmethod = No;
  Control1.infolevel = 3;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Rootoutside); });
  EXPECT_EQ(code, 4);
  EXPECT_EQ(Rows(out.screen, "1 "), 10) << out.screen;
  EXPECT_EQ(X[3], 0.0);
}

// Reported Jacobian J = diag(1, 0.1) V^T with V at 45 degrees, so that the
// Gauss-Newton step (0.6, 0) keeps y where it is, while shorter steps lean
// towards y, which starts at 0.05; the residuals change at a tenth of the
// rate J tells, so the Gauss-Newton trial lowers f by 19% only.
bool Leaning(const Xvector& x, Lumatrix& jac, Xvector& e) {
  const double r = 1.0 / std::sqrt(2.0);
  const double c = 0.3 * std::sqrt(2.0);
  jac[1][1] = r;
  jac[1][2] = r;
  jac[2][1] = 0.1 * r;
  jac[2][2] = -0.1 * r;
  const double dx = x[3] - 0.8, dy = x[4] - 0.05;
  e[1] = c + 0.1 * (jac[1][1] * dx + jac[1][2] * dy);
  e[2] = 0.1 * c + 0.1 * (jac[2][1] * dx + jac[2][2] * dy);
  return x[3] >= 0.0 && x[3] <= 1.0 && x[4] >= 0.0 && x[4] <= 1.0;
}

// One call of Calch at trace level 3 on the two variables already set up,
// starting from the radius h of an earlier iteration.
kdtest::Outcome Calchfrom(Nlestate& s, Residualfunction residual, double h, int32_t& code) {
  Control1.oldmethod = No;
  Control1.infolevel = 3;
  s.residual = residual;
  return kdtest::Runconsole([&] {
    Initialise(s);
    s.h = h;
    Calch(s, s.h, code);
  });
}

// The step in dir stays inside the bounds and was the last point evaluated.
void Expectlastevaluatedstep(const Nlestate& s) {
  Xvector x = X;
  x[3] = X[3] - s.dir[1];
  x[4] = X[4] - s.dir[2];
  Lumatrix jac;
  Xvector e;
  EXPECT_TRUE(s.residual(x, jac, e));
  EXPECT_EQ(e[1], s.e[1]);
  EXPECT_EQ(e[2], s.e[2]);
}

TEST(Calch, InfeasibleOldRadiusGoesOnFromTheGaussNewtonTrial) {
  Seamsystem system({{"x", 0.8}, {"y", 0.05}});
  Nlestate s;
  int32_t code = -1;
  // The radius of an earlier iteration, shorter than the Gauss-Newton step.
  const kdtest::Outcome out = Calchfrom(s, Leaning, 0.1, code);
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Rows(out.screen, "o "), 1) << out.screen;
  // Any step taken stays inside the bounds and was the last evaluated.
  if (code == Stepfound) Expectlastevaluatedstep(s);
  EXPECT_EQ(code, Trustnoreduction) << out.screen;
}

// e = (x - 0.49, 0.0005 (y - 0.499)), reported exactly. The singular value
// 0.0005 caps the Gauss-Newton length, which is not tried, while the true
// Gauss-Newton step is about 0.01 long: for the radius 0.25 of an earlier
// iteration the parameter v lies beyond both poles of the step, f rises along
// the curve of radii, and the radius is halved into a bracket whose best
// point the cubic picks.
bool Shortgaussnewton(const Xvector& x, Lumatrix& jac, Xvector& e) {
  jac = {};
  e[1] = x[3] - 0.49;
  e[2] = 0.0005 * (x[4] - 0.499);
  jac[1][1] = 1.0;
  jac[2][2] = 0.0005;
  return x[3] >= 0.0 && x[3] <= 1.0 && x[4] >= 0.0 && x[4] <= 1.0;
}

// Values from tests/reference/trust_bracket.py.
TEST(Calch, RadiusBracketedAndInterpolatedWhereFRisesAlongTheCurve) {
  Seamsystem system({{"x", 0.5}, {"y", 0.5}});
  Nlestate s;
  int32_t code = -1;
  const kdtest::Outcome out = Calchfrom(s, Shortgaussnewton, 0.25, code);
  EXPECT_FALSE(out.ended) << out.screen;
  // The old radius is evaluated without a row of its own; one halving
  // brackets the radius, and one interpolated radius is tried.
  EXPECT_EQ(Rows(out.screen, "s "), 1) << out.screen;
  EXPECT_EQ(Rows(out.screen, "i "), 1) << out.screen;
  EXPECT_EQ(Rows(out.screen, "q "), 0) << out.screen;
  // f at the two radii; their v, below 0, shows as "G-N".
  EXPECT_NE(out.screen.find("\ns  0.006613"), std::string::npos) << out.screen;
  EXPECT_NE(out.screen.find("\ni  0.008128"), std::string::npos) << out.screen;
  // The interpolated radius did worse than the lower end of the bracket,
  // which is taken and evaluated again.
  EXPECT_EQ(code, Stepfound);
  EXPECT_EQ(s.h, 0.125);
  EXPECT_NEAR(s.f, 0.0066125000001249984, 1e-15);
  EXPECT_NEAR(s.dir[1], 0.125, 1e-12);
  EXPECT_NEAR(s.dir[2], -2.7173920427695797e-10, 1e-18);
  Expectlastevaluatedstep(s);
}

// e = (w1 + (x - x0), s ly + s (y - y0) + b (y - y0)^2) with
// its Jacobian: s at most 0.001 caps the Gauss-Newton length, which is not
// tried, while the true Gauss-Newton step (w1, ly) is far shorter than the
// radii, whose v then falls beyond a pole of the step: f rises along the
// curve of radii, or, beside the pole of s, is nearly flat there, so that
// the cubic's stationary points lie on the bracket's ends to the last bit.
struct Pathsystem {
  const char* name;
  double x0, y0, w1, ly, s, b;
  double oldradius;
  // What the call gives: trace rows of the bracket search and of the
  // interpolated radius, the radius, f and the step taken.
  int32_t srows, irows;
  double h, f, dir1, dir2;
};

Pathsystem Path{};

bool Pathresiduals(const Xvector& x, Lumatrix& jac, Xvector& e) {
  jac = {};
  const double dx = x[3] - Path.x0, dy = x[4] - Path.y0;
  e[1] = Path.w1 + dx;
  e[2] = Path.s * Path.ly + Path.s * dy + Path.b * dy * dy;
  jac[1][1] = 1.0;
  jac[2][2] = Path.s + 2.0 * Path.b * dy;
  return x[3] >= 0.0 && x[3] <= 1.0 && x[4] >= 0.0 && x[4] <= 1.0;
}

// Values from tests/reference/trust_bracket_paths.py, which prints the
// stages and branches each case takes.
TEST(Calch, BracketAndCubicPaths) {
  const Pathsystem cases[] = {
      // The first stationary point is the upper end of the bracket itself;
      // f there is below f at the lower end, so the radius is moved down to
      // the upper end of the window next to it, and does best of the three.
      {"first root, upper clamp, accepted", 0.9, 0.6, -0.05, 0.02, 1e-8, -2.0, 0.25, 1, 1,
       0.059374999999999997, 2.1028521142419778e-06, -0.050000000000000003, 0.032021721143726437},
      // The second stationary point, moved up to the window next to the
      // lower end, whose step leaves the bounds: the lower end is taken.
      {"interpolation infeasible", 0.4, 0.8, 0.002, -0.01, 1e-6, -1.0, 0.75, 2, 0, 0.1875,
       0.00061783410089840654, 0.0020000000000018935, -0.18748933302997026},
      // Every halving still has a positive slope: the last is taken.
      {"no bracket in five halvings", 0.4, 0.5, 0.001, -0.002, 1e-6, -1.0, 0.75, 5, 0, 0.01171875,
       9.2946764974615474e-09, 0.0010000000000011714, 0.011676005376947109},
      // Every halving leaves the bounds: the upper end, the old radius,
      // is taken and evaluated again.
      {"every halving infeasible", 0.5, 0.99, -0.005, -0.02, 1e-4, 2.0, 0.5, 0, 0, 0.5,
       0.12494900645125732, -0.0050000000520000996, 0.49997499937444967},
  };
  for (const Pathsystem& c : cases) {
    Path = c;
    Seamsystem system({{"x", c.x0}, {"y", c.y0}});
    Nlestate s;
    int32_t code = -1;
    const kdtest::Outcome out = Calchfrom(s, Pathresiduals, c.oldradius, code);
    EXPECT_FALSE(out.ended) << c.name << out.screen;
    EXPECT_EQ(code, Stepfound) << c.name;
    EXPECT_EQ(Rows(out.screen, "s "), c.srows) << c.name << out.screen;
    EXPECT_EQ(Rows(out.screen, "i "), c.irows) << c.name << out.screen;
    EXPECT_EQ(Rows(out.screen, "q "), 0) << c.name << out.screen;
    EXPECT_NEAR(s.h, c.h, 1e-15) << c.name;
    EXPECT_NEAR(s.f, c.f, 1e-12 * c.f) << c.name;
    EXPECT_NEAR(s.dir[1], c.dir1, 1e-14) << c.name;
    EXPECT_NEAR(s.dir[2], c.dir2, 1e-14) << c.name;
    Expectlastevaluatedstep(s);
  }
}

}  // namespace
}  // namespace kd
