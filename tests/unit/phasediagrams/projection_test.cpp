// The compatibility projection of pure phases over SiO2 and CaO onto the
// plane of q and wo: scaled rows, the row that lies off the plane, bulk rows
// (one of them with a zero apex sum), and the plotvex lines.
#include <gtest/gtest.h>

#include <string>

#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "phasediagrams/projection.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using namespace kdtest;

void Plane() {
  Resetkdglobal();
  Resetsolvertables();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetphasemarks();
  Nuv = 2;
  for (int32_t c = 1; c <= 2; ++c) {
    Compdiv[c] = 1;
    Bcomps[c] = true;
  }
  Nuvleft = 2;
  Np0 = 3;
  Np = 3;
  const char* names[4] = {"", "q", "wo", "lm"};
  const int32_t si[4] = {0, 1, 1, 0};
  const int32_t ca[4] = {0, 0, 1, 1};
  for (int32_t p = 1; p <= 3; ++p) {
    (*Prec0)[p].phname = names[p];
    (*Prec0)[p].comp[1] = si[p];
    (*Prec0)[p].comp[2] = ca[p];
  }
  Nprojplane = 2;
  Ienprojplane = 0;
  Projnames[1] = "q";
  Projnames[2] = "wo";
  Projplane[1][1] = 1;
  Projplane[2][1] = 1;
  Projplane[2][2] = 1;
}

TEST(Projection, RowsOfPhasesAndBulks) {
  const Outcome out = Runconsole([] {
    Plane();
    Variance = 2;
    Ncomp = 2;
    Comp1[1] = 50;
    Comp1[2] = 50;
    Comp2[1] = 0;
    Comp2[2] = 100;
    Control1.projcomp = Yes;
    Control1.projallcomp = Yes;
    Phaseflags inphase;
    inphase[1] = true;
    inphase[3] = true;
    Namelist names;
    Arr<double, 1, 50> nu;
    Makeprojection(inphase, names, nu, 0);
  });
  EXPECT_FALSE(out.ended) << out.screen;
  // lm = wo - q: its apex sum is 0, so it is shown unscaled and marked.
  // Bulk 1 = 50 wo over a sum of 50; bulk 2 = 100 wo - 100 q, a sum of 0.
  const std::string expected =
      "\nproj        q      wo   phase\n"
      "q       1.000          -1.000\n"
      "lm     -1.000   1.000  -1.000  #\n"
      "\nbulk        q      wo    bulk\n"
      "1               1.000  -0.020\n"
      "2    -100.000 100.000  -1.000  #\n";
  EXPECT_EQ(out.screen, expected);
  Resetkdglobal();
  Resetsolvertables();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetphasemarks();
}

TEST(Projection, PhaseInExcessHasNoRow) {
  const Outcome out = Runconsole([] {
    Plane();
    Pinex[1] = true;
    Phaseflags inphase;
    inphase[1] = true;
    inphase[2] = true;
    Namelist names;
    Arr<double, 1, 50> nu;
    Makeprojection(inphase, names, nu, 0);
  });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(out.screen, "\nproj        q      wo   phase\nwo              1.000  -1.000\n");
  Resetkdglobal();
  Resetsolvertables();
  Resetphaserecords();
  Resetcontrolrecords();
  Resetphasemarks();
}

}  // namespace
}  // namespace kd
