// The exact rank of an assemblage's composition matrix, its projection and
// the bulk test, on phase records written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "io/errorexit.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "phasediagrams/rank.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Runconsole;

struct Purephase {
  const char* name;
  std::vector<int32_t> comp;  // over the components 1..Nuv
};

// Pure phases over components whose divisors are given; every component is a
// bulk component. The assemblage holds all of them.
Phaseflags Purephases(const std::vector<int64_t>& divisors, const std::vector<Purephase>& phases) {
  Resetphaserecords();
  Resetkdglobal();
  Resetendmembers();
  Resetsolvertables();
  Resetcontrolrecords();
  Nuv = static_cast<int32_t>(divisors.size());
  Nuvleft = Nuv;
  for (int32_t c = 1; c <= Nuv; ++c) {
    Compdiv[c] = divisors[static_cast<std::size_t>(c - 1)];
    Bcomps[c] = true;
  }
  Np0 = static_cast<int32_t>(phases.size());
  Np = Np0;
  Phaseflags in;
  for (int32_t p = 1; p <= Np0; ++p) {
    const Purephase& ph = phases[static_cast<std::size_t>(p - 1)];
    (*Prec0)[p].phname = ph.name;
    (*Prec0)[p].emname = ph.name;
    for (int32_t c = 1; c <= Nuv; ++c) (*Prec0)[p].comp[c] = ph.comp[static_cast<std::size_t>(c - 1)];
    in[p] = true;
  }
  return in;
}

// Projc times the true composition of every phase, row i.
double Projectedphase(int32_t i, int32_t p) {
  double s = 0;
  for (int32_t k = 1; k <= Nuvleft; ++k)
    s += static_cast<double>(Projc[i][k]) * (*Prec0)[p].comp[k] / static_cast<double>(Compdiv[k]);
  return s;
}

TEST(Calcrankp, FullRankLeavesTheIdentityAndWritesNothing) {
  Phaseflags in = Purephases({1, 1, 2}, {{"a", {1, 0, 0}}, {"b", {0, 1, 0}}, {"c", {1, 1, 1}}});
  int32_t rank = 0;
  bool ok = false;
  const auto out = Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_FALSE(out.ended);
  EXPECT_EQ(out.screen, "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(rank, 3);
  EXPECT_EQ(Rankdeficit, 0);
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(Projc[i][j], i == j ? 1 : 0);
}

// Components 1 and 2 (divisors 2 and 1) come 1:1 in every phase, so one row
// of the projection is a combination that every phase satisfies; a bulk
// composition on that ratio can be made, one off it cannot.
struct Ratiocase {
  std::vector<double> comp1;
  std::vector<double> comp2;  // empty: one bulk composition
  bool ok;
};

class Calcrankpratio : public ::testing::TestWithParam<Ratiocase> {};

TEST_P(Calcrankpratio, DeficitOneAndTheBulkTest) {
  const Ratiocase& c = GetParam();
  Phaseflags in = Purephases({2, 1, 1}, {{"xy", {2, 1, 0}}, {"x2y2z", {4, 2, 1}}, {"zero", {0, 0, 0}}});
  Ncomp = c.comp2.empty() ? 1 : 3;
  for (int32_t k = 1; k <= 3; ++k) {
    Comp1[k] = c.comp1[static_cast<std::size_t>(k - 1)];
    Comp2[k] = c.comp2.empty() ? 0.0 : c.comp2[static_cast<std::size_t>(k - 1)];
  }
  int32_t rank = 0;
  bool ok = true;
  const auto out = Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(rank, 2);
  EXPECT_EQ(Rankdeficit, 1);
  bool nonzero = false;
  for (int32_t k = 1; k <= 3; ++k) nonzero = nonzero || Projc[3][k] != 0;
  EXPECT_TRUE(nonzero);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(Projectedphase(3, p), 0.0) << p;
  EXPECT_EQ(ok, c.ok);
  EXPECT_EQ(out.screen, c.ok ? "" : "\ncan't make bulk:      xy  x2y2z   zero\n");
}

INSTANTIATE_TEST_SUITE_P(Bulks, Calcrankpratio,
                         ::testing::Values(Ratiocase{{40, 40, 20}, {}, true},
                                           Ratiocase{{30, 40, 30}, {}, false},
                                           Ratiocase{{40, 40, 20}, {10, 10, 80}, true},
                                           Ratiocase{{40, 40, 20}, {20, 40, 40}, false},
                                           Ratiocase{{0, 0, 100}, {}, true}));

// The pivot is the first non-zero entry column by column, top row first: a
// first column empty in the top row makes a row exchange.
TEST(Calcrankp, RowExchangeKeepsTheProjectionOfTheRowsAsBuilt) {
  Phaseflags in = Purephases({1, 1, 1}, {{"b", {0, 1, 1}}, {"c", {0, 2, 2}}, {"a", {1, 3, 3}}});
  Ncomp = 1;
  Comp1[1] = 20;
  Comp1[2] = 40;
  Comp1[3] = 40;
  int32_t rank = 0;
  bool ok = false;
  const auto out = Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_EQ(out.screen, "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(rank, 2);
  EXPECT_EQ(Rankdeficit, 1);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(Projectedphase(3, p), 0.0) << p;
  // The dependent row is components 2 and 3 against each other.
  EXPECT_EQ(Projc[3][1], 0);
  EXPECT_EQ(Projc[3][2], -Projc[3][3]);
}

TEST(Calcrankp, FewerEndMembersThanComponents) {
  Phaseflags in = Purephases({1, 1, 1, 1}, {{"a", {1, 1, 0, 0}}});
  int32_t rank = 0;
  bool ok = false;
  Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(Rankdeficit, 3);
  for (int32_t i = 2; i <= 4; ++i) EXPECT_EQ(Projectedphase(i, 1), 0.0) << i;
}

TEST(Calcrankp, BulkFailureAboveTraceLevelOneDumpsAndStops) {
  Phaseflags in = Purephases({2, 1, 1}, {{"xy", {2, 1, 0}}, {"x2y2z", {4, 2, 1}}});
  Ncomp = 1;
  Comp1[1] = 30;
  Comp1[2] = 40;
  Comp1[3] = 30;
  Control1.infolevel = 2;
  int32_t rank = 0;
  bool ok = true;
  const auto out = Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_EQ(out.status, Statusfatal);
  for (const char* text :
       {"can't make bulk: ", "\xA5\xA5\xA5 debugging information \xA5\xA5\xA5", "matrix is rank deficient",
        "permutation matrix", "L info", "inv L", "projc", "row-reduced matrix, U", "alternatively, projc A"})
    EXPECT_NE(out.screen.find(text), std::string::npos) << text;
  EXPECT_NE(out.screen.find(kdtest::Bombed("calcrankp", "LU didn't work")), std::string::npos);
}

TEST(Calcrankp, ProductsBeyondSixtyFourBitsStopInsteadOfWrapping) {
  const int32_t big = 2000000000;
  Phaseflags in = Purephases({1, 1, 1}, {{"a", {big, big - 1, 7}}, {"b", {big - 3, big, 5}}, {"c", {3, big - 7, big}}});
  int32_t rank = 0;
  bool ok = true;
  const auto out = Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_NE(out.screen.find(kdtest::Bombed("calcrankp", "integer overflow")), std::string::npos) << out.screen;
}

// The identity test checks the projection in doubles, which hold integers
// exactly only up to 2^53. With compositions near 2^31 the reduction stays
// inside 64 bits, but the products of the check do not fit a double: the
// sum -h b1 + f b2 of row 2, column 2 (f = 1144272509, h = 1611178002, the
// first column's entries, which have no common factor) comes out 128 away
// from the exact entry of the reduced matrix. Component 3 is absent, so the
// matrix is rank deficient and the test is made.
TEST(Calcrankp, IdentityTestBeyondDoublePrecisionIsAnInternalError) {
  Phaseflags in = Purephases({1, 1, 1}, {{"a", {1144272509, 1611178002, 0}}, {"b", {1909925047, 1861425548, 0}}});
  Ncomp = 1;
  Comp1[3] = 100;
  int32_t rank = 0;
  bool ok = true;
  const auto out = Runconsole([&] { Calcrankp(in, rank, ok); });
  EXPECT_EQ(out.status, Statusfatal);
  EXPECT_EQ(rank, 2);
  EXPECT_EQ(Rankdeficit, 1);
  EXPECT_NE(out.screen.find(kdtest::Bombed("calcrankp", "identity test failed") + "\n"), std::string::npos)
      << out.screen;
  EXPECT_NE(out.screen.find("This shouldn't have happened"), std::string::npos) << out.screen;
  EXPECT_EQ(out.screen.find("can't make bulk"), std::string::npos) << out.screen;
}

}  // namespace
}  // namespace kd
