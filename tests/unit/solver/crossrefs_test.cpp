// The solver's working form of an assemblage: the working end-members, the
// variable layout with its modes and their guesses, the fluid variable, the
// linear limits, the site fractions to check, the covariances, and the stops
// at each capacity.
#include "solver/crossrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Assemblage;
using kdtest::Solverrun;

// Collects the first n entries of the 1-based Name array as strings, so a whole working end-member
// list can be compared in one assertion.
std::vector<std::string> Names(int32_t n) {
  std::vector<std::string> v;
  for (int32_t i = 1; i <= n; ++i) v.push_back(Name[i].str());
  return v;
}

// With sp, pl, and and q, sp's three end-members come first, then pl's two, then the pure phases.
// Only the first end-member of each solution phase carries its record (sp is record 3, pl record
// 4) and its first variable (3 and 5); the others carry 0. The variables are P, T, x(sp), z(sp)
// and x(pl), so Nx = 5. The four modes follow them at Nx + 1 to Nx + 4.
TEST(Makecrossrefs, SolutionPhasesThenPurePhasesWithTheirModes) {
  Solverrun run(kdtest::Solids);
  Control1.modesbynle = Yes;
  Makecrossrefs(Assemblage({"sp", "pl", "and", "q"}));
  EXPECT_EQ(Names(Ncv), (std::vector<std::string>{"py", "alm", "gr", "ab", "an", "and", "q"}));
  EXPECT_EQ(Nne, 7);
  EXPECT_TRUE(Startss[1] && Startss[4]);
  EXPECT_FALSE(Startss[2] || Startss[3] || Startss[5] || Startss[6]);
  EXPECT_EQ(Em2ss[1], 3);
  EXPECT_EQ(Em2x[1], 3);
  EXPECT_EQ(Em2ss[4], 4);
  EXPECT_EQ(Em2x[4], 5);
  EXPECT_EQ(Em2ss[2], 0);
  EXPECT_EQ(Nx, 5);
  EXPECT_EQ(Nxpss, 2);
  EXPECT_EQ(Nxp, 4);
  // The literal is split after the escape so that the C is not read as another hex digit of it.
  const std::vector<std::string> names = {"P(kbar)", "T(\xA1" "C)", "x(sp)", "z(sp)", "x(pl)", "sp", "pl", "and", "q"};
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(Xname[i].str(), names[i - 1]) << i;
  // Mode j maps to its phase record: sp 3 and pl 4 among the solution phases, and 1 and q 3 among
  // the pure phases. Only solution phases have a first variable, so the pure phases get 0.
  const int32_t mp2ss[] = {3, 4, 1, 3}, mp2x[] = {3, 5, 0, 0};
  for (int32_t j = 1; j <= 4; ++j) {
    EXPECT_EQ(Mp2ss[j], mp2ss[j - 1]) << j;
    EXPECT_EQ(Mp2x[j], mp2x[j - 1]) << j;
    EXPECT_EQ(Inacc1[Nx + j], Boundmode);
    EXPECT_EQ(Typx[Nx + j], 0.0001);
    EXPECT_TRUE(Bx[Nx + j]);
  }
  // Compositional variables take the record's scaling, in double.
  EXPECT_EQ(Xfaca[4], static_cast<double>((*Prec1)[3].vars[2].scale));
  // The guess is held as a float in the record, so only its widened value compares equal.
  EXPECT_EQ(Xguess[3], static_cast<double>(0.2f));
  // P and T take their scaling and typical size from the global constants, not from any phase
  // record.
  EXPECT_EQ(Xfaca[1], static_cast<double>(Pfaca));
  EXPECT_EQ(Typx[2], static_cast<double>(Typt));
  EXPECT_EQ(Inacc2[1], Boundrange);
  EXPECT_EQ(Nsite[1], 1);
  EXPECT_EQ(Nsite[7], 1);
  // The pure phase "and", working end-member 6, takes its data from pure-phase record 1.
  EXPECT_EQ((*Td)[6][1], (*Prec0)[1].td[1]);
  // No variable or mode is fixed on an isopleth here, and with no fluid there is no CO2 variable.
  EXPECT_TRUE(Nothingset);
  EXPECT_TRUE(Nothingmodeset);
  EXPECT_EQ(Pxco2, 0);
  EXPECT_FALSE(Xco2set);
}

// One assemblage and the mode guesses expected for it, in mode order.
struct Guesscase {
  std::vector<const char*> phases;
  std::vector<double> guesses;
};

class Modeguesses : public ::testing::TestWithParam<Guesscase> {};

// Whatever the count of modes, their starting guesses must add up to 1 within rounding.
TEST_P(Modeguesses, SpreadEvenlyAndSumToOne) {
  Solverrun run(kdtest::Solids);
  Control1.modesbynle = Yes;
  Makecrossrefs(Assemblage(GetParam().phases));
  const std::vector<double>& expected = GetParam().guesses;
  ASSERT_EQ(Nxp, static_cast<int32_t>(expected.size()));
  double sum = 0;
  for (int32_t j = 1; j <= Nxp; ++j) {
    EXPECT_NEAR(Xguess[Nx + j], expected[j - 1], 1e-15) << j;
    sum += Xguess[Nx + j];
  }
  EXPECT_NEAR(sum, 1.0, 1e-15);
}

// The guesses rise by equal steps from the first mode to the last. With four modes they are 3, 4,
// 5 and 6 eighteenths; with three, 2, 3 and 4 ninths; a lone mode gets 1.
INSTANTIATE_TEST_SUITE_P(Makecrossrefs, Modeguesses,
                         ::testing::Values(Guesscase{{"q"}, {1.0}}, Guesscase{{"gt", "q"}, {1.0 / 3, 2.0 / 3}},
                                           Guesscase{{"gt", "and", "q"}, {2.0 / 9, 1.0 / 3, 4.0 / 9}},
                                           Guesscase{{"gt", "pl", "and", "q"}, {1.0 / 6, 2.0 / 9, 5.0 / 18, 1.0 / 3}}));

// With no solution phase there are no compositional variables, limits or site fractions. All three
// phases stay working end-members, but kyanite, whose activity is fixed through Lnaposp = 2, gets
// no mode.
TEST(Makecrossrefs, PurePhasesOnly) {
  Solverrun run(kdtest::Solids);
  Control1.modesbynle = Yes;
  Lnaposp = 2;  // kyanite's activity is fixed
  Makecrossrefs(Assemblage({"and", "ky", "q"}));
  EXPECT_EQ(Nx, 2);
  EXPECT_EQ(Nxvarlim, 0);
  EXPECT_EQ(Nsfnh, 0);
  EXPECT_EQ(Pxco2, 0);
  EXPECT_FALSE(Xco2set);
  EXPECT_EQ(Names(Ncv), (std::vector<std::string>{"and", "ky", "q"}));
  EXPECT_EQ(Nxp, 2);
  EXPECT_EQ(Xname[3].str(), "and");
  EXPECT_EQ(Xname[4].str(), "q");
}

// With Nmu = 1 the last phase, q, stands for a chemical potential and loses its mode, so the
// second mode is ky.
TEST(Makecrossrefs, ChemicalPotentialPseudoPhasesGetNoMode) {
  Solverrun run(kdtest::Solids);
  Control1.modesbynle = Yes;
  Nmu = 1;  // q stands last
  Makecrossrefs(Assemblage({"and", "ky", "q"}));
  EXPECT_EQ(Nxp, 2);
  EXPECT_EQ(Xname[4].str(), "ky");
}

// When the fluid is a buffer, it keeps x(CO2) as variable 3 but gets no mode, so only cc and q
// have modes.
TEST(Makecrossrefs, BufferingFluidHasNoModeButKeepsItsVariable) {
  Solverrun run(kdtest::Fluid);
  Control1.modesbynle = Yes;
  Control1.exbuff = Yes;
  Fluidpos = 1;
  Makecrossrefs(Assemblage({"fluid", "cc", "q"}));
  EXPECT_EQ(Nx, 3);
  EXPECT_EQ(Xname[3].str(), "x(CO2)");
  EXPECT_EQ(Nxpss, 0);
  EXPECT_EQ(Nxp, 2);
  EXPECT_EQ(Xname[4].str(), "cc");
}

// One fluid setup: the data file, the phases, and the Fluidtype to run under. It also gives
// whether x(CO2) or p(CO2) is fixed on an isopleth and the Xco2set left by the enumeration. It
// then lists the expected variable index and Xco2set.
struct Fluidcase {
  const char* name;
  const char* datafile;
  std::vector<const char*> phases;
  int32_t fluidtype;  // as the test puts it
  bool fixed;         // the fluid variable on an isopleth
  bool before;        // Xco2set as the enumeration left it
  int32_t pxco2;
  bool xco2set;
};

// gtest uses this to print the case by its name in failure messages.
void PrintTo(const Fluidcase& c, std::ostream* os) { *os << c.name; }

class Fluidvariable : public ::testing::TestWithParam<Fluidcase> {};

// The isopleth flag is set on record 1's variable named x(CO2) or p(CO2), and Xco2set is preset.
// This shows whether Makecrossrefs recomputes the flag or keeps it.
TEST_P(Fluidvariable, ByExactNameAndFluidKind) {
  const Fluidcase& c = GetParam();
  Solverrun run(c.datafile);
  Fluidtype = c.fluidtype;
  for (int32_t v = 1; v <= (*Prec1)[1].nvar; ++v)
    if ((*Prec1)[1].vars[v].vname == "x(CO2)" || (*Prec1)[1].vars[v].vname == "p(CO2)")
      (*Prec1)[1].vars[v].isoset = c.fixed;
  Xco2set = c.before;
  Makecrossrefs(Assemblage(c.phases));
  EXPECT_EQ(Pxco2, c.pxco2);
  EXPECT_EQ(Xco2set, c.xco2set);
  EXPECT_EQ(Onlyxco2set, c.xco2set && Nisset == 1);
  EXPECT_EQ(Nothingset, !c.fixed || c.pxco2 == 0 ? Nisset == 0 : false);
}

// Under Fluidtype 3 only "fluid" gives Pxco2, and under 7 only "aq". With "fluid", Xco2set follows
// the isopleth flag and drops a preset true. With "aq" the preset value stands.
INSTANTIATE_TEST_SUITE_P(
    Makecrossrefs, Fluidvariable,
    ::testing::Values(Fluidcase{"Fluid", kdtest::Fluid, {"fluid", "q"}, 3, false, true, 3, false},
                      Fluidcase{"FluidFixed", kdtest::Fluid, {"fluid", "q"}, 3, true, false, 3, true},
                      Fluidcase{"FluidAbsent", kdtest::Fluid, {"cc", "q"}, 3, false, true, 0, false},
                      Fluidcase{"Xco2UnderFluidtype7", kdtest::Fluid, {"fluid", "q"}, 7, false, false, 0, false},
                      Fluidcase{"Aq", kdtest::Aqueousco2, {"aq", "q"}, 7, false, false, 4, false},
                      // With "aq" the enumeration's choice stands.
                      Fluidcase{"AqKeepsTheEnumerations", kdtest::Aqueousco2, {"aq", "q"}, 7, false, true, 4, true},
                      Fluidcase{"Pco2UnderFluidtype3", kdtest::Aqueousco2, {"aq", "q"}, 3, false, true, 0, false}),
    [](const ::testing::TestParamInfo<Fluidcase>& info) { return std::string(info.param.name); });

// sp's single limit is 1/2 x - 1/3 z + 1 > 0. gt and fsp have one variable each, so sp's variables
// are 5 and 6. Its coefficients land in those columns and its constant in column Nx + 1 = 7. All
// other columns read 0/1.
TEST(Makecrossrefs, LimitRowsSitInThePhasesColumns) {
  Solverrun run(kdtest::Solids);
  for (int32_t m = 1; m <= Npss; ++m) (*Prec1)[m].nlimit = 0;
  Solutionphaserecord& sp = (*Prec1)[3];
  sp.nlimit = 1;
  sp.limnum[1][1] = 1;
  sp.limden[1][1] = 2;
  sp.limnum[1][2] = -1;
  sp.limden[1][2] = 3;
  sp.limnum[1][3] = 1;
  sp.limden[1][3] = 1;
  Makecrossrefs(Assemblage({"gt", "fsp", "sp"}));
  ASSERT_EQ(Nx, 6);
  ASSERT_EQ(Nxvarlim, 1);
  const int32_t num[] = {0, 0, 0, 0, 1, -1, 1}, den[] = {1, 1, 1, 1, 2, 3, 1};
  for (int32_t c = 1; c <= 7; ++c) {
    EXPECT_EQ(Xvarlimn[1][c], num[c - 1]) << c;
    EXPECT_EQ(Xvarlimd[1][c], den[c - 1]) << c;
  }
}

// Only sp has unhandled site fractions, numbers 2 and 3. Each gets an entry with sp's 3 and sp's
// first variable, 5.
TEST(Makecrossrefs, SiteFractionsNotHandledAreListed) {
  Solverrun run(kdtest::Solids);
  for (int32_t m = 1; m <= Npss; ++m) (*Prec1)[m].allhandled = true;
  Solutionphaserecord& sp = (*Prec1)[3];
  sp.allhandled = false;
  sp.sfhandled[1] = true;
  sp.sfhandled[2] = false;
  sp.sfhandled[3] = false;
  Makecrossrefs(Assemblage({"gt", "fsp", "sp"}));
  ASSERT_EQ(Nsfnh, 2);
  EXPECT_EQ(Sfnhip[1], 3);
  EXPECT_EQ(Sfnhk[1], 2);
  EXPECT_EQ(Sfnhix[1], 5);
  EXPECT_EQ(Sfnhk[2], 3);
  EXPECT_EQ(Sfnhix[2], 5);
}

// Row i, column j of Cov is working end-member i's covrow at the datafile number of end-member j.
// For example, fsp's first end-member against "and" gives 100 + 10 = 110.
TEST(Makecrossrefs, CovariancesFollowTheDatafilesNumbering) {
  Solverrun run(kdtest::Solids);
  Control1.calcsdnle = Yes;
  // Datafile numbering: gt 1-2, fsp 3-4, sp 5-7, pl 8-9, and 10, ky 11, q 12.
  for (int32_t j = 1; j <= Maxworkem; ++j) {
    (*Prec1)[2].ems[1].covrow[j] = 100.0f + j;
    (*Prec1)[2].ems[2].covrow[j] = 200.0f + j;
    (*Prec0)[1].covrow[j] = 300.0f + j;
  }
  Makecrossrefs(Assemblage({"fsp", "and"}));
  const float expected[3][3] = {{103, 104, 110}, {203, 204, 210}, {303, 304, 310}};
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ((*Cov)[i][j], expected[i - 1][j - 1]) << i << " " << j;
}

// Solution phases made by hand, of the end-member counts given, each with one
// variable fewer, its site fractions all handled and no limits.
void Handphases(const std::vector<int32_t>& nems) {
  // Np0 = 0 leaves the assemblage with solution phases only, so the counts below come from these
  // records alone.
  Npss = static_cast<int32_t>(nems.size());
  Np0 = 0;
  for (int32_t m = 1; m <= Npss; ++m) {
    Solutionphaserecord& r = (*Prec1)[m];
    r.phname = "ss" + std::to_string(m);
    r.nem = nems[m - 1];
    // Each phase has one variable fewer than its end-members, so n end-members add n - 1
    // variables.
    r.nvar = r.nem - 1;
    r.nsf = 0;
    r.allhandled = true;
    r.nlimit = 0;
    r.modeiso = false;
    for (int32_t e = 1; e <= r.nem; ++e) r.ems[e].emname = "e" + std::to_string(e);
    // Variables are reset to their defaults so nothing left by the data file is fixed or scaled.
    for (int32_t v = 1; v <= r.nvar; ++v) r.vars[v] = Variablerecord();
    for (int32_t f = 1; f <= Maxem; ++f) r.sfhandled[f] = false;
  }
}

// One capacity case: end-member counts, an optional extra setup, and the expected stop message
// with its status. An empty message means the run must not stop.
struct Stopcase {
  const char* name;
  std::vector<int32_t> nems;
  void (*adjust)();
  const char* what;  // empty: no stop
  int32_t status;
};

void PrintTo(const Stopcase& c, std::ostream* os) { *os << c.name; }

class Capacities : public ::testing::TestWithParam<Stopcase> {};

TEST_P(Capacities, StopAtEachLimit) {
  const Stopcase& c = GetParam();
  Solverrun run(kdtest::Solids);
  Handphases(c.nems);
  // The extra setup runs after Handphases so it can override the records that function just wrote.
  if (c.adjust) c.adjust();
  Phaseflags all;
  for (int32_t m = 1; m <= Npss; ++m) all[m] = true;
  // Runconsole catches a stop, so a fatal exit becomes an outcome the test can check.
  const kdtest::Outcome out = kdtest::Runconsole([&] { Makecrossrefs(all); });
  if (std::string(c.what).empty()) {
    EXPECT_FALSE(out.ended) << out.screen;
    return;
  }
  EXPECT_EQ(out.status, c.status);
  EXPECT_NE(out.screen.find(kdtest::Bombed("makecrossrefs", c.what) + "\n"), std::string::npos) << out.screen;
  // Only the site-fraction stop is an internal error.
  EXPECT_EQ(out.screen.find("This shouldn't have happened") != std::string::npos,
            std::string(c.what) == "no site fractions not handled too big")
      << out.screen;
}

// 13 + 13 + 13 + 1 variables make exactly 40.
const std::vector<int32_t> Fortyvariables = {14, 14, 14, 2};
const std::vector<int32_t> Fiftyendmembers = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};  // and 40 variables

// Each passing case sits at a limit, and the stopping case beside it is one over. 51 end-members
// are 9 × 5 + 2 × 3; 41 variables are 3 × 13 + 2. Limits run 4 × 8 + 4 = 36 against 37, and site
// fractions 6 + 6 = 12 against 13. At 40 variables, adding the phases' modes stops the run.
INSTANTIATE_TEST_SUITE_P(
    Makecrossrefs, Capacities,
    ::testing::Values(
        Stopcase{"FiftyEndMembers", Fiftyendmembers, nullptr, "", 0},
        Stopcase{"FiftyOneEndMembers", {5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3}, nullptr, "too many end-members", Statusfatal},
        Stopcase{"FortyVariables", Fortyvariables, nullptr, "", 0},
        Stopcase{"FortyOneVariables", {14, 14, 14, 3}, nullptr, "too many variables", Statusfatal},
        Stopcase{"FortyVariablesAndAMode", Fortyvariables, [] { Control1.modesbynle = Yes; }, "too many modes",
                 Statusfatal},
        Stopcase{"ThirtySixLimits", {2, 2, 2, 2, 2}, [] { for (int32_t m = 1; m <= 5; ++m) (*Prec1)[m].nlimit = m < 5 ? 8 : 4; }, "", 0},
        Stopcase{"ThirtySevenLimits", {2, 2, 2, 2, 2}, [] { for (int32_t m = 1; m <= 5; ++m) (*Prec1)[m].nlimit = m < 5 ? 8 : 5; },
                 "too many varlims", Statusfatal},
        Stopcase{"TwelveSiteFractions", {7, 7}, [] {
                   // Both phases get 6 unhandled site fractions, 12 in all.
                   for (int32_t m = 1; m <= 2; ++m) {
                     (*Prec1)[m].allhandled = false;
                     (*Prec1)[m].nsf = 6;
                   }
                 }, "", 0},
        Stopcase{"ThirteenSiteFractions", {7, 7}, [] {
                   // The second phase gets one more, 13 in all.
                   for (int32_t m = 1; m <= 2; ++m) {
                     (*Prec1)[m].allhandled = false;
                     (*Prec1)[m].nsf = m == 1 ? 6 : 7;
                   }
                 }, "no site fractions not handled too big", Statusfatal},
        Stopcase{"CovariancesWithinTheRows", Fiftyendmembers, [] { Control1.calcsdnle = Yes; }, "", 0}),
    [](const ::testing::TestParamInfo<Stopcase>& info) { return std::string(info.param.name); });

// A covariance row holds 50 entries. Four 14-end-member phases number 56 in the datafile, so
// choosing the fourth reaches past the row and stops.
TEST(Makecrossrefs, CovariancesPastTheRecordsRowsStop) {
  Solverrun run(kdtest::Solids);
  Handphases({14, 14, 14, 14});
  Control1.calcsdnle = Yes;
  Phaseflags fourth;
  fourth[4] = true;  // its end-members are 43..56 of the datafile
  const kdtest::Outcome out = kdtest::Runconsole([&] { Makecrossrefs(fourth); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("makecrossrefs",
                                           "too many end-members in the datafile for the covariances (max = 50) ")),
            std::string::npos)
      << out.screen;
  // The first phase's end-members are 1 to 14, inside the rows, so the same setup passes.
  Phaseflags first;
  first[1] = true;
  EXPECT_FALSE(kdtest::Runconsole([&] { Makecrossrefs(first); }).ended);
}

}  // namespace
}  // namespace kd
