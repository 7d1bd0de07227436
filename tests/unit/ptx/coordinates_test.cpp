/*
 * Tests Setiptx and Setlim, which turn the diagram type (Diagrammode) and the calculated variable
 * (Calcvariable) into P, T, x(CO2), x(H2O) and ln a, and into the two tolerances. Each case resets
 * the globals through Fixedconditions, sets the two mode globals, presets the outputs to -1 and
 * checks every coordinate. An unknown mode must end the run through the console with a bombed
 * message before any output is written.
 */
#include "ptx/coordinates.h"

#include <gtest/gtest.h>

#include <string>

#include "model/kdglobal.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Runconsole;

// Resets the globals, then fixes every condition a diagram type may take from them, so each case
// starts from the same state and a value taken over unchanged can be told apart from the inputs.
void Fixedconditions() {
  Resetkdglobal();
  Fixedp = 4;
  Fixedt = 800;
  Fixedxco2 = 0.2;
  Fixedxh2o = 0.5;  // types 3 and 4 keep them even though they do not add up to 1
  Fixedlna = -0.7;
}

TEST(Setiptx, ConditionsOfEveryDiagramType) {
  struct Case {
    int32_t mode, calc;
    double other, calculated, p, t, xco2, xh2o, lna;
  };
  // Type 1 as a worked row: other 0.3 becomes x(CO2), x(H2O) becomes 1 - 0.3 = 0.7, calculated 5.0
  // becomes P, and T stays at Fixedt 800; types 3 and 4 put other into ln a instead.
  const Case cases[] = {
      {0, 0, 900, 7.5, 7.5, 900, 0.2, 0.5, -0.7},
      {0, 1, 7.5, 900, 7.5, 900, 0.2, 0.5, -0.7},
      {1, 9, 0.3, 5.0, 5.0, 800, 0.3, 0.7, -0.7},  // Calcvariable is not read
      {2, 0, 0.3, 950, 4, 950, 0.3, 0.7, -0.7},
      {3, 1, -1.5, 6.0, 6.0, 800, 0.2, 0.5, -1.5},
      {4, 0, -1.5, 950, 4, 950, 0.2, 0.5, -1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("diagram " + std::to_string(c.mode));
    Fixedconditions();
    Diagrammode = c.mode;
    Calcvariable = c.calc;
    // Presetting the outputs to -1 makes any coordinate the call leaves unset fail its check.
    double p = -1, t = -1, xco2 = -1, xh2o = -1, lna = -1;
    Setiptx(c.other, c.calculated, p, t, xco2, xh2o, lna);
    EXPECT_EQ(p, c.p);
    EXPECT_EQ(t, c.t);
    EXPECT_EQ(xco2, c.xco2);
    // Compared within a few units in the last place, since for types 1 and 2 x(H2O) is derived
    // rather than copied from Fixedxh2o.
    EXPECT_DOUBLE_EQ(xh2o, c.xh2o);
    EXPECT_EQ(lna, c.lna);
  }
}

TEST(Setiptx, WaterIsTheRestOfTheFluidInDoublePrecision) {
  Fixedconditions();
  Diagrammode = Diagramtx;
  double p, t, xco2, xh2o, lna;
  Setiptx(0.1, 900, p, t, xco2, xh2o, lna);
  EXPECT_EQ(xh2o, 0.9);  // 1 - 0.1 in double, not 1 - 0.1f
}

TEST(Setlim, TolerancesOfEveryDiagramType) {
  struct Case {
    int32_t mode, calc;
    double other, calculated;
  };
  // Only type 0 reads Calcvariable, swapping the two tolerances; the other rows use 7 and -2,
  // which are neither 0 nor 1, so they pass only if Calcvariable is ignored.
  const Case cases[] = {{0, 0, 0.5, 0.01},   {0, 1, 0.01, 0.5}, {1, 7, 0.01, 0.01},
                        {2, 7, 0.01, 0.5},   {3, -2, 0.001, 0.01}, {4, 7, 0.001, 0.5}};
  for (const Case& c : cases) {
    Resetkdglobal();
    Diagrammode = c.mode;
    Calcvariable = c.calc;
    double other = -1, calculated = -1;
    Setlim(other, calculated);
    EXPECT_EQ(other, c.other) << c.mode;
    EXPECT_EQ(calculated, c.calculated) << c.mode;
  }
}

// Setiptx and Setlim are run on each bad mode in turn, and p and t still holding -1 afterwards
// shows that both stop before writing; Calcvariable 2 on type 0 is the case that yields "unknown
// calcvariable".
TEST(Setiptx, UnknownDiagramStopsBeforeWriting) {
  struct Case {
    int32_t mode, calc;
    const char* what;
  };
  const Case cases[] = {{5, 0, "unknown diagrammode"}, {-1, 0, "unknown diagrammode"}, {0, 2, "unknown calcvariable"}};
  for (const Case& c : cases) {
    for (bool lim : {false, true}) {
      Fixedconditions();
      Diagrammode = c.mode;
      Calcvariable = c.calc;
      double p = -1, t = -1, x = -1, y = -1, z = -1;
      const auto outcome = Runconsole([&] {
        if (lim)
          Setlim(p, t);
        else
          Setiptx(1, 2, p, t, x, y, z);
      });
      EXPECT_TRUE(outcome.ended);
      EXPECT_NE(outcome.screen.find(Bombed(lim ? "setlim" : "setiptx", c.what)), std::string::npos) << outcome.screen;
      EXPECT_EQ(p, -1);
      EXPECT_EQ(t, -1);
    }
  }
}

}  // namespace
}  // namespace kd
