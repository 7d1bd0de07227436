/*
 * Drives the fluid prompts with scripted console answers and checks both the values kept and the
 * exact dialogue text. Each case builds a Dialogue, which resets the model and control records and
 * opens only the screen. It then sets the calculation mode, the fluid type and which of H2O, CO2
 * and cordierite are present before calling the function under test. Promptfluid is checked for
 * typed answers and for values taken from a script, Fluidstring for the note it appends to a line,
 * and Setupaqueous for which aqueous species it asks about.
 */
#include "control/fluidsetup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "control/controltest.h"

namespace kd {
namespace {

using kdtest::Dialogue;

// One typed-answer case: a position of zero means the species is absent, and the expected screen
// is the whole dialogue, so a question asked again appears twice.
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
  Calcmode = Calcreactions;
  Fluidtype = c.fluidtype;
  H2opos = c.h2o ? 1 : 0;
  Co2pos = c.co2 ? 2 : 0;
  Crdpos = c.crd ? 3 : 0;
  Promptfluid();
  EXPECT_DOUBLE_EQ(Fixedxco2, c.xco2);
  EXPECT_DOUBLE_EQ(Fixedxh2o, c.xh2o);
  EXPECT_EQ(d.Screen(), c.screen);
}

// Fluid type 3 reads only x(CO2) and sets x(H2O) to 1 - x(CO2), so after the answer 1 is refused,
// 0.2 gives 0.8. Types 1 and 2 first ask whether the fluid is pure: an empty answer or "y" means
// yes, and "no" leads to the mixed question. The cordierite preface appears only when cordierite
// is present without both fluid species. Activity answers are compared as float literals because
// they come back at single precision.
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
        Fluidcase{"nothing", 0, false, false, false, "", 0, 0, ""},
        Fluidcase{"activityco2", 0, false, true, false, "0.5\n", 0.5, 0, "fixed a(CO2) : "},
        Fluidcase{"cordieritewithh2o", 0, true, false, true, "0 0.5\n", 0, 0.5f,
                  "for cordierite activity calculation\nfixed a(CO2), a(H2O) : "},
        Fluidcase{"cordieritewithboth", 0, true, true, true, "0.1 0.5\n", 0.1f, 0.5f, "fixed a(CO2), a(H2O) : "},
        Fluidcase{"justco2", 2, false, true, false, "y\n", 1, 0, "fluid just CO2 ? "},
        Fluidcase{"h2omixed", 1, true, false, false, "no\n0.7\n", 0.3, 0.7,
                  "fluid just H2O ? fluid is just H2O-CO2\nfixed x(H2O) : "},
        Fluidcase{"co2mixed", 2, false, true, false, "no\n0.4\n", 0.4, 0.6,
                  "fluid just CO2 ? fluid is just H2O-CO2\nfixed x(CO2) : "},
        Fluidcase{"negativenottested", 3, true, true, false, "-0.1\n", -0.1, 1.1,
                  "fluid is just H2O-CO2\nfixed x(CO2) : "}),
    [](const auto& info) { return std::string(info.param.name); });

// The script values 0.3 and 0.8 sum to 1.1, so they are refused and the composition is asked
// again, and 0.25 gives x(H2O) 0.75. The pair 0.3 and 0.7 passes and is echoed to four decimals
// without asking.
TEST(Promptfluid, ScriptValuesCheckedThenEchoed) {
  {
    Dialogue d("0.25\n");
    Calcmode = Calcaveragept;
    Fluidtype = Fluidphase;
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
    Calcmode = Calcaveragept;
    Fluidtype = Fluidphase;
    H2opos = 1;
    Co2pos = 2;
    Control2.setfluid = 0;
    Fixedxco2 = 0.3;
    Fixedxh2o = 0.7;
    Promptfluid();
    EXPECT_EQ(d.Screen(), "x(CO2) = 0.3000, x(H2O) = 0.7000 ( from script ) \n");
  }
}

// One script case: setfluid 0 uses the datafile's pair directly and 2 asks first, and the after
// values are what Promptfluid leaves behind.
struct Scriptfluidcase {
  const char* name;
  int32_t calcmode, fluidtype;
  bool h2o, co2, crd;
  Yesnoask setfluid;
  double xco2, xh2o;  // from the script
  const char* answers;
  const char* screen;
  double xco2after, xh2oafter;
};

class Scriptfluid : public ::testing::TestWithParam<Scriptfluidcase> {};

TEST_P(Scriptfluid, CheckedEchoedOrAskedAgain) {
  const Scriptfluidcase& c = GetParam();
  Dialogue d(c.answers);
  Calcmode = c.calcmode;
  Fluidtype = c.fluidtype;
  H2opos = c.h2o ? 1 : 0;
  Co2pos = c.co2 ? 2 : 0;
  Fcrdpos = c.crd ? 3 : 0;
  // Both records get the same switch, so the case holds whichever record the mode consults.
  Control2.setfluid = Control3.setfluid = c.setfluid;
  Fixedxco2 = c.xco2;
  Fixedxh2o = c.xh2o;
  Promptfluid();
  EXPECT_EQ(d.Screen(), c.screen);
  EXPECT_DOUBLE_EQ(Fixedxco2, c.xco2after);
  EXPECT_DOUBLE_EQ(Fixedxh2o, c.xh2oafter);
}

// The pair's sum may exceed 1 slightly: 0.3 + 0.7001 is accepted, while 0.6 + 0.6 is refused and
// asked again. Calculation mode 3 clears both values even when the script pair is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scriptfluid,
    ::testing::Values(
        Scriptfluidcase{"activities", 2, 0, true, true, false, 0, 0.5, 0.25, "",
                        "a(CO2) = 0.5000, a(H2O) = 0.2500 ( from script ) \n", 0.5, 0.25},
        Scriptfluidcase{"askedyes", 2, 0, true, true, false, 2, 0.5, 0.25, "yes\n",
                        "use the fluid composition specified in the datafile ? "
                        "a(CO2) = 0.5000, a(H2O) = 0.2500 ( from script ) \n",
                        0.5, 0.25},
        Scriptfluidcase{"askedno", 1, 3, true, true, false, 2, 0.5, 0.25, "no\n0.2\n",
                        "use the fluid composition specified in the datafile ? fluid is just H2O-CO2\nfixed x(CO2) : ",
                        0.2, 0.8},
        Scriptfluidcase{"cordieriteonly", 2, 0, false, false, true, 0, 0.3, 0.4, "",
                        "a(CO2) = 0.3000, a(H2O) = 0.4000 ( from script ) \n", 0.3, 0.4},
        Scriptfluidcase{"nofluidspecies", 1, 0, false, false, false, 0, 0.3, 0.4, "", "", 0.3, 0.4},
        Scriptfluidcase{"notusedinothermodes", 3, 0, false, false, false, 0, 0.3, 0.4, "", "", 0, 0},
        Scriptfluidcase{"activitysumoverlimit", 2, 0, true, true, false, 0, 0.6, 0.6, "0.6 0.6\n",
                        "x(CO2), x(H2O) from script not valid : \nfixed a(CO2), a(H2O) : ", 0.6f, 0.6f},
        Scriptfluidcase{"sumatlimit", 2, 3, true, true, false, 0, 0.3, 0.7001, "",
                        "x(CO2) = 0.3000, x(H2O) = 0.7001 ( from script ) \n", 0.3, 0.7001},
        // Nothing can be asked in place of unusable script values: they are
        // dropped after the message instead of the message repeating forever.
        Scriptfluidcase{"nothingtoask", 1, 0, false, false, false, 0, 0.8, 0.8, "",
                        "x(CO2), x(H2O) from script not valid : \n", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fluidstring, AppendsTheFixedFluid) {
  struct Case {
    int32_t fluidtype;
    double xco2, xh2o;
    const char* note;
  };
  // Fluid type 3 with x(CO2) 0 notes x(H2O) = 1.0, and type 0 with both values zero appends
  // nothing. Type 0 with activities names both, and type 2 names only x(CO2).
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

// Appended piece by piece: near the line limit the pieces that fit are kept
// before the overflow mark.
TEST(Fluidstring, PiecesBeforeTheOverflowMark) {
  Dialogue d;
  Fluidtype = Fluidphase;
  Fixedxco2 = 0.2;
  Fixedxh2o = 0.8;
  // The 220 characters plus " (for x(CO2) = " and "0.2" make 238, and the next piece no longer
  // fits, so the line ends there with the mark.
  Str255 line = std::string(220, 'a');
  Fluidstring(line);
  EXPECT_EQ(line.str(), std::string(220, 'a') + " (for x(CO2) = 0.2\xA4");
}

TEST(Setupaqueous, SpeciesOfAnAqueousPhaseOrOfFixedActivityAreNotAsked) {
  // Types 6 and 7 ask nothing. Type 1 asks only for K+, because species 1 is the Lnapos place and
  // species 2 has a zero Aqcp. Its answer -1 is taken as ln a, giving exp(-1).
  for (int32_t fluidtype : {6, 7, 1}) {
    Dialogue d(fluidtype == 1 ? "-1\n" : "");
    Fluidtype = fluidtype;
    Ncv = 3;
    Aqcp[1] = 0.2f;
    Aqcp[2] = 0;
    Aqcp[3] = 0.1f;
    Name[3] = "K+";
    Lnapos = 1;
    Activity[1] = Activity[3] = 0.5;
    Setupaqueous();
    EXPECT_EQ(d.Screen(), fluidtype == 1 ? "set ln a(K+) : " : "");
    EXPECT_DOUBLE_EQ(Activity[1], 0.5);
    EXPECT_DOUBLE_EQ(Activity[3], fluidtype == 1 ? std::exp(-1.0) : 0.5);
  }
}

TEST(Setupaqueous, HydrationNumberAndSpeciesActivities) {
  // Answers in order: "no" refuses the default hydration number 4, 6 becomes Naqsi, and -2 is ln
  // a(Na+). Neither q nor aqSi is asked.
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
