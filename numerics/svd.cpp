/*
 * Computes the singular value decomposition in place in the global blocks Usvd and Vsvd.
 * Householder reflections first reduce Usvd to upper bidiagonal form, with q holding the diagonal
 * and e the superdiagonal. The right and then the left transformations are then accumulated into
 * Vsvd and Usvd. Implicitly shifted QR sweeps drive e to zero from the bottom up, and the singular
 * values are left in Ssvd. Posdefinvert inverts a small positive-definite matrix by way of its
 * Cholesky factor.
 */
#include "numerics/svd.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"

namespace kd {

void Calcsvd(int32_t m, int32_t n) {
  // The call reports memory use under its own tag when memory sniffing is on.
  if (Controlio.memorysniff) Memorysniffer("calc svd");
  auto& u = *Usvd;
  auto& v = *Vsvd;
  Arr<double, 1, Maxworkem> q;
  Arr<double, 1, Maxworkem> e;
  // A Householder vector shorter than this is taken as zero.
  const double tiny = DBL_MIN / DBL_EPSILON;

  // Householder reduction to upper bidiagonal form.
  double g = 0.0;
  double x = 0.0;
  double f, h, s, y, z, c;
  int32_t l = 1;
  // Each step applies a column reflector, which sets q[i], and then a row reflector. The row
  // reflector's g becomes e[i + 1] at the start of the next step.
  for (int32_t i = 1; i <= n; ++i) {
    e[i] = g;
    s = 0.0;
    l = i + 1;
    for (int32_t j = i; j <= m; ++j) s += u[j][i] * u[j][i];
    if (s < tiny) {
      g = 0.0;
    } else {
      f = u[i][i];
      // g takes the sign opposite to f, so that f - g adds magnitudes and does not cancel.
      g = f < 0 ? std::sqrt(s) : -std::sqrt(s);
      h = f * g - s;
      u[i][i] = f - g;
      for (int32_t j = l; j <= n; ++j) {
        s = 0.0;
        for (int32_t k = i; k <= m; ++k) s += u[k][i] * u[k][j];
        f = s / h;
        for (int32_t k = i; k <= m; ++k) u[k][j] += f * u[k][i];
      }
    }
    q[i] = g;
    s = 0.0;
    for (int32_t j = l; j <= n; ++j) s += u[i][j] * u[i][j];
    if (s < tiny) {
      g = 0.0;
    } else {
      f = u[i][i + 1];
      g = f < 0 ? std::sqrt(s) : -std::sqrt(s);
      h = f * g - s;
      u[i][i + 1] = f - g;
      // e[l..n] is scratch space for the row reflector here; the next step overwrites e[i + 1]
      // with g.
      for (int32_t j = l; j <= n; ++j) e[j] = u[i][j] / h;
      for (int32_t j = l; j <= m; ++j) {
        s = 0.0;
        for (int32_t k = l; k <= n; ++k) s += u[j][k] * u[i][k];
        for (int32_t k = l; k <= n; ++k) u[j][k] += s * e[k];
      }
    }
    y = std::fabs(q[i]) + std::fabs(e[i]);
    // x becomes the largest |q[i]| + |e[i]|, the scale of the convergence tolerance.
    if (y > x) x = y;
  }

  // Accumulation of the right-hand transformations.
  for (int32_t i = n; i >= 1; --i) {
    if (g != 0.0) {
      h = u[i][i + 1] * g;
      for (int32_t j = l; j <= n; ++j) v[j][i] = u[i][j] / h;
      for (int32_t j = l; j <= n; ++j) {
        s = 0.0;
        for (int32_t k = l; k <= n; ++k) s += u[i][k] * v[k][j];
        for (int32_t k = l; k <= n; ++k) v[k][j] += s * v[k][i];
      }
    }
    for (int32_t j = l; j <= n; ++j) {
      v[i][j] = 0.0;
      v[j][i] = 0.0;
    }
    v[i][i] = 1.0;
    g = e[i];
    l = i;
  }

  // Accumulation of the left-hand transformations.
  for (int32_t i = n; i >= 1; --i) {
    l = i + 1;
    g = q[i];
    for (int32_t j = l; j <= n; ++j) u[i][j] = 0.0;
    if (g != 0.0) {
      h = u[i][i] * g;
      for (int32_t j = l; j <= n; ++j) {
        s = 0.0;
        for (int32_t k = l; k <= m; ++k) s += u[k][i] * u[k][j];
        f = s / h;
        for (int32_t k = i; k <= m; ++k) u[k][j] += f * u[k][i];
      }
      for (int32_t j = i; j <= m; ++j) u[j][i] = u[j][i] / g;
    } else {
      for (int32_t j = i; j <= m; ++j) u[j][i] = 0.0;
    }
    // Adding 1 to the diagonal completes the column of U from the stored Householder vector, or
    // sets it to a unit vector when the reflection was skipped.
    u[i][i] += 1.0;
  }

  // Diagonalisation of the bidiagonal form by implicitly shifted QR sweeps.
  const double tol = 1e-13 * x;
  for (int32_t k = n; k >= 1; --k) {
    int32_t count = 0;
    do {
      ++count;
      // Splitting test: find l with a negligible e[l] or q[l-1].
      bool cancel = false;
      // e[1] is 0 from the first reduction step, so the search stops at l = 1 at the latest.
      for (l = k; l >= 1; --l) {
        if (std::fabs(e[l]) <= tol) break;
        if (l > 1 && std::fabs(q[l - 1]) < tol) {
          cancel = true;
          break;
        }
      }
      if (l < 1) l = 1;
      // A negligible q[l - 1] splits the matrix there; rotations move e[l..k] into the q entries
      // and update U columns l - 1 and i.
      if (cancel) {
        c = 0.0;
        s = 1.0;
        const int32_t l1 = l - 1;
        for (int32_t i = l; i <= k; ++i) {
          f = s * e[i];
          e[i] = c * e[i];
          if (std::fabs(f) < tol) break;
          g = q[i];
          h = std::sqrt(f * f + g * g);
          q[i] = h;
          c = g / h;
          s = -f / h;
          for (int32_t j = 1; j <= m; ++j) {
            y = u[j][l1];
            z = u[j][i];
            u[j][l1] = y * c + z * s;
            u[j][i] = -y * s + z * c;
          }
        }
      }
      z = q[k];
      // l == k means e[k] is negligible, so q[k] has converged and the loop moves up to k - 1.
      if (l == k) {
        break;
      }
      // Shift from the trailing 2 x 2 block.
      x = q[l];
      y = q[k - 1];
      g = e[k - 1];
      h = e[k];
      // The shift comes from the trailing 2 x 2 block of the unreduced part, and f starts the
      // chase with it.
      f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = std::sqrt(f * f + 1.0);
      f = ((x - z) * (x + z) + h * (y / (f < 0 ? f - g : f + g) - h)) / x;
      // One QR sweep.
      c = 1.0;
      s = 1.0;
      // Chases the bulge down from l to k, rotating V columns after the first rotation and U
      // columns after the second.
      for (int32_t i = l + 1; i <= k; ++i) {
        g = e[i];
        y = q[i];
        h = s * g;
        g = c * g;
        z = std::sqrt(f * f + h * h);
        e[i - 1] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = -x * s + g * c;
        h = y * s;
        y = y * c;
        for (int32_t j = 1; j <= n; ++j) {
          x = v[j][i - 1];
          z = v[j][i];
          v[j][i - 1] = x * c + z * s;
          v[j][i] = -x * s + z * c;
        }
        z = std::sqrt(f * f + h * h);
        q[i - 1] = z;
        // f and h vanish together only at the last step of a sweep whose q[k] is
        // exactly 0 (an exactly singular matrix); any rotation then maps the zero
        // pair to zero, so the one above is kept. The rotation above needs no
        // such care: the splitting test leaves e[l+1..k] and q[l..k-1] non-zero,
        // so every s of the sweep and its h = s e[i] are non-zero too.
        if (z != 0.0) {
          c = f / z;
          s = h / z;
        }
        f = c * g + s * y;
        x = -s * g + c * y;
        for (int32_t j = 1; j <= m; ++j) {
          y = u[j][i - 1];
          z = u[j][i];
          u[j][i - 1] = y * c + z * s;
          u[j][i] = -y * s + z * c;
        }
      }
      e[l] = 0.0;
      e[k] = f;
      q[k] = x;
    } while (count <= 30);
    // Running out of sweeps only prints a note, and the current q[k] is kept.
    if (count > 30) Putstr(0, "too many iterations (k = " + std::to_string(k) + ")", 1, Toscreen);
    // A negative value is made positive by flipping the matching column of V, which keeps U
    // diag(q) V^T unchanged.
    if (q[k] < 0) {
      q[k] = -q[k];
      for (int32_t j = 1; j <= n; ++j) v[j][k] = -v[j][k];
    }
  }
  for (int32_t i = 1; i <= n; ++i) Ssvd[i] = q[i];
}

// The two n x n work matrices are taken from the heap on each call.
void Posdefinvert(Matrix20& a, Matrix20& ainv, int32_t n) {
  auto lower = std::make_unique<Matrix20>();
  auto inverse = std::make_unique<Matrix20>();
  Matrix20& L = *lower;
  Matrix20& M = *inverse;
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= i - 1; ++j) {
      double sum = 0.0;
      for (int32_t k = 1; k <= j - 1; ++k) sum += L[j][k] * L[i][k];
      L[i][j] = (a[i][j] - sum) / L[j][j];
    }
    double sum = 0.0;
    for (int32_t k = 1; k <= i - 1; ++k) sum += L[i][k] * L[i][k];
    double d = a[i][i] - sum;
    // A pivot of zero or below means the matrix is not positive definite, and the run ends.
    if (d <= 0) Errorexit("posdefinvert", "sqrt negative", 0);
    L[i][i] = std::sqrt(d);
  }
  // M becomes the inverse of the lower-triangular L, found column by column by forward
  // substitution.
  for (int32_t j = 1; j <= n; ++j)
    for (int32_t i = j; i <= n; ++i) {
      double sum = 0.0;
      for (int32_t k = j; k <= i - 1; ++k) sum += L[i][k] * M[k][j];
      M[i][j] = ((i == j ? 1.0 : 0.0) - sum) / L[i][i];
    }
  // The inverse of a = L L^T is M^T M. Entry (i, j) for j >= i sums M[k][i] M[k][j] over k from j,
  // and both triangles are filled.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i; j <= n; ++j) {
      double sum = 0.0;
      for (int32_t k = j; k <= n; ++k) sum += M[k][i] * M[k][j];
      ainv[i][j] = sum;
      ainv[j][i] = sum;
    }
}

}  // namespace kd
