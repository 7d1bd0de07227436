// The H2O and CO2 equations of state. Reference values from
// tests/reference/engine_gem.py.
#include "engine/fluideos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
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

// The last answer of each fluid is kept for the same P and T: taken in
// turns, at points that share P or T, each answer stays that of its own point.
TEST_F(Fluids, AnswersTakenInTurnsStayThoseOfTheirPoints) {
  struct Point {
    double p, t, vh, rtlnfh, vc, rtlnfc;
  } points[] = {
      {2.0, 900.0, 3.1833720324746766, 52.57955038157845, 6.4925210769446293, 61.623900130029739},
      {5.0, 900.0, 2.2496112518500193, 60.349463064051811, 4.4611270068845785, 77.148328836507559},
      {2.0, 680.0, 2.2689166309044042, 34.443943440920947, 5.3857272086137691, 46.32672783234564},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Point& r : points) {
      SCOPED_TRACE(std::to_string(r.p) + " kbar, " + std::to_string(r.t) + " K");
      double v, rtlnf;
      for (int twice = 0; twice < 2; ++twice) {
        H2oprops(r.p, r.t, v, rtlnf);
        Expectref(v, r.vh);
        Expectref(rtlnf, r.rtlnfh);
      }
      Co2props(r.p, r.t, v, rtlnf);
      Expectref(v, r.vc);
      Expectref(rtlnf, r.rtlnfc);
      H2oprops(r.p, r.t, v, rtlnf);
      Expectref(rtlnf, r.rtlnfh);
    }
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

// Next to the two-phase regions Newton's iteration from the vapour start
// wanders between the branches and gives up at some points (marked x); the
// volume is then the same root found by bisection, and the run goes on.
// Rows T, columns P, both walked in the same steps as the reference script.
TEST_F(Fluids, VolumesNextToTheTwoPhaseRegionsAreTheRootsOfTheCubic) {
  // CO2 at 290 + 0.8 i K, 0.058 + 0.001 j kbar.
  const double co2[18][14] = {
      {18.0120488759, 6.82752416976, 6.78984701645, 6.75403677336, 6.71990886416, 6.68730568825, 6.65609148672, 6.62614842512, 6.59737219299, 6.56967611843, 6.54297611911, 6.51720222709, 6.49229072845, 6.46818431161},  // 290.0 .xxx.xxx......
      {19.7646002633, 6.93597978677, 6.89351524301, 6.85339929085, 6.81537785664, 6.77923193903, 6.74478089288, 6.71186333633, 6.68034454462, 6.6501063819, 6.62104119917, 6.59307184571, 6.56610096644, 6.54006985098},  // 290.8 ..xx..xx......
      {20.7123690777, 18.7087219921, 7.00734941461, 6.961900522, 6.91911131661, 6.87868852968, 6.84036795644, 6.80392390513, 6.76917855349, 6.73597477473, 6.70417689015, 6.67366462432, 6.64434173899, 6.61610948485},  // 291.6 ..xx..xxx.....
      {21.455465004, 19.8862083734, 17.0979712435, 7.0815594553, 7.03282653417, 6.98712411998, 6.94408296293, 6.90339555715, 6.86480403682, 6.82809590087, 6.79308912262, 6.75962760534, 6.72757502582, 6.69681805103},  // 292.4 ....x..xxx....
      {22.0905083653, 20.7141677307, 19.0257354644, 7.21520611736, 7.15881445454, 7.1064505854, 7.05754698753, 7.01165143899, 6.96840135204, 6.92749240493, 6.88867466221, 6.85173352662, 6.81650170001, 6.78281015009},  // 293.2 ...xxx..xx....
      {22.6559686298, 21.3952911744, 19.9754519458, 18.0856793187, 7.30038088502, 7.2393297596, 7.18294118786, 7.13050884936, 7.08150597638, 7.03547328744, 6.99206149272, 6.95097647683, 6.91197137623, 6.87484184246},  // 294.0 ....x....xx...
      {23.1719321548, 21.9897624108, 20.7135629245, 19.2328504744, 16.8841653864, 7.38962622609, 7.32334020075, 7.2624781133, 7.2061730847, 7.153756364, 7.10470130911, 7.05858455098, 7.01506028154, 6.97384176182},  // 294.8 ......x.......
      {23.6503560451, 22.5256162441, 21.3417964406, 20.0437050023, 18.4764183456, 7.56330242181, 7.48329005722, 7.41110033631, 7.34525277786, 7.28466556408, 7.22851864547, 7.17617352286, 7.1271341205, 7.08098592849},  // 295.6 .....x.x......
      {24.0990671592, 23.0183632215, 21.899783863, 20.7111630832, 19.3836907368, 17.6881870102, 7.66999852719, 7.58175936622, 7.5028852026, 7.43146767447, 7.36614537453, 7.30590958872, 7.24999013728, 7.19778434854},  // 296.4 ......xxx.....
      {24.5235157373, 23.477723139, 22.4080625736, 21.2938570162, 20.09733188, 18.7314028365, 16.8273149078, 7.78323315883, 7.68546100888, 7.59899013171, 7.52133325713, 7.45076491818, 7.38604624635, 7.32623039502},  // 297.2 .......x.x....
      {24.9276756879, 23.9102551464, 22.8787571209, 21.8189042867, 20.7074436804, 19.4998502948, 18.0844906716, 15.7184103631, 7.90375621025, 7.79486823595, 7.69972482904, 7.61506808505, 7.53868959871, 7.46904141569},  // 298.0 ........x.....
      {25.3145492837, 24.3206298567, 23.3197728995, 22.301587125, 21.2504903045, 20.1402556255, 18.9186133814, 17.4402230349, 8.17856241459, 8.03243182722, 7.9104961631, 7.80543240003, 7.71289339596, 7.6300653086},  // 298.8 ..........x...
      {25.6864697926, 24.7123113395, 23.7365980583, 22.7514385288, 21.7457556032, 20.7025826272, 19.5924660818, 18.3539277417, 16.7955689839, 8.3389324521, 8.17025197329, 8.03290060385, 7.91643591437, 7.81502727516},  // 299.6 ...........x..
      {26.0453448668, 25.0879521569, 24.1332244543, 23.17490008, 22.2047266748, 21.2109289903, 20.1751115887, 19.0643373418, 17.8066591713, 16.1470543171, 8.51528905456, 8.31834176294, 8.16266818497, 8.0330824301},  // 300.4 ..........x.x.
      {26.3925536548, 25.4496363725, 24.5126619819, 23.5765624348, 22.6349475401, 21.6792126558, 20.6968960369, 19.6680877441, 18.5564860572, 17.2784241825, 15.4913626301, 8.71090659633, 8.47796434843, 8.30039330957},  // 301.2 ...........x..
      {26.7294174923, 25.7990834425, 24.8772460058, 23.9598321961, 23.0416818323, 22.1162376852, 21.1745668872, 20.2035637381, 19.1819049057, 18.0698575555, 16.7718074758, 14.8275914722, 8.92998452866, 8.65045326818},  // 302.0 ............x.
      {27.0569680355, 26.1375465462, 25.2289012809, 24.3273188759, 23.4287722385, 22.5280150148, 21.6183463634, 20.6905474869, 19.7309493772, 18.7169478088, 17.6057299919, 16.2903982212, 14.1680683636, 9.17778722787},  // 302.8 .............x
      {27.3760785704, 26.4662320201, 25.5689615002, 24.6810732296, 23.7991243358, 22.9188609048, 22.0350627354, 21.1409198016, 20.2269903605, 19.2791670086, 18.2737952317, 17.1656791342, 15.8391736453, 13.5720107215},  // 303.6 ..............
  };
  // H2O at 695 + 0.25 i K, 0.336 + 0.0005 j kbar.
  const double h2o[11][14] = {
      {4.62556999405, 4.58290632909, 4.54583027481, 4.51288955829, 4.48316006576, 4.455998943, 4.43096080079, 4.40769759825, 4.38595026583, 4.3655143912, 4.34622454324, 4.32794870557, 4.31057186122, 4.29401137772},  // 695.0 x.x....xx.....
      {6.64275807864, 4.67518603528, 4.62616396376, 4.58455625545, 4.54818248465, 4.51573560313, 4.48635459422, 4.45947080863, 4.43463208172, 4.41152383394, 4.3898971462, 4.36954681863, 4.35033079686, 4.33212166193},  // 695.25 .x.xx....x....
      {6.87205065275, 6.68274632639, 6.27636497546, 4.67413394398, 4.62671421999, 4.58611904415, 4.55043175507, 4.518472665, 4.48945755284, 4.46283423249, 4.43820328326, 4.41525534128, 4.39375402476, 4.37351091594},  // 695.5 ...x..........
      {7.02854329094, 6.88931470173, 6.71559949144, 6.44280993402, 4.72832664285, 4.67313999196, 4.62722421835, 4.58760018575, 4.55258332048, 4.52110669989, 4.49244985715, 4.466100015, 4.44167783888, 4.41889408252},  // 695.75 ....x.x.......
      {7.1542414264, 7.03804789067, 6.90501850185, 6.7436252162, 6.51637497721, 4.79124021042, 4.72507957533, 4.67221070382, 4.62769632319, 4.588996699, 4.55464214334, 4.52364189244, 4.49534199412, 4.46926660335},  // 696.0 ..............
      {7.26184651742, 7.15950903059, 7.04689575258, 6.91941183684, 6.76810157111, 6.56853373148, 4.86761452473, 4.78445691611, 4.72209026407, 4.67132744259, 4.62812592441, 4.59033885997, 4.55660565907, 4.52608272052},  // 696.25 .......xxx....
      {7.35725934165, 7.2644345074, 7.16451282661, 7.0552127243, 6.93268724422, 6.78984147583, 6.60959168371, 6.31469030164, 4.85463688137, 4.77837940559, 4.71932492075, 4.67048954305, 4.62853900853, 4.59160631325},  // 696.5 ..........x...
      {7.4437501607, 7.3579548984, 7.26691009763, 7.16927347274, 7.06305138325, 6.94499662741, 6.80939770255, 6.6437811175, 6.40739415877, 4.94245656371, 4.84353149887, 4.77288886376, 4.71675585723, 4.66969275645},  // 696.75 ...........x..
      {7.52336144251, 7.44302378789, 7.35861826428, 7.26928029123, 7.1738093562, 7.07045693503, 6.95646217227, 6.82716523861, 6.6731629157, 6.4691626205, 5.06706370898, 4.92198832648, 4.8338275821, 4.76789044213},  // 697.0 ..........xx..
      {7.59746706664, 7.52151916027, 7.44231174106, 7.35925110128, 7.27155149148, 7.17813691228, 7.07746852759, 6.96721705685, 6.84343731129, 6.69896249854, 6.5167288064, 6.22543979769, 5.02346121538, 4.90520568872},  // 697.25 ............x.
      {7.66704227981, 7.59472033751, 7.51971989224, 7.44161339833, 7.3598549572, 7.27372956709, 7.18227088962, 7.08412028648, 6.97726768321, 6.85843829463, 6.72197397025, 6.55573173422, 6.32259699417, 5.17984841066},  // 697.5 .............x
  };
  // Every point of a grid, row i at t0 + i dt, column j at p0 + j dp.
  auto grid = [](const char* fluid, void (*props)(double, double, double&, double&), const auto& volumes,
                 double t0, double dt, double p0, double dp) {
    double v, rtlnf;
    for (std::size_t i = 0; i < std::size(volumes); ++i)
      for (std::size_t j = 0; j < std::size(volumes[i]); ++j) {
        const double t = t0 + static_cast<double>(i) * dt, p = p0 + static_cast<double>(j) * dp;
        SCOPED_TRACE(std::string(fluid) + " " + std::to_string(t) + " K, " + std::to_string(p) + " kbar");
        ASSERT_EQ(kdtest::Stopstatus([&] { props(p, t, v, rtlnf); }), -1);
        // Newton's own results stop within 0.001 of the volume's last step.
        EXPECT_NEAR(v, volumes[i][j], 1e-5 * volumes[i][j]);
        EXPECT_TRUE(std::isfinite(rtlnf));
      }
  };
  grid("CO2", Co2props, co2, 290, 0.8, 0.058, 0.001);
  grid("H2O", H2oprops, h2o, 695, 0.25, 0.336, 0.0005);
  EXPECT_EQ(console.out.str(), "");
}

// Findvs takes at most 21 Newton steps. From these start volumes the H2O
// equation at 1 kbar and 1000 K needs 21 and 22 steps (reference script):
// the first is Newton's result, the second the same root found by bisection.
// Only a cubic without a root above b (here from a temperature that is not a
// number) stops the run.
TEST_F(Fluids, FindvsAllowsTwentyOneStepsThenBisects) {
  const double a = 1006.0799999999999;  // a(1000 K) of H2O
  double v = 4135.903062765138, lnphi = 0;
  EXPECT_EQ(kdtest::Stopstatus([&] { Findvs(1.0, 1000.0, 0.0, 100.0, 0.0019853, -0.08909, 0.080331, a, 1.465, v, lnphi); }),
            -1);
  double vh, rtlnf;
  H2oprops(1.0, 1000.0, vh, rtlnf);
  EXPECT_NEAR(v, vh, 1e-6 * vh);

  v = 6462.348535570528;
  EXPECT_EQ(kdtest::Stopstatus([&] { Findvs(1.0, 1000.0, 0.0, 100.0, 0.0019853, -0.08909, 0.080331, a, 1.465, v, lnphi); }),
            -1);
  EXPECT_NEAR(v, vh, 1e-6 * vh);
  const double rt = Rgas * 1000.0;
  const double c1 = a / std::sqrt(1000.0) - 1.465 * (1.465 + rt), c0 = -a * 1.465 / std::sqrt(1000.0);
  EXPECT_NEAR(((v - rt) * v + c1) * v + c0, 0.0, 1e-9 * rt * v * v);
  EXPECT_EQ(console.out.str(), "");

  v = 10.0;
  EXPECT_EQ(kdtest::Stopstatus([&] { Findvs(1.0, NAN, 0.0, 100.0, 0.0019853, -0.08909, 0.080331, a, 1.465, v, lnphi); }),
            Statusfatal);
  EXPECT_NE(console.out.str().find(" BOMBED in findVs : did not converge\n"), std::string::npos) << console.out.str();
}

// Just below the saturation pressure a forward step reached the liquid and
// the mixture volume came out 50 to 100 times too large; the step now goes
// backward and the volume continues the vapour's. P and V from the reference.
TEST_F(Fluids, MixtureVolumeJustBelowTheSaturationPressure) {
  struct Row {
    double t, p, xco2, v, vlower;
  } rows[] = {
      {450.0, 0.0094642829468749943, 0.3, 376.41555228627982, 423.24813270122752},
      {550.0, 0.060003481740624913, 0.3, 64.927975738628035, 66.27336061456154},
      {650.0, 0.21128538828437504, 0.3, 21.592852219539413, 21.10039198743819},
      {690.0, 0.31920908211584298, 0.3, 15.769699057819933, 15.556546871224292},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.t) + " K");
    EXPECT_LT(r.p, H2osatp(r.t));
    EXPECT_GT(r.p + 0.0001, H2osatp(r.t));
    Expectref(Vh2oco2(r.p, r.t, r.xco2, 1.0 - r.xco2), r.v);
    Expectref(Vh2oco2(r.p - 0.001, r.t, r.xco2, 1.0 - r.xco2), r.vlower);
  }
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
