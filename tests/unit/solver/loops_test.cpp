// The odometer digits of one assemblage's grid with the choice of what the
// solver calculates, and the minimum-Gibbs-energy grid.
#include "solver/loops.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "support/kdtest.h"

namespace kd {
namespace {

// The model with three compositional variables (x(CO2) the first) and two
// modes, five working end-members in one reaction of the first three, 4
// pressures and 6 temperatures.
struct Grid {
  // Captures what the code under test writes while the grid lives; each test compares Screen()
  // with the exact text it expects.
  kdtest::Console console;

  // Resets the four global tables first, so that no value from an earlier test reaches Setuploops,
  // and sends output to the screen so that the console sees it.
  Grid() {
    Resetkdglobal();
    Resetsolvertables();
    Resetvaluelists();
    Resetcontrolrecords();
    Whatsopen = Toscreen;
    R = std::make_unique<Rblock>();
    Nx = 5;
    Nxp = 2;
    // All seven variables start solved. Setuploops rewrites Bx[1] and Bx[2] according to the
    // variance, and the cases read them back as psolved and tsolved.
    for (int32_t i = 1; i <= Nx + Nxp; ++i) Bx[i] = true;
    Ncv = 5;
    // One reaction over end-members 1 to 3, with coefficients 1, -2 and 1. End-member 4 lies in no
    // reaction, so a log activity or chemical potential at position 4 gets a digit of 1 and a
    // message.
    Nr = 1;
    (*R)[1][1] = 1;
    (*R)[1][2] = -2;
    (*R)[1][3] = 1;
    // These give the last two digits of every case, 4 pressures then 6 temperatures, unless the
    // variance makes one of them 1.
    Nlp = 4;
    Nlt = 6;
    Variance = 2;
    Calcvariable = Solvedp;
    // With No here no bulk-composition digit appears; the cases that set Yes add a digit of Ncomp.
    Control1.modesbynle = No;
    Compname[3] = "MgO";
    Compname[4] = "FeO";
  }
  // Resets again so that the globals a case sets do not outlast it.
  ~Grid() {
    Resetkdglobal();
    Resetsolvertables();
    Resetvaluelists();
    Resetcontrolrecords();
  }
};

// One expected layout. Setup runs after Grid has set the defaults, limits lists the digits
// outermost first, and lines is the exact screen text.
struct Loopcase {
  const char* name;
  void (*setup)();
  std::vector<int32_t> limits;
  bool psolved, tsolved;
  std::string lines;  // written to the screen
};

// Lets the test framework print a case by its name.
void PrintTo(const Loopcase& c, std::ostream* os) { *os << c.name; }

class Setuploopsdigits : public ::testing::TestWithParam<Loopcase> {};

TEST_P(Setuploopsdigits, InTheirOrder) {
  const Loopcase& c = GetParam();
  Grid grid;
  c.setup();
  Indexarray limits;
  // Starts at -1 so that a call which never writes the count fails the size check.
  int32_t nloops = -1;
  Setuploops(limits, nloops);
  ASSERT_EQ(nloops, static_cast<int32_t>(c.limits.size()));
  // limits is 1-based and the expected vector is 0-based, hence k - 1.
  for (int32_t k = 1; k <= nloops; ++k) EXPECT_EQ(limits[k], c.limits[k - 1]) << k;
  EXPECT_EQ(Bx[1], c.psolved);
  EXPECT_EQ(Bx[2], c.tsolved);
  EXPECT_EQ(grid.console.Screen(), c.lines);
}

// The digit order the cases show is: fixed compositional variables, then bulk compositions, then
// log activity or chemical potentials, then pressure and temperature. A solved P or T gets a digit
// of 1.
INSTANTIATE_TEST_SUITE_P(
    Setuploops, Setuploopsdigits,
    ::testing::Values(
        Loopcase{"Divariant", [] {}, {4, 6}, false, false, ""},
        Loopcase{"Invariant", [] { Variance = 0; }, {1, 1}, true, true, ""},
        Loopcase{"PressureAtGivenTemperatures", [] { Variance = 1; }, {1, 6}, true, false, ""},
        Loopcase{"TemperatureAtGivenPressures",
                 [] {
                   Variance = 1;
                   Calcvariable = Solvedt;
                 },
                 {4, 1}, false, true, ""},
        Loopcase{"OneBulkComposition",
                 [] {
                   Control1.modesbynle = Yes;
                   Ncomp = 1;
                 },
                 {1, 4, 6}, false, false, ""},
        Loopcase{"FixedVariablesFirst",
                 [] {
                   // Variable 3 takes set 2 of 12 values and variable 7 takes set 1 of 3. Being
                   // fixed, they come first in variable order, followed by Ncomp: {12, 3, 101, 4,
                   // 6}.
                   Bx[3] = false;
                   Pxset[3] = 2;
                   Nliso[2] = 12;
                   Bx[7] = false;
                   Pxset[7] = 1;
                   Nliso[1] = 3;
                   Control1.modesbynle = Yes;
                   Ncomp = 101;
                 },
                 {12, 3, 101, 4, 6}, false, false, ""},
        Loopcase{"LogActivityInAReaction",
                 [] {
                   // End-member 2 is in the reaction, so its 7 log activities make a digit.
                   Lnapos = 2;
                   Nllna = 7;
                 },
                 {7, 4, 6}, false, false, ""},
        Loopcase{"LogActivityInNoReaction",
                 [] {
                   Lnapos = 4;
                   Nllna = 7;
                   Lnanamep = "ky";
                 },
                 {1, 4, 6}, false, false, "equilibrium does not depend on log a(ky)\n"},
        Loopcase{"ChemicalPotentials",
                 [] {
                   // The outer loop's 5 values stay a digit. The inner one at end-member 4 is in
                   // no reaction, so its digit is 1 and the message names component 4.
                   Ncv = 4;  // the outer loop's pseudo-phase is end-member 3, in the reaction
                   Nmuloops = 2;
                   Omupos = 3;
                   Mupos = 4;
                   Onlmu = 5;
                   Nlmu = 8;
                 },
                 {5, 1, 4, 6}, false, false, "equilibrium does not depend on mu(FeO)\n"}),
    [](const ::testing::TestParamInfo<Loopcase>& info) { return std::string(info.param.name); });

// A calculated variable of 2 with variance 1 is not one that Setuploops handles: the run stops
// fatally, writing both the bombed line and the further notice.
TEST(Setuploops, UnivariantWithAnotherCalculatedVariableStops) {
  Grid grid;
  Variance = 1;
  Calcvariable = 2;
  Indexarray limits;
  int32_t nloops = 0;
  EXPECT_EQ(kdtest::Stopstatus([&] { Setuploops(limits, nloops); }), Statusfatal);
  EXPECT_NE(grid.console.Screen().find(kdtest::Bombed("setuploops", "unknown calcvariable")), std::string::npos);
  EXPECT_NE(grid.console.Screen().find("This shouldn't have happened"), std::string::npos);
}

struct Gmincase {
  int32_t np, nt;
  bool kept;
};

class Setupgminsize : public ::testing::TestWithParam<Gmincase> {};

// Pressures run 1 to np and temperatures 610, 620 and so on, so each point's p and t show where it
// sits.
TEST_P(Setupgminsize, AtMost400PointsPressureMajor) {
  const Gmincase& c = GetParam();
  Grid grid;
  Nlp = c.np;
  Nlt = c.nt;
  for (int32_t i = 1; i <= Nlp; ++i) Lp[i] = static_cast<float>(i);
  for (int32_t j = 1; j <= Nlt; ++j) Lt[j] = static_cast<float>(600 + 10 * j);
  Control1.dogmin = Yes;
  // The heap total before the call, to measure what Setupgmin allocates.
  const int64_t heap = Memoryinfo.heaptotal;
  Setupgmin();
  // Ngmin is np times nt even when the grid is refused.
  EXPECT_EQ(Ngmin, c.np * c.nt);
  EXPECT_EQ(grid.console.Screen(), "");
  // Above 400 points (21 x 20 = 420), dogmin is switched off, nothing is allocated and nothing is
  // written.
  if (!c.kept) {
    EXPECT_EQ(Control1.dogmin, No);
    EXPECT_EQ(Gmin, nullptr);
    EXPECT_EQ(Memoryinfo.heaptotal, heap);
    return;
  }
  ASSERT_NE(Gmin, nullptr);
  // The same 32000 bytes are allocated for 5 x 6 as for 20 x 20, so the table is sized for 400
  // points whatever Ngmin is.
  EXPECT_EQ(Memoryinfo.heaptotal - heap, 32000);
  // Pressure-major and 1-based: pressure 3 with temperature 5 is entry 2 x Nlt + 5, at 3 kbar and
  // 650. The fields g, gap and count start at 0, 100 and 0.
  const Gminpoint& point = (*Gmin)[(3 - 1) * Nlt + 5];
  EXPECT_EQ(point.p, 3.0f);
  EXPECT_EQ(point.t, 650.0f);
  EXPECT_EQ(point.g, 0.0);
  EXPECT_EQ(point.gap, 100.0);
  EXPECT_EQ(point.count, 0);
  EXPECT_EQ((*Gmin)[Ngmin].p, static_cast<float>(c.np));
  EXPECT_EQ((*Gmin)[Ngmin].t, static_cast<float>(600 + 10 * c.nt));
}

INSTANTIATE_TEST_SUITE_P(Setupgmin, Setupgminsize,
                         ::testing::Values(Gmincase{20, 20, true}, Gmincase{21, 20, false}, Gmincase{5, 6, true}));

// With dogmin off, Ngmin is still set to 4 x 6 = 24, but no table is made.
TEST(Setupgmin, OffStaysOff) {
  Grid grid;
  Control1.dogmin = No;
  Setupgmin();
  EXPECT_EQ(Ngmin, 24);
  EXPECT_EQ(Gmin, nullptr);
}

}  // namespace
}  // namespace kd
