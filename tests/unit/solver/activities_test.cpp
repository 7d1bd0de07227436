// The solver's activity model: activities against an independent script, and
// its derivatives of R T ln a against central differences for each kind of
// model.
#include "solver/activities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axcoding/sfexpr.h"
#include "engine/gem.h"
#include "engine/phaseprops.h"
#include "engine/thermoconst.h"
#include "solver/crossrefs.h"
#include "solver/evaluation.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Assemblage;
using kdtest::Solverrun;

constexpr double P = 8.0, T = 873.0;

// The evaluation at P, T and the compositional variables given (indices 3 on).
Evaluation Point(std::initializer_list<double> composition, double p = P, double t = T) {
  Evaluation ev;
  ev.x[1] = ev.p = p;
  ev.x[2] = ev.t = t;
  int32_t i = 2;
  for (double v : composition) ev.x[++i] = v;
  return ev;
}

std::vector<double> Activities() {
  std::vector<double> a;
  for (int32_t e = 1; e <= Ncv; ++e) a.push_back(Activity[e]);
  return a;
}

TEST(Solveractivities, AgainstTheReferenceScript) {
  Solverrun run(kdtest::Solids);
  kdtest::Crossrefs({"gt", "fsp", "pl"});
  ASSERT_EQ(Ncv, 6);
  // An evaluation elsewhere first: nothing it leaves behind is read.
  Evaluation elsewhere = Point({0.6, 0.1, 0.7}, 12.0, 1100.0);
  Calcasolver(elsewhere);
  Evaluation ev = Point({0.3, 0.4, 0.4});
  Calcasolver(ev);
  // Printed by tests/reference/solver_activities.py.
  const std::vector<double> expected = {0.58566201857385281, 0.026999999999999996, 0.68765616000334862,
                                        0.54363221910989956, 0.66155007793434062, 0.48750196704050641};
  const std::vector<double> got = Activities();
  for (std::size_t e = 0; e < expected.size(); ++e) EXPECT_NEAR(got[e], expected[e], 1e-14) << Name[e + 1].str();
}

TEST(Solveractivities, IdealPhaseHasNoPressureTerm) {
  Solverrun run(kdtest::Solids);
  kdtest::Crossrefs({"gt"});
  Evaluation ev = Point({0.3});
  Calcasolver(ev);
  for (int32_t e = 1; e <= 2; ++e) {
    EXPECT_EQ(ev.Drtlnadp[e], 0.0);
    EXPECT_DOUBLE_EQ(ev.Drtlnadt[e], Rgas * std::log(Activity[e]));
  }
  // d(RT ln a)/dx = RT (u/d) (ds/dx)/s: py has 3/2 of xMgX = 1 - x.
  EXPECT_DOUBLE_EQ(ev.Drtlnadx[1][3], Rgas * T * 1.5 * -1.0 / 0.7);
  EXPECT_DOUBLE_EQ(ev.Drtlnadx[2][3], Rgas * T * 3.0 / 0.3);
}

// A fixture, the phases of its assemblage, its point, the aqueous term of an
// end-member set, and how closely the P and T derivatives must agree (those
// of the fluid phases rest on differences of 0.1 K and 0.001 kbar).
struct Modelcase {
  const char* name;
  const char* datafile;
  std::vector<const char*> phases;
  std::vector<double> composition;
  const char* aqueous;
  double pttolerance;
};

void PrintTo(const Modelcase& c, std::ostream* os) { *os << c.name; }

class Derivatives : public ::testing::TestWithParam<Modelcase> {};

// R T ln a of every working end-member at a point.
std::vector<double> Rtlna(Evaluation ev) {
  Calcasolver(ev);
  std::vector<double> out;
  for (int32_t e = 1; e <= Ncv; ++e) out.push_back(Rgas * ev.t * std::log(Activity[e]));
  return out;
}

// The model's phases made the assemblage, its aqueous species given their
// term, and the evaluation at its point.
Evaluation Modelpoint(const Modelcase& c) {
  if (c.aqueous) {
    for (int32_t e = 1; e <= (*Prec1)[1].nem; ++e)
      if ((*Prec1)[1].ems[e].emname == c.aqueous) (*Prec1)[1].ems[e].aqcp = 0.5f;
  }
  kdtest::Crossrefs(c.phases);
  Evaluation ev = Point({});
  for (std::size_t k = 0; k < c.composition.size(); ++k) ev.x[3 + static_cast<int32_t>(k)] = c.composition[k];
  return ev;
}

TEST_P(Derivatives, AgreeWithCentralDifferences) {
  const Modelcase& c = GetParam();
  Solverrun run(c.datafile);
  Evaluation ev = Modelpoint(c);
  Evaluation at = ev;
  Calcasolver(at);

  auto difference = [&](int32_t k, double h) {
    Evaluation up = ev, down = ev;
    up.x[k] += h;
    down.x[k] -= h;
    up.p = up.x[1];
    up.t = up.x[2];
    down.p = down.x[1];
    down.t = down.x[2];
    const std::vector<double> a = Rtlna(up), b = Rtlna(down);
    std::vector<double> d;
    for (std::size_t e = 0; e < a.size(); ++e) d.push_back((a[e] - b[e]) / (2 * h));
    return d;
  };
  const std::vector<double> dp = difference(1, 1e-3);
  const std::vector<double> dt = difference(2, 1e-2);
  for (int32_t e = 1; e <= Ncv; ++e) {
    const double scale = std::fmax(1e-3, std::fabs(dp[e - 1]));
    EXPECT_NEAR(at.Drtlnadp[e], dp[e - 1], c.pttolerance * scale) << "P " << Name[e].str();
    EXPECT_NEAR(at.Drtlnadt[e], dt[e - 1], c.pttolerance * std::fmax(1e-3, std::fabs(dt[e - 1])))
        << "T " << Name[e].str();
  }
  for (int32_t k = 3; k <= Nx; ++k) {
    const std::vector<double> dx = difference(k, 1e-6);
    for (int32_t e = 1; e <= Ncv; ++e)
      EXPECT_NEAR(at.Drtlnadx[e][k], dx[e - 1], 1e-6 * std::fmax(1.0, std::fabs(dx[e - 1])))
          << Xname[k].str() << " " << Name[e].str();
  }
}

// One table of models: ideal, symmetric, asymmetric with W and sizes that
// depend on T and P, the H2O-CO2 fluid, and two aqueous phases.
const std::vector<Modelcase>& Models() {
  static const std::vector<Modelcase> models = {
      {"Ideal", kdtest::Solids, {"gt", "q"}, {0.3}, nullptr, 1e-7},
      {"Symmetric", kdtest::Solids, {"sp", "fsp"}, {0.2, 0.1, 0.4}, nullptr, 1e-7},
      {"Asymmetric", kdtest::Solids, {"pl", "ky"}, {0.4}, nullptr, 1e-7},
      {"Fluid", kdtest::Fluid, {"fluid", "cc"}, {0.3}, nullptr, 1e-3},
      {"Aqueous", kdtest::Aqueous, {"aq"}, {0.9}, "NaCl", 1e-3},
      {"Aqueousco2", kdtest::Aqueousco2, {"aq", "q"}, {0.8, 0.1}, "NaCl", 1e-3}};
  return models;
}

std::string Modelname(const ::testing::TestParamInfo<Modelcase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Solveractivities, Derivatives, ::testing::ValuesIn(Models()), Modelname);

// The phases' own G, V and S describe the phase the solver solves: G of a
// phase is the sum over its end-members of proportion times the solver's
// chemical potential, and its mixing V and S are the P and T derivatives of
// its mixing G.
class Phaseproperties : public ::testing::TestWithParam<Modelcase> {};

TEST_P(Phaseproperties, AgreeWithTheSolversActivities) {
  const Modelcase& c = GetParam();
  Solverrun run(c.datafile);
  Evaluation ev = Modelpoint(c);
  Phaseflags solutions;
  for (int32_t m = 1; m <= Npss; ++m) solutions[m] = kdtest::Assemblage(c.phases)[m];

  auto gem = [](int32_t phase, int32_t k, double p, double t) {
    double g = 0.0;
    Gem(phase, k, p, t, 0.0, 0.0, 0.0, g);
    return g;
  };
  // Calls f(phase, first working end-member) for each solution phase.
  auto each = [](auto f) {
    for (int32_t i = 1; i <= Ncv; ++i)
      if (Startss[i]) f(Em2ss[i], i);
  };
  auto proportion = [&](int32_t phase, int32_t i, int32_t k) {
    return Substerm((*Prec1)[phase].prop[k], ev.x, Em2x[i]);
  };
  using Routine = void (*)(const Phaseflags&, const Xvector&, double, double, double, double, Phasevalues&, int32_t&);
  auto values = [&](Routine routine, double p, double t) {
    Phasevalues out;
    int32_t n = 0;
    routine(solutions, ev.x, p, t, 0.0, 0.0, out, n);
    return std::vector<double>(&out[1], &out[1] + n);
  };

  // G against the solver's chemical potentials.
  Calcasolver(ev);
  std::vector<double> mu;
  each([&](int32_t phase, int32_t i) {
    double sum = 0.0;
    for (int32_t k = 1; k <= (*Prec1)[phase].nem; ++k)
      sum += proportion(phase, i, k) * (gem(phase, k, P, T) + Rgas * T * std::log(Activity[i + k - 1]));
    mu.push_back(sum);
  });
  const std::vector<double> g = values(Calcgphase, P, T);
  ASSERT_EQ(g.size(), mu.size());
  for (std::size_t n = 0; n < g.size(); ++n) EXPECT_NEAR(g[n], mu[n], 1e-9 * std::fabs(mu[n])) << "G " << n;

  // The mixing parts: G with "pelmo", V and S less their end-member parts.
  auto mixingg = [&](double p, double t) {
    Control1.pelmo = Yes;
    const std::vector<double> out = values(Calcgphase, p, t);
    Control1.pelmo = No;
    return out;
  };
  std::vector<double> vend, send;
  each([&](int32_t phase, int32_t i) {
    double v = 0.0, s = 0.0;
    for (int32_t k = 1; k <= (*Prec1)[phase].nem; ++k) {
      v += proportion(phase, i, k) * (gem(phase, k, P + 0.05, T) - gem(phase, k, P, T)) / 0.05;
      s += proportion(phase, i, k) * (gem(phase, k, P, T) - gem(phase, k, P, T + 1));
    }
    vend.push_back(v);
    send.push_back(s);
  });
  const std::vector<double> v = values(Calcvphase, P, T);
  const std::vector<double> s = values(Calcsphase, P, T);
  const double hp = 1e-3, ht = 1e-2;
  const std::vector<double> gpup = mixingg(P + hp, T), gpdown = mixingg(P - hp, T);
  const std::vector<double> gtup = mixingg(P, T + ht), gtdown = mixingg(P, T - ht);
  for (std::size_t n = 0; n < v.size(); ++n) {
    const double dgdp = (gpup[n] - gpdown[n]) / (2 * hp);
    const double dgdt = (gtup[n] - gtdown[n]) / (2 * ht);
    EXPECT_NEAR(v[n] - vend[n], dgdp, c.pttolerance * std::fmax(1e-3, std::fabs(dgdp))) << "V " << n;
    EXPECT_NEAR(s[n] - send[n], -dgdt, c.pttolerance * std::fmax(1e-3, std::fabs(dgdt))) << "S " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Solveractivities, Phaseproperties, ::testing::ValuesIn(Models()), Modelname);

}  // namespace
}  // namespace kd

namespace kd {
namespace {

struct Stopcase {
  const char* name;
  double x;         // x(gt)
  float constant;   // of py's ideal activity
  const char* what;
  const char* line;  // the diagnostic before the stop, or empty
};

void PrintTo(const Stopcase& c, std::ostream* os) { *os << c.name; }

class Activitystops : public ::testing::TestWithParam<Stopcase> {};

TEST_P(Activitystops, AsInternalErrors) {
  const Stopcase& c = GetParam();
  Solverrun run(kdtest::Solids);
  (*Prec1)[1].ems[1].tmfconst = c.constant;
  kdtest::Crossrefs({"gt"});
  Evaluation ev = Point({c.x});
  const kdtest::Outcome out = kdtest::Runconsole([&] { Calcasolver(ev); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("calca", c.what) + "\n"), std::string::npos) << out.screen;
  EXPECT_NE(out.screen.find("This shouldn't have happened"), std::string::npos);
  if (*c.line) {
    EXPECT_EQ(out.screen.rfind(c.line, 0), 0u) << out.screen;
  }
}

// A site fraction of exactly 0 stops whatever its power: alm's xFeX^3 at
// x = 0, py's xMgX^(3/2) at x = 1.
INSTANTIATE_TEST_SUITE_P(
    Solveractivities, Activitystops,
    ::testing::Values(Stopcase{"ZeroSiteFraction", 0.0, 1.0f, "ln <= 0", "\n    gt  alm  1   2   0.0000E+00\n"},
                      Stopcase{"ZeroUnderARationalPower", 1.0, 1.0f, "ln <= 0", "\n    gt   py  1   1   0.0000E+00\n"},
                      Stopcase{"NegativeConstant", 0.3, -1.0f, "ln<=0", ""}),
    [](const ::testing::TestParamInfo<Stopcase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kd
