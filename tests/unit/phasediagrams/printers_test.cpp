// The printers of a phase-diagram calculation and what they compute: the
// uncertainties of a solved point, the chemical potentials of the components,
// the assemblage header and the progress marks. Reference values from
// tests/reference/menu1_uncertainties.py.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "model/diagramrun.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/headings.h"
#include "phasediagrams/printrows.h"
#include "phasediagrams/properties.h"
#include "phasediagrams/solve.h"
#include "phasediagrams/uncertainties.h"
#include "phasediagrams/windows.h"
#include "pdtest.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Linear;

const std::string Kysolution = kdtest::Alsphase +
    "and\n"
    "*\n";

// ky = and with ky from the (ky, q) solution on the isopleth x = 0.3, at
// 873 K, P solved; enthalpy variances 0.64 (ky), 0.25 (q), 0.36 (and).
struct Kyandpoint {
  kdtest::Solverrun run{Kysolution};
  Kyandpoint() {
    kdtest::Kyandonisopleth();
    Solutionphaserecord& als = (*Prec1)[1];
    als.ems[1].covrow[1] = 0.64f;
    als.ems[2].covrow[2] = 0.25f;
    (*Prec0)[1].covrow[3] = 0.36f;
    Nlt = 1;
    Lt[1] = 873;
    Covx = std::make_unique<Covxblock>();
  }
  ~Kyandpoint() {
    Resetassemblage();
    Rlines.reset();
    Rrir.reset();
    Usvd.reset();
    Vsvd.reset();
  }
  void Solvepoint() {
    const int status = kdtest::Stopstatus([] { Solve(kdtest::Assemblage({"als", "and"})); });
    ASSERT_EQ(status, kdtest::Returned) << run.Screen();
    ASSERT_EQ(Nrows, 1) << run.Screen();
  }
};

TEST(Calcsd, PressureOfAUnivariantReactionFromItsEnthalpyVariances) {
  Kyandpoint point;
  Control1.calcsdnle = Yes;
  point.Solvepoint();
  EXPECT_NEAR(Psol, 1.464922, 1e-5);
  EXPECT_NEAR(Sdx[1], 1.353180, 1e-5);
  EXPECT_NEAR((*Covx)[1][1], Sdx[1] * Sdx[1], 1e-9);
  // T is a grid value: nothing of it is uncertain, and no correlation.
  EXPECT_EQ(Sdx[2], 0.0);
  for (int32_t j = 1; j <= Nx + Nxp; ++j) {
    EXPECT_EQ((*Covx)[2][j], 0.0) << j;
    EXPECT_EQ((*Covx)[j][2], 0.0) << j;
  }
  EXPECT_EQ(Corpt, 0.0f);
  const std::string screen = point.run.Screen();
  EXPECT_NE(screen.find("sd     1.4" + std::string(19, ' ') + "\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("correlation"), std::string::npos) << screen;
}

TEST(Calcsd, NoUncertaintyRowWhereTheyWereNotComputed) {
  Kyandpoint point;
  Control1.calcsdnle = Yes;
  Nmunames = 1;  // a fixed chemical potential: the enthalpies do not carry over
  Fixedmus[1] = -900;
  Sdx[1] = 7;  // left by an earlier point
  point.Solvepoint();
  EXPECT_EQ(Sdx[1], 7.0);
  EXPECT_EQ(point.run.Screen().find("sd "), std::string::npos) << point.run.Screen();
}

TEST(Docalcmu, PotentialsOfTheComponentsBalanceThePhases) {
  Kyandpoint point;
  Control1.calcmu = Yes;
  point.Solvepoint();
  const int32_t ncv = Ncv;
  const int32_t nr = Nr;
  const int32_t firstcoefficient = (*R)[1][1];
  EXPECT_NEAR(Mucalcs[1], -1709.6434, 1e-3);
  EXPECT_NEAR(Mucalcs[2], -952.4849, 1e-3);
  // The scratch end-member and its reactions are gone again.
  Docalcmu(Inphase, Psol, Tsol);
  EXPECT_EQ(Ncv, ncv);
  EXPECT_EQ(Nne, ncv);
  EXPECT_EQ(Nr, nr);
  EXPECT_EQ((*R)[1][1], firstcoefficient);
  const std::string screen = point.run.Screen();
  EXPECT_NE(screen.find("\n  mu      Al2O3     SiO2\n       -1709.64  -952.48\n"), std::string::npos) << screen;
}

TEST(Docalcah2o, NoReactionWithTheScratchEndMember) {
  Kyandpoint point;
  point.Solvepoint();
  // H2O, a third component that no phase holds, cannot be balanced.
  Nuv = 3;
  Compname[3] = "H2O";
  Compdiv[3] = 1;
  H2ocol = 3;
  const int32_t ncv = Ncv;
  const int32_t nr = Nr;
  const Str255 firstline = (*Rlines)[1];
  double a = -1;
  ASSERT_EQ(kdtest::Stopstatus([&a] { a = Docalcah2o(Inphase, Psol, Tsol); }), kdtest::Returned) << point.run.Screen();
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(Ncv, ncv);
  EXPECT_EQ(Nne, ncv);
  EXPECT_EQ(Nr, nr);
  EXPECT_EQ((*Rlines)[1], firstline);
  Docalcmu(Inphase, Psol, Tsol);
  EXPECT_EQ(Mucalcs[3], 0.0);
  EXPECT_NEAR(Mucalcs[2], -952.4849, 1e-3);
  EXPECT_EQ(Ncv, ncv);
  EXPECT_EQ(Nr, nr);
}

TEST(Docalcah2o, StopsWithoutAnH2OComponent) {
  Kyandpoint point;
  point.Solvepoint();
  H2ocol = 0;
  const int status = kdtest::Stopstatus([] { Docalcah2o(Inphase, Psol, Tsol); });
  EXPECT_NE(status, kdtest::Returned);
  EXPECT_NE(point.run.Screen().find(kdtest::Bombed("docalcah2o", "H2O is not a component")), std::string::npos)
      << point.run.Screen();
}

// Pure phases A, B and C of volumes 1, 2 and 3 kJ/kbar (linear end-members);
// A has no mode (as the fixed-activity phase), B and C have 0.25 and 0.75.
TEST(Calcvol, EachModeTakesTheValueOfItsOwnPhase) {
  Resetsolvertables();
  Resetsolvervars();
  Prec0 = std::make_unique<Prec0block>();
  Prec1 = std::make_unique<Prec1block>();
  Npss = 0;
  Np0 = 3;
  Np = 3;
  const float volumes[3] = {1, 2, 3};
  Phaseflags in;
  for (int32_t i = 1; i <= 3; ++i) {
    Linear((*Prec0)[i], -1000.0f * i, 0.1f, volumes[i - 1], 1, 1);
    in[i] = true;
  }
  Nx = 2;
  Nxp = 2;
  Mp2ss[1] = 2;
  Mp2ss[2] = 3;
  X[3] = 0.25;
  X[4] = 0.75;
  Xvector ntot;
  ntot[1] = 1;
  ntot[2] = 1;
  // 10 (0.25 x 2 + 0.75 x 3) cm3, G being linear in P.
  EXPECT_NEAR(Calcvol(in, 5, 900, ntot), 27.5, 1e-6);
  Resetsolvertables();
  Resetsolvervars();
  Resetkdglobal();
}

// Jacobian [[2, 1], [0, 4]] of P and T, one reaction per end-member,
// enthalpy covariance [[4, 2], [2, 16]].
struct Twobytwo {
  Twobytwo() {
    Resetassemblage();
    Resetsolvertables();
    Jacobiang = std::make_unique<Jacobiangblock>();
    Cov = std::make_unique<Covblock>();
    R = std::make_unique<Rblock>();
    Covx = std::make_unique<Covxblock>();
    Nx = 2;
    Nxp = 0;
    Ncv = 2;
    Nr = 2;
    Jrow = 2;
    Jcol = 2;
    Bx[1] = true;
    Bx[2] = true;
    (*Jacobiang)[1][1] = 2;
    (*Jacobiang)[1][2] = 1;
    (*Jacobiang)[2][2] = 4;
    (*R)[1][1] = 1;
    (*R)[2][2] = 1;
    (*Cov)[1][1] = 4;
    (*Cov)[1][2] = 2;
    (*Cov)[2][1] = 2;
    (*Cov)[2][2] = 16;
  }
  ~Twobytwo() {
    Resetassemblage();
    Jacobiang.reset();
    Cov.reset();
    R.reset();
    Resetkdglobal();
    Resetsolvertables();
  }
};

TEST(Calcsd, Cases) {
  struct Case {
    const char* what;
    void (*change)();
    double sd1, sd2, cov12;
    float corpt;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"P and T solved", [] {}, 1.0, 1.0, -0.25, -0.25f, true},
      {"an enthalpy that acts on nothing", [] { (*Cov)[2][2] = 0, (*Cov)[1][2] = (*Cov)[2][1] = 0; }, 1.0, -1.0,
       0.0, 0.0f, true},
      {"a singular Jacobian", [] { (*Jacobiang)[2][2] = 0; }, 0.0, 0.0, 0.0, 0.0f, false},
      // After the points above: nothing of their second row carries over.
      {"fewer equations than solved variables", [] { Jrow = Jcol = 1; }, 1.0, -1.0, 0.0, 0.0f, true},
  };
  for (const Case& c : cases) {
    Twobytwo fixture;
    (*Covx)[1][2] = (*Covx)[2][1] = 99;  // an earlier point's
    c.change();
    Calcsd();
    EXPECT_EQ(Sdok, c.ok) << c.what;
    EXPECT_NEAR(Sdx[1], c.sd1, 1e-12) << c.what;
    EXPECT_NEAR(Sdx[2], c.sd2, 1e-12) << c.what;
    EXPECT_NEAR((*Covx)[1][2], c.cov12, 1e-12) << c.what;
    EXPECT_EQ((*Covx)[1][2], (*Covx)[2][1]) << c.what;
    EXPECT_NEAR(Corpt, c.corpt, 1e-6) << c.what;
  }
}

// Five phases: solution phases a, fluid; pure phases H2O, CO2, b.
void Headerphases() {
  Resetphasemarks();
  Npss = 2;
  Np0 = 3;
  Np = 5;
  (*Prec1)[1].phname = "a";
  (*Prec1)[2].phname = "fluid";
  (*Prec0)[1].phname = "H2O";
  (*Prec0)[2].phname = "CO2";
  (*Prec0)[3].phname = "b";
}

TEST(Printheader1, PhasesLine) {
  struct Case {
    std::vector<int> in, excess;
    int nmunames;
    int fluidtype;
    const char* line;
    int marks = 0;  // progress marks left open by the assemblage before
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5}, {}, 0, 0, "phases : a, fluid, H2O, CO2, b  "},
      {{1, 5}, {}, 0, 0, "phases : a, b  or [fluid,H2O,CO2] "},
      // Both fluid end-members show the fluid once and both count.
      {{1, 3, 4, 5}, {3, 4, 5}, 0, 1, "phases : a, (fluid, b) or [fluid] "},
      {{1, 3, 4, 5}, {3, 4, 5}, 0, 0, "phases : a, (, b) or [fluid] "},
      {{1, 3, 5}, {5, 3}, 1, 1, "phases : a, (fluid, mu(b)) or [fluid,CO2] "},
      {{1, 5}, {5}, 0, 0, "phases : a, (b) or [fluid,H2O,CO2] "},
      // Open marks end their line first.
      {{1, 5}, {}, 0, 0, "phases : a, b  or [fluid,H2O,CO2] ", 2},
  };
  for (const Case& c : cases) {
    kdtest::Console console;
    Whatsopen = Toscreen;
    Controlio.makeo = false;
    Prec0 = std::make_unique<Prec0block>();
    Prec1 = std::make_unique<Prec1block>();
    Headerphases();
    Inphase = {};
    for (int p : c.in) Inphase[p] = true;
    for (int p : c.excess) Pinex[p] = true;
    Npinex = static_cast<int32_t>(c.excess.size());
    Nmunames = c.nmunames;
    Fluidtype = c.fluidtype;
    Rankdeficit = 0;
    Nmarks = c.marks;
    Printheader1();
    EXPECT_EQ(console.Screen(), (c.marks > 0 ? "\n<" : "<") + std::string(50, '=') + ">\n" + c.line + "\n") << c.line;
    EXPECT_EQ(Nmarks, 0);
    Resetphasemarks();
    Resetassemblage();
    Resetkdglobal();
  }
}

// Nx variables named v3.. with values k / 100, all solved, in a table
// without uncertainties, modes or the plotting-program file.
struct Rowtable {
  kdtest::Console console;
  explicit Rowtable(int32_t nx) {
    Resetcontrolrecords();
    Resetassemblage();
    Resetsolvertables();
    Whatsopen = Toscreen;
    Controlio.makeo = false;
    Controlio.pagewidth = 250;
    Nx = nx;
    Nxp = 0;
    Xprecision = 3;
    Pprecision = 0;
    Tprecision = 0;
    for (int32_t k = 3; k <= Nx; ++k) {
      Xname[k] = "v" + std::to_string(k);
      X[k] = k / 100.0;
      Bx[k] = true;
    }
  }
  ~Rowtable() {
    Resetassemblage();
    Resetsolvertables();
    Resetkdglobal();
    Resetcontrolrecords();
  }
};

std::string Cells(int32_t from, int32_t to, bool names) {
  std::string line;
  for (int32_t k = from; k <= to; ++k) {
    // k / 100 with 3 significant digits.
    std::string cell = names ? "v" + std::to_string(k) : (k < 10 ? "0.0" : "0.") + std::to_string(k) + (k < 10 ? "00" : "0");
    line += std::string(9 - cell.size(), ' ') + cell;
  }
  return line;
}

TEST(Printheader2, TwentyThreeVariableColumnsOnTheFirstLine) {
  for (int32_t nx : {25, 26}) {
    Rowtable table(nx);
    Printheader2();
    if (nx > 25) Printheader2cont();
    std::string expected = " P(kbar)     T(\xA1" "C)" + Cells(3, 25, true) + "\n";
    if (nx > 25) expected += std::string(18, ' ') + Cells(26, nx, true) + "\n";
    EXPECT_EQ(table.console.Screen(), expected) << nx;
  }
}

TEST(Printrow, WideRowContinuesTwentyBlanksInWithUncertainties) {
  Rowtable table(26);
  Control1.calcsdnle = Yes;
  Bx[1] = false;
  Bx[2] = false;
  Sdok = true;
  for (int32_t k = 3; k <= 26; ++k) Sdx[k] = 0.5;
  Printrow(5, 873.4);
  Printrowcont(5, 873.4);
  const std::string sd(9, ' ');
  std::string sds;
  for (int32_t k = 3; k <= 25; ++k) sds += "    0.500";
  const std::string expected = "       5.0       600" + Cells(3, 25, false) + "\n" + "sd" + std::string(18, ' ') +
                               sds + "\n" + std::string(20, ' ') + Cells(26, 26, false) + "\n" + "sd" +
                               std::string(18, ' ') + "    0.500\n";
  EXPECT_EQ(table.console.Screen(), expected);
}

TEST(Printrow, PrecisionOfPAndT) {
  struct Case {
    int32_t pprecision, tprecision;
    const char* start;
  };
  const std::vector<Case> cases = {
      {0, 0, "     1.2       600"},
      {1, 0, "     1.2       600"},
      {2, 0, "    1.23       600"},
      {3, 1, "   1.235     600.4"},
  };
  for (const Case& c : cases) {
    Rowtable table(2);
    Pprecision = c.pprecision;
    Tprecision = c.tprecision;
    Printrow(1.23456, 873.4);
    EXPECT_EQ(table.console.Screen(), std::string(c.start) + "\n") << c.pprecision << c.tprecision;
  }
}

TEST(Notprintrow, SeventyNineMarksALine) {
  kdtest::Console console;
  Whatsopen = Toscreen;
  Nmarks = 0;
  Nlecode = 3;
  for (int i = 1; i <= 85; ++i) Notprintrow();
  EXPECT_EQ(console.Screen(), std::string(79, '3') + "\n" + std::string(6, '3'));
  EXPECT_EQ(Nmarks, 6);
  Resetassemblage();
}

}  // namespace
}  // namespace kd
