/*
 * Tests Ptxtable, which prints the reactions, their linearised thermodynamics and a table of the
 * calculated variable on a grid of the other, and tests Uncertaintycolumn. The fixtures build on
 * Examplereactions or Curveset and set a grid (Pont, Tonp), a window and the fixed conditions
 * before the call. Ptxtable writes the screen, fills V1table and V2table with the roots per
 * reaction and grid column, and leaves the window limits as the user set them. Tests compare the
 * whole screen or the slice returned by Heading, and check that inconsistent modes end the run
 * with a bombed message.
 */
#include "ptx/curvetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/valuelists.h"
#include "ptx/coordinates.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Runconsole;
using kdtest::Curveset;
using kdtest::Examplereactions;

// n blanks, used to build the blank second line printed under each reaction's row.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Table A of tests/reference/curves_points.py: the example's reactions
// (activities 1, no covariances) in P at 400..700 °C.
struct Tablea : Examplereactions {
  // Seven grid temperatures from 673 K in steps of 50, printed as 400..700 °C with P calculated;
  // Fixedt 823 K is the 550 °C shown in the linearisation and uncertainty lines.
  Tablea() {
    Pont(673, 50, 7);
    Window(673, 973, 1, 10);
    Pprecision = 2;
    Fixedt = 823;
    Fixedp = 5.5;
  }
};

// Table B: the same reactions with covariances and activities below 1, in T
// at 2..8 kbar.
struct Tableb : Examplereactions {
  // Pressures 2..8 kbar in steps of 1 with T calculated in 200..1000 °C; Fixedt 873 K and Fixedp 5
  // give the "T = 600, P = 5.0" lines.
  Tableb() {
    Uncertain();
    Tonp(2, 1, 7);
    Window(473, 1273, 2, 8);
    Fixedt = 873;
    Fixedp = 5;
  }
};

TEST(Ptxtable, PressuresOfTheExampleReactionsWhole) {
  Tablea set;
  Ptxtable();
  // The row label takes 6 characters and each of the 7 cells 6, since Pprecision 2 with
  // whole-degree temperatures gives width 5 + max(2 - 1, 0) = 6, so 48 blanks.
  const std::string second = Blanks(6 + 7 * 6) + "\n";
  EXPECT_EQ(set.console.Screen(),
            "\n"
            "1)  ky = and\n"
            "2)  ky = sill\n"
            "3)  and = sill\n"
            "4)  br = per + H2O\n"
            "\n"
            "Thermodynamics of reactions (0 = a + bT + cP + RT ln K)\n"
            "linearised at T = 550, P = 5.5, x(H2O) = 1.000\n"
            "(a, b and c includes fluid fugacities; ln K includes x(CO2), x(H2O))\n"
            "\n"
            "            a   sd(a)         b        c     ln_K sd(ln_K)\n"
            "1        4.18       0  -0.00902    0.742        0        0\n"
            "2        7.19       0  -0.01196    0.557        0        0\n"
            "3        3.01       0  -0.00294   -0.186        0        0\n"
            "4       41.86       0  -0.04470    0.687        0        0\n"
            "\n"
            "Prsessures in the range 1.0 <-> 10.0kbar;   (for x(H2O) = 1.0)\n"
            "uncertainties at or near 550\xA1" "C \n"
            "\n"
            "P(kbar)   400   450   500   550   600   650   700   sdT   sdP\n"
            "\n"
            "1       2.53  3.14  3.76  4.37  4.97  5.57  6.17     0     0\n" +
                second +
                "2       1.57  2.63  3.69  4.76  5.83  6.91  8.00     0     0\n" + second +
                "3       5.59  4.75  3.95  3.19  2.45  1.74  1.05     0     0\n" + second +
                // Below the window up to 600 °C: the uncertainty comes from 650 °C.
                "4          -     -     -     -     -  1.88  3.47     0     0\n" + second);
  EXPECT_EQ(Plow, 1);  // the user's window again
  EXPECT_EQ(Phigh, 10);
}

TEST(Ptxtable, TablesHoldTheRootsToAThousandthOfAKilobar) {
  Tablea set;
  Ptxtable();
  // Reference roots per reaction k and grid column j, both 1-based in V1table; reaction 4's values
  // below 1 kbar from 400 to 600 °C fall outside the window and print as "-" in the screen test
  // above.
  const double reference[4][7] = {
      {2.525052, 3.142543, 3.756262, 4.366197, 4.972375, 5.574852, 6.173701},
      {1.569297, 2.628806, 3.691782, 4.759176, 5.831953, 6.911072, 7.997473},
      {5.585082, 4.751907, 3.953882, 3.187939, 2.451122, 1.740644, 1.053901},
      {0.025117, 0.065431, 0.154602, 0.349414, 0.822875, 1.880453, 3.468529},
  };
  for (int32_t k = 1; k <= 4; ++k) {
    for (int32_t j = 1; j <= 7; ++j) {
      EXPECT_NEAR((*V1table)[k][j], reference[k - 1][j - 1], 1e-3) << k << " " << j;
      // With these reactions no second root is found, so every cell of V2table keeps the -1e21f
      // no-value mark.
      EXPECT_EQ((*V2table)[k][j], -1e21f);
    }
  }
}

TEST(Ptxtable, TemperaturesWithCovariancesAndActivitiesWhole) {
  Tableb set;
  Ptxtable();
  // Table B cells are 5 wide, so 6 + 7 * 5 = 41 blanks.
  const std::string second = Blanks(6 + 7 * 5) + "\n";
  EXPECT_EQ(set.console.Screen(),
            "\n"
            "1)  ky = and\n"
            "2)  ky = sill\n"
            "3)  and = sill\n"
            "4)  br = per + H2O\n"
            "\n"
            "Thermodynamics of reactions (0 = a + bT + cP + RT ln K)\n"
            "linearised at T = 600, P = 5.0, x(H2O) = 1.000\n"
            "(a, b and c includes fluid fugacities; ln K includes x(CO2), x(H2O))\n"
            "\n"
            "            a   sd(a)         b        c     ln_K sd(ln_K)\n"
            "1        4.15    1.10  -0.00899    0.744   -0.105    0.056\n"
            "2        7.14    0.78  -0.01189    0.555   -0.223    0.100\n"
            "3        2.99    0.73  -0.00290   -0.189   -0.118    0.114\n"
            "4       41.69    0.39  -0.04525    0.808   -0.251    0.114\n"
            "\n"
            "Temperatures in the range 200 <-> 1000\xA1" "C;   (for x(H2O) = 1.0)\n"
            "uncertainties at or near 5.0 kbars \n"
            "\n"
            "T\xA1" "C     2.0  3.0  4.0  5.0  6.0  7.0  8.0  sdT  sdP\n"
            "\n"
            "1       303  376  450  525  600  676  752  117  1.6\n" +
                second +
                "2       328  369  409  449  490  530  570   71  1.8\n" + second +
                "3       393  348  304  262  221    -    -  219  5.3\n" + second +
                "4       619  648  672  693  713  730  747   21  1.0\n" + second);
  // After the call the temperature limits are again those given to Window.
  EXPECT_EQ(Tlow, 473);
  EXPECT_EQ(Thigh, 1273);
}

TEST(Ptxtable, NoLinearisedSectionWhenAnActivityIsOnAnAxis) {
  Tablea set;
  // With the activity on an axis (Lnapos 2) the linearised section is left out; Nr = 1 keeps only
  // the first reaction, so the screen goes straight from its line to the table heading.
  Lnapos = 2;
  Nr = 1;
  Ptxtable();
  EXPECT_EQ(set.console.Screen().find("Thermodynamics"), std::string::npos);
  EXPECT_EQ(set.console.Screen().substr(0, 16), "\n1)  ky = and\n\nP");
}

// The lines before the table rows, without reactions: the title, the
// uncertainty line and the column header.
std::string Heading() {
  // With no reactions nothing but the title, uncertainty line and column header is printed; a
  // fresh Console captures only this call's output.
  Nr = 0;
  Lnapos = 1;
  kdtest::Console console;
  Whatsopen = Toscreen;
  Ptxtable();
  return console.Screen();
}

TEST(Ptxtable, ShownColumnsAndCellWidth) {
  struct Case {
    int32_t n, tprecision, pprecision;
    const char* cells;
  };
  // T grid 1, 2, ... °C (P calculated): width 5 + max(P decimals - 1, T decimals + 1 when any).
  const Case cases[] = {
      {12, 0, 1, "    1    2    3    4    5    6    7    8    9   10   11   12"},
      {13, 0, 1, "    1    3    5    7    9   11   13"},
      {24, 0, 1, "    1    3    5    7    9   11   13   15   17   19   21   23   24"},
      {25, 0, 1, "    1    4    7   10   13   16   19   22   25"},
      {101, 0, 1, "    1   10   19   28   37   46   55   64   73   82   91  100  101"},
      {2, 1, 1, "    1.0    2.0"},
      {2, 0, 3, "      1      2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n));
    Curveset set;
    // A temperature grid of 1, 2, ... n °C from 274 K, and a window that just holds it.
    Curveset::Pont(274, 1, c.n);
    Curveset::Window(274, 274 + c.n, 1, 10);
    Tprecision = c.tprecision;
    Pprecision = c.pprecision;
    Fixedt = 500;
    // Whole-degree T with Pprecision 1 gives width 5 + max(0, 0) = 5; Tprecision 1 gives 5 +
    // max(0, 2) = 7, and Pprecision 3 gives 5 + max(2, 0) = 7. sdT and sdP are right-aligned in
    // that width, hence w - 3 leading blanks.
    const int w = c.tprecision == 1 ? 7 : c.pprecision == 3 ? 7 : 5;
    const std::string expected = "\nP(kbar)" + std::string(c.cells) + Blanks(w - 3) + "sdT" + Blanks(w - 3) + "sdP\n\n";
    const std::string heading = Heading();
    EXPECT_EQ(heading.substr(heading.find("\n\nP(kbar)") + 1), expected);
  }
}

// Grid pressures of 100 kbar and more are one character wider than the cell:
// their columns grow by what they need, the others keep the cell width.
TEST(Ptxtable, CellsThatWouldTouchWidenTheirColumn) {
  Curveset set;
  Curveset::Tonp(80, 20, 3);
  Curveset::Window(773, 1273, 80, 120);
  Pprecision = 1;
  Tprecision = 0;
  Fixedp = 100;
  const std::string heading = Heading();
  // Cells are 5 wide, so " 80.0" fits, while 100.0 and 120.0 each take a sixth character to keep a
  // blank before them.
  EXPECT_EQ(heading.substr(heading.find("\n\nT\xA1" "C") + 1), "\nT\xA1" "C    80.0 100.0 120.0  sdT  sdP\n\n");
}

// The uncertainty cells of one straight curve, P solved on a T grid
// (tests/reference/curves_points.py, "sd cells"): an sdP of five characters
// after an sdT would touch it, so only its column grows, header included;
// cells that fit keep the cell width.
TEST(Ptxtable, UncertaintyCellsThatWouldTouchAreKeptApart) {
  struct Case {
    float variance;
    const char* header;
    const char* row;
  };
  // The larger variance gives an sdP of "13.69", five characters after the sdT, so only the sdP
  // column and its header widen to 6; the smaller gives "3.42", which fits the width of 5.
  const Case cases[] = {
      {1.874161f, "P(kbar)  431  432  433  sdT   sdP\n", "\n1       2.4  3.2  4.1   16 13.69\n"},
      {0.1171350625f, "P(kbar)  431  432  433  sdT  sdP\n", "\n1       2.4  3.2  4.1    4 3.42\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Curveset set;
    set.Add("A", {0.0f, 0.1f, 1.0f});
    set.Add("B", {60.0f, 0.1855625f, 1.1f});
    set.Reaction(1, {{"A", -1}, {"B", 1}});
    (*Rlines)[1] = "1)  A = B";
    const int32_t b = Curveset::Place("B");
    (*Cov)[b][b] = c.variance;
    Curveset::Pont(704, 1, 3);
    Curveset::Window(673, 773, 1, 5);
    Lnapos = 1;
    // Fixedt 705 K lies inside the 704..706 K grid printed as 431..433.
    Fixedt = 705;
    Ptxtable();
    const std::string screen = set.console.Screen();
    EXPECT_NE(screen.find(std::string("\n") + c.header), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.row), std::string::npos) << screen;
  }
}

TEST(Ptxtable, HeadingsOfEveryDiagramType) {
  struct Case {
    int32_t mode, calc, other;
    bool notln;
    double logconv;
    const char* runname;
    const char* text;
  };
  // The "at or near" values are the midpoints of the ranges: x(CO2) (0.1 + 0.5) / 2 = 0.3, ln a
  // (-2 + -0.5) / 2 = -1.25 and a (0.2 + 0.5) / 2 = 0.35. With Lnanotln the columns show exp(-2) =
  // 0.14 and exp(-0.5) = 0.61, and a Logconv of 2.3026 names the axis "log a".
  const Case cases[] = {
      {1, 0, 2, false, 1.0, "",
       "\nPrsessures in the range 1.0 <-> 10.0kbar;  for T = 600\xA1" "C\n"
       "uncertainties at or near x(CO2) = 0.3\n"
       "\nx(CO2)   0.1   0.4   sdP\n\n"},
      {2, 1, 2, false, 1.0, "run7",
       "\nTemperatures for run7 in the range 400 <-> 800\xA1" "C;  for P = 5.5 kbar\n"
       "uncertainties at or near x(CO2) = 0.3\n"
       "\nx(CO2)   0.1   0.4   sdT\n\n"},
      {3, 0, 3, false, 2.3026, "r",
       "\nPressures for r in the range 1.0 <-> 10.0kbar;  for T = 600\xA1" "C\n"
       "uncertainties at or near log a(H2Oliq) -1.25\n"
       "\nlog a    -2.0   -0.5    sdP\n\n"},
      {4, 1, 3, false, 1.0, "",
       "\nTemperatures in the range 400 <-> 800\xA1" "C;  for P = 5.5 kbar\n"
       "uncertainties at or near ln a(H2Oliq) -1.25\n"
       "\nln a     -2.0   -0.5    sdT\n\n"},
      {4, 1, 3, true, 1.0, "",
       "\nTemperatures in the range 400 <-> 800\xA1" "C;  for P = 5.5 kbar\n"
       "uncertainties at or near a(H2Oliq) 0.35\n"
       "\na        0.14   0.61    sdT\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("diagram " + std::to_string(c.mode));
    Curveset set;
    Curveset::Window(673, 1073, 1, 10);
    Diagrammode = c.mode;
    Calcvariable = c.calc;
    Othervariable = c.other;
    // Ptmode follows the calculated variable: 1 when P is calculated, 0 when T is.
    Ptmode = c.calc == 0 ? 1 : 0;
    Lnanotln = c.notln;
    Logconv = c.logconv;
    Runname = c.runname;
    Lnanamep = "H2Oliq";
    Fixedt = 873;
    Fixedp = 5.5;
    Xco2low = 0.1;
    Xco2high = 0.5;
    Nlx = 2;
    Lxco2[1] = 0.1f;
    Lxco2[2] = 0.4f;
    Xco2precision = 3;
    Lnalow = -2;
    Lnahigh = -0.5;
    Alow = 0.2;
    Ahigh = 0.5;
    Nllna = 2;
    Llna[1] = -2;
    Llna[2] = -0.5;
    Lnaprecision = 2;
    EXPECT_EQ(Heading(), c.text);
  }
}

TEST(Uncertaintycolumn, NearestColumnInTheWindow) {
  struct Case {
    float row[8];
    int32_t m, column;
  };
  const float in = 5, out = 20, none = -1e21f;
  // 5 lies in the 1..10 kbar window, 20 outside it and -1e21f marks no root. The column nearest m
  // that is in the window wins, a tie goes to the upper one, and the result is 0 when no column
  // from 1 to n qualifies.
  const Case cases[] = {
      {{in, in, in, in, in, in, in, in}, 4, 4},
      {{in, out, out, out, out, out, out, in}, 4, 1},     // 3 below, 4 above
      {{out, in, out, out, out, out, in, out}, 4, 2},     // 2 below, 3 above: the lower
      {{out, in, out, out, out, out, in, out}, 5, 7},     // 3 and 2: the upper
      {{in, out, out, out, out, out, in, out}, 4, 7},     // 3 and 3: the upper
      {{out, out, out, in, out, out, out, out}, 1, 4},    // none below column 1
      {{out, out, out, in, out, out, out, out}, 8, 4},    // none above column n
      {{none, none, none, none, none, none, none, none}, 4, 0},
      {{out, out, out, out, out, out, out, in}, 4, 0},    // column 8 is past n = 7
  };
  Curveset set;
  Curveset::Window(673, 1073, 1, 10);
  // With P calculated, the values are judged against the pressure window.
  Ptmode = 1;
  for (const Case& c : cases) {
    for (int32_t j = 1; j <= 8; ++j) (*V1table)[1][j] = c.row[j - 1];
    // n = 7 is passed, so column 8 never counts even when its value is in the window.
    EXPECT_EQ(Uncertaintycolumn(*V1table, 1, c.m, 7), c.column) << c.m;
  }
}

TEST(Ptxtable, TwoRootsBothBelowOrBothAboveTheWindow) {
  // A valley in T with roots near 649.7 and 751.5 K at every pressure
  // (tests/reference/curves_points.py), both inside the widened window.
  struct Case {
    double tlow, thigh;
    const char* first;
    const char* second;
  };
  // Both roots lie at about 649.7 and 751.5 K. A window above both leaves the first-root line
  // blank and marks the second with "-"; a window below both marks the first with "+" and leaves
  // the second blank.
  const Case cases[] = {
      {773, 1073, "1     " "               ", "      " "    -    -    -"},  // below: blank, then "-"
      {473, 623, "1     " "    +    +    +", "      " "               "},    // above: "+", then blank
  };
  for (const Case& c : cases) {
    Curveset set;
    set.Add("A", {0.0f, 1.0f / 128});
    set.Add("B", {40.0f, 0.0931608602f, 0.0f, -0.1f});
    set.Reaction(1, {{"A", -1}, {"B", 1}});
    (*Rlines)[1] = "1)  A = B";
    // Pressures of 1, 2 and 3 kbar, so grid column 2 is 2 kbar.
    Curveset::Tonp(1, 1, 3);
    Curveset::Window(c.tlow, c.thigh, 1, 3);
    Lnapos = 1;
    Fixedp = 2;
    Ptxtable();
    EXPECT_NEAR((*V1table)[1][2], 649.728614, 0.01);
    EXPECT_NEAR((*V2table)[1][2], 751.504812, 0.01);
    const std::string screen = set.console.Screen();
    EXPECT_NE(screen.find(std::string("\n") + c.first + "\n" + c.second + "\n"), std::string::npos) << screen;
  }
}

TEST(Ptxtable, InconsistentModesAreInternalErrors) {
  struct Case {
    int32_t mode, calc, other;
    const char* what;
  };
  // Othervariable 4 alongside type 0 is the case that yields the "othervariable" bomb.
  const Case cases[] = {
      {0, 2, 1, "unknown calcvariable"},
      {0, 0, 4, "othervariable"},
      {5, 0, 1, "unknown diagrammode"},
  };
  for (const Case& c : cases) {
    Curveset set;
    Curveset::Pont(673, 100, 3);
    Curveset::Window(673, 873, 2, 8);
    Diagrammode = c.mode;
    Calcvariable = c.calc;
    Othervariable = c.other;
    Lnapos = 1;
    const auto outcome = Runconsole([] { Ptxtable(); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_NE(outcome.screen.find(Bombed("ptxtable", c.what)), std::string::npos) << outcome.screen;
  }
}

}  // namespace
}  // namespace kd
