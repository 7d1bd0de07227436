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
  kdtest::Kyandonisopleth();
  Nlt = 2;
  Lt[1] = 873;
  Lt[2] = 973;
  Cov = std::make_unique<Covblock>();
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
