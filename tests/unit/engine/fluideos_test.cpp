// The H2O and CO2 equations of state. Reference values from
// tests/reference/engine_gem.py.
#include "engine/fluideos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/aqueous.h"
#include "enginetest.h"

namespace kd {
namespace {

using kdtest::Expectref;
using Fluids = kdtest::Model;

TEST_F(Fluids, PureFluidsAgreeWithTheReference) {
  // P (kbar), T (K), V(H2O), RT ln f(H2O), V(CO2), RT ln f(CO2). The points
  // cover the saturation-pressure floor (350 K: vapour at 0.0008 kbar, liquid
  // with the correction at 0.002), vapour and liquid below 673 K, the a(T)
  // switch at 673 K below 695 K, no saturation step at 695 K and above, both
  // sides of the virial limits (exactly 2 and 5 kbar get none).
  struct Row {
    double p, t, vh, rtlnfh, vc, rtlnfc;
  } rows[] = {
      {0.0008, 350.0, 3581.8161167902972, -0.69360992313158254, 3628.5626202592807, -0.65654277628069557},
      {0.002, 350.0, 1.857468504538238, -0.053564471985845657, 1446.0185446620212, 1.9991064412246118},
      {0.001, 400.0, 3289.2005640112757, -0.03636639670239316, 3319.1674643764004, -0.0065918647614111054},
      {0.01, 500.0, 396.60714401384973, 9.3853017311866456, 412.3087453450334, 9.5379785392711032},
      {1.0, 600.0, 2.2840560695789498, 24.545644419927083, 6.7787080484544884, 34.948298188079889},
      {2.0, 680.0, 2.2689166309044042, 34.443943440920947, 5.3857272086137691, 46.32672783234564},
      {3.0, 690.0, 2.1360607307049269, 37.553669923881699, 4.6842190237327577, 52.041868942155524},
      {1.5, 700.0, 2.4651613747014127, 35.008595420743703, 6.2538465971008899, 44.821355858172303},
      {2.0, 900.0, 3.1833720324746766, 52.57955038157845, 6.4925210769446293, 61.623900130029739},
      {5.0, 900.0, 2.2496112518500193, 60.349463064051811, 4.4611270068845785, 77.148328836507559},
      {4.0, 873.0, 2.35865036435206, 55.730756105497171, 4.7345492866821344, 70.487250542944011},
      {10.0, 1273.0, 2.1858453787301309, 103.68417569681958, 3.8146899358282393, 127.55389146174215},
      {30.0, 1473.0, 1.6008881614153851, 158.2085885167001, 2.8381927733426791, 209.33479679690222},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.p) + " kbar, " + std::to_string(r.t) + " K");
    double v, rtlnf;
    H2oprops(r.p, r.t, v, rtlnf);
    Expectref(v, r.vh);
    Expectref(rtlnf, r.rtlnfh);
    Co2props(r.p, r.t, v, rtlnf);
    Expectref(v, r.vc);
    Expectref(rtlnf, r.rtlnfc);
  }
}

TEST_F(Fluids, MixtureVolumeAgreesWithTheReference) {
  struct Row {
    double p, t, xco2, xh2o, v;
  } rows[] = {
      {1.0, 873.0, 0.3, 0.7, 6.8121795453261083},
      {2.0, 873.0, 0.3, 0.7, 4.2944409369433814},  // backward step at the H2O switch
      {5.0, 873.0, 0.3, 0.7, 2.9562885233511369},  // backward step at the CO2 switch
      {8.0, 1073.0, 0.5, 0.5, 3.1027380874339299},
      {1.0, 873.0, 0.0, 1.0, 4.7500600491423492},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.p) + " kbar, x(CO2) " + std::to_string(r.xco2));
    Expectref(Vh2oco2(r.p, r.t, r.xco2, r.xh2o), r.v);
  }
}

// With x(CO2) = 0 the mixture is pure H2O, whatever x(H2O) says.
TEST_F(Fluids, MixtureWithoutCo2IsPureWater) {
  double v, rtlnf;
  H2oprops(3.0, 900.0, v, rtlnf);
  EXPECT_EQ(Vh2oco2(3.0, 900.0, 0.0, 0.5), v);
  EXPECT_EQ(Vh2oco2(3.0, 900.0, 0.0, 1.0), v);
}

// The mend: a forward step from exactly 2 or 5 kbar crossed the start of a
// virial term (the volume came out near -9 kJ/kbar at 2 kbar); the step is now
// taken backward, so the volume at the switch continues the values below it.
TEST_F(Fluids, MixtureVolumeIsContinuousAtTheVirialSwitches) {
  for (double pswitch : {2.0, 5.0}) {
    SCOPED_TRACE(pswitch);
    const double t = 873.0, xc = 0.3, xh = 0.7;
    const double below2 = Vh2oco2(pswitch - 0.1, t, xc, xh);
    const double below1 = Vh2oco2(pswitch - 0.05, t, xc, xh);
    const double at = Vh2oco2(pswitch, t, xc, xh);
    const double extrapolated = 2.0 * below1 - below2;
    EXPECT_GT(at, 0.0);
    EXPECT_NEAR(at, extrapolated, 0.005 * extrapolated);
    // Just below the switch the step is still forward and stays on one side.
    EXPECT_NEAR(Vh2oco2(pswitch - 0.0002, t, xc, xh), at, 0.001 * at);
    // Dhsolute takes the square root of this volume.
    EXPECT_FALSE(std::isnan(Dhsolute(pswitch, t, xc, xh, 0.1, 1.0)));
  }
}

// Findvs stops after at most 21 Newton steps. From these start volumes the
// H2O equation at 1 kbar and 1000 K needs 21 and 22 steps (reference script).
TEST_F(Fluids, FindvsAllowsTwentyOneSteps) {
  const double a = 1006.0799999999999;  // a(1000 K) of H2O
  double v = 4135.903062765138, lnphi = 0;
  EXPECT_EQ(kdtest::Stopstatus([&] { Findvs(1.0, 1000.0, 0.0, 100.0, 0.0019853, -0.08909, 0.080331, a, 1.465, v, lnphi); }),
            -1);
  double vh, rtlnf;
  H2oprops(1.0, 1000.0, vh, rtlnf);
  EXPECT_NEAR(v, vh, 1e-6 * vh);

  v = 6462.348535570528;
  console.out.str("");
  EXPECT_EQ(kdtest::Stopstatus([&] { Findvs(1.0, 1000.0, 0.0, 100.0, 0.0019853, -0.08909, 0.080331, a, 1.465, v, lnphi); }),
            Statusfatal);
  EXPECT_NE(console.out.str().find(" BOMBED in findVs : did not converge\n"), std::string::npos) << console.out.str();
}

// The virial correction at 6 kbar and 1000 K with 4 kbar past its start, held
// to tests/reference/fluid_virial.py; and, as the correction to ln phi is the
// integral of the one to the volume, RT d(ln phi)/d(pv) = V(pv) - V(0).
TEST_F(Fluids, FindvsVirialCorrection) {
  const double p = 6.0, t = 1000.0, a = 1006.0799999999999, b = 1.465;
  const double c = 0.0019853, d = -0.08909, e = 0.080331;
  const double rt = Rgas * t;
  struct Solved {
    double v, lnphi;
  };
  const auto solve = [&](double pv) {
    Solved r{rt / p + 3.0 * b, 0.0};
    Findvs(p, t, pv, 100.0, c, d, e, a, b, r.v, r.lnphi);
    return r;
  };
  const Solved plain = solve(0.0), corrected = solve(4.0);
  Expectref(plain.v, 2.3316268633456163);
  Expectref(plain.lnphi, -0.12147471392266307);
  Expectref(corrected.v, 2.2749932530246095);
  Expectref(corrected.lnphi, -0.13298819170745677);
  const double step = 1e-4;
  const double slope = rt * (solve(4.0 + step).lnphi - solve(4.0 - step).lnphi) / (2.0 * step);
  EXPECT_NEAR(slope, corrected.v - plain.v, 1e-8);
}

}  // namespace
}  // namespace kd
