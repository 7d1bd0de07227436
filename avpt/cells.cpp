#include "avpt/cells.h"

#include <cmath>
#include <limits>

#include "io/channels.h"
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
  int32_t blocks = Ncv / Blockwidth;
  if (Blockwidth * blocks < Ncv) ++blocks;
  return blocks;
}

void Blockends(int32_t block, int32_t& first, int32_t& last) {
  first = Blockwidth * block - (Blockwidth - 1);
  last = block == Activityblocks() ? Ncv : Blockwidth * block;
}

void Addfixedcell(double x, int32_t places, int32_t width, Str255& line) {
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

int32_t Reactionendmembers(Emplaces& em) {
  const auto& r = *R;
  int32_t n = 0;
  for (int32_t j = 1; j <= Ncv; ++j) {
    bool inreaction = false;
    for (int32_t k = 1; k <= Nr && !inreaction; ++k) inreaction = r[k][j] != 0;
    if (inreaction) em[++n] = j;
  }
  return n;
}

void Covariancesqrt(const Emplaces& em, int32_t n, Covroot& l) {
  auto& u = *Usvd;
  auto& v = *Vsvd;
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) u[a][b] = (*Cov)[em[a]][em[b]];
  Calcsvd(n, n);
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = a; b <= n; ++b) {
      double sum = 0.0;
      for (int32_t k = 1; k <= n; ++k) sum = sum + u[a][k] * v[b][k] * Root(Ssvd[k]);
      l[a][b] = static_cast<float>(sum);
      l[b][a] = l[a][b];
    }
}

}  // namespace kd
