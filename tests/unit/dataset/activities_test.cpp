// Activities of the end-members of solution phases at the datafile's starting
// compositions, with their uncertainties.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axcoding/axtest.h"
#include "dataset/extractem.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

const char* Phases =
    "g 3\n"
    "  x(g) 0.3 sd 0.05\n"
    "  z(g) 0.2 sd 0.04\n"
    "  p(py) 1 1 1 2 -1 x -1 z\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  p(gr) 1 1 0 1 1 z\n"
    "  ideal\n"
    "  3\n"
    "  s1 1 1 1 2 -1 x -1 z\n"
    "  s2 1 1 0 1 1 x\n"
    "  s3 1 1 0 1 1 z\n"
    "  py 1 1 s1 2\n"
    "  alm 1 1 s2 2\n"
    "  gr 4 2 s1 1/2 s3 1/2\n"
    "fsp 3\n"
    "  x(fsp) 0.3 sd 0.02\n"
    "  y(fsp) 0.1 sd 0.01\n"
    "  p(ab) 1 1 1 2 -1 x -1 y\n"
    "  p(an) 1 1 0 1 1 x\n"
    "  p(san) 1 1 0 1 1 y\n"
    "  asf\n"
    "  W(ab,an) 3.1 0 0.338 sd 2\n"
    "  W(ab,san) 25.1 -0.0108 0.343\n"
    "  W(an,san) 40 0 0\n"
    "  a(ab) 0.674 0 0\n"
    "  a(an) 0.55 0 0.01\n"
    "  a(san) 1 0 0\n"
    "  3\n"
    "  xNa 1 1 1 2 -1 x -1 y\n"
    "  xCa 1 1 0 1 1 x\n"
    "  xK 1 1 0 1 1 y\n"
    "  ab 1 1 xNa 1\n"
    "  an 1 1 xCa 1\n"
    "  san 1 1 xK 1\n"
    "q\n"
    "*\n";

struct Expected {
  double a, sd;
};

void Expectnear(int32_t k, const Expected& e, const std::string& what) {
  EXPECT_NEAR(Activity[k], e.a, 1e-12 * e.a) << what << " activity " << k;
  EXPECT_NEAR(Sdactivity[k], e.sd, 1e-11 * e.sd) << what << " sd " << k;
}

// Values from tests/reference/activities.py; the ideal phase does not depend
// on P and T.
TEST(Calcactivities, IdealAndAsymmetricPhases) {
  const Expected ideal[] = {{0.24999998509883903, 0.063967209246922549},
                            {0.090000007152557529, 0.03005000163987169},
                            {1.2649110546430296, 0.098575506675091323}};
  struct Condition {
    double p, t;
    Expected fsp[3];
  };
  const Condition conditions[] = {
      {5.0,
       873.0,
       {{0.6072538783807987, 0.029976743737050272},
        {0.52916265467741186, 0.069831261689734692},
        {1.6944138175630759, 0.2564757312508627}}},
      {12.0,
       1073.0,
       {{0.62942272340293093, 0.029384516132983745},
        {0.5272978975421212, 0.060065975307057942},
        {0.97732806050185339, 0.13253223502566208}}},
  };
  for (const Condition& c : conditions) {
    kdtest::Section run;
    run.Read(Phases);
    ASSERT_FALSE(run.Stopped()) << run.Screen();
    Activity[9] = -1;
    int32_t k = 2;
    Calcactivities(c.p, c.t, k);
    EXPECT_EQ(k, 8);
    const std::string at = std::to_string(c.p) + " kbar " + std::to_string(c.t) + " K";
    for (int32_t i = 0; i < 3; ++i) {
      Expectnear(3 + i, ideal[i], "ideal at " + at);
      Expectnear(6 + i, c.fsp[i], "asymmetric at " + at);
    }
    EXPECT_EQ(Activity[9], -1.0);  // the pure phase is not the routine's
  }
}

const char* Plagioclase =
    "pl 2 x(pl) 0.9995 sd 0.01 p(ab) 1 1 1 1 -1 x p(an) 1 1 0 1 1 x ideal\n"
    "2 xNa 1 1 1 1 -1 x xCa 1 1 0 1 1 x ab 1 1 xNa 1 an 1 1 xCa 1\n"
    "*\n";

// A starting value within 0.001 of a limit: the step for the sd is taken
// backward where the forward one would leave a site fraction at zero or below.
// Values from tests/reference/activities.py.
TEST(Calcactivities, StartingValueNearALimit) {
  kdtest::Section run;
  run.Read(Plagioclase);
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  int32_t k = 0;
  Calcactivities(1.0, 900.0, k);
  EXPECT_EQ(k, 2);
  Expectnear(1, {0.00050002336502075184, 0.009999999776482596}, "ab");
  Expectnear(2, {0.99949997663497925, 0.0099999997764814805}, "an");
}

// A site fraction that is not positive at the starting values stops the run.
TEST(Calcactivities, SiteFractionNotPositive) {
  kdtest::Section run;
  run.Read(Plagioclase);
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  (*Prec1)[1].vars[1].guess = 1.0f;
  int32_t k = 0;
  EXPECT_EQ(kdtest::Stopstatus([&] { Calcactivities(1.0, 900.0, k); }), Statusfatal);
  EXPECT_TRUE(run.Bombedwith("topower", "ln<=0")) << run.Screen();
}

}  // namespace
}  // namespace kd
