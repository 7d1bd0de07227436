/*
 * Checks the linear algebra. It covers the exact rank of integer matrices by elimination, LU
 * decomposition with a logarithmic determinant measure, solving with Le, and Mle, which solves one
 * right side per column of the global R. Intmat and Realmat copy 0-based rows into the 1-based
 * matrix types. A singular system is signalled by false and a measure of exactly 1000.
 */
#include "numerics/linalg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/kdglobal.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using Rows = std::vector<std::vector<double>>;

std::unique_ptr<Intmatrix> Intmat(const std::vector<std::vector<int64_t>>& rows) {
  auto a = std::make_unique<Intmatrix>();
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) (*a)[long(i) + 1][long(j) + 1] = rows[i][j];
  return a;
}

Lumatrix Realmat(const Rows& rows) {
  Lumatrix a;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a[long(i) + 1][long(j) + 1] = rows[i][j];
  return a;
}

TEST(Calcrank, HandWorkedCases) {
  struct Case { std::vector<std::vector<int64_t>> rows; int32_t r, c, rank; };
  // Examples: in the first case row 2 is twice row 1, so the rank is 2. In the 4 by 4 case the
  // last row is the sum of the first three, so the rank is 3.
  std::vector<Case> cases{
      {{{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}, 3, 3, 2},
      {{{0, 0}, {0, 0}}, 2, 2, 0},
      {{{5}}, 1, 1, 1},
      {{{0, 2}, {3, 0}}, 2, 2, 2},
      // Two oxides over three phases (an Al2SiO5-quartz-corundum-like system).
      {{{1, 1, 0}, {1, 0, 1}}, 2, 3, 2},
      {{{2, 4}, {1, 2}, {3, 6}}, 3, 2, 1},
      {{{0, 0, 1}, {0, 0, 2}}, 2, 3, 1},
      {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 3}}, 4, 4, 3},
      {{{1, 2}, {3, 4}, {5, 6}, {7, 9}}, 4, 2, 2},
  };
  for (auto& c : cases) {
    auto a = Intmat(c.rows);
    EXPECT_EQ(Calcrank(*a, c.r, c.c), c.rank) << "case of " << c.r << "x" << c.c;
  }
}

// The work matrix of the elimination is kept between calls: an empty side
// must not see what the full-rank call before it left there.
TEST(Calcrank, AnEmptySideHasRankZeroAfterAFullRankCall) {
  auto identity = Intmat({{1, 0}, {0, 1}});
  struct Case { int32_t r, c; };
  for (Case c : {Case{2, 0}, Case{0, 2}, Case{0, 0}}) {
    // The full-rank call comes first in every round, so the work matrix it leaves behind is there
    // when the empty side is asked.
    ASSERT_EQ(Calcrank(*identity, 2, 2), 2);
    EXPECT_EQ(Calcrank(*identity, c.r, c.c), 0) << "case of " << c.r << "x" << c.c;
  }
}

TEST(Calcrank, LeavesTheCallersMatrixUnchanged) {
  auto a = Intmat({{0, 2}, {3, 0}});
  auto before = *a;
  // Calcrank must do its elimination on its own copy of the matrix.
  Calcrank(*a, 2, 2);
  EXPECT_TRUE(*a == before);
}

TEST(Calcrank, EntriesLeavingSixtyFourBitsStopTheRun) {
  const int64_t big = int64_t{1} << 40;
  // Entries near 2^40 multiply to about 2^80 during elimination, past 64 bits.
  auto a = Intmat({{big + 1, 1, big}, {big, big + 1, 1}, {3, big, 7}});
  auto run = kdtest::Runconsole([&] { Calcrank(*a, 3, 3); });
  EXPECT_TRUE(run.ended);
  EXPECT_NE(run.screen.find(" BOMBED in calcrank : integer overflow"), std::string::npos);
}

TEST(Makelu, DiagonalMatrix) {
  Lumatrix a = Realmat({{2, 0}, {0, 3}});
  Luindex indx;
  double d = 0;
  EXPECT_TRUE(Makelu(a, indx, d, 2));
  // The measure is a count of powers of two times 0.693147 plus the log of what is left. Here 6 =
  // 2^4 × 0.375. Because 0.693147 is rounded, the result matches ln 6 only to 1e-5.
  EXPECT_NEAR(d, 4 * 0.693147 + std::log(0.375), 1e-15);
  EXPECT_NEAR(d, std::log(6.0), 1e-5);
}

TEST(Makelu, RowSwapGivesANegativeMeasure) {
  Lumatrix a = Realmat({{0, 2}, {1, 0}});
  Luindex indx;
  double d = 0;
  // The determinant is -2 = -(2^4 × 0.125); the row swap makes the measure negative, and indx
  // records row 2 as the pivot of both steps.
  EXPECT_TRUE(Makelu(a, indx, d, 2));
  EXPECT_EQ(indx[1], 2);
  EXPECT_EQ(indx[2], 2);
  EXPECT_NEAR(d, -(4 * 0.693147 + std::log(0.125)), 1e-15);
  EXPECT_NEAR(d, -0.69315, 1e-5);
}

TEST(Makelu, SingularMatrix) {
  for (const Rows& rows : {Rows{{1, 2}, {2, 4}}, Rows{{0, 0}, {0, 0}}, Rows{{1, 2}, {0, 0}}}) {
    Lumatrix a = Realmat(rows);
    Luindex indx;
    double d = 0;
    EXPECT_FALSE(Makelu(a, indx, d, 2));
    EXPECT_EQ(d, 1000.0);
  }
}

TEST(Makelu, OverflowingMatrixCountsAsSingular) {
  Lumatrix a = Realmat({{1e300, 1}, {1, 1e300}});
  // An infinite entry must also come back as singular, with the measure 1000.
  a[1][1] = INFINITY;
  Luindex indx;
  double d = 0;
  EXPECT_FALSE(Makelu(a, indx, d, 2));
  EXPECT_EQ(d, 1000.0);
}

TEST(Le, TwoByTwo) {
  Lumatrix a = Realmat({{4, 1}, {2, 3}});
  Luvector b, x;
  b[1] = 1;
  b[2] = 2;
  // The determinant is 10. x = (0.1, 0.6), since 4(0.1) + 0.6 = 1 and 2(0.1) + 3(0.6) = 2.
  double d = Le(a, b, x, 2);
  EXPECT_NEAR(x[1], 0.1, 1e-14);
  EXPECT_NEAR(x[2], 0.6, 1e-14);
  EXPECT_NEAR(d, std::log(10.0), 1e-5);
  EXPECT_EQ(a[1][1], 4.0);  // left as it was
}

TEST(Le, ThreeByThreeWithNegativeDeterminant) {
  Lumatrix a = Realmat({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
  Luvector b, x;
  b[1] = b[2] = b[3] = 1;
  // The determinant is 1(50 - 48) - 2(40 - 42) + 3(32 - 35) = -3. x = (-1, 1, 0) gives 1 in all
  // three rows.
  double d = Le(a, b, x, 3);
  EXPECT_NEAR(x[1], -1, 1e-12);
  EXPECT_NEAR(x[2], 1, 1e-12);
  EXPECT_NEAR(x[3], 0, 1e-12);
  EXPECT_NEAR(d, -std::log(3.0), 1e-5);
}

TEST(Le, KnownSolutionOfALargerSystem) {
  // a is built around a chosen solution so that b = a x is known exactly.
  const int32_t n = 6;
  Lumatrix a;
  Luvector want, b, x;
  for (int32_t i = 1; i <= n; ++i) {
    want[i] = i - 3.5;
    // Diagonal entries lie in 8..12 and off-diagonal ones in -2..2; want runs from -2.5 to 2.5.
    for (int32_t j = 1; j <= n; ++j) a[i][j] = (i == j ? 10.0 : 0.0) + ((i * 7 + j * 3) % 5) - 2.0;
  }
  for (int32_t i = 1; i <= n; ++i) {
    b[i] = 0;
    for (int32_t j = 1; j <= n; ++j) b[i] += a[i][j] * want[j];
  }
  double d = Le(a, b, x, n);
  EXPECT_LT(std::fabs(d), 200.0);
  for (int32_t i = 1; i <= n; ++i) EXPECT_NEAR(x[i], want[i], 1e-12);
}

TEST(Le, OneByOneAndSingular) {
  Lumatrix a = Realmat({{4}});
  Luvector b, x;
  b[1] = 2;
  // With a single equation Le returns 0 and x = 2 / 4 = 0.5.
  EXPECT_EQ(Le(a, b, x, 1), 0.0);
  EXPECT_EQ(x[1], 0.5);
  Lumatrix s = Realmat({{1, 2}, {2, 4}});
  x[1] = 7;
  x[2] = 8;
  // For a singular matrix Le returns 1000 and leaves x as it was.
  EXPECT_EQ(Le(s, b, x, 2), 1000.0);
  EXPECT_EQ(x[1], 7.0);
  EXPECT_EQ(x[2], 8.0);
}

TEST(Mle, SolvesForEveryEndMemberAndPadsWithZeros) {
  R = std::make_unique<Arr2<int32_t, 1, 150, 1, 50>>();
  // One reaction over two columns. The right side for column j is minus R[1][j], padded with zero,
  // so columns 1 and 2 give (-2, 0) and (4, 0).
  Nr = 1;
  Ncv = 2;
  (*R)[1][1] = 2;
  (*R)[1][2] = -4;
  Lumatrix a = Realmat({{2, 0}, {1, 1}});
  Mlematrix x;
  EXPECT_TRUE(Mle(a, 2, x));
  // Column 1: a x = (-2, 0); column 2: a x = (4, 0).
  EXPECT_NEAR(x[1][1], -1, 1e-14);
  EXPECT_NEAR(x[2][1], 1, 1e-14);
  EXPECT_NEAR(x[1][2], 2, 1e-14);
  EXPECT_NEAR(x[2][2], -2, 1e-14);
  EXPECT_EQ(a[2][1], 1.0);  // left as it was
  Lumatrix s = Realmat({{1, 2}, {2, 4}});
  Mlematrix untouched;
  // A singular matrix makes Mle return false and leave its output untouched.
  EXPECT_FALSE(Mle(s, 2, untouched));
  EXPECT_EQ(untouched[1][1], 0.0);
  // Resetkdglobal releases R and clears Nr and Ncv for later tests.
  Resetkdglobal();
}

}  // namespace
}  // namespace kd
