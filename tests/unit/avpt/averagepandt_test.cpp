// Reference values: tests/reference/avpt_linear.py.
#include "avpt/averagepandt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "avpt/cells.h"
#include "avpt/reactioncov.h"
#include "avpttest.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "control/controlrecords.h"
#include "io/console.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Linearrock;

TEST(Calccov, EnthalpyAndLnaCovariancesOfTheReactions) {
  Linearrock rock;
  // Calcvarlna must run first at 800 K, since Calccov builds the ln a covariances from the
  // variances it leaves.
  Calcvarlna(800, 0, 0);
  Reactioncov covrh, covrk;
  Calccov(covrh, covrk);
  // Expected enthalpy covariances; they are cova of the lists, held as float.
  const float h[4][4] = {{1.63999999f, 1.0f, -0.639999986f, 1.0f},
                         {1.0f, 2.80000019f, 0.360000014f, 1.72000003f},
                         {-0.639999986f, 0.360000014f, 2.0f, 0.720000029f},
                         {1.0f, 1.72000003f, 0.720000029f, 4.69000006f}};
  const float k[4][4] = {{0.010850694f, 0.00390625f, -0.0069444445f, 0.00390625f},
                         {0.00390625f, 0.0150173614f, 0.00111111114f, 0.00612847228f},
                         {-0.0069444445f, 0.00111111114f, 0.0131575968f, 0.00222222228f},
                         {0.00390625f, 0.00612847228f, 0.00222222228f, 0.0308506936f}};
  // The covariance matrices are indexed from 1 to Nr.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      EXPECT_FLOAT_EQ(covrh[i][j], h[i - 1][j - 1]) << i << "," << j;
      EXPECT_FLOAT_EQ(covrk[i][j], k[i - 1][j - 1]) << i << "," << j;
    }
}

// With Nr = 0 Calccov writes no entry, so the sentinels 7 and 8 must survive.
TEST(Calccov, NoReactionsLeavesTheMatricesAlone) {
  Linearrock rock;
  Nr = 0;
  Reactioncov covrh, covrk;
  covrh[1][1] = 7;
  covrk[1][1] = 8;
  Calccov(covrh, covrk);
  EXPECT_EQ(covrh[1][1], 7);
  EXPECT_EQ(covrk[1][1], 8);
}

// The critical fit falls from 1.96 at one degree of freedom to 1.35 at ten; both 0 and 11 give
// 1.34.
TEST(Criticalfit, ByDegreesOfFreedom) {
  const struct {
    int f;
    double fit;
  } cases[] = {{1, 1.96}, {2, 1.73}, {3, 1.61}, {4, 1.54}, {5, 1.49}, {6, 1.45},
               {7, 1.42}, {8, 1.39}, {9, 1.37}, {10, 1.35}, {0, 1.34}, {11, 1.34}};
  for (const auto& c : cases) EXPECT_EQ(Criticalfit(c.f), c.fit) << c.f;
}

// The diagnostics of average P fold the temperature into d; those of average
// PT keep d without it and multiply the ln a rows by their estimate. At the
// same temperature both must whiten the data alike.
TEST(Whiteneddesign, BothAveragesGiveTheSameDiagnosticsForTheSameData) {
  // Activity 0.95 for D pulls D away from the other end-members.
  Linearrock rock(0.95);
  constexpr double t = 800;
  Calcvarlna(t, 0, 0);
  Reactionvector c, dfolded, dbare;
  // For each reaction c = -1/dV; dfolded carries R T c for average P, while dbare carries R c and
  // t is passed to Whiteneddesign on its own.
  for (int32_t k = 1; k <= Nr; ++k) {
    double dv, dgdt, dg;
    Calcdmu(k, 8, t, 0, 0, Fixedlna, dv, dgdt, dg);
    c[k] = -1.0 / dv;
    dfolded[k] = Rgas * t * c[k];
    dbare[k] = Rgas * c[k];
  }
  // Rows: the enthalpies of A..F, then their ln a.
  const double hat[12] = {0.5962723071, 0.4241144034, 0.3372626181,  0.7327060088, 0.6027027533, 0.5239987212,
                          0.1030496395, 0.2036021539, 0.04605374819, 0.06235938801, 0.1360469803, 0.2318312782};
  const double x[12] = {-0.3716855544, 0.05411808189, -0.1846786786,  0.02929076385, 0.2758691416,  0.005639760463,
                        -0.1545171187, 0.03749661543, -0.06824410556, 0.008545092005, 0.1310677938, 0.003751297951};
  // Average P runs first; both calls must give the same hat diagonal and the same pseudoinverse
  // column sums.
  for (const bool averagept : {false, true}) {
    Emplaces em;
    Pseudoinverse pinv;
    Regressionvector h;
    const int32_t n = averagept ? Whiteneddesign(c, dbare, t, true, em, pinv, h)
                                : Whiteneddesign(c, dfolded, 1.0, false, em, pinv, h);
    // Six end-members give 2n = 12 rows: the enthalpies of A..F, then their ln a.
    ASSERT_EQ(n, 6);
    for (int32_t a = 1; a <= 2 * n; ++a) {
      double sum = 0;
      // Sum over the reactions of one column of the pseudoinverse.
      for (int32_t i = 1; i <= Nr; ++i) sum = sum + pinv[i][a];
      EXPECT_NEAR(h[a], hat[a - 1], 1e-6) << averagept << " row " << a;
      EXPECT_NEAR(sum, x[a - 1], 1e-6) << averagept << " row " << a;
    }
  }
  // Only average PT marks its decompositions.
  EXPECT_EQ(rock.console.Screen(), "\n\nsvd1 ... \nsvd2 ... \n");
}

// Which way Avv went: the weighted least squares alone (silent), or the
// regression through the origin with its printed diagnostics.
enum class Path { Leastsquares, Diagnostics };

// One run of Avv: the rock, the grid, the point x and the path and results expected.
struct Avvcase {
  const char* what;
  double ad;             // activity of D
  bool averaget;         // else average P
  float list[3];         // temperatures (K) or pressures (kbar)
  int n;
  double x;
  Yesnoask diagnostics;  // the word as the driver stores it
  Path path;
  double av, sd, fit;    // the reference's weighted least squares
};

TEST(Avv, AgreesWithTheWeightedLeastSquaresOfTheReference) {
  const Avvcase cases[] = {
      {"avP, one T, its own middle: diagnostics", 0.5, false, {800}, 1, 800, Yes, Path::Diagnostics,
       7.24978025308, 1.82812172699, 0.290306021551},
      {"avP, one T, diagnostics only when the fit fails", 0.5, false, {800}, 1, 800, No, Path::Leastsquares,
       7.24978025308, 1.82812172699, 0.290306021551},
      {"avP, first of three T", 0.5, false, {700, 800, 900}, 3, 700, Yes, Path::Leastsquares, 4.67332648981,
       1.79386599431, 0.440740879967},
      {"avP, last of three T", 0.5, false, {700, 800, 900}, 3, 900, Yes, Path::Leastsquares, 9.82829931482,
       1.86615426809, 0.379473097753},
      {"avP, middle of three T", 0.5, false, {700, 800, 900}, 3, 800, Yes, Path::Diagnostics, 7.24978025308,
       1.82812172699, 0.290306021551},
      {"avT, one P, fit passes", 0.5, true, {8}, 1, 8, No, Path::Leastsquares, 826.821097087, 67.5699813616,
       0.289717803431},
      {"avT, lower of two P", 0.5, true, {6, 8}, 2, 6, Yes, Path::Leastsquares, 757.880994854, 67.5699813616,
       0.324435792778},
      {"avT, upper of two P is the middle", 0.5, true, {6, 8}, 2, 8, Yes, Path::Diagnostics, 826.821097087,
       67.5699813616, 0.289717803431},
      {"avP, fit 1.90 above 1.61 at the middle", 0.95, false, {800}, 1, 800, No, Path::Diagnostics, 7.60144996733,
       3.47789767049, 1.90296413262},
      {"avP, fit above 1.61 away from the middle", 0.95, false, {700, 800, 900}, 3, 700, No, Path::Leastsquares,
       4.96438256276, 3.26056701183, 1.81798105233},
  };
  // For average T the list holds pressures and fills the P grid, with Fixedp at the middle of its
  // ends; for average P it holds temperatures for the T grid. For {700, 800, 900}, Fixedt = 800.
  for (const Avvcase& c : cases) {
    Linearrock rock(c.ad);
    if (c.averaget) {
      rock.Averagetat({c.list[0]});
      for (int i = 1; i <= c.n; ++i) Lp[i] = c.list[i - 1];
      Nlp = c.n;
      Plow = Lp[1];
      Phigh = Lp[c.n];
      Fixedp = (Plow + Phigh) / 2;
    } else {
      rock.Averagepat({c.list[0]});
      for (int i = 1; i <= c.n; ++i) Lt[i] = c.list[i - 1];
      Nlt = c.n;
      Tlow = Lt[1];
      Thigh = Lt[c.n];
      Fixedt = (Tlow + Thigh) / 2;
    }
    // The cases show that with Yes only a point at the middle of the grid takes the diagnostics
    // path, and that with No it is taken there only when the fit fails (1.90 against 1.61).
    Control2.diagnostics = c.diagnostics;
    double av = -1, sd = -1, fit = -1;
    Avv(c.x, 0, 0, av, sd, fit);
    const std::string screen = rock.console.Screen();
    // The roots and slopes come from the root finder and finite differences;
    // the regression through the origin is formed from single-precision
    // matrices, about 1e-5 from the least squares.
    const double tol = c.path == Path::Diagnostics ? 1e-5 : 1e-7;
    EXPECT_NEAR(av, c.av, tol * c.av) << c.what;
    EXPECT_NEAR(sd, c.sd, tol * c.sd) << c.what;
    EXPECT_NEAR(fit, c.fit, tol * c.fit) << c.what;
    if (c.path == Path::Diagnostics) {
      EXPECT_NE(screen.find(c.averaget ? "diagnostics on this average T" : "diagnostics on this average P"),
                std::string::npos)
          << c.what;
    } else {
      // The least squares path prints nothing at all.
      EXPECT_EQ(screen, "") << c.what;
    }
  }
}

// A = G with a heat capacity for G holds at 950.01 and 699.99 K at 8 kbar; the
// single roots of the other four average 813.83 K, so the lower is taken (the
// upper would give 851.97 K). The slope there is the engine's forward difference.
TEST(Avv, OfTwoRootsTheOneNearerTheSingleRootsIsTaken) {
  Linearrock rock;
  // G gets activity 0.7, sd 0.05 and an enthalpy variance of 1, then reaction 5 turns A into G.
  const int32_t g = rock.Add("G", {-1024.908203f, 0.04819307476f, 1.899999976f, 0.05f});
  Activity[g] = 0.7;
  Sdactivity[g] = 0.05;
  (*Cov)[g][g] = 1;
  rock.Reaction(5, {{"A", -1}, {"G", 1}});
  rock.Averagetat({8});
  // No diagnostics here, so the check is on the numbers only.
  Control2.diagnostics = No;
  double av, sd, fit;
  Avv(8, 0, 0, av, sd, fit);
  EXPECT_NEAR(av, 829.955288264, 1e-7 * 829.955288264);
  EXPECT_NEAR(sd, 67.4689242925, 1e-7 * 67.4689242925);
  EXPECT_NEAR(fit, 0.49285688081, 1e-6 * 0.49285688081);
}

TEST(Avv, DiagnosticsOfAFitThatFailsTheTest) {
  Linearrock rock(0.95);
  rock.Averagepat({800});
  // The fit of 1.90 is above the critical 1.61, so the full table prints even with diagnostics set
  // to No.
  Control2.diagnostics = No;
  double av, sd, fit;
  Avv(800, 0, 0, av, sd, fit);
  // Each row as the reference gives it for doubling that end-member's sd(ln a).
  EXPECT_EQ(rock.console.Screen(),
            "\n"
            "corresponding average P\n"
            "\n"
            "         avP     sd   fit\n"
            "lsq     7.60   3.48  1.90\n"
            "\n"
            "diagnostics on this average P\n"
            "\n"
            "for 95% confidence, fit (= sd(fit) = sqrt(MSWD)) < 1.61 (but larger may be OK)\n"
            "\n"
            "column:\n"
            "1-3: result of doubling the uncertainty on ln a.\n"
            "4: e* = ln a residuals normalised to sd(ln a) : |e*| >2.5 suspect?\n"
            "5: hat = diagonal elements of the hat matrix : hat >0.67 influential.\n"
            "6-7: observed and calculated activities of endmembers.\n"
            "8-9: regression-through-origin x,y values\n"
            "\n"
            "              P     sd    fit     e*   hat    a(obs)   a(calc)      x      y\n"
            "       A   7.37   3.83   1.90    0.2  0.08     0.800     0.808  -0.15  -1.33\n"
            "       B   7.71   3.43   1.87    0.4  0.00     0.600     0.623   0.04  -0.16\n"
            "       C   7.46   3.53   1.89    0.2  0.02     0.900     0.907  -0.07  -0.74\n"
            "       D   7.54   3.20   1.75   -0.8  0.00     0.950     0.910   0.01   0.88\n"
            "       E   8.09   3.62   1.86    0.5  0.06     0.700     0.723   0.13   0.54\n"
            "       F   7.61   3.47   1.90    0.2  0.00     0.400     0.411   0.00  -0.15\n");
}

TEST(Avv, AverageTShowsDegreesCelsiusAndWholeNumbers) {
  Linearrock rock;
  // With the defaults of the rock this fit passes, yet the table is printed here.
  rock.Averagetat({8});
  double av, sd, fit;
  Avv(8, 0, 0, av, sd, fit);
  const std::string screen = rock.console.Screen();
  // 826.82 K, sd 67.57; doubling A: 825.89 K, sd 71.81.
  EXPECT_NE(screen.find("         avT     sd   fit\nlsq      554     68  0.29\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n              T     sd    fit     e*   hat    a(obs)   a(calc)      x      y\n"
                        "       A    553     72   0.29   -0.0  0.05     0.800     0.799   0.00   2.79\n"),
            std::string::npos)
      << screen;
}

TEST(Avv, AReactionWithoutARootInTheWindowStopsTheWalk) {
  Linearrock rock;
  rock.Averagepat({800});
  // The window ends below the 7.96 kbar where reaction 2 holds, so that reaction has no root
  // inside it.
  Phigh = 7.5;  // reaction 2 holds at 7.96 kbar
  // A sentinel: Avv stops before it refreshes the variances, so 99 stays.
  Varlna[1] = 99;
  double av = 1, sd = 1, fit = 1;
  Avv(800, 0, 0, av, sd, fit);
  EXPECT_EQ(rock.console.Screen(), "\ncannot be calculated - not all in range .. . \n");
  // On this stop Avv returns av, sd and fit as 0.
  EXPECT_EQ(av, 0);
  EXPECT_EQ(sd, 0);
  EXPECT_EQ(fit, 0);
  EXPECT_EQ(Varlna[1], 99);  // not refreshed
}

// Reactions without any uncertainty: no covariance to invert.
struct Certainrock : Linearrock {
  // Activity 1, sd 0 and no enthalpy variance for every end-member: the covariance of the data is
  // all zero.
  Certainrock() {
    for (int32_t i = 1; i <= Ncv; ++i) {
      Activity[i] = 1;
      Sdactivity[i] = 0;
      (*Cov)[i][i] = 0;
    }
    Averagepat({800});
  }
};

TEST(Avv, NoUncertaintyStopsTheLeastSquares) {
  Certainrock rock;
  Control2.diagnostics = No;
  double av, sd, fit;
  // Without diagnostics the least squares runs into posdefinvert, which stops with a fatal status
  // on the square root of a negative number.
  EXPECT_EQ(kdtest::Stopstatus([&] { Avv(800, 0, 0, av, sd, fit); }), Statusfatal);
  EXPECT_NE(rock.console.Screen().find(kdtest::Bombed("posdefinvert", "sqrt negative")), std::string::npos);
}

TEST(Avv, NoUncertaintyGivesDiagnosticsWithoutValues) {
  Certainrock rock;
  Control2.diagnostics = Yes;
  double av = 1, sd = 1, fit = 1;
  // With diagnostics the same rock gives dashes in place of the values and zero results, and the
  // run is not stopped.
  Avv(800, 0, 0, av, sd, fit);
  const std::string screen = rock.console.Screen();
  EXPECT_NE(screen.find("lsq        -      -     -\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("       A      -      -      -      -     -      1.00         -      0      0\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(av, 0);
  EXPECT_EQ(sd, 0);
  EXPECT_EQ(fit, 0);
}

}  // namespace
}  // namespace kd
