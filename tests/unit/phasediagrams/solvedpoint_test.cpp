// A point solved by the calculation of one assemblage against the reaction's
// own balance: linear end-members and an ideal one-site solution held on an
// isopleth. Reference values from tests/reference/menu1_point.py.
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/solve.h"
#include "phasediagrams/windows.h"
#include "pdtest.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Linear;

const std::string Kysolution = kdtest::Alsphase +
    "and\n"
    "*\n";

TEST(Solve, PressureOfAReactionWithAnIdealSolutionOnAnIsopleth) {
  kdtest::Solverrun run(Kysolution);
  Solutionphaserecord& als = (*Prec1)[1];
  Linear(als.ems[1], -2593.11f, 0.0835f, 4.414f, 1, 1);
  Linear(als.ems[2], -910.84f, 0.0415f, 2.2688f, 0, 1);
  Linear((*Prec0)[1], -2588.75f, 0.0927f, 5.153f, 1, 1);
  Nuv = 2;
  Nu = 2;
  Compname[1] = "Al2O3";
  Compname[2] = "SiO2";
  Compdiv[1] = 1;
  Compdiv[2] = 1;
  als.vars[1].isoset = true;
  als.vars[1].isonum = 1;
  Niso = 1;
  Nliso[1] = 1;
  Liso[1][1] = 0.3f;
  Variance = 1;
  Calcvariable = 0;
  Tlow = 773;
  Thigh = 1073;
  Plow = 0.5;
  Phigh = 10;
  Scalept();
  Nlt = 2;
  Lt[1] = 873;
  Lt[2] = 973;
  Nlp = 1;
  Lp[1] = 5;
  Rlines = std::make_unique<Rlinesblock>();
  Rrir = std::make_unique<Rrirblock>();
  Usvd = std::make_unique<Svdblock>();
  Vsvd = std::make_unique<Svdblock>();
  Cov = std::make_unique<Covblock>();
  Accx = std::make_unique<Accxblock>();
  Findmacheps();
  const int status = kdtest::Stopstatus([] { Solve(kdtest::Assemblage({"als", "and"})); });
  ASSERT_EQ(status, kdtest::Returned) << run.Screen();
  EXPECT_EQ(Naccx, 2);
  const double reference[2] = {1.464922, 2.308557};
  for (int32_t k = 1; k <= 2; ++k) {
    EXPECT_TRUE(Accxok[k]) << k;
    EXPECT_NEAR((*Accx)[k][1], reference[k - 1], 1e-5) << k;
    EXPECT_EQ((*Accx)[k][2], Lt[k]);
    EXPECT_EQ((*Accx)[k][3], 0.3f);
  }
  EXPECT_EQ(Nrows, 2);
  Resetassemblage();
  Rlines.reset();
  Rrir.reset();
  Usvd.reset();
  Vsvd.reset();
}

}  // namespace
}  // namespace kd
