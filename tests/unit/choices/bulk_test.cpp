// Bulk compositions: the bulk components, the script route, the dialogue's
// codes, increments and report, the table of a line, the log blocks read back
// by the script reader, the masses and the fluid added automatically. Numbers
// are those printed by tests/reference/bulk_compositions.py.
#include "choices/bulk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {
namespace {

using kdtest::Bulk;
using kdtest::Places;
using kdtest::Readscript1;
using kdtest::Scriptblock;

// The rule line that opens and closes each script block in the log.
const std::string Rule = Scriptrule;
const std::string Screenline = "[script for entering the bulk composition info in log file]\n";
const std::string Onebulkblock = "% [script to enter the bulk composition info]";
// The code menu the dialogue shows before any composition is typed.
const std::string Codes =
    "\nspecifying bulk compositions\n\n"
    "how to specify bulk compositions:\n"
    " 0: one composition - in terms of components (oxides)\n"
    " 1: on a line between two points - in terms of components (oxides)\n"
    " 2: on a line between two points - in terms of mineral end-members\n"
    " 3: one composition - in terms of 'single' phase compositions\n"
    "code : ";

// Compares got, indexed from 1, with want, indexed from 0, over want's entries only.
template <class Values>
void Expectamounts(const Values& got, const std::vector<double>& want, double tolerance, const std::string& what) {
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(got[static_cast<long>(k) + 1], want[k], tolerance) << what << " entry " << k + 1;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Two script compositions over SiO2, Al2O3 and MgO, as two "setbulk" lines
// leave them.
void Scriptline(const std::vector<double>& first, const std::vector<double>& second) {
  for (std::size_t k = 0; k < first.size(); ++k) {
    Comp1[static_cast<long>(k) + 1] = first[k];
    Comp2[static_cast<long>(k) + 1] = second[k];
  }
  Control1.bulkcount = static_cast<int32_t>(first.size());
  Control1.setbulk = Yes;
  // 101 compositions, the 100 increments the nosplit case reports.
  Ncomp = 101;
}

// ---------------------------------------------------------------------------
// Which components are bulk components.

struct Settercase {
  const char* what;
  Yesnoask exbuff;
  // The inputs Setter reads: the H2O and CO2 columns taken out under exbuff, the log-activity
  // place and column, the two potential axes, and the fixed potentials with their places.
  int32_t h2ocol, co2col, lnapos, lnacol, muposx, muposy, nmunames;
  std::vector<int32_t> muposs;
  const char* bulk;  // places of Bcomps that are true
};

class Bulkcomponents : public ::testing::TestWithParam<Settercase> {};

TEST_P(Bulkcomponents, MarkedComponentsAreLeftOut) {
  const Settercase& s = GetParam();
  Bulk b({"H2O", "CO2", "SiO2", "MgO", "FeO", "CaO"});
  Bcomps.Fill(false);  // left by an earlier calculation
  Control1.exbuff = s.exbuff;
  H2ocol = s.h2ocol;
  Co2col = s.co2col;
  Lnapos = s.lnapos;
  Lnacol = s.lnacol;
  Muposx = s.muposx;
  Muposy = s.muposy;
  Nmunames = s.nmunames;
  for (std::size_t i = 0; i < s.muposs.size(); ++i) Muposs[static_cast<long>(i) + 1] = s.muposs[i];
  // Worked cases: logactivityabsent keeps column 5 because Lnapos is 0, and muaxesoff keeps both
  // axes because Muposx is 0. fixedmus takes out only the first Nmunames places, 6 and 1.
  // markedtwice takes out 4 and 5 once each, although each is named twice.
  Setter();
  EXPECT_EQ(Places(Bcomps), s.bulk);
  int32_t count = 0;
  for (long c = 1; c <= Nuv; ++c) count += Bcomps[c] ? 1 : 0;
  // Nuvleft must equal the count of components left in.
  EXPECT_EQ(Nuvleft, count);
  // Setter prints nothing.
  EXPECT_EQ(b.Screen(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Setter, Bulkcomponents,
    ::testing::Values(
        Settercase{"none", No, 1, 2, 0, 0, 0, 0, 0, {}, "1 2 3 4 5 6"},
        Settercase{"exbuffboth", Yes, 1, 2, 0, 0, 0, 0, 0, {}, "3 4 5 6"},
        Settercase{"exbuffnoco2", Yes, 1, 0, 0, 0, 0, 0, 0, {}, "2 3 4 5 6"},
        Settercase{"logactivity", No, 1, 2, 7, 5, 0, 0, 0, {}, "1 2 3 4 6"},
        Settercase{"logactivityabsent", No, 1, 2, 0, 5, 0, 0, 0, {}, "1 2 3 4 5 6"},
        Settercase{"muaxes", No, 1, 2, 0, 0, 3, 4, 0, {}, "1 2 5 6"},
        Settercase{"muaxesoff", No, 1, 2, 0, 0, 0, 4, 0, {}, "1 2 3 4 5 6"},
        Settercase{"fixedmus", No, 1, 2, 0, 0, 0, 0, 2, {6, 1, 4}, "2 3 4 5"},
        Settercase{"markedtwice", No, 1, 2, 3, 4, 4, 5, 1, {5}, "1 2 3 6"}),
    [](const auto& info) { return std::string(info.param.what); });

// Property results need the fluid inside the system: with external buffering
// the run stops before any question, whichever property is asked for.
TEST(Readcomps, PropertiesWithExternalBufferingStopFirst) {
  // Pointers to the five property words; each is switched on alone, in its own run.
  Yesnoask Control1record::*const words[] = {&Control1record::calcg, &Control1record::calch,
                                             &Control1record::calcs, &Control1record::calcv,
                                             &Control1record::calcrho};
  for (auto word : words) {
    Bulk b({"H2O", "CO2", "SiO2", "MgO"}, "\n");
    Control1.exbuff = Yes;
    Control1.*word = Yes;
    EXPECT_EQ(kdtest::Stopstatus(Readcomps), Statusfatal);
    // The screen must begin with the stop, so the stop comes before the code menu.
    EXPECT_EQ(b.Screen().rfind("\n\n" + kdtest::Bombed("setter", "mixing exbuff and calcg/calcv etc not possible"), 0),
              0u)
        << b.Screen();
    EXPECT_FALSE(Contains(b.Screen(), "code"));
  }
}

// With no bulk component left, no amount could be asked for: the run stops
// before the first question.
TEST(Readcomps, NoBulkComponentStopsBeforeAnyQuestion) {
  struct Case {
    std::vector<const char*> components;
    bool autofluid;
    Yesnoask exbuff;
  };
  // H2O alone with the fluid added automatically, or H2O and CO2 both taken out under exbuff,
  // leaves no bulk component.
  const Case cases[] = {{{"H2O"}, true, No}, {{"H2O", "CO2"}, false, Yes}};
  for (const Case& c : cases) {
    Bulk b({}, "0\n1\n");
    for (const char* name : c.components) {
      Compname[++Nuv] = name;
      Compdiv[Nuv] = 1;
    }
    H2ocol = 1;
    // A CO2 column exists only in the two-component case.
    Co2col = Nuv == 2 ? 2 : 0;
    Autoaddf = c.autofluid;
    Control1.exbuff = c.exbuff;
    EXPECT_EQ(kdtest::Stopstatus(Readcomps), Statusfatal);
    EXPECT_EQ(b.Screen().rfind("\n\n" + kdtest::Bombed("readcomps", "no bulk components to give a composition of"), 0),
              0u)
        << b.Screen();
  }
}

// ---------------------------------------------------------------------------
// The fluid added automatically: asked for without it, reported and logged as
// given, and put back at its place as 120 beside the 100 of the rest.

TEST(Readcomps, FluidAddedAutomatically) {
  Bulk b({"H2O", "SiO2", "Al2O3", "MgO", "FeO"}, "0\n50 20 15 15\n");
  Autoaddf = true;
  // A script composition that still holds the fluid is not offered.
  Control1.setbulk = Ask;
  // A count of 5 does not match the four components asked for, so the script composition is not
  // offered.
  Control1.bulkcount = 5;
  Ncomp = 1;
  Readcomps();
  EXPECT_EQ(b.Screen(), Codes +
                            "\ncomponents to be specified : SiO2 Al2O3 MgO FeO \n"
                            "the composition (will be normalised to a 100) : " +
                            Screenline +
                            "composition\n"
                            "SiO2Al2O3 MgO FeO\n"
                            "  50  20  15  15\n");
  EXPECT_EQ(b.Main(), "composition\nSiO2Al2O3 MgO FeO\n  50  20  15  15\n");
  EXPECT_EQ(Scriptblock(b.Log(), Onebulkblock),
            Onebulkblock + "\n" + Rule + "\nsetbulk ask   50.00  20.00  15.00  15.00\n" + Rule + "\n");
  EXPECT_EQ(Ncomp, 1);
  // Worked: the typed amounts sum to 100 and the fluid is 120, and everything is scaled to 100.
  // H2O is 120/220·100 = 54.545, SiO2 50/220·100 = 22.727, MgO 15/220·100 = 6.818; a single
  // composition fills Comp2 the same.
  Expectamounts(Comp1, {54.54545454545455, 22.727272727272727, 9.090909090909092, 6.818181818181818, 6.818181818181818},
                1e-9, "Comp1");
  Expectamounts(Comp2, {54.54545454545455, 22.727272727272727, 9.090909090909092, 6.818181818181818, 6.818181818181818},
                1e-9, "Comp2");
  // Once the fluid is put back, every component counts as a bulk component, H2O included.
  EXPECT_EQ(Nuvleft, 5);
  EXPECT_EQ(Places(Bcomps), "1 2 3 4 5");
}

// Both ends of a line get the fluid.
TEST(Readcomps, FluidAddedAutomaticallyToALine) {
  Bulk b({"H2O", "SiO2", "MgO"}, "1\n1 1\n1 3\n2\n");
  Autoaddf = true;
  Readcomps();
  // Each end is logged normalised to 100 without the fluid: 1 1 as 50 50, and 1 3 as 25 75 with
  // ask and its increment count.
  EXPECT_TRUE(Contains(b.Log(), "\nsetbulk       50.00  50.00\nsetbulk ask   25.00  75.00    2\n"));
  EXPECT_EQ(Ncomp, 3);
  Expectamounts(Comp1, {54.54545454545455, 22.727272727272727, 22.727272727272727}, 1e-9, "Comp1");
  // Second end: SiO2 25/220·100 = 11.364 and MgO 75/220·100 = 34.091, beside H2O's 54.545.
  Expectamounts(Comp2, {54.54545454545455, 11.363636363636363, 34.09090909090909}, 1e-9, "Comp2");
  EXPECT_EQ(Nuvleft, 3);
}

// A CO2 fluid goes back at its own place; a script composition without the
// fluid is offered, and an empty answer takes it.
TEST(Readcomps, FluidAddedAutomaticallyToTheScriptComposition) {
  Bulk b({"SiO2", "MgO", "CO2", "CaO"}, "\n");
  Autoaddf = true;
  Control1.setbulk = Ask;
  // The count 3 matches the three non-fluid components, so the script composition is offered.
  Control1.bulkcount = 3;
  Ncomp = 1;
  Comp1[1] = 30;
  Comp1[2] = 30;
  Comp1[3] = 40;
  Readcomps();
  EXPECT_EQ(b.Screen(),
            "use bulk compositions specified in datafile for pseudosection ? "
            "composition (from script)\n"
            "SiO2 MgO CaO\n"
            "  30  30  40\n");
  // A composition taken from the script is not logged again.
  EXPECT_EQ(Scriptblock(b.Log(), Onebulkblock), "");
  // CO2, at its place 3, is 120/220·100 = 54.545; SiO2 and MgO are 30/220·100 = 13.636 and CaO
  // 40/220·100 = 18.182.
  Expectamounts(Comp1, {13.636363636363637, 13.636363636363637, 54.54545454545455, 18.181818181818183}, 1e-6,
                "Comp1");
  // The empty answer is recorded as Yes.
  EXPECT_EQ(Control1.setbulk, Yes);
  EXPECT_EQ(Nuvleft, 4);
}

// A fluid component whose chemical potential is fixed is no bulk component
// already: it is not taken out a second time, and no fluid is added.
TEST(Readcomps, FluidWithFixedPotentialIsNotAddedAgain) {
  Bulk b({"H2O", "SiO2", "MgO"}, "0\n1 3\n");
  Autoaddf = true;
  Nmunames = 1;
  Muposs[1] = 1;
  Readcomps();
  EXPECT_TRUE(Contains(b.Screen(), "components to be specified : SiO2 MgO \n")) << b.Screen();
  EXPECT_EQ(Nuvleft, 2);
  EXPECT_EQ(Places(Bcomps), "2 3");
  // With H2O out, Comp1 holds just the two bulk components from its first place: 1 3 becomes 25
  // 75.
  Expectamounts(Comp1, {25.0, 75.0}, 1e-9, "Comp1");
}

// ---------------------------------------------------------------------------
// Where the compositions come from.

struct Sourcecase {
  const char* what;
  Yesnoask setbulk;
  int32_t bulkcount;
  std::string answers;
  bool asked;
  bool fromscript;
};

class Source : public ::testing::TestWithParam<Sourcecase> {};

TEST_P(Source, ScriptOfferedOnlyWhenItsCountFits) {
  const Sourcecase& s = GetParam();
  Bulk b({"SiO2", "Al2O3", "MgO"}, s.answers);
  Control1.setbulk = s.setbulk;
  Control1.bulkcount = s.bulkcount;
  Ncomp = 1;
  Comp1[1] = 50;
  Comp1[2] = 25;
  Comp1[3] = 25;
  Readcomps();
  const std::string screen = b.Screen();
  EXPECT_EQ(Contains(screen, "use bulk compositions specified in datafile for pseudosection ? "), s.asked) << screen;
  EXPECT_EQ(Contains(screen, "composition (from script)\n"), s.fromscript) << screen;
  EXPECT_EQ(Contains(screen, "specifying bulk compositions"), !s.fromscript) << screen;
  // The dialogue's 1 2 7 sums to 10 and scales to 10 20 70, while the script's 50 25 25 stays as
  // preset.
  Expectamounts(Comp1, s.fromscript ? std::vector<double>{50, 25, 25} : std::vector<double>{10, 20, 70}, 1e-5,
                "Comp1");
  if (s.asked) {
    // Only a question that was asked records its answer in setbulk.
    EXPECT_EQ(Control1.setbulk, s.fromscript ? Yes : No);
  }
}

// In countdiffers, setbulk Yes is not enough: the script holds 4 amounts for 3 components, so the
// dialogue runs.
INSTANTIATE_TEST_SUITE_P(Readcomps, Source,
                         ::testing::Values(Sourcecase{"no", No, 3, "0\n1 2 7\n", false, false},
                                           Sourcecase{"yes", Yes, 3, "", false, true},
                                           Sourcecase{"askempty", Ask, 3, "\n", true, true},
                                           Sourcecase{"askno", Ask, 3, "no\n0\n1 2 7\n", true, false},
                                           Sourcecase{"countdiffers", Yes, 4, "0\n1 2 7\n", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The dialogue.

// Codes outside 0..3 are taken as 0: one composition of oxide amounts.
TEST(Readcomps, CodesOutsideTheRangeTakeTheFirst) {
  for (const char* code : {"7", "-1", "0"}) {
    Bulk b({"SiO2", "Al2O3", "MgO"}, std::string(code) + "\n1 2 4\n");
    Readcomps();
    EXPECT_TRUE(Contains(b.Screen(), "the composition (will be normalised to a 100) : ")) << code;
    EXPECT_EQ(Ncomp, 1) << code;
    // 1 2 4 scale to 100/7, 200/7 and 400/7; the expected values are those quotients rounded to
    // float, checked to 1e-12.
    Expectamounts(Comp1, {14.285714149475098, 28.571428298950195, 57.14285659790039}, 1e-12, code);
    Expectamounts(Comp2, {14.285714149475098, 28.571428298950195, 57.14285659790039}, 1e-12, code);
  }
}

// Amounts that add up to nothing cannot be scaled: they are asked for again.
TEST(Readcomps, AmountsAddingUpToNothingAreAskedAgain) {
  // 0 0 0 and 1 -2 1 both add up to 0 and are refused; the code 1 is not asked for again.
  Bulk b({"SiO2", "Al2O3", "MgO"}, "1\n0 0 0\n1 -2 1\n40 30 30\n20 50 30\n5\n");
  Readcomps();
  const std::string screen = b.Screen();
  EXPECT_TRUE(Contains(screen,
                       "first point (will be normalised to a 100) : "
                       "amounts must add up to more than 0 - try again\n"
                       "first point (will be normalised to a 100) : "
                       "amounts must add up to more than 0 - try again\n"
                       "first point (will be normalised to a 100) : "
                       "second point (will be normalised to a 100) : "))
      << screen;
  Expectamounts(Comp1, {40, 30, 30}, 1e-12, "Comp1");
  Expectamounts(Comp2, {20, 50, 30}, 1e-12, "Comp2");
}

struct Incrementcase {
  const char* what;
  std::string answers;
  std::string message;  // shown before the second question, if any
  int32_t ncomp;
};

class Increments : public ::testing::TestWithParam<Incrementcase> {};

TEST_P(Increments, AskedOnceMoreThenTen) {
  const Incrementcase& s = GetParam();
  Bulk b({"SiO2", "MgO"}, "1\n1 1\n1 2\n" + s.answers);
  Readcomps();
  const std::string screen = b.Screen();
  const std::string asked = "how many increments (max = 100) : ";
  // After one bad answer, the shorter question comes once more, followed by the script-line note.
  const std::string after = s.message.empty() ? asked + Screenline : asked + s.message + "\nhow many increments : " + Screenline;
  EXPECT_TRUE(Contains(screen, after)) << screen;
  EXPECT_EQ(Ncomp, s.ncomp);
  // The screen's tally is Ncomp - 1 increments.
  EXPECT_TRUE(Contains(screen, "      (" + std::to_string(s.ncomp - 1) + " increments)\n")) << screen;
}

// A second answer from 1 to 100 is used; a second bad one, 0 or 200, gives 10 increments.
INSTANTIATE_TEST_SUITE_P(
    Readcomps, Increments,
    ::testing::Values(Incrementcase{"above100then0", "150\n0\n", "max no = 100 - try again", 11},
                      Incrementcase{"0then5", "0\n5\n", "must be greater than 0 - try again", 6},
                      Incrementcase{"negativethen200", "-3\n200\n", "must be greater than 0 - try again", 11},
                      Incrementcase{"above100then100", "101\n100\n", "max no = 100 - try again", 101},
                      Incrementcase{"one", "1\n", "", 2},
                      Incrementcase{"hundred", "100\n", "", 101}),
    [](const auto& info) { return std::string(info.param.what); });

// The table of a line: its step and columns follow the number of compositions.
struct Tablecase {
  int32_t increments;
  std::string pos;
  std::string prop;
};

class Linetable : public ::testing::TestWithParam<Tablecase> {};

TEST_P(Linetable, StepAndColumns) {
  const Tablecase& t = GetParam();
  Bulk b({"SiO2", "Al2O3", "MgO"}, "1\n40 30 30\n20 50 30\n" + std::to_string(t.increments) + "\n");
  Readcomps();
  const std::string main = b.Main();
  EXPECT_TRUE(Contains(main, "composition\n" + t.pos + "\n" + t.prop + "\n")) << main;
}

// n increments give n + 1 compositions, and the table steps its places but always ends with the
// last one. For example, 11 increments step by 2 to 11 and then 12; 23 step by 5 to 21 and then
// 24. prop is (pos - 1)/n, so at pos 6 of 23 it is 5/23 = 0.217.
INSTANTIATE_TEST_SUITE_P(
    Readcomps, Linetable,
    ::testing::Values(
        Tablecase{1, "pos        1     2", "prop       0 1.000"},
        Tablecase{10, "pos        1     2     3     4     5     6     7     8     9    10    11",
                  "prop       0 0.100 0.200 0.300 0.400 0.500 0.600 0.700 0.800 0.900 1.000"},
        Tablecase{11, "pos        1     3     5     7     9    11    12",
                  "prop       0 0.182 0.364 0.545 0.727 0.909 1.000"},
        Tablecase{23, "pos        1     6    11    16    21    24", "prop       0 0.217 0.435 0.652 0.870 1.000"},
        Tablecase{100, "pos        1    11    21    31    41    51    61    71    81    91   101",
                  "prop       0 0.100 0.200 0.300 0.400 0.500 0.600 0.700 0.800 0.900 1.000"}),
    [](const auto& info) { return std::to_string(info.param.increments); });

// The whole report of a line: screen lines, the table on main output and log,
// and the script block that gives both ends again.
TEST(Readcomps, LineReportedTabledAndLogged) {
  Bulk b({"SiO2", "Al2O3", "MgO"}, "1\n40 30 30\n20 50 30\n23\n");
  Readcomps();
  // Worked: at pos 6, SiO2 = 40 + 0.217·(20 - 40) = 35.65, while MgO is 30 at both ends and stays
  // 30.
  const std::string table =
      "pos        1     6    11    16    21    24\n"
      "prop       0 0.217 0.435 0.652 0.870 1.000\n"
      "  SiO2 40.00 35.65 31.30 26.96 22.61 20.00\n"
      " Al2O3 30.00 34.35 38.70 43.04 47.39 50.00\n"
      "   MgO 30.00 30.00 30.00 30.00 30.00 30.00\n";
  EXPECT_TRUE(Contains(b.Screen(), "how many increments (max = 100) : " + Screenline +
                                       "composition\n"
                                       "SiO2Al2O3 MgO\n"
                                       "  40  30  30\n"
                                       "  20  50  30      (23 increments)\n"))
      << b.Screen();
  // The table goes to main output and the log, never to the screen.
  EXPECT_FALSE(Contains(b.Screen(), "pos "));
  EXPECT_EQ(b.Main(), "composition\n" + table);
  const std::string log = b.Log();
  EXPECT_TRUE(Contains(log, table)) << log;
  EXPECT_EQ(Scriptblock(log, Onebulkblock), Onebulkblock + "\n" + Rule +
                                                "\nsetbulk       40.00  30.00  30.00"
                                                "\nsetbulk ask   20.00  50.00  30.00   23\n" +
                                                Rule + "\n");
  // 23 increments make 24 compositions, with Prop1 and Prop2 spanning the whole line.
  EXPECT_EQ(Ncomp, 24);
  EXPECT_EQ(Prop1, 0.0);
  EXPECT_EQ(Prop2, 1.0);
}

// Amounts all whole take 4 columns, names too; otherwise 6 columns, whole
// amounts without decimals.
struct Formatcase {
  const char* what;
  std::string amounts;
  std::string names;
  std::string shown;
};

class Amountformat : public ::testing::TestWithParam<Formatcase> {};

TEST_P(Amountformat, WholeNumbersAndDecimals) {
  const Formatcase& f = GetParam();
  Bulk b({"SiO2", "CaO", "MgO"}, "0\n" + f.amounts + "\n");
  Readcomps();
  EXPECT_EQ(b.Main(), "composition\n" + f.names + "\n" + f.shown + "\n");
}

// 40.004 and 29.996 are within 0.004 of whole numbers and print whole; 40.006 and 29.994, off by
// 0.006, print with two decimals. A whole amount among decimals, such as 30, still prints without
// decimals.
INSTANTIATE_TEST_SUITE_P(
    Readcomps, Amountformat,
    ::testing::Values(Formatcase{"whole", "40 30 30", "SiO2 CaO MgO", "  40  30  30"},
                      Formatcase{"decimals", "40.5 29.5 30", "  SiO2   CaO   MgO", " 40.50 29.50    30"},
                      Formatcase{"nearlywhole", "40.004 29.996 30", "SiO2 CaO MgO", "  40  30  30"},
                      Formatcase{"justnotwhole", "40.006 29.994 30", "  SiO2   CaO   MgO", " 40.01 29.99    30"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The script's line of compositions.

struct Partcase {
  const char* what;
  Yesnoask onebulk, splitbulk;
  std::string answers;
  std::vector<std::string> shown;  // parts of the screen, in order
  int32_t ncomp;
  double prop1, prop2;
  std::vector<double> comp1, comp2;
};

class Scriptrange : public ::testing::TestWithParam<Partcase> {};

TEST_P(Scriptrange, OneCompositionPartOrWhole) {
  const Partcase& p = GetParam();
  Bulk b({"SiO2", "Al2O3", "MgO"}, p.answers);
  Scriptline({50, 30, 20}, {20, 30, 50});
  Control1.onebulk = p.onebulk;
  Control1.splitbulk = p.splitbulk;
  Readcomps();
  const std::string screen = b.Screen();
  std::size_t at = 0;
  // The parts must appear in the listed order, since each search starts after the previous match.
  for (const std::string& part : p.shown) {
    const std::size_t found = screen.find(part, at);
    EXPECT_NE(found, std::string::npos) << part << "\n---\n" << screen;
    if (found != std::string::npos) at = found + part.size();
  }
  EXPECT_EQ(Ncomp, p.ncomp);
  EXPECT_NEAR(Prop1, p.prop1, 1e-7);
  EXPECT_NEAR(Prop2, p.prop2, 1e-7);
  Expectamounts(Comp1, p.comp1, 1e-5, "Comp1");
  Expectamounts(Comp2, p.comp2, 1e-5, "Comp2");
  // The script route writes no bulk block to the log.
  EXPECT_EQ(Scriptblock(b.Log(), Onebulkblock), "");
}

const std::string Oneq = "select one bulk composition within the range specified ? ";
const std::string Splitq = "select a bulk composition range within the range specified ? ";
const std::string Partq = "start and finish proportions across bulk composition range : ";
const std::string Incq = "how many increments (max = 100) : ";

// Worked: part 0.2 0.6 gives SiO2 50 + 0.2·(20 - 50) = 44 and 50 + 0.6·(20 - 50) = 32. A single
// proportion for one composition is clamped to 0..1: 1.5 takes the second end and -2 the first. A
// reversed pair, a lone 1, a word or an empty answer falls back to the whole line. An increment
// answer of 1, or a word, keeps 100, while 7 is taken.
INSTANTIATE_TEST_SUITE_P(
    Readcomps, Scriptrange,
    ::testing::Values(
        Partcase{"onebulkabove1", Yes, Yes, "1.5\n",
                 {"making one bulk composition within the range specified,\n",
                  "proportion across bulk composition range to use : ", "composition\n", "  20  30  50 (1.000 across original range)\n"},
                 1, 0, 1, {20, 30, 50}, {20, 30, 50}},
        Partcase{"onebulkaskedbelow0", Ask, Yes, "y\n-2\n",
                 {Oneq, "proportion across bulk composition range to use : ", "  50  30  20 (0 across original range)\n"},
                 1, 0, 1, {50, 30, 20}, {50, 30, 20}},
        Partcase{"part", No, Yes, "0.2 0.6\n5\n",
                 {"making a bulk composition range within the range specified,\n", Partq, Incq,
                  "composition\n", "  44  30  26\n  32  30  38      (5 increments across 0.200 to 0.600 of original range)\n"},
                 6, 0.2, 0.6, {43.99999991059303, 30.0, 26.000000089406967}, {31.999999284744263, 30.0, 38.00000071525574}},
        Partcase{"partreversed", No, Yes, "0.6 0.2\n", {Partq, "composition\n", "(100 increments across 0 to 1.000 of original range)\n"},
                 101, 0, 1, {50, 30, 20}, {20, 30, 50}},
        Partcase{"onepoint", No, Yes, "0.3\n", {Partq, "composition\n", "  41  30  29 (0.300 across original range)\n"},
                 1, 0.3, 1, {41, 30, 29}, {41, 30, 29}},
        Partcase{"onepointat1", No, Yes, "1\n", {Partq, "composition\n", "(100 increments across 0 to 1.000 of original range)\n"},
                 101, 0, 1, {50, 30, 20}, {20, 30, 50}},
        Partcase{"notanumber", No, Yes, "half\n", {Partq, "composition\n", "(100 increments across"}, 101, 0, 1, {50, 30, 20}, {20, 30, 50}},
        Partcase{"wholelineaccepted", No, Ask, "\n\n7\n", {Splitq, Partq, Incq, "(7 increments across 0 to 1.000 of original range)\n"},
                 8, 0, 1, {50, 30, 20}, {20, 30, 50}},
        Partcase{"oneincrementkeeps100", No, Yes, "\n1\n", {Partq, Incq, "(100 increments across"}, 101, 0, 1, {50, 30, 20}, {20, 30, 50}},
        Partcase{"incrementsnotaword", No, Yes, "\nmany\n", {Incq, "(100 increments across"}, 101, 0, 1, {50, 30, 20}, {20, 30, 50}},
        Partcase{"nosplit", No, No, "", {"composition (from script)\n", "  50  30  20\n  20  30  50      (100 increments)\n"},
                 101, 0, 1, {50, 30, 20}, {20, 30, 50}}),
    [](const auto& info) { return std::string(info.param.what); });

// The increments of the script route are read as a small whole number.
TEST(Readcomps, ScriptIncrementsBeyondASmallIntegerStop) {
  // The dialogue answers 200 increments with a try-again message, but on the script route 200
  // stops the run in getinteger.
  Bulk b({"SiO2", "Al2O3", "MgO"}, "\n200\n\n");
  Scriptline({50, 30, 20}, {20, 30, 50});
  EXPECT_EQ(kdtest::Stopstatus(Readcomps), Statusfatal);
  EXPECT_TRUE(Contains(b.Screen(), kdtest::Bombed("getinteger", "expecting an integer (2); got: 200 - no increments")))
      << b.Screen();
}

// A part of the line is tabled over the places of the original line.
TEST(Readcomps, PartOfTheScriptLineTabled) {
  Bulk b({"SiO2", "Al2O3", "MgO"}, "0.2 0.6\n4\n");
  Scriptline({50, 30, 20}, {20, 30, 50});
  Readcomps();
  // Positions count within the chosen part, 1 to 5 for 4 increments, while prop places each one on
  // the whole line at 0.2 + (pos - 1)·0.1.
  EXPECT_EQ(b.Main(),
            "composition\n"
            "pos        1     2     3     4     5   (in this range)\n"
            "prop   0.200 0.300 0.400 0.500 0.600   (of overall range)\n"
            "  SiO2 44.00 41.00 38.00 35.00 32.00\n"
            " Al2O3 30.00 30.00 30.00 30.00 30.00\n"
            "   MgO 26.00 29.00 32.00 35.00 38.00\n");
}

// ---------------------------------------------------------------------------
// The log blocks, pasted into a datafile script, give the same compositions.

struct Roundtripcase {
  const char* what;
  std::string answers;
  int32_t ncomp;  // as the script reader leaves it
  Yesnoask setbulk;
};

class Bulkroundtrip : public ::testing::TestWithParam<Roundtripcase> {};

TEST_P(Bulkroundtrip, LogBlockReadBack) {
  const Roundtripcase& r = GetParam();
  Bulk b({"SiO2", "Al2O3", "MgO", "FeO"}, r.answers);
  Readcomps();
  // The results are kept before both compositions are cleared, so the script reader must rebuild
  // them from the block alone.
  const Arr<double, 1, Maxcomp> comp1 = Comp1, comp2 = Comp2;
  const std::string block = Scriptblock(b.Log(), Onebulkblock);
  ASSERT_FALSE(block.empty());
  Comp1.Fill(0);
  Comp2.Fill(0);
  // The screen is cleared so that only what the script reader prints is checked.
  b.dialogue.Clearscreen();
  Readscript1(block);
  // An empty screen means the script reader raised nothing.
  EXPECT_EQ(b.Screen(), "");  // no script problems
  // The line's 17 increments are not carried into Ncomp: after reading back it is 101.
  EXPECT_EQ(Ncomp, r.ncomp);
  EXPECT_EQ(Control1.setbulk, r.setbulk);
  EXPECT_EQ(Control1.bulkcount, 4);
  for (long k = 1; k <= 4; ++k) {
    EXPECT_NEAR(Comp1[k], comp1[k], 1e-4) << k;
    if (r.ncomp > 1) {
      EXPECT_NEAR(Comp2[k], comp2[k], 1e-4) << k;
    }
  }
}

// In onescaled, 1 1 1 5 must come back as the scaled amounts Comp1 held, 12.5 12.5 12.5 62.5.
INSTANTIATE_TEST_SUITE_P(
    Readcomps, Bulkroundtrip,
    ::testing::Values(Roundtripcase{"one", "0\n45.5 20.25 17.75 16.5\n", 1, Ask},
                      Roundtripcase{"onescaled", "0\n1 1 1 5\n", 1, Ask},
                      Roundtripcase{"line", "1\n40 30 20 10\n10 20 30 40\n17\n", 101, Ask}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The masses of the compositions.

struct Masscase {
  const char* what;
  std::vector<const char*> components;
  std::string answers;
  Yesnoask calcrho;
  float bulkwt, bulkwt1, bulkwt2;
};

class Masses : public ::testing::TestWithParam<Masscase> {};

TEST_P(Masses, OfOxidesAndElements) {
  const Masscase& m = GetParam();
  // Components are added by hand, each with divisor 1, because the names decide the masses: an
  // unknown name gives 0.
  Bulk b({}, m.answers);
  for (const char* name : m.components) {
    Compname[++Nuv] = name;
    Compdiv[Nuv] = 1;
  }
  Control1.calcrho = m.calcrho;
  Bulkwt = Bulkwt1 = Bulkwt2 = -1.0f;  // left by an earlier calculation
  Readcomps();
  EXPECT_FLOAT_EQ(Bulkwt, m.bulkwt);
  EXPECT_FLOAT_EQ(Bulkwt1, m.bulkwt1);
  EXPECT_FLOAT_EQ(Bulkwt2, m.bulkwt2);
}

// 66.71 agrees with 0.4·60.08 + 0.3·101.96 + 0.3·40.30, each share times its oxide's formula mass;
// the line's two ends agree the same way. A line sets Bulkwt1 and Bulkwt2 and leaves Bulkwt, one
// unknown name makes the whole mass 0, and calcrho No leaves all three as they were.
INSTANTIATE_TEST_SUITE_P(
    Readcomps, Masses,
    ::testing::Values(
        Masscase{"oxides", {"SiO2", "Al2O3", "MgO"}, "0\n40 30 30\n", Yes, 66.71000671386719f, -1, -1},
        Masscase{"elements", {"Si", "Al", "Mg"}, "0\n40 30 30\n", Yes, 26.61600112915039f, -1, -1},
        Masscase{"unknownname", {"SiO2", "Xy", "MgO"}, "0\n40 30 30\n", Yes, 0, -1, -1},
        Masscase{"notasked", {"SiO2", "Al2O3", "MgO"}, "0\n40 30 30\n", No, -1, -1, -1},
        Masscase{"line", {"SiO2", "Al2O3", "MgO"}, "1\n50 25 25\n20 30 50\n4\n", Yes, -1, 65.60499572753906f,
                 62.754005432128906f},
        Masscase{"lineunknown", {"SiO2", "Al2O3", "Xy"}, "1\n50 25 25\n20 30 50\n4\n", Yes, -1, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kd
