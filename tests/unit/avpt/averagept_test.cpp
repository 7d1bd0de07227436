// Reference values: tests/reference/avpt_passes.py.
#include "avpt/averagept.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "avpt/resulttables.h"
#include "avpttest.h"
#include "control/controlrecords.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Linearrock;

// The linear rock set up for average PT in the window given.
struct Ptrock : Linearrock {
  // The window and the starting point in its middle are set before each case scales the
  // uncertainties.
  explicit Ptrock(double ad, double tlow, double thigh, double plow, double phigh) : Linearrock(ad) {
    Avmode = Averagingpt;
    Window(tlow, thigh, plow, phigh);
    Fixedt = (Tlow + Thigh) / 2;
    Fixedp = (Plow + Phigh) / 2;
  }
};

// One run of Avpt: the rock, the window, the scaling of the uncertainties and the results
// expected.
struct Ptcase {
  const char* what;
  double ad;  // activity of D
  double tlow, thigh, plow, phigh;
  double sdafactor, sdhfactor;  // on every sd(a) and sd(H)
  Yesnoask diagnostics;
  bool settled;
  double p, t, sdp, sdt, cor, fit;
};

TEST(Avpt, AgreesWithThePassesOfTheReference) {
  const Ptcase cases[] = {
      {"consistent rock, settles in 4 passes", 0.5, 600, 1100, 1, 20, 1, 1, No, true, 7.55917313, 812.0029739,
       5.459119829, 199.6258767, 0.9419781148, 0.3529953129},
      {"the same with diagnostics", 0.5, 600, 1100, 1, 20, 1, 1, Yes, true, 7.55917313, 812.0029739, 5.459119829,
       199.6258767, 0.9419781148, 0.3529953129},
      {"D far off: fit 2.18, sds times the fit", 0.95, 400, 1200, 0.1, 20, 1, 1, No, true, 1.80079607, 579.6406312,
       10.63196054, 379.1864993, 0.9329268459, 2.177925617},
      {"tight enthalpies, far start: ten passes do not settle", 0.99, 1, 3000, -100, 200, 2, 0.1, No, false,
       49.14150207, 2299.58719, 116.7144447, 4295.632388, 0.9940724462, 3.072068931},
  };
  for (const Ptcase& c : cases) {
    Ptrock rock(c.ad, c.tlow, c.thigh, c.plow, c.phigh);
    // sd(a) is scaled by its factor; the diagonal of Cov holds variances, so it is scaled by the
    // square of the other factor and stored back as float.
    for (int32_t i = 1; i <= Ncv; ++i) {
      Sdactivity[i] = Sdactivity[i] * c.sdafactor;
      (*Cov)[i][i] = static_cast<float>((*Cov)[i][i] * c.sdhfactor * c.sdhfactor);
    }
    Control2.diagnostics = c.diagnostics;
    double p = 0, t = 0, sdp = 0, sdt = 0, cor = 0, fit = 0;
    // Avpt gives true when the passes settle; the last case uses all ten passes without settling
    // and still returns its last estimates.
    const bool settled = Avpt(0, 0, p, t, sdp, sdt, cor, fit);
    EXPECT_EQ(settled, c.settled) << c.what;
    // Relative tolerances of 1e-4, except cor, which is checked to 1e-4 absolute.
    EXPECT_NEAR(p, c.p, 1e-4 * std::fabs(c.p)) << c.what;
    EXPECT_NEAR(t, c.t, 1e-4 * c.t) << c.what;
    EXPECT_NEAR(sdp, c.sdp, 1e-4 * c.sdp) << c.what;
    EXPECT_NEAR(sdt, c.sdt, 1e-4 * c.sdt) << c.what;
    EXPECT_NEAR(cor, c.cor, 1e-4) << c.what;
    EXPECT_NEAR(fit, c.fit, 1e-4 * c.fit) << c.what;
    // The single end-member table prints when asked for or when the fit is above 1.73, the
    // critical value for average PT.
    const bool diagnostics = c.diagnostics == Yes || c.fit > 1.73;
    EXPECT_EQ(rock.console.Screen().find("Single end-member diagnostic information") != std::string::npos,
              diagnostics)
        << c.what;
  }
}

TEST(Avpt, AnEstimateOutsideTheWindowGivesZeroAndNothingElse) {
  // Pass 1 goes to 808 K, above the 700 K end of the window.
  Ptrock rock(0.5, 600, 700, 1, 20);  // pass 1 goes to 808 K
  Control2.diagnostics = Yes;
  double p = 1, t = 1, sdp = 5, sdt = 5, cor = 5, fit = 5;
  Avpt(0, 0, p, t, sdp, sdt, cor, fit);
  // Only p and t are set to 0; the sentinels 5 in sdp and fit show the other results are left as
  // they were, and nothing is printed.
  EXPECT_EQ(p, 0);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(sdp, 5);
  EXPECT_EQ(fit, 5);
  EXPECT_EQ(rock.console.Screen(), "");
}

TEST(Avpt, DiagnosticsOfAFitThatFailsTheTest) {
  // D far off, with the fit of 2.18 above 1.73, so the diagnostics print even with No.
  Ptrock rock(0.95, 400, 1200, 0.1, 20);
  Control2.diagnostics = No;
  double p, t, sdp, sdt, cor, fit;
  Avpt(0, 0, p, t, sdp, sdt, cor, fit);
  EXPECT_EQ(rock.console.Screen(),
            "\n\nsvd1 ... \n"
            "svd2 ... \n"
            "svd3 ... \n"
            "\n"
            "Single end-member diagnostic information\n"
            "\n"
            "avP, avT, sd's, cor, fit are result of doubling the uncertainty on ln a : \n"
            "a ln a suspect if any are v different from lsq values.\n"
            "e* are ln a residuals normalised to ln a uncertainties :\n"
            "large absolute values, say >2.5, point to suspect info. \n"
            "hat are the diagonal elements of the hat matrix : \n"
            "large values, say >0.67, point to influential data. \n"
            "For 95% confidence, fit (= sd(fit)) < 1.73\n"
            "however a larger value may be OK - look at the diagnostics!\n"
            "\n"
            "            avP    sd    avT    sd   cor   fit\n"
            "     lsq    1.8  10.6    307   379 0.933  2.18\n"
            "\n"
            "              P  sd(P)      T  sd(T)    cor    fit     e*   hat\n"
            "       A   1.28  10.95    296    381  0.929   2.16  -0.22  0.05\n"
            "       B   1.57  12.12    298    433  0.949   2.18   0.05  0.11\n"
            "       C   1.83  10.62    309    381  0.931   2.17  -0.10  0.01\n"
            "       D   2.22  10.25    324    366  0.934   2.09   0.52  0.00\n"
            "       E   1.43  10.29    276    374  0.928   2.10  -0.49  0.05\n"
            "       F   1.82  10.74    307    383  0.934   2.18  -0.02  0.01\n");
}

// Avptstep solves the symmetric 2 by 2 system s1 dp + s2 dt = y1, s2 dp + s3 dt = y2; in the first
// case 2·1 + 1·3 = 5 and 1·1 + 3·3 = 10.
TEST(Avptstep, SolvesTheNormalEquations) {
  const struct {
    const char* what;
    double s1, s2, s3, y1, y2;
    double dp, dt;
  } cases[] = {
      {"correlated", 2, 1, 3, 5, 10, 1, 3},
      {"negative cross term", 4, -2, 5, -6, 13, -0.25, 2.5},
      {"uncorrelated: the cross term is 0", 2, 0, 8, 3, -4, 1.5, -0.5},
  };
  for (const auto& c : cases) {
    double dp, dt;
    Avptstep(c.s1, c.s2, c.s3, c.y1, c.y2, dp, dt);
    EXPECT_NEAR(dp, c.dp, 1e-12) << c.what;
    EXPECT_NEAR(dt, c.dt, 1e-12) << c.what;
  }
  double dp = 0, dt = 0;
  // With s2 = s3 = 0 the system is singular and dt comes out infinite or NaN.
  Avptstep(2, 0, 0, 3, 4, dp, dt);  // no slope at all: T has no solution
  EXPECT_FALSE(std::isfinite(dt));
}

struct Averageptcase {
  const char* what;
  double ad;
  double tlow, thigh, plow, phigh;
  double sdafactor, sdhfactor;
  const char* lines;  // after the heading
};

TEST(Averagept, ResultLines) {
  const Averageptcase cases[] = {
      {"settled", 0.5, 600, 1100, 1, 20, 1, 1,
       "\n\nT = 539\xA1" "C, sd = 200, \n"
       "P = 7.6 kbars, sd = 5.5, cor = 0.942, sigfit = 0.35\n"},
      {"outside the window", 0.5, 600, 700, 1, 20, 1, 1,
       "\n\nAverage PT outside window - use average P and/or T\n"},
      {"ten passes without settling", 0.99, 1, 3000, -100, 200, 2, 0.1,
       "\n\nT = 2027\xA1" "C, sd = 4296, \n"
       "P = 49.1 kbars, sd = 116.7, cor = 0.994, sigfit = 3.07\n"
       "** average PT did not converge in 10 iterations\n"},
  };
  for (const Averageptcase& c : cases) {
    Ptrock rock(c.ad, c.tlow, c.thigh, c.plow, c.phigh);
    for (int32_t i = 1; i <= Ncv; ++i) {
      Sdactivity[i] = Sdactivity[i] * c.sdafactor;
      (*Cov)[i][i] = static_cast<float>((*Cov)[i][i] * c.sdhfactor * c.sdhfactor);
    }
    Control2.diagnostics = No;
    // Averagept prints the heading, any diagnostics, then the result lines, with T in degrees
    // Celsius.
    Averagept();
    const std::string screen = rock.console.Screen();
    // The diagnostics of a failed fit come between the heading and the lines.
    const std::string heading = "\nAverage PT \n";
    const std::string lines = c.lines;
    EXPECT_EQ(screen.substr(0, heading.size()), heading) << c.what;
    // Guards substr against a screen shorter than the heading and the lines together.
    ASSERT_GE(screen.size(), heading.size() + lines.size()) << c.what;
    EXPECT_EQ(screen.substr(screen.size() - lines.size()), lines) << c.what;
  }
}

}  // namespace
}  // namespace kd
