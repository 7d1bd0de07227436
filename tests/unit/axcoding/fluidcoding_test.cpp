/*
 * Checks how the phase section reader codes H2O and CO2. Each case builds datafile text and reads
 * it through kdtest::Section. It then inspects the global Fluidtype, the solution-phase records
 * reached through Ss, or the fatal line on the screen. The builders Fluid, Aqueous and Aqueousco2,
 * and the fixed texts Co2third and Garnet, assemble whole phases so that a case changes only the
 * word under test. Every datafile gets a closing "*" line before it is read.
 */
#include "axcoding/fluidcoding.h"

#include <gtest/gtest.h>

#include <string>

#include "axcoding/axtest.h"

namespace kd {
namespace {

using kdtest::Section;
using kdtest::Ss;

// The H2O-CO2 phase of two end-members: name, variable, end-members in order
// and the mixing words.
std::string Fluid(const std::string& var = "x(CO2)", const std::string& em1 = "H2O",
                  const std::string& em2 = "CO2", const std::string& model = "sf W(H2O,CO2) 10 0.1 0") {
  // With the defaults this gives "fl 2 x(CO2) 0.3", proportions for H2O and CO2, "sf W(H2O,CO2) 10
  // 0.1 0", site fractions xa and xb, and the end-member line. em1 and em2 appear both in the p()
  // names and in the end-member line, so swapping them reorders the whole phase.
  return "fl 2 " + var + " 0.3\n p(" + em1 + ") 1 1 1 1 -1 1 p(" + em2 + ") 1 1 0 1 1 1\n " + model +
         "\n 2 xa 1 1 1 1 -1 1 xb 1 1 0 1 1 1\n " + em1 + " 1 1 xa 1 " + em2 + " 1 1 xb 1\n";
}

// H2O with a dissolved species, without CO2.
std::string Aqueous(const std::string& var = "p(H2O)") {
  // H2O and NaCl mix ideally. var replaces only the first variable name, so a wrong one can be fed
  // to the reader.
  return "aqs 2 " + var + " 0.9\n p(H2O) 1 1 0 1 1 1 p(NaCl) 1 1 1 1 -1 1\n ideal\n"
         " 2 xw 1 1 0 1 1 1 xs 1 1 1 1 -1 1\n H2O 1 1 xw 1 NaCl 1 1 xs 1\n";
}

// H2O, CO2 and a dissolved species; w12 is the H2O-CO2 term a b c.
std::string Aqueousco2(const std::string& w12 = "0 0 0", const std::string& vars = "p(H2O) 0.8 p(CO2) 0.1",
                       const std::string& ems = "H2O CO2") {
  // These two lines split ems at its first blank: "H2O CO2" gives em1 "H2O" and em2 "CO2". With no
  // blank, find gives npos, so both names would be the whole string.
  const std::string em1 = ems.substr(0, ems.find(' '));
  const std::string em2 = ems.substr(ems.find(' ') + 1);
  // The asf terms come in the order W(em1,em2) w12, W(em1,NaCl) 5 0 0, W(em2,NaCl) 0 0 0, followed
  // by the sizes a(em1) 2, a(em2) 3 and a(NaCl) 4 0.1 0.2.
  return "solution 3 " + vars + "\n p(" + em1 + ") 1 1 0 1 1 1 p(" + em2 +
         ") 1 1 0 1 1 2 p(NaCl) 1 1 1 2 -1 1 -1 2\n"
         " asf W(" + em1 + "," + em2 + ") " + w12 + " W(" + em1 + ",NaCl) 5 0 0 W(" + em2 +
         ",NaCl) 0 0 0\n a(" + em1 + ") 2 0 0 a(" + em2 + ") 3 0 0 a(NaCl) 4 0.1 0.2\n"
         " 3 xw 1 1 0 1 1 1 xc 1 1 0 1 1 2 xs 1 1 1 2 -1 1 -1 2\n " +
         em1 + " 1 1 xw 1 " + em2 + " 1 1 xc 1 NaCl 1 1 xs 1\n";
}

// H2O, a dissolved species and CO2, in that order.
const std::string Co2third =
    "solution 3 p(H2O) 0.8 p(CO2) 0.1\n p(H2O) 1 1 0 1 1 1 p(NaCl) 1 1 0 1 1 2"
    " p(CO2) 1 1 1 2 -1 1 -1 2\n ideal\n 3 xw 1 1 0 1 1 1 xs 1 1 0 1 1 2 xc 1 1 1 2 -1 1 -1 2\n"
    " H2O 1 1 xw 1 NaCl 1 1 xs 1 CO2 1 1 xc 1\n";

// This is a garnet with no H2O or CO2; it is used for the case in which Fluidtype stays 0.
const std::string Garnet =
    "gt 2 x(gt) 0.5 p(py) 1 1 1 1 -1 x p(alm) 1 1 0 1 1 x sf W(py,alm) 2.5 0 0 2 "
    "xMgX 1 1 1 1 -1 x xFeX 1 1 0 1 1 x py 1 1 xMgX 3 alm 1 1 xFeX 3\n";

// Each case pairs a datafile text and the Calcmode set before reading with the Fluidtype expected
// after it.
struct Typecase {
  const char* name;
  std::string text;
  int calcmode;
  int fluidtype;
};

// gtest finds this overload by argument-dependent lookup, so failure messages show the case name.
void PrintTo(const Typecase& c, std::ostream* os) { *os << c.name; }

class Fluidtypes : public ::testing::TestWithParam<Typecase> {};

TEST_P(Fluidtypes, FromTheCodingOfH2OAndCO2) {
  Section run;
  // Calcmode is set after the Section is built, so the constructor's global resets run first.
  Calcmode = GetParam().calcmode;
  run.Read(GetParam().text + "*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Fluidtype, GetParam().fluidtype);
}

// Pure H2O gives 1, pure CO2 gives 2 and the fluid phase gives 3. Both pure phases give 4 under
// Calcmode 0 or 2, but the same text stops under Calcmode 3 (see Fluidstop). The aqueous phase
// gives 6 without CO2 and 7 with it.
INSTANTIATE_TEST_SUITE_P(
    Coding, Fluidtypes,
    ::testing::Values(Typecase{"None", Garnet + "q\n", 3, 0},
                      Typecase{"PureH2O", "q\nH2O\n", 3, 1},
                      Typecase{"PureCO2", "CO2\ncc\n", 3, 2},
                      Typecase{"FluidPhase", "q\n" + Fluid(), 3, 3},
                      Typecase{"BothPure", "H2O\nCO2 0.5\n", 0, 4},
                      Typecase{"BothPureReactions", "H2O\nCO2\n", 2, 4},
                      Typecase{"Aqueous", Aqueous(), 3, 6},
                      Typecase{"AqueousWithCO2", Aqueousco2(), 3, 7}),
    [](const ::testing::TestParamInfo<Typecase>& info) { return info.param.name; });

// The datafile name fl becomes "fluid". Whatever mixing was given, the phase gets model 2 with one
// W between end-members 1 and 2, set to a=1, b=c=0, and alpha a=1, b=c=0 for both end-members. The
// default W(H2O,CO2) 10 0.1 0 thus ends as wa 1 and wb 0.
TEST(Fluidcoding, FluidPhaseGetsItsNameAndFixedMixing) {
  Section run;
  run.Read(Fluid() + "*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const Solutionphaserecord& r = Ss(1);
  EXPECT_EQ(r.phname, "fluid");
  EXPECT_EQ(r.model, 2);
  EXPECT_EQ(r.nnonzero, 1);
  EXPECT_EQ(r.nonzero[1].windex, 1);
  EXPECT_EQ(r.nonzero[1].em1, 1);
  EXPECT_EQ(r.nonzero[1].em2, 2);
  EXPECT_EQ(r.wa[1], 1.0f);
  EXPECT_EQ(r.wb[1], 0.0f);
  EXPECT_EQ(r.wc[1], 0.0f);
  for (int e = 1; e <= 2; ++e) {
    EXPECT_EQ(r.alphaa[e], 1.0f);
    EXPECT_EQ(r.alphab[e], 0.0f);
    EXPECT_EQ(r.alphac[e], 0.0f);
  }
  // An ideal fluid is given the same mixing.
  Section ideal;
  // A new Section resets the records, so Ss(1) now holds the ideal fluid.
  ideal.Read(Fluid("x(CO2)", "H2O", "CO2", "ideal") + "*\n");
  ASSERT_FALSE(ideal.Stopped()) << ideal.Screen();
  EXPECT_EQ(Ss(1).model, 2);
  EXPECT_EQ(Ss(1).nnonzero, 1);
  EXPECT_EQ(Ss(1).wa[1], 1.0f);
}

// Here W(H2O,CO2), given as 0 0 0, becomes 1, and a(H2O) 2 and a(CO2) 3 both become 1. W(H2O,NaCl)
// 5 and a(NaCl) 4 0.1 are kept. The zero W(CO2,NaCl) is not listed, which leaves two nonzero
// terms, (1,2) and (1,3). The name aq replaces the datafile's "solution".
TEST(Fluidcoding, AqueousPhaseWithCO2KeepsItsOtherTerms) {
  Section run;
  run.Read(Aqueousco2() + "*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const Solutionphaserecord& r = Ss(1);
  EXPECT_EQ(r.phname, "aq");
  EXPECT_EQ(r.model, 2);
  ASSERT_EQ(r.nnonzero, 2);
  EXPECT_EQ(r.nonzero[1].windex, 1);
  EXPECT_EQ(r.nonzero[1].em1, 1);
  EXPECT_EQ(r.nonzero[1].em2, 2);
  EXPECT_EQ(r.nonzero[2].windex, 2);
  EXPECT_EQ(r.nonzero[2].em1, 1);
  EXPECT_EQ(r.nonzero[2].em2, 3);
  EXPECT_EQ(r.wa[1], 1.0f);
  EXPECT_EQ(r.wa[2], 5.0f);
  EXPECT_EQ(r.alphaa[1], 1.0f);
  EXPECT_EQ(r.alphaa[2], 1.0f);
  EXPECT_EQ(r.alphaa[3], 4.0f);
  EXPECT_EQ(r.alphab[3], 0.1f);
}

// A b term of 0.01 on W(H2O,CO2) is accepted here, whereas a nonzero a term stops (case AqW). The
// pair still takes one entry at index 1, and b is cleared to 0.
TEST(Fluidcoding, H2OCO2TermWithTemperatureDependenceIsListedOnce) {
  Section run;
  run.Read(Aqueousco2("0 0.01 0") + "*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const Solutionphaserecord& r = Ss(1);
  ASSERT_EQ(r.nnonzero, 2);
  EXPECT_EQ(r.nonzero[1].windex, 1);
  EXPECT_EQ(r.nonzero[2].windex, 2);
  EXPECT_EQ(r.wa[1], 1.0f);
  EXPECT_EQ(r.wb[1], 0.0f);
}

// Without CO2 the model stays 0 and no W term is listed, yet the phase is still renamed aq.
TEST(Fluidcoding, AqueousPhaseWithoutCO2) {
  Section run;
  run.Read(Aqueous() + "*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Ss(1).phname, "aq");
  EXPECT_EQ(Ss(1).model, 0);
  EXPECT_EQ(Ss(1).nnonzero, 0);
}

// The pure H2O read before the aqueous phase is dropped, so Fluidtype is that of the solution. The
// pure records keep only q and ky, in order, while Np counts 4.
TEST(Fluidcoding, PureH2OGivesWayToTheSolutionPhase) {
  Section run;
  run.Read("q\nH2O\n" + Aqueous() + "ky\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Fluidtype, 6);
  EXPECT_EQ(Np, 4);
  EXPECT_EQ(Np0, 2);
  EXPECT_EQ((*Prec0)[1].emname, "q");
  EXPECT_EQ((*Prec0)[2].emname, "ky");
}

// H2O, the end-member of the pure phase "water" read after q, is reported at 0 and 2. A name not
// found returns false with both outputs set to 0.
TEST(Fluidcoding, WherevFindsPurePhasesByTheirEndMember) {
  Section run;
  run.Read("q\nwater 1 H2O\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Fluidtype, 1);
  int32_t ph = -1, em = -1;
  EXPECT_TRUE(Wherev("H2O", ph, em));
  EXPECT_EQ(ph, 0);
  EXPECT_EQ(em, 2);
  EXPECT_FALSE(Wherev("CO2", ph, em));
  EXPECT_EQ(ph, 0);
  EXPECT_EQ(em, 0);
}

// Each case must end with Statusfatal and print the fatal line built from where and message.
struct Stopcase {
  const char* name;
  std::string text;
  int calcmode;
  const char* where;
  const char* message;
};

void PrintTo(const Stopcase& c, std::ostream* os) { *os << c.name; }

class Fluidstop : public ::testing::TestWithParam<Stopcase> {};

TEST_P(Fluidstop, StopsTheRun) {
  Section run;
  Calcmode = GetParam().calcmode;
  run.Read(GetParam().text + "*\n");
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_TRUE(run.Bombedwith(GetParam().where, GetParam().message)) << run.Screen();
}

// CO2InSolutionOnly renames the end-members to CO2 and HCl, so the solution holds no H2O. Putting
// a pure H2O in front of the same text gives DifferentPhases. Co2third places CO2 third, behind
// NaCl.
INSTANTIATE_TEST_SUITE_P(
    Coding, Fluidstop,
    ::testing::Values(
        Stopcase{"BothPurePhaseDiagrams", "H2O\nCO2\n", 3, "read", "H2O-CO2 must be coded as a fluid phase"},
        Stopcase{"CO2InSolutionOnly", Aqueousco2("0 0 0", "p(CO2) 0.1 p(Na) 0.1", "CO2 HCl"), 0, "read",
                 "CO2 not where it belongs in a phase"},
        Stopcase{"DifferentPhases", "H2O\n" + Aqueousco2("0 0 0", "p(CO2) 0.1 p(Na) 0.1", "CO2 HCl"), 0,
                 "read", "H2O and CO2 in different phases"},
        Stopcase{"TwoSolutionPhases", Aqueous() + Aqueous(), 0, "reading",
                 "H2O in more than one ss phase"},
        Stopcase{"FluidVariable", Fluid("y(CO2)"), 0, "read", "fluid variable must be \"x(CO2)\""},
        Stopcase{"FluidOrder", Fluid("x(CO2)", "CO2", "H2O", "sf W(CO2,H2O) 10 0 0"), 0, "read",
                 "1st H2O-CO2 end-member must be \"H2O\""},
        Stopcase{"AqVariable1", Aqueousco2("0 0 0", "x(H2O) 0.8 p(CO2) 0.1"), 0, "read",
                 "1st H2O-CO2 aq variable must be \"p(H2O)\""},
        Stopcase{"AqVariable2", Aqueousco2("0 0 0", "p(H2O) 0.8 p(CO2a) 0.1"), 0, "read",
                 "2nd H2O-CO2 aq variable must be \"p(CO2)\""},
        Stopcase{"AqOrder", Aqueousco2("0 0 0", "p(H2O) 0.8 p(CO2) 0.1", "CO2 H2O"), 0, "read",
                 "1st H2O-CO2 aq end-member must be \"H2O\""},
        Stopcase{"AqOrder2", Co2third, 0, "read", "2nd H2O-CO2 aq end-member must be \"CO2\""},
        Stopcase{"AqW", Aqueousco2("0.5 0 0"), 0, "read", "you must set W(H2O-CO2) = 0"},
        Stopcase{"AqueousVariable", Aqueous("x(H2O)"), 0, "read",
                 "1st aqueous variable name must be \"p(H2O)\""}),
    [](const ::testing::TestParamInfo<Stopcase>& info) { return info.param.name; });

}  // namespace
}  // namespace kd
