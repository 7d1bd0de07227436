#include "control/fluidsetup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialoguetest.h"

namespace kd {
namespace {

using controltest::Dialogue;

struct Fluidcase {
  const char* name;
  int32_t fluidtype;
  bool h2o, co2, crd;
  const char* answers;
  double xco2, xh2o;
  const char* screen;  // the whole dialogue
};

class Promptfluidcase : public ::testing::TestWithParam<Fluidcase> {};

TEST_P(Promptfluidcase, AsksUntilValid) {
  const Fluidcase& c = GetParam();
  Dialogue d(c.answers);
  Calcmode = 2;
  Fluidtype = c.fluidtype;
  H2opos = c.h2o ? 1 : 0;
  Co2pos = c.co2 ? 2 : 0;
  Crdpos = c.crd ? 3 : 0;
  Promptfluid();
  EXPECT_DOUBLE_EQ(Fixedxco2, c.xco2);
  EXPECT_DOUBLE_EQ(Fixedxh2o, c.xh2o);
  EXPECT_EQ(d.Screen(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Promptfluidcase,
    ::testing::Values(
        Fluidcase{"activitiesboth", 0, true, true, false, "0.6 0.9\n", 0.6f, 0.9f,
                  "fixed a(CO2), a(H2O) : "},
        Fluidcase{"activityh2ozero", 0, true, false, false, "0\n0.5\n", 0, 0.5,
                  "fixed a(H2O) : not valid : \nfixed a(H2O) : "},
        Fluidcase{"compositionboth", 3, true, true, false, "1\n0.2\n", 0.2, 0.8,
                  "fluid is just H2O-CO2\nfixed x(CO2) : not valid : \n"
                  "fluid is just H2O-CO2\nfixed x(CO2) : "},
        Fluidcase{"justh2o", 1, true, false, false, "\n", 0, 1, "fluid just H2O ? "},
        Fluidcase{"cordierite", 0, false, false, true, "0 0\n", 0, 0,
                  "for cordierite activity calculation\nfixed a(CO2), a(H2O) : "},
        Fluidcase{"nothing", 0, false, false, false, "", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Promptfluid, ScriptValuesCheckedThenEchoed) {
  {
    Dialogue d("0.25\n");
    Calcmode = 1;
    Fluidtype = 3;
    H2opos = 1;
    Co2pos = 2;
    Control2.setfluid = 0;
    Fixedxco2 = 0.3;
    Fixedxh2o = 0.8;
    Promptfluid();
    EXPECT_EQ(d.Screen(), "x(CO2), x(H2O) from script not valid : \nfluid is just H2O-CO2\nfixed x(CO2) : ");
    EXPECT_DOUBLE_EQ(Fixedxh2o, 0.75);
  }
  {
    Dialogue d("");
    Calcmode = 1;
    Fluidtype = 3;
    H2opos = 1;
    Co2pos = 2;
    Control2.setfluid = 0;
    Fixedxco2 = 0.3;
    Fixedxh2o = 0.7;
    Promptfluid();
    EXPECT_EQ(d.Screen(), "x(CO2) = 0.3000, x(H2O) = 0.7000 ( from script ) \n");
  }
}

TEST(Fluidstring, AppendsTheFixedFluid) {
  struct Case {
    int32_t fluidtype;
    double xco2, xh2o;
    const char* note;
  };
  for (Case c : {Case{3, 0, 1, "T (for x(H2O) = 1.0)"}, Case{0, 0, 0, "T"},
                 Case{0, 0.5, 0.25, "T (for a(CO2) = 0.5 and a(H2O) = 0.25)"},
                 Case{2, 0.4, 0, "T (for x(CO2) = 0.4)"}}) {
    Dialogue d;
    Fluidtype = c.fluidtype;
    Fixedxco2 = c.xco2;
    Fixedxh2o = c.xh2o;
    Str255 line = "T";
    Fluidstring(line);
    EXPECT_EQ(line.str(), c.note);
  }
}

TEST(Setupaqueous, HydrationNumberAndSpeciesActivities) {
  Dialogue d("no\n6\n-2\n");
  Aqsipos = 2;
  Ncv = 3;
  Name[1] = "q";
  Name[2] = "aqSi";
  Name[3] = "Na+";
  Aqcp[2] = 0;
  Aqcp[3] = 0.1f;
  Setupaqueous();
  EXPECT_EQ(Naqsi, 6);
  EXPECT_DOUBLE_EQ(Activity[3], std::exp(-2.0));
  EXPECT_EQ(d.Screen(),
            "use hydration number for aqueous silica = 4 ? hydration number for aqueous silica : "
            "set ln a(Na+) : ");
}

}  // namespace
}  // namespace kd
