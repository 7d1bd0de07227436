// Whole phase sections with pure and solution phases read into their records.
#include <gtest/gtest.h>

#include <string>

#include "axcoding/axtest.h"
#include "axcoding/phasesection.h"
#include "axcoding/sfexpr.h"
#include "io/console.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Section;

// Evaluates e at x through Substerm, with a one-entry variable array indexed from 1, for phases of
// one variable.
double At(const Sfexpression& e, double x) {
  Arr<double, 1, 1> v;
  v[1] = x;
  return Substerm(e, v, 1);
}

TEST(Wholesection, GarnetWithPurePhases) {
  Section s(
      "% a garnet of two end-members between two pure phases\n"
      "q\n"
      "gt 2\n"
      "  x(gt) 0.5\n"
      "  p(py) 1 1 1 1 -1 x\n"
      "  p(alm) 1 1 0 1 1 x\n"
      "  sf\n"
      "  W(py,alm) 2.5 0 0\n"
      "  2\n"
      "  xMgX 1 1 1 1 -1 x\n"
      "  xFeX 1 1 0 1 1 x\n"
      "  py 1 1 xMgX 3\n"
      "  alm 1 1 xFeX 3\n"
      "ky 0.9\n"
      "*\n"
      "script\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  // Pure and solution phases are counted apart, so Np = Np0 + Npss; Prec0 keeps the pure phases in
  // the order read, q then ky.
  EXPECT_EQ(Np, 3);
  EXPECT_EQ(Np0, 2);
  EXPECT_EQ(Npss, 1);
  EXPECT_EQ(Fluidtype, 0);
  EXPECT_EQ((*Prec0)[1].phname, "q");
  EXPECT_EQ((*Prec0)[2].phname, "ky");
  EXPECT_EQ((*Prec0)[2].activity, 0.9f);

  const Solutionphaserecord& g = (*Prec1)[1];
  EXPECT_EQ(g.phname, "gt");
  EXPECT_EQ(g.nem, 2);
  EXPECT_EQ(g.nvar, 1);
  EXPECT_EQ(g.vars[1].vname, "x(gt)");
  EXPECT_EQ(g.vars[1].guess, 0.5f);
  EXPECT_EQ(g.model, 1);
  EXPECT_EQ(g.nw, 1);
  EXPECT_EQ(g.wa[1], 2.5f);
  EXPECT_EQ(g.wsd[1], 9.0f);
  EXPECT_EQ(g.nnonzero, 1);
  EXPECT_EQ(g.nonzero[1].em2, 2);
  EXPECT_EQ(g.nsf, 2);
  EXPECT_EQ(g.sfname[2], "xFeX");
  EXPECT_EQ(g.ems[1].emname, "py");
  EXPECT_EQ(g.ems[2].multiplicity, 3);
  EXPECT_EQ(g.ems[2].tmf[1].sfindex, 2);
  EXPECT_EQ(g.ems[2].tmf[1].pownum, 3);
  // prop[1] is 1 - x, which is 0.75 at x = 0.25; its derivative is -1, and xFeX = x has derivative
  // 1.
  EXPECT_NEAR(At(g.prop[1], 0.25), 0.75, 1e-12);
  EXPECT_NEAR(At(g.dpdx[1][1], 0.25), -1.0, 1e-12);
  EXPECT_NEAR(At(g.dsfdx[2][1], 0.25), 1.0, 1e-12);
  EXPECT_EQ(g.vars[1].lower, 0.0f);
  EXPECT_EQ(g.vars[1].upper, 1.0f);
  EXPECT_EQ(g.vars[1].lowerkind, 4);
  EXPECT_EQ(g.vars[1].upperkind, 4);
  EXPECT_TRUE(g.allhandled);

  // The screen lists all three phases in the order read.
  EXPECT_TRUE(s.Screen().find("q  gt  ky  \n") != std::string::npos) << s.Screen();
  Namelist words;
  int32_t n = 0;
  // Reading stops at the star, so the next word left in Data is script.
  Readstrings(Data, words, n, true);
  EXPECT_EQ(words[1], "script");
}

TEST(Wholesection, FluidPureAndSolution) {
  Section s("H2O\nCO2\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Fluidtype, 4);
}

TEST(Wholesection, EndMemberOptionsInsideASolutionPhase) {
  Section s(
      "gt 2 x(gt) 0.5 p(py) 1 1 1 1 -1 x p(alm) 1 1 0 1 1 x ideal\n"
      "2 xMgX 1 1 1 1 -1 x xFeX 1 1 0 1 1 x\n"
      "py 1 1 xMgX 3 DQF unlandau 1 0.5 0 check 0\n"
      "alm 1 1 xFeX 3 make 2 py 1/2 gr 1/2 check 1 exclude\n"
      "q\n"
      "*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Npss, 1);
  EXPECT_EQ(Np0, 1);
  const Solutionphaserecord& g = (*Prec1)[1];
  EXPECT_EQ(g.model, 0);
  EXPECT_FALSE(g.ems[1].landau);
  EXPECT_EQ(g.ems[1].dqfb, 0.5f);
  EXPECT_EQ(g.ems[1].checkdiv, 1);
  EXPECT_EQ(g.ems[1].checkx[1], 0);
  // make's two halves are stored over a common divisor: makediv 2, with numerator 1 for each.
  EXPECT_EQ(g.ems[2].nmake, 2);
  EXPECT_EQ(g.ems[2].makediv, 2);
  EXPECT_EQ(g.ems[2].makecoef[2], 1);
  EXPECT_EQ(g.ems[2].checkx[1], 1);
  EXPECT_TRUE(g.ems[2].excluded);
  EXPECT_FALSE(g.ems[1].excluded);
  // Both check vectors are consistent: no report.
  EXPECT_EQ(s.Screen().find("inconsistent"), std::string::npos) << s.Screen();
}

TEST(Wholesection, FluidPhaseOfTwoEndMembers) {
  Section s(
      "F 2 x(CO2) 0.5 p(H2O) 1 1 1 1 -1 x p(CO2) 1 1 0 1 1 x ideal\n"
      "2 xh 1 1 1 1 -1 x xc 1 1 0 1 1 x H2O 1 1 xh 1 CO2 1 1 xc 1\n"
      "*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ(Fluidtype, 3);
  // The section's F is stored under the name fluid.
  EXPECT_EQ((*Prec1)[1].phname, "fluid");
  EXPECT_EQ((*Prec1)[1].model, 2);
}

// An expression whose derivative would not fit is refused inside a phase too.
TEST(Wholesection, ExpressionRefusedWhereItIsRead) {
  // p(py) sums (0 + x + x) and (1 + x + x), four places of x against the 3 its derivative can
  // hold, so reading stops inside the proportion.
  Section s("gt 2 x(gt) 0.5 p(py) 2 1 0 2 1 x 1 x 1 1 2 1 x 1 x\n*\n");
  EXPECT_EQ(s.Run(), Statusfatal);
  EXPECT_TRUE(s.Bombedwith("setup phases", "too many places of x for its derivative in p(py) (max = 3) "))
      << s.Screen();
}

TEST(Wholesection, SolutionPhaseStopsBeforeItsVariables) {
  // A count of 15 end-members is refused at once, before any variable is read.
  Section s("gt 15\n*\n");
  EXPECT_EQ(s.Run(), Statusfatal);
  EXPECT_TRUE(s.Bombedwith("setup phases", "too many end-members in gt (max = 14) ")) << s.Screen();
}

}  // namespace
}  // namespace kd
