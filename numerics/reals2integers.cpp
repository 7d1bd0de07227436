/*
 * Rescales x[1..n] to whole numbers of the same ratios, using the common denominator of their
 * rational forms.
 */
#include "io/parse.h"
#include "numerics/intmath.h"

namespace kd {

void Reals2integers(Singlevector& x, int32_t n, int64_t& lcm) {
  Int64vector num, den;
  for (int32_t i = 1; i <= n; ++i) Real2rational(x[i], num[i], den[i]);
  lcm = Vectorlcm(den, n);
  for (int32_t i = 1; i <= n; ++i)
    x[i] = static_cast<float>(Checkedmul(lcm / den[i], num[i], "reals2integers"));
}

}  // namespace kd
