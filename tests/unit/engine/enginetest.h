// Helpers of the engine tests: a fresh global model with the working
// end-member arrays ready, end-members written as the dataset reader stores
// them, and the tolerance of comparisons with the reference script
// tests/reference/engine_gem.py.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "support/kdtest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd::enginetest {

// The model at its start values, the Td block and the phase records
// allocated, the console on strings (a stopped run writes there).
struct Model : ::testing::Test {
  kdtest::Console console;

  void SetUp() override {
    Resetkdglobal();
    Resetendmembers();
    Resetphaserecords();
    Resetvaluelists();
    Resetcontrolrecords();
    Ionicstrength = 0.0;
    Td = std::make_unique<Tdblock>();
    Whatsopen = Toscreen;
  }
  void TearDown() override {
    Resetkdglobal();
    Resetendmembers();
    Resetvaluelists();
    Resetcontrolrecords();
    Ionicstrength = 0.0;
  }
};

// The values of one end-member as a line of ../shared/data/endmember-data.csv
// (a dataset entry of 9 values) gives them.
struct Oldentry {
  const char* name;
  double h, s, v, a, b, c, d, alpha0, k0;
  double tc0 = 0.0, smax = -1.0, vmax = -1.0;  // no Landau term
};

// The 13 parameters of such an entry as the dataset reader normalises them:
// alpha1 10, alpha2 0, K' 4, dK/dT -0.00015 K0 in single precision.
inline Tdparams Oldrow(const Oldentry& e) {
  Tdparams td;
  const double values[] = {e.h, e.s, e.v, e.a, e.b, e.c, e.d, e.alpha0};
  for (int k = 1; k <= 8; ++k) td[k] = static_cast<float>(values[k - 1]);
  td[9] = 10.0f;
  td[10] = 0.0f;
  td[11] = static_cast<float>(e.k0);
  td[12] = 4.0f;
  td[13] = static_cast<float>(-0.00015 * td[11]);
  return td;
}

// Working end-member i := e, neutral and not aqueous.
inline void Setworking(int32_t i, const Oldentry& e) {
  Name[i] = e.name;
  (*Td)[i] = Oldrow(e);
  Landaut[i] = static_cast<float>(e.tc0);
  Smax[i] = static_cast<float>(e.smax);
  Vmax[i] = static_cast<float>(e.vmax);
  Aqcp[i] = 0.0f;
  Charge1list[i] = 0;
  Charge2list[i] = 0;
  if (Ncv < i) Ncv = i;
}

// The entries of ../shared/data/endmember-data.csv the tests use.
inline const Oldentry Quartz{"q", -910.84, 0.0415, 2.2688, 0.1107, -5.189e-6, 0, -1.1283, 6.5e-6, 750,
                             847, 0.00495, 0.1188};
inline const Oldentry Kyanite{"ky", -2593.11, 0.0835, 4.414, 0.2794, -7.124e-6, -2055.6, -2.2894, 4.04e-5, 1590};
inline const Oldentry Calcite{"cc", -1207.47, 0.0925, 3.689, 0.1409, 5.029e-6, -950.7, -0.8584, 4.4e-5, 760,
                              1240, 0.01, 0.04};
inline const Oldentry Brucite{"br", -924.82, 0.0645, 2.463, 0.1584, -4.076e-6, -1052.3, -1.1713, 1.3e-4, 485};
inline const Oldentry Muscovite{"mu", -5984.18, 0.292, 14.083, 0.7564, -1.984e-5, -2170, -6.9792, 5.96e-5, 490};
inline const Oldentry Water{"H2O", -241.81, 0.1888, 0, 0.0401, 8.656001e-6, 487.5, -0.2512, 0, 0};
inline const Oldentry Carbondioxide{"CO2", -393.51, 0.2137, 0, 0.0878, -2.644e-6, 706.4, -0.9989, 0, 0};
// Made up for the channel term (no cordierite in the data file).
inline const Oldentry Cordierite{"crd", -9163.4, 0.4075, 23.322, 1.6488, -1.6548e-5, -5360.3, -7.7924, 2.5e-5, 1290};

// Agreement with a value of the reference script: both evaluate the same
// formulas in double precision from the same single-precision parameters.
inline void Expectref(double program, double reference) {
  EXPECT_NEAR(program, reference, 1e-10 * std::fmax(1.0, std::fabs(reference)));
}

}  // namespace kd::enginetest
