// Gibbs energy, volume and entropy of phases at the solver's variables, and
// the composition of a solution phase.
#include "engine/phaseprops.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "engine/enginetest.h"
#include "control/controlrecords.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvervars.h"
#include "model/valuelists.h"

namespace kd {
namespace {

// An ideal garnet (activities xMg^3, xFe^3), a symmetric ternary garnet
// (activities the site fractions), andalusite of activity 0.5 and kyanite, the
// phase whose log activity is fixed.
const char* const Datafile =
    "gt 2\n"
    "  x(gt) 0.3\n"
    "  p(py) 1 1 1 1 -1 x\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  ideal\n"
    "  2\n"
    "  xMgX 1 1 1 1 -1 x\n"
    "  xFeX 1 1 0 1 1 x\n"
    "  py 1 1 xMgX 3\n"
    "  alm 1 1 xFeX 3\n"
    "sp 3\n"
    "  x(sp) 0.2\n"
    "  z(sp) 0.1\n"
    "  p(py) 1 1 1 2 -1 x -1 z\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  p(gr) 1 1 0 1 1 z\n"
    "  sf\n"
    "  W(py,alm) 2.5 0 0\n"
    "  W(py,gr) 45.4 -0.01 0.04\n"
    "  W(alm,gr) 10 0 0.03\n"
    "  3\n"
    "  xMgX 1 1 1 2 -1 x -1 z\n"
    "  xFeX 1 1 0 1 1 x\n"
    "  xCaX 1 1 0 1 1 z\n"
    "  py 1 1 xMgX 1\n"
    "  alm 1 1 xFeX 1\n"
    "  gr 1 1 xCaX 1\n"
    "and 0.5\n"
    "ky\n"
    "*\n";

// The garnets made up, andalusite and kyanite from the shared end-member data.
const kdtest::Oldentry Pyrope{"py", -6281.1, 0.2665, 11.313, 0.6335, 0.0, -5196.1, -4.3152, 2.37e-5, 1743.0};
const kdtest::Oldentry Almandine{"alm", -5260.7, 0.3420, 11.525, 0.6773, 0.0, -3772.7, -5.0440, 2.12e-5, 1900.0};
const kdtest::Oldentry Grossular{"gr", -6643.0, 0.2550, 12.535, 0.6260, 0.0, -5779.2, -4.0029, 2.20e-5, 1720.0};
const kdtest::Oldentry Andalusite{"and", -2588.75, 0.0927, 5.153, 0.2773, -6.588e-6, -1914.1, -2.2656, 4.11e-5, 1334};

constexpr double P = 8.0, T = 873.0;

// Values printed by tests/reference/phase_properties.py, phases gt, sp, and, ky.
const std::vector<double> Gref = {-6294.65458691202, -6413.38018280256, -2689.00186067754, -2694.5748810625};
const std::vector<double> Gpelmoref = {-13.3018228307206, -2.67587675139879};
const std::vector<double> Vref = {11.4069071749364, 11.511279926678, 5.18890461686169, 4.448346131976};
const std::vector<double> Sref = {0.756088467076251, 0.738004576012777, 0.267269866380957, 0.258339374016941};
const double Valmref = 11.5524155963612;

// The datafile read, the records given their data, and the solver's tables set
// as for the assemblage of all four phases: working end-members 1-2 gt, 3-5 sp,
// 6 and, 7 ky; X holds P, T, x(gt), x(sp), z(sp).
struct Assemblage {
  kdtest::Section section;
  Phaseflags all;

  Assemblage() : section(Datafile) {
    Resetcontrolrecords();
    Resetendmembers();
    Resetsolvervars();
    Resetvaluelists();
    EXPECT_EQ(section.Run(), -1) << section.Screen();
    Calcmode = Calcphasediagram;
    using kdtest::Oldrow;
    (*Prec1)[1].ems[1].td = Oldrow(Pyrope);
    (*Prec1)[1].ems[2].td = Oldrow(Almandine);
    (*Prec1)[2].ems[1].td = Oldrow(Pyrope);
    (*Prec1)[2].ems[2].td = Oldrow(Almandine);
    (*Prec1)[2].ems[3].td = Oldrow(Grossular);
    (*Prec0)[1].td = Oldrow(Andalusite);
    (*Prec0)[2].td = Oldrow(kdtest::Kyanite);
    for (int32_t i = 1; i <= 2; ++i)
      for (int32_t k = 1; k <= 3; ++k) (*Prec1)[i].ems[k].landausmax = -1.0f;
    (*Prec0)[1].landausmax = (*Prec0)[2].landausmax = -1.0f;
    Lnaname = "ky";
    Lnaposp = 2;
    Logconv = 2.3026;
    Fixedlna = -0.5;
    Ncv = 7;
    Startss[1] = Startss[3] = true;
    Em2ss[1] = 1;
    Em2x[1] = 3;
    Em2ss[3] = 2;
    Em2x[3] = 4;
    X[1] = P;
    X[2] = T;
    X[3] = 0.3;
    X[4] = 0.2;
    X[5] = 0.1;
    for (int32_t i = 1; i <= 4; ++i) all[i] = true;
  }
};

using Routine = void (*)(const Phaseflags&, const Xvector&, double, double, double, double, Phasevalues&, int32_t&);

std::vector<double> Values(Routine routine, const Phaseflags& inphase, double p = P, double t = T) {
  Phasevalues out;
  int32_t n = -1;
  routine(inphase, X, p, t, 0.0, 0.0, out, n);
  std::vector<double> v;
  for (int32_t i = 1; i <= n; ++i) v.push_back(out[i]);
  return v;
}

void Near(const std::vector<double>& got, const std::vector<double>& expected, double tolerance,
          const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tolerance) << what << " phase " << i + 1;
}

TEST(Phaseproperties, AgainstTheReferenceScript) {
  Assemblage a;
  ASSERT_EQ(Npss, 2);
  ASSERT_EQ(Np0, 2);
  ASSERT_EQ((*Prec1)[2].model, 1);
  Near(Values(Calcgphase, a.all), Gref, 1e-9, "G");
  Near(Values(Calcvphase, a.all), Vref, 1e-8, "V");
  Near(Values(Calcsphase, a.all), Sref, 1e-10, "S");
}

TEST(Phaseproperties, PelmoLeavesTheMixingPartOfGOnly) {
  Assemblage a;
  Control1.pelmo = Yes;
  Near(Values(Calcgphase, a.all), Gpelmoref, 1e-9, "G");
  Near(Values(Calcvphase, a.all), Vref, 1e-8, "V");
  Near(Values(Calcsphase, a.all), Sref, 1e-10, "S");
}

// The ternary garnet as an asymmetric phase whose W and sizes depend on T and
// P: its excess is that of the asymmetric model, size terms included.
TEST(Phaseproperties, AsymmetricModelWithItsSizes) {
  Assemblage a;
  Solutionphaserecord& sp = (*Prec1)[2];
  sp.model = 2;
  const float sizes[3][3] = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0005f, 0.0f}, {3.0f, 0.0f, 0.02f}};
  for (int32_t k = 1; k <= 3; ++k) {
    sp.alphaa[k] = sizes[k - 1][0];
    sp.alphab[k] = sizes[k - 1][1];
    sp.alphac[k] = sizes[k - 1][2];
  }
  Phaseflags only;
  only[2] = true;
  // Printed by tests/reference/phase_properties.py ("Asymmetric G, V, S").
  Near(Values(Calcgphase, only), {-6413.20255559065}, 1e-9, "G");
  Near(Values(Calcvphase, only), {11.5124025592269}, 1e-8, "V");
  Near(Values(Calcsphase, only), {0.738169808187676}, 1e-10, "S");
  // The other phases are as before.
  only[2] = false;
  only[1] = only[3] = only[4] = true;
  Near(Values(Calcgphase, only), {Gref[0], Gref[2], Gref[3]}, 1e-9, "G of the others");
}

TEST(Phaseproperties, Selections) {
  Assemblage a;
  struct Case {
    std::vector<int32_t> places;
    std::vector<int32_t> expected;  // entries of the reference lists
  };
  for (const Case& c : std::vector<Case>{{{}, {}}, {{2, 4}, {2, 4}}, {{3}, {3}}, {{1}, {1}}}) {
    Phaseflags inphase;
    for (int32_t p : c.places) inphase[p] = true;
    std::vector<double> g, v, s;
    for (int32_t e : c.expected) {
      g.push_back(Gref[e - 1]);
      v.push_back(Vref[e - 1]);
      s.push_back(Sref[e - 1]);
    }
    Near(Values(Calcgphase, inphase), g, 1e-9, "G");
    Near(Values(Calcvphase, inphase), v, 1e-8, "V");
    Near(Values(Calcsphase, inphase), s, 1e-10, "S");
  }
  // A solution phase outside the assemblage gives nothing, even when selected.
  Startss[3] = false;
  Near(Values(Calcgphase, a.all), {Gref[0], Gref[2], Gref[3]}, 1e-9, "G without sp");
}

// The solution phases' V and S are the differences of their G by P and T, with
// the same steps.
TEST(Phaseproperties, VolumeAndEntropyAreDifferencesOfG) {
  Assemblage a;
  Phaseflags solutions;
  solutions[1] = solutions[2] = true;
  const std::vector<double> g = Values(Calcgphase, solutions);
  const std::vector<double> gp = Values(Calcgphase, solutions, P + 0.05, T);
  const std::vector<double> gt = Values(Calcgphase, solutions, P, T + 1);
  const std::vector<double> v = Values(Calcvphase, solutions);
  const std::vector<double> s = Values(Calcsphase, solutions);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(v[i], (gp[i] - g[i]) / 0.05, 1e-8) << i;
    EXPECT_NEAR(s[i], g[i] - gt[i], 1e-9) << i;
  }
}

// At the almandine corner the volume needs no activity: V of almandine alone.
TEST(Phaseproperties, VolumeAtACornerOfTheIdealPhase) {
  Assemblage a;
  Phaseflags gt;
  gt[1] = true;
  Xvector x = X;
  x[3] = 1.0;
  Phasevalues v;
  int32_t n = 0;
  Calcvphase(gt, x, P, T, 0, 0, v, n);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(v[1], Valmref, 1e-8);
}

struct Stopcase {
  const char* what;
  Routine routine;
  double xgt;
  float constant;
  std::string where;
};

class Stops : public ::testing::TestWithParam<Stopcase> {};

TEST_P(Stops, LogarithmOfNothing) {
  const Stopcase& c = GetParam();
  Assemblage a;
  a.section.console.in.str("\n");
  (*Prec1)[1].ems[2].tmfconst = c.constant;
  Xvector x = X;
  x[3] = c.xgt;
  Phaseflags gt;
  gt[1] = true;
  Phasevalues out;
  int32_t n = 0;
  EXPECT_EQ(kdtest::Stopstatus([&] { c.routine(gt, x, P, T, 0, 0, out, n); }), Statusfatal);
  const std::string screen = a.section.Screen();
  EXPECT_NE(screen.find(" BOMBED in " + c.where + " : ln<=0\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("This shouldn't have happened"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Phaseproperties, Stops,
    ::testing::Values(Stopcase{"g_site", Calcgphase, 0.0, 1.0f, "calcgterm"},
                      Stopcase{"g_site_negative", Calcgphase, -0.1, 1.0f, "calcgterm"},
                      Stopcase{"s_site", Calcsphase, 1.0, 1.0f, "calcsphase"},
                      Stopcase{"g_activity", Calcgphase, 0.3, 0.0f, "calcgphase"},
                      Stopcase{"s_activity", Calcsphase, 0.3, -1.0f, "calcsphase"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Makephase, CompositionsOverTheComponents) {
  Assemblage a;
  // SiO2, Al2O3 (held doubled), FeO, MgO, CaO
  Nuv = 5;
  for (int32_t j = 1; j <= 5; ++j) Compdiv[j] = 1;
  Compdiv[2] = 2;
  const std::vector<std::vector<int32_t>> comps = {{3, 2, 0, 3, 0}, {3, 2, 3, 0, 0}, {3, 2, 0, 0, 3}};
  for (int32_t k = 1; k <= 3; ++k)
    for (int32_t j = 1; j <= 5; ++j) (*Prec1)[2].ems[k].comp[j] = comps[k - 1][j - 1];
  struct Case {
    double x, z;
    std::vector<double> comp;
  };
  for (const Case& c : std::vector<Case>{{0, 0, {3, 1, 0, 3, 0}},
                                        {0, 1, {3, 1, 0, 0, 3}},
                                        {0.2, 0.1, {3, 1, 0.6, 2.1, 0.3}}}) {
    X[4] = c.x;
    X[5] = c.z;
    Phasecomposition comp;
    comp.Fill(9.0);
    Makephase(3, comp);
    for (int32_t j = 1; j <= 5; ++j) EXPECT_NEAR(comp[j], c.comp[j - 1], 1e-12) << c.x << " " << c.z << " " << j;
    EXPECT_EQ(comp[6], 9.0);
  }
}

}  // namespace
}  // namespace kd
