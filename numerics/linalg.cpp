#include "numerics/linalg.h"

#include <algorithm>
#include <cmath>

#include "io/poison.h"
#include "model/kdglobal.h"
#include "numerics/intmath.h"

namespace kd {

int32_t Calcrank(const Intmatrix& a, int32_t rows, int32_t cols) {
  // The elimination reads and writes a[1..rows][1..cols] only, on a copy in
  // one work matrix for every call: the reaction search asks for ranks in
  // its innermost loop.
  static Intmatrix m;
  // An empty side leaves nothing to eliminate; the search below would read
  // the cell (1, 1) that an earlier call left.
  if (rows < 1 || cols < 1) return 0;
  Poison(m);
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= cols; ++c) m[r][c] = a[r][c];

  const int32_t limit = std::min(rows, cols);
  int32_t i = 0;
  int32_t j = 0;
  bool failed = false;
  for (;;) {
    ++i;
    // The first non-zero entry in column-major order from (i, j+1).
    int32_t k = 0;
    int32_t col = 0;
    if (m[i][j + 1] != 0) {
      col = j + 1;
      k = i;
    } else {
      for (int32_t c = j + 1; c <= cols && k == 0; ++c)
        for (int32_t r = i; r <= rows; ++r)
          if (m[r][c] != 0) {
            col = c;
            k = r;
            break;
          }
    }
    if (k == 0) {
      failed = true;
      break;
    }
    j = col;
    if (j == cols) break;

    int64_t p = m[k][j];
    if (k > i)
      for (int32_t c = j; c <= cols; ++c) std::swap(m[i][c], m[k][c]);

    Int64vector row;
    for (int32_t c = j; c <= cols; ++c) row[c - j + 1] = m[i][c];
    int64_t g = Vectorgcd(row, cols - j + 1);
    if (g > 1) {
      for (int32_t c = j; c <= cols; ++c) m[i][c] /= g;
      p /= g;
    }

    for (int32_t r = i + 1; r <= rows; ++r) {
      if (m[r][j] == 0) continue;
      int64_t h = Gcd(p, m[r][j]);
      int64_t f1 = p / h;
      int64_t f2 = m[r][j] / h;
      for (int32_t l = j + 1; l <= cols; ++l) {
        if (f1 >= 0)
          m[r][l] = Checkedsub(Checkedmul(f1, m[r][l], "calcrank"),
                               Checkedmul(f2, m[i][l], "calcrank"), "calcrank");
        else
          m[r][l] = Checkedsub(Checkedmul(f2, m[i][l], "calcrank"),
                               Checkedmul(f1, m[r][l], "calcrank"), "calcrank");
      }
    }
    if (i == limit) break;
  }
  return failed ? i - 1 : i;
}

bool Makelu(Lumatrix& a, Luindex& indx, double& d, int32_t n) {
  Luvector scale;
  for (int32_t i = 1; i <= n; ++i) {
    double s = 0.0;
    for (int32_t j = 1; j <= n; ++j) s += a[i][j] * a[i][j];
    scale[i] = s < 1e-14 ? 0.0 : 1.0 / std::sqrt(s);
  }

  double det = 1.0;
  int32_t e = 0;
  bool singular = false;
  for (int32_t p = 1; p <= n; ++p) {
    double big = 0.0;
    int32_t imax = p;
    for (int32_t i = p; i <= n; ++i) {
      double sum = 0.0;
      for (int32_t k = 1; k <= p - 1; ++k) sum += a[i][k] * a[k][p];
      a[i][p] = a[i][p] - sum;
      double weight = std::fabs(a[i][p]) * scale[i];
      if (weight > big) {
        big = weight;
        imax = i;
      }
    }
    if (imax != p) {
      for (int32_t j = 1; j <= n; ++j) std::swap(a[p][j], a[imax][j]);
      det = -det;
      scale[imax] = scale[p];
    }
    indx[p] = imax;
    det = det * a[p][p];
    // An overflowing entry would keep the scaling below from ever ending.
    if (big < 1e-14 || !std::isfinite(det)) {
      singular = true;
      break;
    }
    while (std::fabs(det) >= 1.0) {
      det = det * 0.0625;
      e += 4;
    }
    while (std::fabs(det) < 0.0625) {
      det = det * 16.0;
      e -= 4;
    }
    for (int32_t j = p + 1; j <= n; ++j) {
      double sum = 0.0;
      for (int32_t k = 1; k <= p - 1; ++k) sum += a[p][k] * a[k][j];
      a[p][j] = (a[p][j] - sum) / a[p][p];
    }
  }

  if (singular) {
    d = Singularlogdet;
    return false;
  }
  if (det > 0)
    d = e * 0.693147 + std::log(det);
  else
    d = -(e * 0.693147 + std::log(-det));
  return true;
}

namespace {

// The private copy of a matrix that the factorisation overwrites, in one work
// area for every call: the solver's line search solves a system on each of its
// steps, and the factorisation reads only the n x n part.
Lumatrix& Factorcopy(const Lumatrix& a, int32_t n) {
  static Lumatrix f;
  Poison(f);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) f[i][j] = a[i][j];
  return f;
}

// Solves with the factors of Makelu; x holds the right-hand side on entry.
void Lusolve(const Lumatrix& a, const Luindex& indx, Luvector& x, int32_t n) {
  for (int32_t p = 1; p <= n; ++p)
    if (indx[p] != p) std::swap(x[p], x[indx[p]]);
  for (int32_t i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int32_t j = 1; j <= i - 1; ++j) sum += a[i][j] * x[j];
    x[i] = (x[i] - sum) / a[i][i];
  }
  for (int32_t i = n; i >= 1; --i) {
    double sum = 0.0;
    for (int32_t j = i + 1; j <= n; ++j) sum += a[i][j] * x[j];
    x[i] = x[i] - sum;
  }
}

}  // namespace

double Le(const Lumatrix& a, const Luvector& b, Luvector& x, int32_t n) {
  if (n == 1) {
    x[1] = b[1] / a[1][1];
    return 0.0;
  }
  Lumatrix& f = Factorcopy(a, n);
  Luindex indx;
  double d = 0.0;
  if (!Makelu(f, indx, d, n)) return Singularlogdet;
  x = b;
  Lusolve(f, indx, x, n);
  return d;
}

bool Mle(const Lumatrix& a, int32_t n, Mlematrix& x) {
  Lumatrix& f = Factorcopy(a, n);
  Luindex indx;
  double d = 0.0;
  if (!Makelu(f, indx, d, n)) return false;
  const int32_t nrows = std::min(n, Nr);
  Luvector r;
  for (int32_t c = 1; c <= Ncv; ++c) {
    for (int32_t i = 1; i <= n; ++i) r[i] = i <= nrows ? -static_cast<double>((*R)[i][c]) : 0.0;
    Lusolve(f, indx, r, n);
    for (int32_t i = 1; i <= n; ++i) x[i][c] = r[i];
  }
  return true;
}

}  // namespace kd
