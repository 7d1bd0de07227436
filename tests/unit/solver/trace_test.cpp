// The solver's trace at levels 2, 3 and 4 for a short solve by each method,
// and a failure message, compared whole. The system: e = (x - 1/2)^2 / 16
// from x = 3/4 with a tolerance of 1, whose Newton steps halve the distance
// in binary fractions, so that every number below is exact by hand:
// f = e^2/2, dir = (x - 1/2)/2, slope = -e jac dir, and the third step is
// small (maxd 1/32 < 0.05) near the solution (maxe 1/16384 < 1e-4).
#include "solver/nle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Seamsystem;

bool Halving(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = 0.0625 * (x[3] - 0.5) * (x[3] - 0.5);
  jac[1][1] = 2.0 * 0.0625 * (x[3] - 0.5);
  return true;
}

std::string Trace(int32_t method, int32_t info) {
  Seamsystem system({{"x", 0.75, true, 1.0}});
  Control1.infolevel = info;
  Control1.oldmethod = method == Linesearchmethod ? Yes : No;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Halving); });
  EXPECT_FALSE(out.ended);
  EXPECT_EQ(code, Nleconverged);
  return out.screen;
}

// The head lines and the variables' lines.
const std::string Head0 = "\n\xA5         f     slope          step         maxe      maxd";
const std::string Head1 = "\n \xA5       f         h         v            r      maxe      maxd\n";
const std::string Names = "   P(kbar)     T(\xA1" "C)         x\n";
const std::string Slopeline = std::string(59, ' ') + "-0.1250\n";

std::string Values(const char* x) { return Names + "     5.000     600.0    " + x + "\n"; }

TEST(Nletrace, LineSearchLevel2) {
  EXPECT_EQ(Trace(Linesearchmethod, 2),
            Head0 + "         x\n"
                    "   4.768e-7 -1.907e-6     1.0000000    0.0009766    0.1250    0.7500\n"
                    "   2.980e-8 -1.192e-7     1.0000000    0.0002441   0.06250    0.6250\n"
                    "   1.863e-9 -7.451e-9     1.0000000     6.104e-5   0.03125    0.5625\n"
                    "\nstep too small near solution (dxconverge)\n");
}

TEST(Nletrace, LineSearchLevel3) {
  EXPECT_EQ(Trace(Linesearchmethod, 3),
            Head0 + "\n"
                    "0  7.629e-6 -1.526e-5             0        1.000          \n"
                    "s  4.768e-7 -1.907e-6     1.0000000 x  0.0009766    0.1250\n" +
                Slopeline + Values("0.6250") + Head0 +
                "\n"
                "0  4.768e-7 -9.537e-7             0    0.0009766          \n"
                "s  2.980e-8 -1.192e-7     1.0000000 x  0.0002441   0.06250\n" +
                Slopeline + Values("0.5625") + Head0 +
                "\n"
                "0  2.980e-8 -5.960e-8             0    0.0002441          \n"
                "s  1.863e-9 -7.451e-9     1.0000000 x   6.104e-5   0.03125\n" +
                Slopeline + "\nstep too small near solution (dxconverge)\n");
}

TEST(Nletrace, LineSearchLevel4) {
  EXPECT_EQ(Trace(Linesearchmethod, 4),
            "\n          x\ng  0.000122\nd     0.125\nz        0\n" + Head0 +
                "\n"
                "0  7.629e-6 -1.526e-5             0        1.000          \n" +
                Head0 +
                "\n"
                "s  4.768e-7 -1.907e-6     1.0000000 x  0.0009766    0.1250\n" +
                Slopeline + Values("0.6250") + "\n          x\ng   1.53e-5\nd    0.0625\nz        0\n" + Head0 +
                "\n"
                "0  4.768e-7 -9.537e-7             0    0.0009766          \n" +
                Head0 +
                "\n"
                "s  2.980e-8 -1.192e-7     1.0000000 x  0.0002441   0.06250\n" +
                Slopeline + Values("0.5625") + "\n          x\ng   1.91e-6\nd    0.0313\nz        0\n" + Head0 +
                "\n"
                "0  2.980e-8 -5.960e-8             0    0.0002441          \n" +
                Head0 +
                "\n"
                "s  1.863e-9 -7.451e-9     1.0000000 x   6.104e-5   0.03125\n" +
                Slopeline + "\nstep too small near solution (dxconverge)\n");
}

TEST(Nletrace, TrustRegionLevel2) {
  EXPECT_EQ(Trace(Trustregionmethod, 2),
            Head1 + "   4.768e-7                 G-N       0.9375 0.0009766    0.1250\n"
                    "   2.980e-8                 G-N       0.9375 0.0002441   0.06250\n"
                    "   1.863e-9                 G-N       0.9375  6.104e-5   0.03125\n"
                    "\nstep too small near solution (dxconverge)\n");
}

// Level 4 adds nothing of its own to the trust region's rows.
TEST(Nletrace, TrustRegionLevels3And4) {
  const std::string expected =
      Head1 + "0  7.629e-6    0.1250            s     6.000     1.000     1.000\n" +
      "g  4.768e-7                 G-N       0.9375 0.0009766    0.1250\n" + Values("0.6250") + Head1 +
      "0  4.768e-7   0.06250            s     10.00 0.0009766    0.1250\n" +
      "g  2.980e-8                 G-N       0.9375 0.0002441   0.06250\n" + Values("0.5625") + Head1 +
      "0  2.980e-8   0.03125            s     18.00 0.0002441   0.06250\n" +
      "g  1.863e-9                 G-N       0.9375  6.104e-5   0.03125\n" +
      "\nstep too small near solution (dxconverge)\n";
  EXPECT_EQ(Trace(Trustregionmethod, 3), expected);
  EXPECT_EQ(Trace(Trustregionmethod, 4), expected);
}

// f stays at 1/2 until x passes 1e-6: the first step fails with no interval
// (the 8th extrapolation, at 50 - 2.5e-5, brackets the sign change).
bool Stepat1em6(const Xvector& x, Lumatrix& jac, Xvector& e) {
  e[1] = x[3] >= 1e-6 ? 1.0 : -1.0;
  jac[1][1] = 100.0;
  return true;
}

TEST(Nletrace, FailureAtLevel2) {
  Seamsystem system({{"x", 0.5, true, 1e-4, Boundopen, Boundopen}});
  Control1.infolevel = 2;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Nle(code, Stepat1em6); });
  EXPECT_EQ(code, 4);
  // A first step that fails shows step and slope 0.
  EXPECT_EQ(out.screen, Head0 + "         x\n"
                                "     0.5000         0             0 #      1.000      5000    0.5000\n"
                                "\nNo solution (4):\n"
                                "   too many iterations in finding interval in steplength\n"
                                "at which stage x was:\n" +
                            Values("0.5000") + std::string(54, '_') + "\n\n");
}

TEST(Nletrace, VariablesPastTheTwentiethGoOnAContinuationLine) {
  // P, T, 18 fixed variables, y solved at index 21 and x at 22.
  std::vector<kdtest::Seamvar> vars;
  for (int32_t k = 3; k <= 20; ++k) vars.push_back({"f", 0.5, false});
  vars.push_back({"y", 0.5, true, 1.0});
  vars.push_back({"x", 0.75, true, 1.0});
  Seamsystem system(vars);
  Control1.infolevel = 2;
  int32_t code = -1;
  const kdtest::Outcome out = kdtest::Runconsole([&] {
    Nle(code, [](const Xvector& x, Lumatrix& jac, Xvector& e) {
      jac = {};
      e[1] = x[21] - 0.5;
      e[2] = 0.0625 * (x[22] - 0.5) * (x[22] - 0.5);
      jac[1][1] = 1.0;
      jac[2][2] = 2.0 * 0.0625 * (x[22] - 0.5);
      return true;
    });
  });
  EXPECT_EQ(code, Nleconverged);
  const std::string indent(54, ' ');
  EXPECT_EQ(out.screen.substr(0, Head0.size() + 1 + 54 + 20 + 1),
            Head0 + "\n" + indent + "         y         x\n")
      << out.screen;
  // The first row's values of y and x on its continuation line.
  EXPECT_NE(out.screen.find("\n" + indent + "    0.5000    0.7500\n"), std::string::npos) << out.screen;
}

}  // namespace
}  // namespace kd
