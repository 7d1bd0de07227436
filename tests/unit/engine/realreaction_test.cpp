// Reactions with real coefficients: the balanced combination of composition
// columns and its text.
#include "engine/realreaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/controltest.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Dialogue;
using kdtest::Stopstatus;

// Columns given as lists of component amounts.
Realcompmatrix Matrix(const std::vector<std::vector<float>>& columns) {
  Realcompmatrix a;
  for (std::size_t c = 0; c < columns.size(); ++c)
    for (std::size_t r = 0; r < columns[c].size(); ++r) a[r + 1][c + 1] = columns[c][r];
  return a;
}

double Residual(const Realcompmatrix& a, int32_t nrows, int32_t ncols, const Realcoefficients& nu) {
  double worst = 0;
  for (int32_t r = 1; r <= nrows; ++r) {
    double sum = 0;
    for (int32_t c = 1; c <= ncols; ++c) sum += nu[c] * a[r][c];
    worst = std::max(worst, std::fabs(sum));
  }
  return worst;
}

struct Balancecase {
  const char* what;
  std::vector<std::vector<float>> columns;
  int32_t nrows;
  std::vector<double> expected;  // nu[1..ncols]
};

class Balance : public ::testing::TestWithParam<Balancecase> {};

// The coefficients, each worked out by hand, and the reaction multiplied back.
TEST_P(Balance, CoefficientsAndBalance) {
  const Balancecase& b = GetParam();
  Dialogue d;
  const int32_t ncols = static_cast<int32_t>(b.columns.size());
  Ncv = ncols + 2;
  const Realcompmatrix a = Matrix(b.columns);
  Realcoefficients nu;
  nu.Fill(7.0);
  Realreaction(a, b.nrows, ncols, nu);
  for (int32_t c = 1; c <= ncols; ++c) EXPECT_NEAR(nu[c], b.expected[c - 1], 1e-6) << b.what << " column " << c;
  EXPECT_LT(Residual(a, b.nrows, ncols, nu), 1e-5) << b.what;
  // Places beyond the columns up to Ncv are cleared, later ones left alone.
  EXPECT_EQ(nu[ncols + 1], 0.0) << b.what;
  EXPECT_EQ(nu[ncols + 2], 0.0) << b.what;
  EXPECT_EQ(nu[ncols + 3], 7.0) << b.what;
  EXPECT_EQ(a, Matrix(b.columns)) << b.what;
}

// Rows SiO2, Al2O3 (and MgO, FeO where given).
INSTANTIATE_TEST_SUITE_P(
    Realreaction, Balance,
    ::testing::Values(
        // ky = q + cor: the last column is the one set to -1.
        Balancecase{"ky q cor", {{1, 1}, {1, 0}, {0, 1}}, 2, {1, -1, -1}},
        // Real amounts: an olivine and an orthopyroxene of the same Mg/Fe with
        // quartz, 2 ol + 2 q = opx scaled to opx -1.
        Balancecase{"ol q opx", {{1, 0, 1.8f, 0.2f}, {1, 0, 0, 0}, {2, 0, 1.8f, 0.2f}}, 4, {1, 1, -1}},
        // The first column holds nothing: the pivot moves to the next column,
        // and the empty column ends up last, as the trivial reaction.
        Balancecase{"empty first column", {{0, 0}, {1, 0}, {0, 1}}, 2, {-1, 0, 0}},
        // More columns than rows plus one: the free coefficient is set to 0.
        Balancecase{"free column", {{1, 1}, {1, 0}, {0, 1}, {2, 1}}, 2, {1, 1, 0, -1}},
        // Nearly dependent columns: a difference below 1e-5 counts as none.
        Balancecase{"within 1e-5", {{1, 1}, {1, 1.000005f}}, 2, {1, -1}}),
    [](const auto& info) {
      std::string s = info.param.what;
      for (char& ch : s)
        if (ch == ' ' || ch == '-' || ch == '.') ch = '_';
      return s;
    });

// A balance with fewer rows than columns right after one with more rows: the
// rows past the components are zeros, not the rows of the call before.
TEST(Realreaction, FewRowsAfterManyRows) {
  Dialogue d;
  Ncv = 6;
  Realcoefficients nu;
  // Three independent columns and their sum: rows 1..3 of the work area end
  // as the identity beside the sum's column.
  Realreaction(Matrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}), 3, 4, nu);
  for (int32_t c = 1; c <= 3; ++c) EXPECT_NEAR(nu[c], 1.0, 1e-6) << "first call, column " << c;
  const Realcompmatrix a = Matrix({{1, 1}, {1, 0}, {0, 1}, {2, 1}});
  Realreaction(a, 2, 4, nu);
  const double expected[] = {1, 1, 0, -1};
  for (int32_t c = 1; c <= 4; ++c) EXPECT_NEAR(nu[c], expected[c - 1], 1e-6) << "column " << c;
  EXPECT_LT(Residual(a, 2, 4, nu), 1e-5);
}

TEST(Realreaction, IndependentColumnsStop) {
  Dialogue d("\n");
  Realcoefficients nu;
  const Realcompmatrix a = Matrix({{1, 0}, {0, 1}});
  EXPECT_EQ(Stopstatus([&] { Realreaction(a, 2, 2, nu); }), Statusfatal);
  EXPECT_NE(d.Screen().find(" BOMBED in realreaction : no reaction - WHY\n"), std::string::npos) << d.Screen();
  EXPECT_NE(d.Screen().find("This shouldn't have happened"), std::string::npos);
}

struct Textcase {
  std::vector<double> nu;
  std::string expected;
};

TEST(Reaction2string, Texts) {
  const std::vector<Textcase> cases = {
      {{1, -2, 1}, "2b = a + c"},
      {{1, 1.5, -2.5}, "25c = 10a + 15b"},
      {{0.5, -1, 0.5}, "2b = a + c"},
      // Below 0.001 of the largest but above 1e-7: shown as "0", and the
      // reaction is no longer whole.
      {{1, 0.0005, -1}, "10c = 10a + 0b"},
      // Below 1e-7 of the largest: left out.
      {{1, 1e-9, -1}, "c = a"},
      {{0, 0, 0}, " = "},
      {{-3, 0, 1}, "3a = c"},
      // The scale is the smallest significant coefficient, at most 10000.
      {{25000, -50000, 25000}, "50b = 25a + 25c"},
  };
  Columnnames names;
  names[1] = "a";
  names[2] = "b";
  names[3] = "c";
  for (const Textcase& t : cases) {
    Dialogue d;
    Realcoefficients nu;
    for (std::size_t i = 0; i < t.nu.size(); ++i) nu[static_cast<long>(i) + 1] = t.nu[i];
    Str255 line = "old";
    Reaction2string(nu, names, static_cast<int32_t>(t.nu.size()), line);
    EXPECT_EQ(line.str(), t.expected) << t.nu[0] << " " << t.nu[1] << " " << t.nu[2];
  }
}

TEST(Reaction2string, RealReactionRoundTrip) {
  Dialogue d;
  Ncv = 3;
  Realcoefficients nu;
  Realreaction(Matrix({{1, 0, 1.8f, 0.2f}, {1, 0, 0, 0}, {2, 0, 1.8f, 0.2f}}), 4, 3, nu);
  Columnnames names;
  names[1] = "ol";
  names[2] = "q";
  names[3] = "opx";
  Str255 line;
  Reaction2string(nu, names, 3, line);
  EXPECT_EQ(line.str(), "opx = ol + q");
}

TEST(Reaction2string, LongLineEndsInTheOverflowMark) {
  Dialogue d;
  Realcoefficients nu;
  Columnnames names;
  for (int32_t i = 1; i <= 30; ++i) {
    nu[i] = i % 2 == 0 ? 1 : -1;
    names[i] = "abcdefghijklmn";
  }
  Str255 line;
  Reaction2string(nu, names, 30, line);
  EXPECT_LE(line.length(), 241);
  EXPECT_EQ(line[line.length()], '\xA4');
}

}  // namespace
}  // namespace kd
