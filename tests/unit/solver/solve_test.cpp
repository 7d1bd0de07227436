// Solves of small assemblages through the residual function, by both methods,
// against tests/reference/solver_methods.py: the solvus of a symmetric binary
// feldspar in two phases of the same model, and kyanite against an ideal
// andalusite-sillimanite solution at a fixed temperature, and a decarbonation
// in the H2O-CO2 fluid just below 2 kbar.
#include "solver/nle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Crossrefs;
using kdtest::Solverrun;

// Two phases of one symmetric model of ab and san, W = 20 kJ, started on
// either side of the solvus.
const char* const Twofeldspars =
    "fa 2\n"
    "  x(fa) 0.1\n"
    "  p(ab) 1 1 1 1 -1 x\n"
    "  p(san) 1 1 0 1 1 x\n"
    "  sf\n"
    "  W(ab,san) 20 0 0\n"
    "  2\n"
    "  xNa 1 1 1 1 -1 x\n"
    "  xK 1 1 0 1 1 x\n"
    "  ab 1 1 xNa 1\n"
    "  san 1 1 xK 1\n"
    "fb 2\n"
    "  x(fb) 0.8\n"
    "  p(ab) 1 1 1 1 -1 x\n"
    "  p(san) 1 1 0 1 1 x\n"
    "  sf\n"
    "  W(ab,san) 20 0 0\n"
    "  2\n"
    "  xNa 1 1 1 1 -1 x\n"
    "  xK 1 1 0 1 1 x\n"
    "  ab 1 1 xNa 1\n"
    "  san 1 1 xK 1\n"
    "*\n";

// An ideal solution of and and sill, and kyanite.
const char* const Aluminosilicates =
    "as 2\n"
    "  x(as) 0.5\n"
    "  p(and) 1 1 1 1 -1 x\n"
    "  p(sill) 1 1 0 1 1 x\n"
    "  ideal\n"
    "  2\n"
    "  xA 1 1 1 1 -1 x\n"
    "  xS 1 1 0 1 1 x\n"
    "  and 1 1 xA 1\n"
    "  sill 1 1 xS 1\n"
    "ky\n"
    "*\n";

void Solverblocks() {
  Findmacheps();
  Usvd = std::make_unique<Svdblock>();
  Vsvd = std::make_unique<Svdblock>();
}

// Nle by the method given returns without ending the run, converged.
void Solveconverges(Yesnoask oldmethod) {
  Control1.oldmethod = oldmethod;
  int32_t code = -1;
  bool ok = false;
  const kdtest::Outcome out = kdtest::Runconsole([&] { ok = Nle(code); });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_TRUE(ok);
  EXPECT_EQ(code, Nleconverged);
}

double Unscaled(int32_t i) { return (X[i] - Xfacb[i]) / Xfaca[i]; }

TEST(Nlesolve, SymmetricSolvus) {
  for (Yesnoask oldmethod : {Yes, No}) {
    Solverrun run(Twofeldspars);
    Crossrefs({"fa", "fb"});
    Solverblocks();
    ASSERT_EQ(Ncv, 4);
    // ab and san of fa, then of fb: each end-member the same in both phases.
    (*R)[1] = {};
    (*R)[2] = {};
    (*R)[1][1] = -1;
    (*R)[1][3] = 1;
    (*R)[2][2] = -1;
    (*R)[2][4] = 1;
    Rnsite[1] = 1;
    Rnsite[2] = 1;
    Nr = 2;
    Bx[1] = false;
    Bx[2] = false;
    X[1] = 5.0;
    X[2] = 873.0;
    X[3] = Xfaca[3] * 0.1 + Xfacb[3];
    X[4] = Xfaca[4] * 0.8 + Xfacb[4];
    Solveconverges(oldmethod);
    // A solve may stop on a small step with residuals below 1e-4 kJ, some
    // 1e-6 in x here.
    EXPECT_NEAR(Unscaled(3), 0.098746829972088473, 1e-6) << "oldmethod " << oldmethod;
    EXPECT_NEAR(Unscaled(4), 0.9012531700279115, 1e-6) << "oldmethod " << oldmethod;
  }
}

TEST(Nlesolve, KyaniteAgainstAnIdealAndalusiteSillimaniteSolution) {
  for (Yesnoask oldmethod : {Yes, No}) {
    Solverrun run(Aluminosilicates);
    // sill with its Landau term, as the data file gives it.
    for (int32_t e = 1; e <= (*Prec1)[1].nem; ++e)
      if ((*Prec1)[1].ems[e].emname == "sill") {
        (*Prec1)[1].ems[e].landautc = 2200.0f;
        (*Prec1)[1].ems[e].landausmax = 0.004f;
        (*Prec1)[1].ems[e].landauvmax = 0.035f;
      }
    Crossrefs({"as", "ky"});
    Solverblocks();
    kdtest::Reaction(1, {{"and", 1}, {"ky", -1}});
    kdtest::Reaction(2, {{"sill", 1}, {"ky", -1}});
    Bx[1] = true;
    Bx[2] = false;
    X[1] = Xfaca[1] * 10.0 + Xfacb[1];
    X[2] = 873.0;
    X[3] = Xfaca[3] * 0.5 + Xfacb[3];
    Solveconverges(oldmethod);
    EXPECT_NEAR(Unscaled(1), 13.252969643571973, 1e-6) << "oldmethod " << oldmethod;
    EXPECT_NEAR(Unscaled(3), 0.56977124735763973, 1e-7) << "oldmethod " << oldmethod;
    // The last evaluation is the solution's: its activities are the ones Solve reads.
    EXPECT_NEAR(Activity[2], Unscaled(3), 1e-12);
  }
}

// cc + q = wo + CO2 in the H2O-CO2 fluid at x(CO2) 0.5 and a fixed T whose
// root lies 0.0001 kbar below 2 kbar, where H2O's virial term begins: the
// forward pressure step of the fluid's W crossed 2 kbar, the P column of the
// Jacobian was far off and both methods gave up. The step now goes backward.
TEST(Nlesolve, FluidEquilibriumJustBelowTheH2oVirialSwitch) {
  for (Yesnoask oldmethod : {Yes, No}) {
    for (double start : {1.9, 1.9995, 2.1}) {
      SCOPED_TRACE("start " + std::to_string(start) + " kbar, oldmethod " + std::to_string(oldmethod));
      Solverrun run(kdtest::Fluid);
      Crossrefs({"fluid", "cc", "wo", "q"});
      Solverblocks();
      kdtest::Reaction(1, {{"cc", 1}, {"q", 1}, {"wo", -1}, {"CO2", -1}});
      Bx[1] = true;
      Bx[2] = false;
      Bx[3] = false;
      X[1] = Xfaca[1] * start + Xfacb[1];
      X[2] = 902.6143;
      X[3] = 0.5;
      Solveconverges(oldmethod);
      EXPECT_NEAR(Unscaled(1), 1.9998995063964595, 2e-6);
    }
  }
}

}  // namespace
}  // namespace kd
