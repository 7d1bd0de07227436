/*
 * Holds helpers shared by the average P-T tables: guarded arithmetic, cell writers that print "-"
 * for values not finite in single precision, and the split of the activity tables into blocks.
 * Whiteneddesign builds and decomposes the diagnostics' regression design in the shared SVD work
 * blocks Usvd, Vsvd and Ssvd. Each Calcsvd overwrites those blocks, so Covariancesqrt's result is
 * first copied into l, and the design is then built in the same blocks.
 */
#include "avpt/cells.h"

#include <cmath>
#include <limits>

#include "io/channels.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "numerics/svd.h"

namespace kd {

double Ratio(double a, double b) { return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b; }

double Root(double x) { return x < 0 ? 0.0 : std::sqrt(x); }

namespace {
constexpr int32_t Blockwidth = 7;
}  // namespace

int32_t Activityblocks() {
  // This is the ceiling of Ncv/7: Ncv = 15 gives 2, then 3.
  int32_t blocks = Ncv / Blockwidth;
  if (Blockwidth * blocks < Ncv) ++blocks;
  return blocks;
}

void Blockends(int32_t block, int32_t& first, int32_t& last) {
  // Block b covers 7b-6..7b, and the last block stops at Ncv; with Ncv = 15, block 3 is 15..15.
  first = Blockwidth * block - (Blockwidth - 1);
  last = block == Activityblocks() ? Ncv : Blockwidth * block;
}

void Addfixedcell(double x, int32_t places, int32_t width, Str255& line) {
  // Finiteness is checked after narrowing to float, so a double too large for float prints as "-".
  const float v = static_cast<float>(x);
  if (std::isfinite(v))
    Addreal(v, places, true, width, line);
  else
    Addstr("-", width, line);
}

void Addwholecell(double x, int32_t width, Str255& line) {
  const float v = static_cast<float>(x);
  if (std::isfinite(v))
    Addint(v, width, line);
  else
    Addstr("-", width, line);
}

void Addsignificantcell(double x, int32_t width, Str255& line) {
  const float v = static_cast<float>(x);
  if (std::isfinite(v))
    Addreal(v, 3, false, width, line);
  else
    Addstr("-", width, line);
}

namespace {

// The factor by which the diagnostics enlarge one ln a uncertainty.
constexpr double Doubling = 2.0;

using Covroot = Arr2<float, 1, Maxworkem, 1, Maxworkem>;

int32_t Reactionendmembers(Emplaces& em) {
  const auto& r = *R;
  int32_t n = 0;
  for (int32_t j = 1; j <= Ncv; ++j) {
    bool inreaction = false;
    // The scan of the reactions stops at the first non-zero coefficient of the end-member.
    for (int32_t k = 1; k <= Nr && !inreaction; ++k) inreaction = r[k][j] != 0;
    if (inreaction) em[++n] = j;
  }
  return n;
}

// The symmetric square root of the enthalpy covariance of the end-members em.
void Covariancesqrt(const Emplaces& em, int32_t n, Covroot& l) {
  auto& u = *Usvd;
  auto& v = *Vsvd;
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) u[a][b] = (*Cov)[em[a]][em[b]];
  Calcsvd(n, n);
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = a; b <= n; ++b) {
      double sum = 0.0;
      // The square root is U S^(1/2) V', taking Root of each singular value.
      for (int32_t k = 1; k <= n; ++k) sum = sum + u[a][k] * v[b][k] * Root(Ssvd[k]);
      l[a][b] = static_cast<float>(sum);
      l[b][a] = l[a][b];
    }
}

}  // namespace

int32_t Whiteneddesign(const Reactionvector& c, const Reactionvector& d, double lnascale, bool progress,
                       Emplaces& em, Pseudoinverse& pinv, Regressionvector& hat) {
  auto& u = *Usvd;
  auto& v = *Vsvd;
  const auto& r = *R;

  const int32_t n = Reactionendmembers(em);
  if (progress) Putstr(2, "svd1 ... ", 1, Toscreenlog);
  Covroot l;
  Covariancesqrt(em, n, l);

  // Rows of zeros beyond 2n keep the decomposition square or tall. The ln a
  // variances are squares, so their roots need no guard.
  const int32_t rows = 2 * n > Nr ? 2 * n : Nr;
  for (int32_t a = 1; a <= n; ++a) {
    for (int32_t k = 1; k <= Nr; ++k) {
      double sum = 0.0;
      for (int32_t b = 1; b <= n; ++b) {
        const float product = static_cast<float>(r[k][em[b]]) * l[a][b];
        sum = sum + product;
      }
      // Row a holds enthalpy point a: its effect on reaction k through the coefficients times the
      // root covariance, scaled by c.
      u[a][k] = c[k] * sum;
      u[n + a][k] = std::sqrt(Varlna[em[a]]) * lnascale * r[k][em[a]] * d[k];
    }
  }
  for (int32_t a = 2 * n + 1; a <= rows; ++a)
    for (int32_t k = 1; k <= Nr; ++k) u[a][k] = 0.0;
  if (progress) Putstr(0, "svd2 ... ", 1, Toscreenlog);
  Calcsvd(rows, Nr);

  for (int32_t a = 1; a <= 2 * n; ++a) {
    hat[a] = 0.0;
    for (int32_t k = 1; k <= Nr; ++k)
      if (Ssvd[k] > 0) hat[a] = hat[a] + u[a][k] * u[a][k];
    for (int32_t i = 1; i <= Nr; ++i) {
      double sum = 0.0;
      for (int32_t k = 1; k <= Nr; ++k)
        if (Ssvd[k] > 0) sum = sum + v[i][k] * u[a][k] / Ssvd[k];
      pinv[i][a] = static_cast<float>(sum);
    }
  }
  return n;
}

double Doublinggain(double leverage, double hat) {
  // With Doubling = 2 the last term is 1/(1-4) = -1/3, so the gain is 1/(leverage - hat - 1/3).
  return Ratio(1.0, (leverage - hat) + 1.0 / (1.0 - Doubling * Doubling));
}

Str255 Hatlimit(int32_t n) {
  // For example, 6 reactions and 12 end-members give 0.50.
  const double limit = Ratio(Nr, n);
  return std::isfinite(limit) ? Real2str(static_cast<float>(limit), 2, true) : Str255("-");
}

}  // namespace kd
