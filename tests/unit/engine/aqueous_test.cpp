// The Debye-Hueckel terms of aqueous species. Reference values
// from tests/reference/engine_gem.py.
#include "engine/aqueous.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/fluideos.h"
#include "enginetest.h"
#include "io/ioglobal.h"

namespace kd {
namespace {

using kdtest::Expectref;
using Aqueous = kdtest::Model;

TEST_F(Aqueous, DhsoluteAgreesWithTheReference) {
  struct Row {
    double p, t, xco2, xh2o, ionic, zz, log10gamma;
  } rows[] = {
      {2.0, 873.0, 0.3, 0.7, 0.1, 1.0, -1.4633170380352516},
      {2.0, 873.0, 0.0, 0.0, 0.1, 1.0, -0.79562253908182801},  // 0 and 0: pure H2O
      {5.0, 1073.0, 0.1, 0.4, 0.5, 2.0, -1.9700549031543215},
      {1.0, 673.5, 0.0, 1.0, 0.01, -1.0, 0.40863609107689991},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.p) + " kbar, " + std::to_string(r.t) + " K");
    Expectref(Dhsolute(r.p, r.t, r.xco2, r.xh2o, r.ionic, r.zz), r.log10gamma);
  }
  EXPECT_EQ(console.out.str(), "");  // infolevel 1: no diagnostic line
}

TEST_F(Aqueous, EdgeCases) {
  const double p = 3.0, t = 900.0;
  // Only the ratio of x(CO2) to x(H2O) counts.
  EXPECT_DOUBLE_EQ(Dhsolute(p, t, 0.1, 0.4, 0.2, 1.0), Dhsolute(p, t, 0.2, 0.8, 0.2, 1.0));
  // The mend: 0 and 0 (the tables of menu type 0) is pure H2O, not a non-number.
  const double none = Dhsolute(p, t, 0.0, 0.0, 0.2, 1.0);
  EXPECT_FALSE(std::isnan(none));
  EXPECT_EQ(none, Dhsolute(p, t, 0.0, 1.0, 0.2, 1.0));
  // Zero ionic strength, no correction; a positive charge product lowers it.
  EXPECT_EQ(Dhsolute(p, t, 0.0, 1.0, 0.0, 1.0), 0.0);
  EXPECT_LT(Dhsolute(p, t, 0.0, 1.0, 0.2, 1.0), 0.0);
  EXPECT_GT(Dhsolute(p, t, 0.0, 1.0, 0.2, -1.0), 0.0);
}

// In pure H2O the dielectric constant has no CO2 term; the H2O term grows
// with the factor Awgf.
TEST_F(Aqueous, DielectricOfPureWater) {
  const double p = 2.0, t = 800.0;
  const double v = Vh2oco2(p, t, 0.0, 1.0);
  const double w = Awgf(p, t, 0.0, 1.0, v);
  const double y = 1.0 + (22.7024 / v) * (835.25 * w / t + 0.147);
  EXPECT_DOUBLE_EQ(Dielectric(p, t, 0.0, 1.0, v), (y + std::sqrt(y * y + 8.0)) / 4.0);
  // Of CO2 alone only the CO2 term is left, and Awgf sees no H2O density.
  const double yc = 1.0 + (22.7024 / v) * 0.265;
  EXPECT_DOUBLE_EQ(Dielectric(p, t, 1.0, 0.0, v), (yc + std::sqrt(yc * yc + 8.0)) / 4.0);
  EXPECT_GT(w, 1.0);
}

TEST_F(Aqueous, DiagnosticLineAtInfolevelThree) {
  Control1.infolevel = 3;
  const double g = Dhsolute(2.0, 873.0, 0.3, 0.7, 0.1, 1.0);
  Expectref(g, -1.4633170380352516);
  // A passes through single precision: 28.1787919... is shown as 28.178791.
  EXPECT_EQ(console.out.str(),
            "xco2 = 0.3000, xh2o = 0.7000, I = 0.10000, A = 28.178791, B x 10^-10 = 3.5765588, "
            "DH(solute) = -1.46332\n");
}

}  // namespace
}  // namespace kd
