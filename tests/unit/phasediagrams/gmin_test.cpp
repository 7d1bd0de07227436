// The minimum-Gibbs-energy grid: the record of a point as energies are
// offered to it, the points it must not touch, and its table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "phasediagrams/gmintable.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using namespace kdtest;

// Energies offered in turn to point 1, each by the assemblage of one phase
// (its place), and the record they must leave.
struct Offercase {
  std::string name;
  std::vector<double> g;
  std::vector<int32_t> phase;
  double lowest;
  double gap;
  int32_t present;  // the phase of the lowest, 0 for none
};

class Gminupdate : public ::testing::TestWithParam<Offercase> {};

void Newgrid(int32_t n) {
  Resetsolvertables();
  Resetphaserecords();
  Np = 3;
  Gmin = std::make_unique<Gminblock>();
  Ngmin = n;
  for (int32_t k = 1; k <= n; ++k) {
    (*Gmin)[k].p = 5.0f;
    (*Gmin)[k].t = 873.0f + 100.0f * static_cast<float>(k - 1);
    (*Gmin)[k].gap = 100.0;
  }
  Gmingridmatches = true;
}

TEST_P(Gminupdate, KeepsLowestAndGap) {
  const Offercase& c = GetParam();
  Newgrid(2);
  Kgmin = 1;
  for (std::size_t i = 0; i < c.g.size(); ++i) {
    Phaseflags inphase;
    inphase[c.phase[i]] = true;
    Updategmin(c.g[i], inphase);
  }
  const Gminpoint& rec = (*Gmin)[1];
  EXPECT_EQ(rec.count, static_cast<int32_t>(c.g.size()));
  EXPECT_DOUBLE_EQ(rec.g, c.lowest);
  EXPECT_DOUBLE_EQ(rec.gap, c.gap);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(rec.present[p], p == c.present) << p;
  EXPECT_EQ((*Gmin)[2].count, 0);
  Resetsolvertables();
}

INSTANTIATE_TEST_SUITE_P(
    Offers, Gminupdate,
    ::testing::Values(Offercase{"positive_never_kept", {12.0}, {1}, 0.0, 100.0, 0},
                      Offercase{"single", {-120.0}, {1}, -120.0, 100.0, 1},
                      Offercase{"second_higher", {-120.0, -117.5}, {1, 2}, -120.0, 2.5, 1},
                      Offercase{"second_lower", {-120.0, -125.0}, {1, 2}, -125.0, 5.0, 2},
                      Offercase{"later_lower_after_gap", {-120.0, -119.0, -126.0}, {1, 2, 3}, -126.0, 6.0, 3},
                      Offercase{"tie_keeps_first", {-120.0, -120.0}, {1, 2}, -120.0, 0.0, 1},
                      Offercase{"higher_gap_does_not_widen", {-120.0, -119.0, -110.0}, {1, 2, 3}, -120.0, 1.0, 1}),
    [](const ::testing::TestParamInfo<Offercase>& info) { return info.param.name; });

// Steps of a grid that is not the pressure-temperature grid of the search,
// and step numbers outside it, leave every record alone.
struct Strayspoint {
  std::string name;
  bool matches;
  int32_t kgmin;
};

class Gminstray : public ::testing::TestWithParam<Strayspoint> {};

TEST_P(Gminstray, TouchesNothing) {
  const Strayspoint& c = GetParam();
  Newgrid(2);
  Gmingridmatches = c.matches;
  Kgmin = c.kgmin;
  Phaseflags inphase;
  inphase[1] = true;
  const Outcome out = Runconsole([&] { Updategmin(-130.0, inphase); });
  EXPECT_FALSE(out.ended) << out.screen;
  for (int32_t k = 1; k <= 2; ++k) {
    EXPECT_EQ((*Gmin)[k].count, 0);
    EXPECT_EQ((*Gmin)[k].g, 0.0);
  }
  Resetsolvertables();
}

INSTANTIATE_TEST_SUITE_P(Steps, Gminstray,
                         ::testing::Values(Strayspoint{"more_loop_digits", false, 1},
                                           Strayspoint{"before_the_loop", true, 0},
                                           Strayspoint{"past_the_grid", true, 3}),
                         [](const ::testing::TestParamInfo<Strayspoint>& info) { return info.param.name; });

TEST(Gmintable, RowsMarksAndRelease) {

  Outcome out = Runconsole([] {
    Newgrid(3);
    Resetkdglobal();
    Plow = 1;
    Phigh = 10;
    Tlow = 773;
    Thigh = 1173;
    Npss = 1;
    Np0 = 2;
    (*Prec1)[1].phname = "fsp";
    (*Prec0)[1].phname = "q";
    (*Prec0)[2].phname = "ky";
    Phaseflags a;
    a[1] = true;
    a[2] = true;
    Phaseflags b;
    b[3] = true;
    Kgmin = 2;
    Updategmin(-120.0, a);
    Kgmin = 3;
    Updategmin(-120.0, a);
    Updategmin(-125.25, b);
    (*Gmin)[1].gap = -1.0;  // a table must show a gap that went wrong
    Printgmin();
  });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Gmin, nullptr);
  const std::string expected =
      "\n\nGibbs energy minimisation info\n"
      " P(kbar)   T(\xA1" "C)  fsp    q   ky    n            G        del\n"
      "     5.0     600\n"
      "     5.0     700    \xA5    \xA5    -    1   -120.00000          -\n"
      "     5.0     800    -    -    \xA5    2   -125.25000    5.25000\n"
      "\n(Use these results at your own risk!)\n";
  EXPECT_EQ(out.screen, expected);
  Resetsolvertables();
  Resetphaserecords();
  Resetkdglobal();
}

}  // namespace
}  // namespace kd
