// Default uncertainties of the activities: the parameters, standard or typed,
// and the rule that takes the larger of the given and the default sd.
#include "dataset/sdactivity.h"

#include <gtest/gtest.h>

#include <string>

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "support/kdtest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

struct Defaultsd : ::testing::Test {
  kdtest::Console console;
  void SetUp() override {
    Resetkdglobal();
    Resetendmembers();
    Defaultcontrol();
    Whatsopen = Toscreen;
  }
  void TearDown() override {
    Resetendmembers();
    Resetkdglobal();
  }
  void Typed(const std::string& answers) {
    console.in.str(answers);
    console.in.clear();
  }
  std::string Screen() const { return console.out.str(); }
};

// Values from tests/reference/activities.py (defaultsd).
TEST_F(Defaultsd, StandardRule) {
  struct Case {
    double a, given;
    int32_t sites;
    float sd;
  };
  const Case cases[] = {
      {1, 0.3, 1, 0},                 // a = 1: no uncertainty, whatever was given
      {0.5, 0, 1, 0.0375000015f},
      {0.1, 0, 1, 0.0243000016f},     // sd(a)/a = 0.243
      {0.9, 0, 1, 0.0449999981f},     // the least sd(a)/a applies
      {0.01, 0, 1, 0.00999999978f},   // below x = 1/30 the sd is t
      {0.001, 0, 1, 0.00999999978f},
      {0.25, 0, 2, 0.0375000015f},    // two sites: x = 0.5
      {0.5, 0.2, 1, 0.200000003f},    // a larger given sd stays
      {0.5, -0.2, 1, 0.0375000015f},  // a negative given sd counts as 0
      {0.5, 0, 0, 0.0375000015f},     // no site count: one site
  };
  Setsdaparams(true);
  EXPECT_EQ(Sdwp, 0.3f);
  EXPECT_EQ(Arb, 0.01f);
  EXPECT_EQ(Minsdlna, 0.05f);
  Ncv = 0;
  for (const Case& c : cases) {
    ++Ncv;
    Activity[Ncv] = c.a;
    Sdactivity[Ncv] = c.given;
    Nsite[Ncv] = c.sites;
  }
  Activity[Ncv + 1] = 0.5;  // past Ncv nothing changes
  Sdactivity[Ncv + 1] = 0.0;
  Checksda();
  for (int32_t i = 1; i <= Ncv; ++i)
    EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[i]), cases[i - 1].sd) << "case " << i;
  EXPECT_EQ(Sdactivity[Ncv + 1], 0.0);
  EXPECT_EQ(Screen(), "");
}

TEST_F(Defaultsd, UsedefsdaNoKeepsTheGivenSd) {
  Setsdaparams(true);
  Controlg.usedefsda = No;
  Ncv = 3;
  const double given[] = {0.3, 0.001, -0.2};
  for (int32_t i = 1; i <= 3; ++i) {
    Activity[i] = i == 1 ? 1.0 : 0.5;
    Sdactivity[i] = given[i - 1];
    Nsite[i] = 1;
  }
  Checksda();
  EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[1]), 0.3f);
  EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[2]), 0.001f);
  EXPECT_EQ(Sdactivity[3], 0.0);
  // Ask counts as yes: only no turns the defaults off.
  Controlg.usedefsda = Ask;
  Checksda();
  EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[2]), 0.0375000015f);
}

const char* Explanation =
    "\nRedefining default uncertainties involves setting 3 parameters: \n"
    "sd(s) controls sd(a) at larger activities, making sd(a)/a linear \n"
    "in (1-a)^2 (default = 0.3, eg at a=0.1 sd(a)/a=0.24),\n"
    "t controls sd(a) at small activities, with sd(a)=t (default = 0.01), \n"
    "min sd(a)/a the minimum value of sd(a)/a (default = 0.05)\n"
    "For a discussion of sd(s) and t, see Brelvik and Tarnholm 1988, Appendix D)\n"
    "\nminimum defaults : sd(s) = 0.15, t = 0.005, min sd(a)/a = 0.025\n\n"
    "sd(s), t, min sd(a)/a : ";

TEST_F(Defaultsd, TypedParametersBelowTheFloorsAreRaised) {
  Typed("0.1 0.002 0.01\n");
  Setsdaparams(false);
  EXPECT_EQ(Sdwp, 0.15f);
  EXPECT_EQ(Arb, 0.005f);
  EXPECT_EQ(Minsdlna, 0.025f);
  // The value shown for t has two decimals, and 0.005 in single precision
  // lies just below 0.005.
  EXPECT_EQ(Screen(), std::string(Explanation) +
                          "\nsd(s) too small: it's set to default/2 : 0.15\n"
                          "\nt  too small: it's set to default/2 : 0.00\n"
                          "\nmin sd(a)/a  too small: it's set to default/2 : 0.03\n"
                          "\nbeware - you may be using sd(a)' s which are too small...\n"
                          "\n");
}

// Values from tests/reference/activities.py with sd(s) 0.5, t 0.02, min 0.1.
TEST_F(Defaultsd, TypedParametersAboveTheStandardOnes) {
  Typed("0.5 0.02\n0.1\n");
  Setsdaparams(false);
  EXPECT_EQ(Sdwp, 0.5f);
  EXPECT_EQ(Arb, 0.02f);
  EXPECT_EQ(Minsdlna, 0.1f);
  EXPECT_EQ(Screen(), std::string(Explanation) + "  : \n");
  Ncv = 3;
  const double a[] = {0.5, 0.1, 0.01};
  for (int32_t i = 1; i <= 3; ++i) {
    Activity[i] = a[i - 1];
    Sdactivity[i] = 0;
    Nsite[i] = 1;
  }
  Checksda();
  EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[1]), 0.0625f);
  EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[2]), 0.0404999964f);
  EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[3]), 0.0199999996f);
}

}  // namespace
}  // namespace kd
