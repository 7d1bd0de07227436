/*
 * Finds the rank of the integer composition matrix of an assemblage, with a row per bulk component
 * and a column per end-member of each present solution phase and per present pure phase, and
 * checks that the bulk compositions lie in the span of its columns. Calcrankp builds the matrix
 * and reduces it fraction-free with overflow-checked 64-bit arithmetic. It then folds the recorded
 * row operations into an integer matrix m that carries the permuted rows onto the reduced form U.
 * It sets the shared Rankdeficit and Projc: with a deficit, the last Rankdeficit rows of Projc
 * send every column to zero, and a bulk that they do not send to zero cannot be made.
 */
#include "phasediagrams/rank.h"

#include <algorithm>
#include <cmath>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// Named in every overflow check and error exit of the rank work.
constexpr const char* Where = "calcrankp";
// Absolute bound on each projected bulk residual; a NaN residual also fails the test.
constexpr double Bulktolerance = 1e-6;

using Intmatrix64 = Arr2<int64_t, 1, Maxcomp, 1, Maxworkem>;
using Squarematrix64 = Arr2<int64_t, 1, Maxworkem, 1, Maxworkem>;

struct Rankwork {
  int32_t nrows = 0;
  int32_t ncols = 0;
  Intmatrix64 a;     // reduced in place into U
  Intmatrix64 copy;  // as built
  // Per row, the Compdiv of its component; the entries are counts that become true amounts when
  // divided by it.
  Arr<int64_t, 1, Maxcomp> divisor;
  // roworder[pos] is the original row that sits at position pos after the pivot swaps.
  Arr<int64_t, 1, Maxcomp> roworder;
  Squarematrix64 record;  // [s][r] factor of row r at step s, [r][s] multiple of the pivot row
  Squarematrix64 m;
  Namelist colname;
};

int64_t Mul(int64_t a, int64_t b) { return Checkedmul(a, b, Where); }
int64_t Add(int64_t a, int64_t b) { return Checkedadd(a, b, Where); }
int64_t Sub(int64_t a, int64_t b) { return Checkedsub(a, b, Where); }

// Rows follow the bulk components in their order; columns are the end-members of the present
// solution phases, then the present pure phases. copy keeps the matrix before Reduce alters a.
void Build(const Phaseflags& inphase, Rankwork& w) {
  int32_t row = 0;
  Arr<int32_t, 1, Maxcomp> comp;
  for (int32_t c = 1; c <= Nuv; ++c)
    if (Bcomps[c]) {
      row = row + 1;
      comp[row] = c;
      w.divisor[row] = Compdiv[c];
    }
  w.nrows = Nuvleft;
  int32_t col = 0;
  auto addcolumn = [&](const Str14& name, const Arr<int32_t, 1, Maxcomp>& amounts) {
    col = col + 1;
    w.colname[col] = name;
    for (int32_t r = 1; r <= w.nrows; ++r) w.a[r][col] = amounts[comp[r]];
  };
  for (int32_t p = 1; p <= Npss; ++p)
    if (inphase[p])
      for (int32_t e = 1; e <= (*Prec1)[p].nem; ++e) addcolumn((*Prec1)[p].ems[e].emname, (*Prec1)[p].ems[e].comp);
  for (int32_t p = 1; p <= Np0; ++p)
    if (inphase[Npss + p]) addcolumn((*Prec0)[p].emname, (*Prec0)[p].comp);
  w.ncols = col;
  w.copy = w.a;
}

// Fraction-free elimination, the pivot the first non-zero entry column by
// column, top row first; returns the rank.
int32_t Reduce(Rankwork& w) {
  const int32_t last = std::min(w.nrows, w.ncols);
  if (last == 0) return 0;
  int32_t i = 0;
  int32_t j = 0;
  bool found = true;
  do {
    i = i + 1;
    int32_t pivotrow = 0;
    // The pivot is on this row in the column after the last pivot when that entry is non-zero;
    // otherwise the first later column with a non-zero entry in any remaining row gives it.
    if (w.a[i][j + 1] != 0) {
      j = j + 1;
      pivotrow = i;
    } else {
      for (int32_t jj = j + 1; jj <= w.ncols && pivotrow == 0; ++jj)
        for (int32_t r = i; r <= w.nrows && pivotrow == 0; ++r)
          if (w.a[r][jj] != 0) {
            pivotrow = r;
            j = jj;
          }
    }
    found = pivotrow != 0;
    if (!found) break;
    if (pivotrow > i) {
      // Columns before j are zero in both rows, so only j onward need swapping; the record of the
      // earlier steps moves with the rows.
      for (int32_t c = j; c <= w.ncols; ++c) std::swap(w.a[i][c], w.a[pivotrow][c]);
      std::swap(w.roworder[i], w.roworder[pivotrow]);
      for (int32_t s = 1; s < i; ++s) {
        std::swap(w.record[s][i], w.record[s][pivotrow]);
        std::swap(w.record[i][s], w.record[pivotrow][s]);
      }
    }
    const int64_t p = w.a[i][j];
    for (int32_t r = i + 1; r <= w.nrows; ++r) {
      const int64_t a = w.a[r][j];
      if (a == 0) continue;
      // Dividing by the gcd keeps the entries small. Pivot 2 and entry 3 give f = 2 and h = 3, so
      // row r becomes 2·row r − 3·pivot row, and its column j entry is 2·3 − 3·2 = 0. A negative f
      // swaps the two terms so that row r keeps a positive factor.
      const int64_t g = Gcd(p, a);
      const int64_t f = p / g;
      const int64_t h = a / g;
      for (int32_t c = j; c <= w.ncols; ++c) {
        if (f >= 0)
          w.a[r][c] = Sub(Mul(f, w.a[r][c]), Mul(h, w.a[i][c]));
        else
          w.a[r][c] = Sub(Mul(h, w.a[i][c]), Mul(f, w.a[r][c]));
      }
      w.record[r][i] = f >= 0 ? -h : h;
      w.record[i][r] = f >= 0 ? f : -f;
      w.a[r][j] = 0;
    }
  } while (j != w.ncols && i != last);
  // Without a pivot at row i, only i − 1 rows are independent.
  return found ? i : i - 1;
}

// Folds the recorded steps into m: at each step s, every lower row r of m becomes its factor times
// itself plus its multiple of row s, so m times the row-permuted matrix gives U. Steps that Reduce
// never reached keep factor 1 and multiple 0, and so change nothing.
void Accumulate(Rankwork& w) {
  for (int32_t s = 1; s <= w.nrows - 1; ++s)
    for (int32_t r = s + 1; r <= w.nrows; ++r) {
      w.m[r][r] = Mul(w.record[s][r], w.m[r][r]);
      for (int32_t c = 1; c <= s; ++c) w.m[r][c] = Add(Mul(w.record[r][s], w.m[s][c]), Mul(w.record[s][r], w.m[r][c]));
    }
}

// Projc times column c of the matrix as built, in true amounts.
double Projected(const Rankwork& w, int32_t i, int32_t c) {
  double s = 0;
  for (int32_t k = 1; k <= w.nrows; ++k)
    s = s + static_cast<double>(Mul(Projc[i][k], w.copy[k][c])) / static_cast<double>(w.divisor[k]);
  return s;
}

// True when every null row of Projc (the last Rankdeficit rows) sends the composition within
// Bulktolerance of zero, as those rows do for every column.
bool Bulkinspan(const Arr<double, 1, Maxcomp>& comp, int32_t nrows) {
  for (int32_t i = nrows - Rankdeficit + 1; i <= nrows; ++i) {
    double s = 0;
    for (int32_t k = 1; k <= nrows; ++k) s = s + static_cast<double>(Projc[i][k]) * comp[k];
    if (!(std::fabs(s) < Bulktolerance)) return false;
  }
  return true;
}

void Line(int32_t before, int32_t after) { Putstr(before, Wstr, after, Toresults); }

void Dumprows(const char* title, const Squarematrix64& m, int32_t rows, int32_t cols) {
  Putstr(1, title, 1, Toresults);
  for (int32_t i = 1; i <= rows; ++i) {
    Wstr = "      ";
    for (int32_t j = 1; j <= cols; ++j) Addint(static_cast<float>(m[i][j]), 4, Wstr);
    Line(0, 1);
  }
}

void Dump(const Rankwork& w) {
  const int32_t n = w.nrows;
  Putstr(2, "\xA5\xA5\xA5 debugging information \xA5\xA5\xA5", 2, Toresults);
  Putstr(1, "matrix is rank deficient", 2, Toresults);
  Putstr(0, "composition matrix", 1, Toresults);
  Wstr.clear();
  for (int32_t c = 1; c <= w.ncols; ++c) Addstr(w.colname[c], 5, Wstr);
  Line(0, 1);
  for (int32_t r = 1; r <= n; ++r) {
    Wstr.clear();
    for (int32_t c = 1; c <= w.ncols; ++c) Addint(static_cast<float>(w.copy[r][c]), 5, Wstr);
    Addint(static_cast<float>(w.divisor[r]), 7, Wstr);
    Line(0, 1);
  }
  Putstr(1, "permutation matrix", 1, Toresults);
  for (int32_t i = 1; i <= n; ++i) {
    Wstr = "      ";
    for (int32_t j = 1; j <= n; ++j) Wstr = Wstr.str() + (w.roworder[i] == j ? " 1" : " 0");
    Line(0, 1);
  }
  Dumprows("L info", w.record, n, n);
  Dumprows("inv L", w.m, n, n);
  Putstr(1, "projc", 1, Toresults);
  for (int32_t i = 1; i <= n; ++i) {
    Wstr = "      ";
    for (int32_t j = 1; j <= n; ++j) Addint(static_cast<float>(Projc[i][j]), 4, Wstr);
    Line(0, 1);
  }
  Putstr(1, "row-reduced matrix, U", 1, Toresults);
  for (int32_t i = 1; i <= n; ++i) {
    Wstr.clear();
    for (int32_t c = 1; c <= w.ncols; ++c) Addint(static_cast<float>(w.a[i][c]), 4, Wstr);
    Line(0, 1);
  }
  Putstr(1, "alternatively, projc A", 1, Toresults);
  for (int32_t i = 1; i <= n; ++i) {
    Wstr.clear();
    for (int32_t c = 1; c <= w.ncols; ++c) Addint(static_cast<float>(Roundtol(Projected(w, i, c))), 4, Wstr);
    Line(0, 1);
  }
}

}  // namespace

void Calcrankp(Phaseflags inphase, int32_t& rank, bool& ok) {
  ok = true;
  // Reset on every call, so nothing from an earlier assemblage carries over.
  static Rankwork w;
  w = Rankwork{};
  Build(inphase, w);
  const int32_t n = w.nrows;
  for (int32_t i = 1; i <= n; ++i) {
    w.roworder[i] = i;
    for (int32_t j = 1; j <= n; ++j) {
      // Factors start at 1 and multiples at 0, so untaken steps act as identities; Projc starts as
      // the identity and stays so at full rank.
      w.record[i][j] = i < j ? 1 : 0;
      w.m[i][j] = i == j ? 1 : 0;
      Projc[i][j] = w.m[i][j];
    }
  }
  rank = Reduce(w);
  Rankdeficit = n - rank;
  Accumulate(w);
  if (Rankdeficit == 0) return;
  for (int32_t c = 1; c <= n; ++c) {
    int32_t k = 0;
    for (int32_t pos = 1; pos <= n && k == 0; ++pos)
      if (w.roworder[pos] == c) k = pos;
    if (k == 0) Errorexit(Where, "couldn't rearrange columns", 0);
    // Entry k of a row of m acts on original row c. Multiplied by that row's divisor, it acts on
    // true amounts, the way Projected and Bulkinspan apply it.
    for (int32_t i = 1; i <= n; ++i) Projc[i][c] = Mul(w.m[i][k], w.divisor[c]);
  }
  // Projc times the built matrix must give back U, entry by entry after Roundtol.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t c = 1; c <= w.ncols; ++c)
      if (Roundtol(Projected(w, i, c) - static_cast<double>(w.a[i][c])) != 0)
        Errorexit(Where, "identity test failed", 1);
  // The second bulk composition is tested only when Ncomp shows there are two.
  ok = Bulkinspan(Comp1, n) && (Ncomp <= 1 || Bulkinspan(Comp2, n));
  if (ok) return;
  Wstr = "can't make bulk: ";
  for (int32_t p = 1; p <= Npss; ++p)
    if (inphase[p]) Addstr((*Prec1)[p].phname, 7, Wstr);
  for (int32_t p = 1; p <= Np0; ++p)
    if (inphase[Npss + p]) Addstr((*Prec0)[p].phname, 7, Wstr);
  Putstr(1, Wstr, 1, Toresults);
  // The dump and exit happen only at higher info levels; otherwise ok stays false for the caller.
  if (Control1.infolevel <= 1) return;
  Dump(w);
  Errorexit(Where, "LU didn't work", 0);
}

}  // namespace kd
