// How the calculation of one assemblage ends when it writes no row: an
// assemblage that cannot be calculated says why, and a grid without a row
// says whether nothing was found or nothing fell in the window. The rows'
// printer is not used: every point here fails or falls outside the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/solve.h"
#include "phasediagrams/windows.h"
#include "engine/calcre.h"
#include "solver/crossrefs.h"
#include "pdtest.h"
#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Linear;

// Kyanite in an ideal one-site solution with quartz, a garnet of made-up
// magnesian and ferrous end-members, pure andalusite and sillimanite; linear
// end-members (ky, q and and those of tests/reference/menu1_point.py).
const std::string Kysolution = kdtest::Alsphase +
    "gt 2\n"
    "  x(gt) 0.5\n"
    "  p(py) 1 1 1 1 -1 x\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  ideal\n"
    "  2\n"
    "  xMg 1 1 1 1 -1 x\n"
    "  xFe 1 1 0 1 1 x\n"
    "  py 1 1 xMg 1\n"
    "  alm 1 1 xFe 1\n"
    "and\n"
    "sill\n"
    "*\n";

struct Kyandalusite {
  kdtest::Solverrun run{Kysolution};

  Kyandalusite() {
    Solutionphaserecord& als = (*Prec1)[1];
    Linear(als.ems[1], -2593.11f, 0.0835f, 4.414f, 1, 1);
    Linear(als.ems[2], -910.84f, 0.0415f, 2.2688f, 0, 1);
    Linear((*Prec0)[1], -2588.75f, 0.0927f, 5.153f, 1, 1);
    Linear((*Prec0)[2], -2585.86f, 0.0955f, 4.986f, 1, 1);
    Solutionphaserecord& gt = (*Prec1)[2];
    Linear(gt.ems[1], -1545.0f, 0.066f, 3.13f, 0, 1);
    gt.ems[1].comp[4] = 1;
    Linear(gt.ems[2], -1193.0f, 0.095f, 3.29f, 0, 1);
    gt.ems[2].comp[3] = 1;
    Nuv = 4;
    Nu = 4;
    const char* const components[4] = {"Al2O3", "SiO2", "FeO", "MgO"};
    for (int32_t c = 1; c <= 4; ++c) {
      Compname[c] = components[c - 1];
      Compdiv[c] = 1;
    }
    Tlow = 773;
    Thigh = 1073;
    Nlt = 1;
    Lt[1] = 873;
    Nlp = 1;
    kdtest::Solveblocks();
  }
  ~Kyandalusite() {
    Resetassemblage();
    Rlines.reset();
    Rrir.reset();
    Usvd.reset();
    Vsvd.reset();
  }

  // The composition of solution phase m (1 als, 2 gt) held at x by an
  // isopleth.
  void Isopleth(int32_t m, float x) {
    Solutionphaserecord& ph = (*Prec1)[m];
    ph.vars[1].isoset = true;
    ph.vars[1].isonum = 1;
    Niso = 1;
    Nliso[1] = 1;
    Liso[1][1] = x;
  }

  void Window(double plow, double phigh) {
    Plow = plow;
    Phigh = phigh;
    Scalept();
  }

  // What the calculation of the assemblage wrote on the screen.
  std::string Solved(const std::vector<const char*>& phases) {
    run.section.console.Clearscreen();
    const int status = kdtest::Stopstatus([&] { Solve(kdtest::Assemblage(phases)); });
    EXPECT_EQ(status, kdtest::Returned) << run.Screen();
    return run.Screen();
  }
};

bool Endswith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the assemblage can be calculated, from the reactions among its
// working end-members and the free variables they depend on.
struct Checkcase {
  const char* what;
  std::vector<const char*> phases;
  int32_t variance;
  bool isopleth;  // x(gt) held by an isopleth
  int32_t code;
  const char* line;  // Solve's closing line, or none
};

class Checkvarcase : public ::testing::TestWithParam<Checkcase> {};

TEST_P(Checkvarcase, CodeAndTheClosingLine) {
  const Checkcase& c = GetParam();
  Kyandalusite k;
  Variance = c.variance;
  Calcvariable = Solvedp;
  if (c.isopleth) k.Isopleth(2, 0.3f);
  k.Window(1, 12);
  Lp[1] = 6;
  // The code on its own, once the assemblage is the one being calculated and
  // its reactions are made.
  int32_t code = -1;
  const int status = kdtest::Stopstatus([&] {
    Inphase = kdtest::Assemblage(c.phases);
    Makecrossrefs(Inphase);
    bool complete = false;
    Calcre(complete);
    Checkvar(code);
  });
  ASSERT_EQ(status, kdtest::Returned) << k.run.Screen();
  EXPECT_EQ(code, c.code);
  if (c.line == nullptr) return;
  // The calculation of the assemblage ends with the line and writes no row.
  const std::string screen = k.Solved(c.phases);
  EXPECT_TRUE(Endswith(screen, std::string(c.line) + "\n")) << screen;
  EXPECT_EQ(screen.find("<== nothing"), std::string::npos) << screen;
  EXPECT_EQ(Naccx, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Assemblages, Checkvarcase,
    ::testing::Values(
        Checkcase{"one phase", {"and"}, 1, false, 1, "  cannot calculate this equilibrium (no reactions)"},
        Checkcase{"two solutions of independent end-members", {"als", "gt"}, 1, false, 1,
                  "  cannot calculate this equilibrium (no reactions)"},
        // x(gt) is free and acts on no reaction: and = sill holds no garnet.
        Checkcase{"a free variable without a reaction", {"gt", "and", "sill"}, 1, false, 2,
                  "  cannot calculate this equilibrium (degenerate?)"},
        // x(gt) held; and = sill, a reaction among single end-members, is one
        // more than a divariant calculation allows, and as many as a
        // univariant one does.
        Checkcase{"too many reactions among single end-members", {"gt", "and", "sill"}, 2, true, 2,
                  "  cannot calculate this equilibrium (degenerate?)"},
        Checkcase{"a reaction among single end-members, univariant", {"gt", "and", "sill"}, 1, true, 0, nullptr},
        Checkcase{"a reaction through the solution", {"als", "and"}, 2, false, 0, nullptr}),
    [](const ::testing::TestParamInfo<Checkcase>& info) { return kdtest::Testname(info.param.what); });

// A grid without a row: every point fails, or is solved outside the window.
struct Emptycase {
  const char* what;
  int32_t variance;   // 1: P calculated at each T; 2: P and T both given
  float isopleth;     // x(als) held at this, or free when 0
  double plow, phigh; // the window
  double p;           // the given P (variance 2)
  bool solved;        // the solver's verdict at the (only) point
  double psol;        // the point's P as read back
  const char* line;
};

class Emptygrid : public ::testing::TestWithParam<Emptycase> {};

TEST_P(Emptygrid, ClosingLineFollowsTheLastPoint) {
  const Emptycase& c = GetParam();
  Kyandalusite k;
  Variance = c.variance;
  Calcvariable = Solvedp;
  if (c.isopleth > 0) k.Isopleth(1, c.isopleth);
  k.Window(c.plow, c.phigh);
  Lp[1] = static_cast<float>(c.variance == 1 ? (c.plow + c.phigh) / 2 : c.p);
  const std::string screen = k.Solved({"als", "and"});
  EXPECT_EQ(Naccx, 1);
  EXPECT_EQ(Solved, c.solved);
  EXPECT_EQ(Solved, Nlecode == 0) << Nlecode;
  EXPECT_FALSE(Accxok[1]);
  EXPECT_EQ(Nrows, 0);
  EXPECT_EQ(Psol, c.psol);
  // On a line of its own, after the point's progress mark.
  EXPECT_TRUE(Endswith(screen, "\n" + std::string(c.line) + "\n")) << screen;
  EXPECT_EQ(screen.find("cannot calculate"), std::string::npos) << screen;
}

// ky (in als) = and at 873 K: a(ky) = 1 - x(als) must be
// exp(dG/RT) with dG = G(and) - G(ky) of the pure end-members.
INSTANTIATE_TEST_SUITE_P(
    Points, Emptygrid,
    ::testing::Values(
        // At 10 kbar a(ky) would have to be 1.67: no composition of als will do.
        Emptycase{"given P and T, unsolved", 2, 0, 1, 12, 10, false, 10, "<== nothing found ==>"},
        // At x = 0.99 the reaction would need P = -40 kbar.
        Emptycase{"calculated P, unsolved", 1, 0.99f, 0.5, 12, 0, false, 1e21, "<== nothing in range ==>"},
        // P = 1.465 kbar (tests/reference/menu1_point.py), above a window
        // ending at 1.2 kbar.
        Emptycase{"calculated P, solved above the window", 1, 0.3f, 0.5, 1.2, 0, true, 2.2,
                  "<== nothing in range ==>"}),
    [](const ::testing::TestParamInfo<Emptycase>& info) { return kdtest::Testname(info.param.what); });

}  // namespace
}  // namespace kd
