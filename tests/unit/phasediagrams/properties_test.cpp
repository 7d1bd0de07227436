// Entropy and density of an assemblage at a solution: the modes weight the
// phases' molar values, and the density of the solids leaves the water out.
// Reference values from tests/reference/assemblage_properties.py.
#include "phasediagrams/properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

// The solid solutions of the solver's fixtures and a pure water phase.
std::string Withwater() {
  std::string datafile = kdtest::Solids;
  datafile.replace(datafile.rfind("*\n"), 2, "H2O\n*\n");
  return datafile;
}

constexpr double P = 8.0, T = 873.0;

// Ideal garnet at x(gt) 0.3, asymmetric plagioclase at x(pl) 0.4, quartz and
// (when asked for) water; modes in component units, formula units of 7, 4, 1
// and 1 component units; a bulk of 58.5 g per component unit.
struct Modes {
  kdtest::Solverrun run{Withwater()};

  explicit Modes(const std::vector<const char*>& phases, const std::vector<double>& modes) {
    Control1.modesbynle = Yes;
    kdtest::Crossrefs(phases);
    EXPECT_EQ(Nx, 4);
    EXPECT_EQ(Nxp, static_cast<int32_t>(modes.size()));
    X[1] = P;
    X[2] = T;
    X[3] = 0.3;
    X[4] = 0.4;
    for (int32_t k = 1; k <= Nxp; ++k) X[Nx + k] = modes[k - 1];
    Fixedxh2o = 1.0;
    Bulkwt = 58.5f;
  }
  Xvector Ntot() const {
    const double units[4] = {7, 4, 1, 1};
    Xvector ntot;
    for (int32_t k = 1; k <= Nxp; ++k) ntot[k] = units[k - 1];
    return ntot;
  }
};

TEST(Assemblageproperties, EntropyOfTheModes) {
  Modes m({"gt", "pl", "q"}, {0.35, 0.45, 0.2});
  EXPECT_NEAR(Calcentropy(kdtest::Assemblage({"gt", "pl", "q"}), P, T, m.Ntot()), 0.113721704511576, 1e-10);
}

TEST(Assemblageproperties, Density) {
  struct Case {
    const char* what;
    std::vector<const char*> phases;
    std::vector<double> modes;
    Yesnoask rhosolids;
    double rho;  // g/cm3
  };
  const std::vector<Case> cases = {
      {"of the assemblage", {"gt", "pl", "q"}, {0.35, 0.45, 0.2}, No, 2.72639768431512},
      {"of the solids, the water left out", {"gt", "pl", "q", "H2O"}, {0.3, 0.4, 0.2, 0.1}, Yes,
       2.92392460398713},
  };
  for (const Case& c : cases) {
    Modes m(c.phases, c.modes);
    Control1.rhosolids = c.rhosolids;
    EXPECT_NEAR(Calcdensity(kdtest::Assemblage(c.phases), P, T, m.Ntot()), c.rho, 1e-10) << c.what;
  }
}

}  // namespace
}  // namespace kd
