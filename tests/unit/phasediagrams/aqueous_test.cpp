// An aqueous phase in equilibrium with halite: the ionic strength of the
// solution is iterated with the solution's composition, traced round by round
// and capped; the pressure solved is that of the reaction at the strength
// reached. Reference values from tests/reference/aqueous_point.py.
#include <gtest/gtest.h>

#include <string>

#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/solvervars.h"
#include "model/valuelists.h"
#include "pdtest.h"
#include "phasediagrams/solve.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Linear;

// Water with dissolved NaCl, ideal on one site, and halite.
const char* const Brine =
    "aq 2\n"
    "  p(H2O) 0.9999\n"
    "  p(H2O) 1 1 0 1 1 1\n"
    "  p(NaCl) 1 1 1 1 -1 1\n"
    "  ideal\n"
    "  2\n"
    "  xw 1 1 0 1 1 1\n"
    "  xs 1 1 1 1 -1 1\n"
    "  H2O 1 1 xw 1\n"
    "  NaCl 1 1 xs 1\n"
    "hl\n"
    "*\n";

// hl = NaCl(aq) at temperature t, P solved, the solution held at p(H2O) = water by an
// isopleth; the dissolved NaCl is a 1:1 charged compound with an aqueous
// heat-capacity term; x(H2O) of the fluid is 1. Linear data over the
// components NaCl and H2O (the two columns of the compositions).
struct Brinepoint {
  kdtest::Solverrun run{Brine};
  Brinepoint(float water, double t) {
    EXPECT_EQ(Fluidtype, 6);
    Solutionphaserecord& aq = (*Prec1)[1];
    Linear(aq.ems[1], -241.81f, 0.1888f, 1.8f, 0, 1);
    Linear(aq.ems[2], -333.0f, 0.1155f, 1.67f, 1, 0);
    aq.ems[2].aqcp = -0.02f;
    aq.ems[2].charge1 = 1;
    aq.ems[2].charge2 = 1;
    Linear((*Prec0)[1], -411.3f, 0.0721f, 2.702f, 1, 0);
    Fixedxh2o = 1.0;
    kdtest::Univariantonisopleth("NaCl", "H2O", water);
    Nlt = 1;
    Lt[1] = t;
  }
  ~Brinepoint() { Resetassemblage(); }
};

TEST(Aqueousphase, IonicStrengthIteratedWithTheComposition) {
  struct Case {
    const char* what;
    float water;       // p(H2O) of the isopleth
    double t;          // K
    const char* trace;
    double strength;   // the ionic strength reached
    double p;          // kbar
  };
  const Case cases[] = {
      {"settles in the second round", 0.9999f, 873,
       "1) i =   0.00005\n2) i =   0.00005\nfinal i =   0.00005\n", 5.0008296966552734e-05, 4.7743740855087253},
      {"capped after the first round", 0.9995f, 1073, "1) i =   0.00025\nfinal i =   0.00018\n", 0.00018,
       3.679925423864824},
  };
  for (const Case& c : cases) {
    Brinepoint point(c.water, c.t);
    const int status = kdtest::Stopstatus([] { Solve(kdtest::Assemblage({"aq", "hl"})); });
    ASSERT_EQ(status, kdtest::Returned) << point.run.Screen();
    const std::string screen = point.run.Screen();
    EXPECT_NE(screen.find(c.trace), std::string::npos) << c.what << "\n" << screen;
    EXPECT_NEAR(Ionicstrength, c.strength, 1e-12) << c.what;
    EXPECT_NEAR(Psol, c.p, 1e-5) << c.what;
  }
}

}  // namespace
}  // namespace kd
