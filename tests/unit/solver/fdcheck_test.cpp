// The derivative checks of trace level 4: their lines compared whole, the
// step back at a bound, and the evaluation left as it was found.
#include "solver/fdcheck.h"

#include <gtest/gtest.h>

#include <string>

#include "control/controlrecords.h"
#include "solver/nlefunc.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Crossrefs;
using kdtest::Reaction;
using kdtest::Scaled;
using kdtest::Solverrun;

TEST(Fdcheck1, PurePhasesShowRlnaInTheTemperatureRow) {
  Solverrun run(kdtest::Solids);
  Crossrefs({"and", "ky", "q"});
  Activity[1] = 0.5;
  Activity[3] = 0.8;
  Evaluation ev;
  ev.x[1] = ev.p = 8.0;
  ev.x[2] = ev.t = 873.0;
  kdtest::Console console;
  Whatsopen = Toscreen;
  Fdcheck1(ev);
  // R ln 0.5 = -0.005763, R ln 0.8 = -0.001855.
  EXPECT_EQ(console.Screen(),
            "\n\n"
            "dP        0       0       0\n"
            "dT        0       0       0\n"
            "\n"
            "fd        0       0       0\n"
            "   -0.00576       0-0.00186\n"
            "\n");
  EXPECT_EQ(Activity[1], 0.5);
  EXPECT_EQ(Activity[3], 0.8);
}

// sp alone, its mode solved, in MgO, FeO and CaO: its composition is
// (1 - x - z, x, z).
struct Spinelmodes {
  Solverrun run{kdtest::Solids};

  Spinelmodes() {
    Nuv = 3;
    const char* names[] = {"MgO", "FeO", "CaO"};
    for (int32_t c = 1; c <= 3; ++c) {
      Compname[c] = names[c - 1];
      Compdiv[c] = 1;
      Bcomps[c] = true;
    }
    Nuvleft = 3;
    for (int32_t e = 1; e <= 3; ++e)
      for (int32_t c = 1; c <= 3; ++c) (*Prec1)[3].ems[e].comp[c] = e == c ? 3 : 0;
    Control1.modesbynle = Yes;
    Crossrefs({"sp"});
    for (int32_t k = 1; k <= 3; ++k) Projc[k][k] = 1;
  }

  // A square system at fixed P and T: two reactions and one mass-balance
  // row (MgO) for x, z and the mode; the bulk composition is the phase's at
  // x = 0.2, z = 0.1.
  void Square() {
    Reaction(1, {{"py", 1}, {"alm", -1}}, 1);
    Reaction(2, {{"gr", 1}, {"alm", -1}}, 1);
    Rankdeficit = 2;
    Compk[1] = 0.7;
    Compk[2] = 0.2;
    Compk[3] = 0.1;
    Bx[1] = Bx[2] = false;
  }
};

TEST(Fdcheck2, OneModePhaseOfTwoVariablesInThreeComponents) {
  Spinelmodes s;
  Evaluation ev;
  ev.x[1] = ev.p = 8.0;
  ev.x[2] = ev.t = 873.0;
  ev.x[3] = 0.2;
  ev.x[4] = 0.1;
  ev.x[5] = 1.0;
  Calcp(ev);
  const Dcompdxblock before = *Dcompdx;
  kdtest::Console console;
  Whatsopen = Toscreen;
  Fdcheck2(ev);
  EXPECT_EQ(console.Screen(),
            "\ncompcalc\n"
            "     sp   0.700   0.200   0.100\n"
            "\ndcompdx\n"
            "     sp   -1.00    1.00       0\n"
            "          -1.00       0    1.00\n"
            "\nfd\n"
            "     sp   -1.00    1.00       0\n"
            "          -1.00       0    1.00\n"
            "\nprojc\n"
            "     1     0     0\n"
            "     0     1     0\n"
            "     0     0     1\n");
  EXPECT_EQ(*Dcompdx, before);
}

TEST(Fdcheck, LeaveTheEvaluationAsFound) {
  Spinelmodes s;
  s.Square();
  const Xvector x = Scaled({8.0, 873.0, 0.2, 0.1, 1.0});
  Lumatrix jac1, jac4;
  Xvector e1, e4;
  ASSERT_TRUE(Nlefunc(x, jac1, e1));
  const auto activity1 = Activity;
  const Dcompdxblock dcompdx1 = *Dcompdx;
  const Jacobiangblock jacobiang1 = *Jacobiang;
  kdtest::Console console;
  Whatsopen = Toscreen;
  Control1.infolevel = 4;
  ASSERT_TRUE(Nlefunc(x, jac4, e4));
  EXPECT_NE(console.Screen().find("\nfd "), std::string::npos);
  EXPECT_NE(console.Screen().find("\nprojc\n"), std::string::npos);
  EXPECT_NE(console.Screen().find("\nxfaca       "), std::string::npos);
  EXPECT_EQ(e4, e1);
  EXPECT_EQ(jac4, jac1);
  EXPECT_EQ(Activity, activity1);
  EXPECT_EQ(*Dcompdx, dcompdx1);
  EXPECT_EQ(*Jacobiang, jacobiang1);
}

TEST(Fdcheck, BelowTheHighestTraceLevelNothingIsWritten) {
  Spinelmodes s;
  s.Square();
  kdtest::Console console;
  Whatsopen = Toscreen;
  Control1.infolevel = 3;
  Lumatrix jac;
  Xvector e;
  ASSERT_TRUE(Nlefunc(Scaled({8.0, 873.0, 0.2, 0.1, 1.0}), jac, e));
  EXPECT_EQ(console.Screen(), "");
}

// At its open upper bound a variable stepped forward would take a site
// fraction below 0 and stop the run in the activity model; it is stepped
// backwards instead.
TEST(Fdcheck1, StepsBackAtABound) {
  Solverrun run(kdtest::Solids);
  Crossrefs({"gt", "q"});
  Reaction(1, {{"py", 1}, {"alm", -1}});
  Inacc2[3] = Boundopen;
  Xvector x = Scaled({8.0, 873.0, 0.5});
  x[3] = (1.0 - 5e-8) * Xfaca[3] + Xfacb[3];
  Control1.infolevel = 4;
  Lumatrix jac;
  Xvector e;
  bool ok = false;
  const kdtest::Outcome out = kdtest::Runconsole([&] { ok = Nlefunc(x, jac, e); });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace kd
