/*
 * Checks the singular value decomposition Calcsvd, which works on globals, and Posdefinvert. The
 * fixture allocates Usvd and Vsvd before each test and releases them after. Decompose loads the
 * matrix into Usvd and calls Calcsvd(m, n), which leaves U in Usvd, the values in Ssvd and V in
 * Vsvd. Reports and run stops are checked through Runconsole.
 */
#include "numerics/svd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/kdglobal.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using Rows = std::vector<std::vector<double>>;

class CalcsvdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Usvd = std::make_unique<Arr2<double, 1, 100, 1, 50>>();
    Vsvd = std::make_unique<Arr2<double, 1, 100, 1, 50>>();
  }
  void TearDown() override {
    Usvd.reset();
    Vsvd.reset();
  }

  // Decomposes rows and checks U S V^T = A, orthonormal columns and
  // non-negative values; returns the singular values sorted descending.
  std::vector<double> Decompose(const Rows& a) {
    const int32_t m = int32_t(a.size());
    const int32_t n = int32_t(a[0].size());
    for (int32_t i = 1; i <= m; ++i)
      for (int32_t j = 1; j <= n; ++j) (*Usvd)[i][j] = a[i - 1][j - 1];
    Calcsvd(m, n);
    for (int32_t i = 1; i <= m; ++i)
      for (int32_t j = 1; j <= n; ++j) {
        double sum = 0;
        // Column k of V is Vsvd[.][k], so A[i][j] is the sum over k of U[i][k] S[k] V[j][k].
        for (int32_t k = 1; k <= n; ++k) sum += (*Usvd)[i][k] * Ssvd[k] * (*Vsvd)[j][k];
        EXPECT_NEAR(sum, a[i - 1][j - 1], 1e-12) << "entry " << i << "," << j;
      }
    std::vector<double> s;
    for (int32_t k = 1; k <= n; ++k) {
      EXPECT_GE(Ssvd[k], 0.0);
      s.push_back(Ssvd[k]);
      for (int32_t l = 1; l <= n; ++l) {
        double vv = 0;
        for (int32_t j = 1; j <= n; ++j) vv += (*Vsvd)[j][k] * (*Vsvd)[j][l];
        EXPECT_NEAR(vv, k == l ? 1.0 : 0.0, 1e-12);
        // A column of U that belongs to a zero value is not pinned down, so only columns with
        // values above 1e-10 are checked.
        if (Ssvd[k] > 1e-10 && Ssvd[l] > 1e-10) {
          double uu = 0;
          for (int32_t i = 1; i <= m; ++i) uu += (*Usvd)[i][k] * (*Usvd)[i][l];
          EXPECT_NEAR(uu, k == l ? 1.0 : 0.0, 1e-12);
        }
      }
    }
    // The values are sorted here, so no order from Calcsvd is assumed.
    std::sort(s.rbegin(), s.rend());
    return s;
  }
};

TEST_F(CalcsvdTest, DiagonalWithANegativeEntry) {
  // Singular values are magnitudes; the sign of -2 ends up in U or V.
  auto s = Decompose({{3, 0}, {0, -2}});
  EXPECT_NEAR(s[0], 3, 1e-14);
  EXPECT_NEAR(s[1], 2, 1e-14);
}

TEST_F(CalcsvdTest, EqualColumnsGiveAZeroValue) {
  // The matrix is (1, 2, 3)^T times (1, 1), so its only nonzero value is √14 × √2 = √28.
  auto s = Decompose({{1, 1}, {2, 2}, {3, 3}});
  EXPECT_NEAR(s[0], std::sqrt(28.0), 1e-12);
  EXPECT_NEAR(s[1], 0.0, 1e-12);
}

TEST_F(CalcsvdTest, KnownValuesOfAFullMatrix) {
  // A^T A = ((10, 14), (14, 20)) has eigenvalues 15 +- sqrt(221).
  auto s = Decompose({{1, 2}, {3, 4}});
  EXPECT_NEAR(s[0], std::sqrt(15 + std::sqrt(221.0)), 1e-12);
  EXPECT_NEAR(s[1], std::sqrt(15 - std::sqrt(221.0)), 1e-12);
}

TEST_F(CalcsvdTest, RebuildsLargerMatrices) {
  Rows a(7, std::vector<double>(5));
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 5; ++j) a[i][j] = std::sin(1.0 + i * 1.3 + j * 0.7) * (j + 1);
  auto s = Decompose(a);
  EXPECT_GT(s[4], 0.0);
  Rows square(4, std::vector<double>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) square[i][j] = 1.0 / (i + j + 1);  // Hilbert
  Decompose(square);
  Decompose({{0, 0}, {0, 0}});
  Decompose({{5}});
}

// Exactly singular matrices: in every case a QR sweep ends on a diagonal
// entry that is exactly 0, where the last rotation has nothing to divide by
// (twice in the rank 2 case). Singular values from
// tests/reference/svd_singular.py.
struct Singularcase {
  const char* name;
  Rows a;
  std::vector<double> values;  // descending
};

TEST_F(CalcsvdTest, ExactlySingularMatricesConverge) {
  const std::vector<Singularcase> cases = {
      {"rank 1", {{-3, -1, -4}, {6, 2, 8}, {-12, -4, -16}}, {23.366642891095843, 0, 0}},
      {"rank 2", {{-4, 1, 4}, {-3, -4, 1}, {-1, -14, -5}}, {15.466511168967816, 6.4642889988144807, 0}},
      {"two fully correlated variances",
       {{0.49, 0, 0}, {0, 2.25, 2.25}, {0, 2.25, 2.25}},
       {4.5, 0.48999999999999999, 0}},
      {"zero row", {{-3, 0, 4}, {0, 0, 0}, {-1, 3, -2}}, {5.1897046518717476, 3.4737538235086189, 0}},
      {"repeated column", {{-1, -1, 4}, {4, 4, -4}, {-4, -4, -1}}, {8.8036619613590847, 4.6363278648213724, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> s;
    // Runconsole shows that converging on these matrices neither ends the run nor writes to the
    // screen.
    auto run = kdtest::Runconsole([&] { s = Decompose(c.a); });
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.screen, "");
    // The tolerance scales with the largest value of each case.
    for (std::size_t k = 0; k < s.size(); ++k) EXPECT_NEAR(s[k], c.values[k], 1e-12 * c.values[0]) << "value " << k;
    // Decompose checks U only where the value is not 0; here every column.
    for (int32_t k = 1; k <= 3; ++k)
      for (int32_t l = 1; l <= 3; ++l) {
        double uu = 0;
        for (int32_t i = 1; i <= 3; ++i) uu += (*Usvd)[i][k] * (*Usvd)[i][l];
        EXPECT_NEAR(uu, k == l ? 1.0 : 0.0, 1e-12) << "columns " << k << "," << l << " of U";
      }
  }
}

TEST_F(CalcsvdTest, WritesNothingOnTheScreenWhenItConverges) {
  auto run = kdtest::Runconsole([&] { Decompose({{4, 1, 0}, {1, 4, 1}, {0, 1, 4}}); });
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.screen, "");
}

TEST_F(CalcsvdTest, NoConvergenceIsReportedOnTheScreenAndTheRunGoesOn) {
  (*Usvd)[1][1] = std::nan("");
  (*Usvd)[1][2] = 1;
  (*Usvd)[2][1] = 1;
  (*Usvd)[2][2] = 1;
  auto run = kdtest::Runconsole([&] { Calcsvd(2, 2); });
  EXPECT_FALSE(run.ended);
  // Calcsvd reports the failure on the screen and returns, without ending the run.
  EXPECT_EQ(run.screen, "too many iterations (k = 2)\n");
}

using Matrixrows = std::vector<std::vector<double>>;

Matrix20 Mat20(const Matrixrows& rows) {
  Matrix20 a;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a[long(i) + 1][long(j) + 1] = rows[i][j];
  return a;
}

TEST(Posdefinvert, TwoByTwo) {
  for (double upper : {2.0, 99.0}) {
    // The inverse of ((4, 2), (2, 3)) is ((3, -2), (-2, 4)) / 8. Setting the upper entry to 99
    // changes neither the result nor a.
    Matrix20 a = Mat20({{4, upper}, {2, 3}});
    Matrix20 ainv;
    Posdefinvert(a, ainv, 2);
    EXPECT_NEAR(ainv[1][1], 0.375, 1e-15);
    EXPECT_NEAR(ainv[1][2], -0.25, 1e-15);
    EXPECT_NEAR(ainv[2][1], -0.25, 1e-15);
    EXPECT_NEAR(ainv[2][2], 0.5, 1e-15);
    EXPECT_EQ(a[1][2], upper);
  }
}

TEST(Posdefinvert, ProductWithTheMatrixIsTheIdentity) {
  const int32_t n = 6;
  Matrix20 a, ainv;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) a[i][j] = (i == j ? n + 1.0 : 0.0) + 1.0 / (i + j);
  Posdefinvert(a, ainv, n);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      double sum = 0;
      for (int32_t k = 1; k <= n; ++k) sum += a[i][k] * ainv[k][j];
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-13);
    }
}

TEST(Posdefinvert, NotPositiveDefiniteStopsTheRun) {
  // The eigenvalues are 3 and -1. In the Cholesky step 1 - 2² / 1 = -3, so a square root of a
  // negative number is needed. The run ends with Statusfatal but without the internal-error text,
  // and ainv is left untouched.
  Matrix20 a = Mat20({{1, 2}, {2, 1}});
  Matrix20 ainv;
  ainv[1][1] = 42;
  auto run = kdtest::Runconsole([&] { Posdefinvert(a, ainv, 2); });
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_NE(run.screen.find(" BOMBED in posdefinvert : sqrt negative"), std::string::npos);
  EXPECT_EQ(run.screen.find("This shouldn't"), std::string::npos);
  EXPECT_EQ(ainv[1][1], 42.0);
}

}  // namespace
}  // namespace kd
