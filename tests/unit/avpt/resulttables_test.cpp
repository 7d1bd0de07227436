// Reference values: tests/reference/avpt_linear.py.
#include "avpt/resulttables.h"

#include <gtest/gtest.h>

#include <string>

#include "avpttest.h"
#include "control/controlrecords.h"
#include "io/console.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Linearrock;

// The text from the line that begins with start to the end of the screen.
std::string From(const std::string& screen, const std::string& start) {
  // A missing start line yields the screen prefixed by a note naming that line, so the EXPECT_EQ
  // that follows fails while showing what was written.
  const std::size_t at = screen.find(start);
  return at == std::string::npos ? "(\"" + start + "\" not written)\n" + screen : screen.substr(at);
}

TEST(Table, LinearReactionsGiveHSAndVOfReaction) {
  struct Case {
    const char* what;
    bool averaget;
    const char* expected;
  };
  // a = dH, b = -dS, c = dV; P (T) at the middle of the window with its sd.
  const Case cases[] = {
      {"average P", false,
       "Calculations for the independent set of reactions\n"
       " at T = 527\xA1" "C \n"
       "        P(T)   sd(P)       a   sd(a)         b        c     ln_K sd(ln_K)\n"
       "1        7.0    2.91   -2.60    1.28   0.01000   -0.500   -0.288    0.104\n"
       "2        8.0    3.10   -4.80    1.67   0.01500   -0.600   -0.365    0.123\n"
       "3        7.6    4.02  -10.70    1.41   0.01500   -0.400    0.260    0.115\n"
       "4        8.6    3.52   -6.80    2.17   0.02000   -0.700   -0.482    0.176\n"},
      {"average T", true,
       "Calculations for the independent set of reactions\n"
       " at P = 8.0 kbar\n"
       "        T(P)   sd(T)       a   sd(a)         b        c     ln_K sd(ln_K)\n"
       "1        594     148   -2.60    1.28   0.01000   -0.500   -0.288    0.104\n"
       "2        529     126   -4.80    1.67   0.01500   -0.600   -0.365    0.123\n"
       "3        537     109  -10.70    1.41   0.01500   -0.400    0.260    0.115\n"
       "4        503     125   -6.80    2.17   0.02000   -0.700   -0.482    0.176\n"},
  };
  // Reaction 1, A = B, traced. a = -1002.6 + 1000 = -2.60, b = -(0.090 - 0.100) = 0.01, c = 1.5 -
  // 2.0 = -0.5, and sd(a) = sqrt(1.0² + 0.8²) = 1.28. ln K = ln(0.6 / 0.8) = -0.288, and sd(ln K)
  // = sqrt((0.05/0.8)² + (0.05/0.6)²) = 0.104. At 800 K, -2.60 + 800 × 0.01 - 0.5 P + 0.0083144 ×
  // 800 × -0.288 = 0 gives P ≈ 7.0.
  for (const Case& c : cases) {
    Linearrock rock;
    // In the average-T case the same reaction at 8 kbar gives T = 6.6 / (0.01 - 0.0083144 × 0.288)
    // ≈ 868 K, which prints as 594 C.
    if (c.averaget)
      rock.Averagetat({8});
    else
      rock.Averagepat({800});
    Table();
    EXPECT_EQ(From(rock.console.Screen(), "Calculations"), c.expected) << c.what;
  }
}

TEST(Table, CorrelationsOnlyWithPrintcov) {
  struct Case {
    Yesnoask printcov;
    bool averaget;
    const char* first;
  };
  const Case cases[] = {{No, false, nullptr},
                        {Yes, false, "Correlation matrix:  calculated pressures"},
                        {Yes, true, "Correlation matrix:  calculated temperatures"}};
  for (const Case& c : cases) {
    Linearrock rock;
    if (c.averaget)
      rock.Averagetat({8});
    else
      rock.Averagepat({800});
    // With No not even the heading of a correlation matrix is written. With Yes the first matrix
    // is headed pressures or temperatures, following the averaging mode.
    Control2.printcov = c.printcov;
    Table();
    const std::string screen = rock.console.Screen();
    if (c.first == nullptr) {
      EXPECT_EQ(screen.find("Correlation"), std::string::npos);
      continue;
    }
    EXPECT_NE(screen.find(std::string("\n") + c.first + "\n\n  1.0000"), std::string::npos) << screen;
    // Covrh[1][2] / (sd(a)1 sd(a)2) = 1 / sqrt(1.64 x 2.8).
    EXPECT_NE(screen.find("Correlation matrix: enthalpy of reaction\n\n"
                          "  1.0000  0.4667 -0.3534  0.3606\n"
                          "  0.4667  1.0000  0.1521  0.4746\n"
                          " -0.3534  0.1521  1.0000  0.2351\n"
                          "  0.3606  0.4746  0.2351  1.0000\n\n"
                          "Correlation matrix: ln K\n\n"),
              std::string::npos)
        << screen;
  }
}

// This correlation comes from the covariance of the calculated pressures, so it differs from the
// 0.4667 of the enthalpy matrix for the same pair.
TEST(Table, CalculatedPressuresCorrelateAsTheirCovariance) {
  Linearrock rock;
  rock.Averagepat({800});
  Control2.printcov = Yes;
  Table();
  // V of the reference at 800 K: 3.90941 / sqrt(8.48026 x 9.62336).
  EXPECT_NE(rock.console.Screen().find("Correlation matrix:  calculated pressures\n\n  1.0000  0.4328 "),
            std::string::npos)
      << rock.console.Screen();
}

TEST(Table, ActivityBlocksLeaveOutExcludedEndMembers) {
  Linearrock rock;
  const int32_t x = rock.Add("X", {-10, 0.01f, 1});  // 7: excluded
  rock.Add("G", {-10, 0.01f, 1});  // 8: activity 1
  const int32_t w = rock.Add("H2O", {-10, 0.01f, 1});  // 9
  // X is given an activity and an sd but is listed in Exem, so it must be missing from the
  // activity table.
  Activity[x] = 0.5;
  Sdactivity[x] = 0.1;
  Nex1 = 1;
  Exem[1] = x;
  H2opos = w;
  Fixedxh2o = 0.7;
  rock.Averagepat({800});
  Table();
  // The blocks hold six names each. sd(a)/a for A is 0.05 / 0.8 = 0.0625, G with activity 1 prints
  // 0, and H2O takes Fixedxh2o 0.7 and shows no sd at all.
  EXPECT_NE(rock.console.Screen().find("Activities and their uncertainties\n"
                                       "\n"
                                       "                  A        B        C        D        E        F\n"
                                       "a             0.800    0.600    0.900    0.500    0.700    0.400\n"
                                       "sd(a)/a     0.06250  0.08333  0.03333  0.10000  0.07143  0.15000\n"
                                       "\n"
                                       "                  G      H2O\n"
                                       "a              1.00    0.700\n"
                                       "sd(a)/a           0         \n"
                                       "\n"
                                       "Independent set of reactions\n"),
            std::string::npos)
      << rock.console.Screen();
}

TEST(Table, HeadingsOfANamedRockAndAnIncompleteSet) {
  Linearrock rock;
  rock.Averagepat({800});
  Runname = "gneiss";
  Incomplete = true;
  Table();
  const std::string screen = rock.console.Screen();
  // find returning 0 pins the named heading, with its leading newline, as the very first text
  // written.
  EXPECT_EQ(screen.find("\nActivities and their uncertainties for gneiss\n"), 0u) << screen;
  EXPECT_NE(screen.find("\n\xA5\xA5INCOMPLETE\xA5\xA5 independent set of reactions\n1)  A = B\n"), std::string::npos)
      << screen;
}

TEST(Table, ReactionAboveTheWindowShowsAPlusAndNoUncertainty) {
  Linearrock rock;
  rock.Averagepat({800});
  // Reaction 1, at 7.0 kbar, stays inside and keeps its sd(P). Reaction 2, at 8.0, shows + with a
  // blank sd(P), while its a and sd(a) are still written.
  Phigh = 7.5;  // reactions 2 and 4 hold above it
  Table();
  const std::string screen = rock.console.Screen();
  EXPECT_NE(screen.find("\n1        7.0    2.91   -2.60 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n2          +            -4.80    1.67 "), std::string::npos) << screen;
}

TEST(Table, NoUncertaintyLeavesCorrelationsUndefined) {
  Linearrock rock;
  // With every sd and variance at 0 the correlations would divide by zero sds, and each entry of
  // the ln K matrix prints as a dash instead.
  for (int32_t i = 1; i <= Ncv; ++i) {
    Activity[i] = 1;
    Sdactivity[i] = 0;
    (*Cov)[i][i] = 0;
  }
  rock.Averagepat({800});
  Control2.printcov = Yes;
  Table();
  EXPECT_NE(rock.console.Screen().find("Correlation matrix: ln K\n\n       -       -       -       -\n"),
            std::string::npos)
      << rock.console.Screen();
}

TEST(Averagep, OneTemperatureOrSeveral) {
  struct Case {
    const char* what;
    std::initializer_list<float> list;
    double phigh;
    const char* expected;
  };
  const Case cases[] = {
      {"one temperature", {800}, 20,
       "\n\nAverage pressures  at T = 527\xA1" "C \n"
       "For T = 527 \xA1" "C, av P = 7.2 kbar, sd = 1.83, sigfit = 0.3\n"},
      {"one temperature, no average", {800}, 5,
       "\n\nAverage pressures  at T = 527\xA1" "C \n"
       "For T = 527 \xA1" "C, av P = ? kbar, sd = , sigfit = \n"},
      {"three temperatures", {700, 800, 900}, 20,
       "\n\nAverage pressures \n"
       "\n"
       "T\xA1" "C       427   527   627\n"
       "av P      4.7   7.2   9.8\n"
       "sd       1.79  1.83  1.87\n"
       "sigfit    0.4   0.3   0.4\n"},
      {"three temperatures, no average", {700, 800, 900}, 5,
       "\n\nAverage pressures \n"
       "\n"
       "T\xA1" "C       427   527   627\n"
       "av P        ?     ?     ?\n"
       "sd                       \n"
       "sigfit                   \n"},
  };
  for (const Case& c : cases) {
    Linearrock rock;
    rock.Averagepat(c.list);
    // A Phigh of 5 puts the 7.2 kbar average, and those at the other temperatures, above the
    // window. Each then shows ? with sd and sigfit left blank; 800 K prints as 527 C.
    Phigh = c.phigh;
    Averagep();
    const std::string screen = rock.console.Screen();
    // rfind takes the last heading, since the averages follow other output on the screen.
    const std::size_t at = screen.rfind("\n\nAverage pressures");
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << screen;
    EXPECT_EQ(screen.substr(at), c.expected) << c.what;
  }
}

TEST(Averaget, SeveralPressuresWithProgressNotes) {
  Linearrock rock;
  // The notes for each pressure are written first and the table last, so the check compares a
  // prefix for the notes and a suffix for the table.
  rock.Averagetat({6, 8});
  Averaget();
  const std::string screen = rock.console.Screen();
  EXPECT_EQ(screen.find("\nAverage temperatures \n\nav T at 6.0 kbar, \nav T at 8.0 kbar, \n"), 0u) << screen;
  // 757.88 and 826.82 K, sds 67.57; the diagnostics at 8 kbar come before.
  const std::string table =
      "   0.30\n"
      "\n"
      "\n"
      "\n"
      "P         6.0   8.0\n"
      "av T      485   554\n"
      "sd         68    68\n"
      "sigfit    0.3   0.3\n";
  ASSERT_GT(screen.size(), table.size());
  EXPECT_EQ(screen.substr(screen.size() - table.size()), table) << screen;
}

TEST(Averaget, OnePressureWithoutAnAverage) {
  // With D at 0.95 the whole screen is fixed: the note that not all are in range takes the place
  // of the table, and the average is ?.
  Linearrock rock(0.95);  // reaction 2 holds below 600 K
  rock.Averagetat({8});
  Averaget();
  EXPECT_EQ(rock.console.Screen(),
            "\nAverage temperatures  at P = 8.0 kbar\n"
            "\nav T at 8.0 kbar, \n"
            "\ncannot be calculated - not all in range .. . \n"
            "\n"
            "For P = 8.0 kbar, av T = ? \xA1" "C, sd = , sigfit = \n");
}

TEST(Averages, IncompleteSetNotes) {
  struct Case {
    bool averaget;
    const char* second;
  };
  // Average P writes UNLIKELY in capitals and average T in lower case; both name the run in their
  // headings.
  const Case cases[] = {{false, "been used, the following results are UNLIKELY to be useful.\n"},
                        {true, "been used, the following results are unlikely to be useful.\n"}};
  for (const Case& c : cases) {
    Linearrock rock;
    Incomplete = true;
    Runname = "gneiss";
    if (c.averaget) {
      rock.Averagetat({8});
      Averaget();
    } else {
      rock.Averagepat({800});
      Averagep();
    }
    const std::string screen = rock.console.Screen();
    EXPECT_NE(screen.find(std::string("\n\n(Because an incomplete set of independent reactions has\n") + c.second +
                          "Vary the run conditions to try and get a complete set...)\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find(c.averaget ? "\nAverage temperatures for gneiss at P = 8.0 kbar\n"
                                     : "\nAverage pressures for gneiss at T = 527\xA1" "C \n"),
              std::string::npos)
        << screen;
  }
}

}  // namespace
}  // namespace kd
