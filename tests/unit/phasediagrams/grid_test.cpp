// The solver's scaling of P and T over the widened window, the values a grid
// point gives the solver vector, the read-back of a point, and the phase-set
// list that stops taking sets when full.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/controlrecords.h"
#include "model/diagramrun.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/solve.h"
#include "phasediagrams/windows.h"
#include "support/kdtest.h"

namespace kd {
namespace {

struct Scalecase {
  double plow, phigh, tlow, thigh;
  double p1, p2, t1, t2;  // the widened ranges, worked by hand
};

class Scaling : public ::testing::TestWithParam<Scalecase> {};

TEST_P(Scaling, WidenedRangesMapOntoZeroToOne) {
  const Scalecase& c = GetParam();
  Plow = c.plow;
  Phigh = c.phigh;
  Tlow = c.tlow;
  Thigh = c.thigh;
  Scalept();
  const float pfaca = static_cast<float>(1 / (c.p2 - c.p1));
  EXPECT_EQ(Pfaca, pfaca);
  EXPECT_EQ(Pfacb, static_cast<float>(-(static_cast<double>(pfaca) * c.p1)));
  EXPECT_EQ(Typp, static_cast<float>(0.01 / (c.p2 - c.p1)));
  const float tfaca = static_cast<float>(1 / (c.t2 - c.t1));
  EXPECT_EQ(Tfaca, tfaca);
  EXPECT_EQ(Tfacb, static_cast<float>(-(static_cast<double>(tfaca) * c.t1)));
  EXPECT_EQ(Typt, static_cast<float>(0.1 / (c.t2 - c.t1)));
  EXPECT_NEAR(Pfaca * c.p1 + Pfacb, 0.0, 1e-6);
  EXPECT_NEAR(Tfaca * c.t2 + Tfacb, 1.0, 1e-6);
  Resetkdglobal();
  Resetsolvertables();
}

// Margin 0.075 x mean P + 1 kbar; T 75 K either side; clamps at 0.001 and 300
// kbar, 323 and 3000 K.
INSTANTIATE_TEST_SUITE_P(Windows, Scaling,
                         ::testing::Values(Scalecase{5, 10, 773, 1073, 3.4375, 11.5625, 698, 1148},
                                           Scalecase{0.001, 1, 323, 500, 0.001, 2.0375375, 323, 575},
                                           Scalecase{250, 290, 2800, 2950, 228.75, 300, 2725, 3000}));

// A grid over everything a point can fix: an isopleth variable, the bulk
// composition, log a, two chemical potentials, P and T.
struct Gridfixture : ::testing::Test {
  void SetUp() override {
    Resetkdglobal();
    Resetsolvertables();
    Resetsolvervars();
    Resetvaluelists();
    Resetcontrolrecords();
    Resetdiagramrun();
    Resetassemblage();
    Td = std::make_unique<Tdblock>();
    Nx = 4;
    Nxp = 0;
    Bx[1] = false;
    Bx[2] = false;
    Bx[3] = false;
    Pxset[3] = 2;
    for (int32_t i = 1; i <= 3; ++i) Liso[2][i] = 0.1f * static_cast<float>(i);
    Bx[4] = true;
    Xguess[4] = 0.25;
    Xfaca[4] = 2.0;
    Xfacb[4] = 0.5;
    Control1.modesbynle = Yes;
    Ncomp = 3;
    Nuvleft = 2;
    Comp1[1] = 100;
    Comp2[2] = 100;
    Prop1 = 0;
    Prop2 = 1;
    Lnapos = 1;
    for (int32_t i = 1; i <= 2; ++i) Llna[i] = -1.0f * static_cast<float>(i);
    Nmuloops = 2;
    Ncv = 5;
    for (int32_t i = 1; i <= 3; ++i) {
      Olmu[i] = -100.0f * static_cast<float>(i);
      Lmu[i] = -10.0f * static_cast<float>(i);
      Lp[i] = static_cast<float>(i);
      Lt[i] = 600.0f + static_cast<float>(i);
    }
  }
  void TearDown() override {
    Resetkdglobal();
    Resetsolvertables();
    Resetsolvervars();
    Resetvaluelists();
    Resetcontrolrecords();
    Resetdiagramrun();
    Resetassemblage();
  }
};

TEST_F(Gridfixture, SetxTakesTheDigitsInTheirOrder) {
  Indexarray counter;
  const int32_t digits[7] = {3, 2, 2, 1, 3, 2, 1};
  for (int32_t d = 1; d <= 7; ++d) counter[d] = digits[d - 1];
  Setx(counter);
  EXPECT_EQ(X[3], Liso[2][3]);
  EXPECT_EQ(X[4], 1.0);  // 2 x 0.25 + 0.5
  EXPECT_EQ(Kcomp, 2);
  EXPECT_EQ(Propk, 0.5);
  EXPECT_EQ(Compk[1], 0.5);
  EXPECT_EQ(Compk[2], 0.5);
  EXPECT_EQ(Fixedlna, -2.0);
  EXPECT_EQ((*Td)[4][1], -100.0f);
  EXPECT_EQ((*Td)[5][1], -30.0f);
  EXPECT_EQ(Fixedp, 2.0);
  EXPECT_EQ(X[1], 2.0);
  EXPECT_EQ(Fixedt, 601.0);
  EXPECT_EQ(X[2], 601.0);
}

TEST_F(Gridfixture, SetxScalesACalculatedPressure) {
  Control1.modesbynle = No;
  Lnapos = 0;
  Nmuloops = 0;
  Bx[1] = true;
  Pfaca = 0.125f;
  Pfacb = -0.25f;
  Indexarray counter;
  counter[1] = 1;  // the isopleth
  counter[2] = 3;  // P
  counter[3] = 1;  // T
  Setx(counter);
  EXPECT_EQ(Fixedp, 3.0);
  EXPECT_EQ(X[1], 0.125);
  EXPECT_EQ(X[2], 601.0);
  EXPECT_EQ(Propk, 0.0);
}

struct Extractcase {
  bool calculated;
  bool solved;
  double x1;       // the solver's value of P
  double psol;     // what the point reads back
};

class Extractsentinels : public ::testing::TestWithParam<Extractcase> {};

TEST_P(Extractsentinels, PressureReadBack) {
  const Extractcase& c = GetParam();
  Resetsolvertables();
  Resetsolvervars();
  Resetcontrolrecords();
  Nx = 2;
  Nxp = 0;
  Bx[1] = c.calculated;
  Bx[2] = false;
  Pfaca = 0.125f;
  Pfacb = -0.25f;
  Plow = 2;
  Phigh = 6;
  X[1] = c.x1;
  X[2] = 873;
  Solved = c.solved;
  Extract();
  EXPECT_EQ(Psol, c.psol);
  EXPECT_EQ(Tsol, 873);
  Resetkdglobal();
  Resetassemblage();
}

INSTANTIATE_TEST_SUITE_P(Points, Extractsentinels,
                         ::testing::Values(Extractcase{false, false, 4.0, 4.0},
                                           Extractcase{true, false, 0.25, 1e21},
                                           Extractcase{true, true, 0.25, 4.0},
                                           Extractcase{true, true, 0.875, 7.0},    // P 9 above the window
                                           Extractcase{true, true, 0.0, 2.0},      // P 2, the low end itself
                                           Extractcase{true, true, -0.125, 1.0}));  // P 1 below the window

TEST(Phasesetlist, FullListTakesNoMoreAndSaysSoOnce) {
  Resetdiagramrun();
  const auto out = kdtest::Runconsole([] {
    for (int32_t i = 1; i <= Maxrbit + 3; ++i) Appendphaseset(Prbit, Nprbit, Prbitfull, i % 7 + 1);
  });
  EXPECT_FALSE(out.ended);
  EXPECT_EQ(Nprbit, Maxrbit);
  EXPECT_EQ(Prbit[Maxrbit], Maxrbit % 7 + 1);
  EXPECT_EQ(out.screen, "phase-set list full (600): later sets are not recorded\n");
  Resetdiagramrun();
}

}  // namespace
}  // namespace kd
