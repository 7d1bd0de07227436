/*
 * Checked 64-bit integer arithmetic, greatest common divisors and least common multiples of pairs
 * and vectors, the conversion of real vectors to integer vectors of the same ratios, binomial
 * coefficients and real powers. Every overflow check ends the run through Overflow, tagged with
 * the caller's name, instead of returning a wrapped value. The enumerators work as pairs:
 * Setupchoose or Setuplooper prepares the index array one step before its first state, and each
 * later Choose or Looper call moves it to the next state and sets more to false once none is left.
 */
#include "numerics/intmath.h"

#include <cmath>
#include <limits>

#include "io/errorexit.h"
#include "io/numformat.h"
#include "io/parse.h"

namespace kd {

namespace {

[[noreturn]] void Overflow(const char* where) { Errorexit(where, "integer overflow", 0); }

// |a|, refusing the one value whose magnitude has no 64-bit form.
int64_t Magnitude(int64_t a, const char* where) {
  if (a == std::numeric_limits<int64_t>::min()) Overflow(where);
  return a < 0 ? -a : a;
}

}  // namespace

int64_t Checkedmul(int64_t a, int64_t b, const char* where) {
  int64_t r;
  // The builtin stores the wrapped result in r and returns true when the exact product does not
  // fit in 64 bits; the sum and difference below use the same pattern.
  if (__builtin_mul_overflow(a, b, &r)) Overflow(where);
  return r;
}

int64_t Checkedsub(int64_t a, int64_t b, const char* where) {
  int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) Overflow(where);
  return r;
}

int64_t Checkedadd(int64_t a, int64_t b, const char* where) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) Overflow(where);
  return r;
}

int64_t Gcd(int64_t a, int64_t b) {
  a = Magnitude(a, "gcd");
  b = Magnitude(b, "gcd");
  // Gcd(0, b) is |b|, so Gcd(0, 0) is 0.
  if (a == 0) return b;
  if (b == 0) return a;
  // Euclid on magnitudes: Gcd(-12, 18) runs (12, 18), (18, 12), (12, 6), (6, 0) and gives 6.
  do {
    int64_t r = a % b;
    a = b;
    b = r;
  } while (b != 0);
  return a;
}

int64_t Lcm(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  // An equal pair returns b as given, sign included, without the division.
  if (a == b) return b;
  // Dividing b by the gcd before multiplying keeps the intermediate small: Lcm(4, 6) is 4 * (6 /
  // 2) = 12.
  double m = static_cast<double>(a) * (static_cast<double>(b) / static_cast<double>(Gcd(a, b)));
  // Beyond 2^63 the rounded value has no 64-bit form.
  if (!(std::fabs(m) < 9223372036854775808.0)) Overflow("lcm");
  int64_t r = Roundtol(m);
  // The sign is dropped, so Lcm(-4, 6) gives 12.
  return Magnitude(r, "lcm");
}

int64_t Vectorgcd(Int64vector& v, int32_t n) {
  // A single entry comes back with its sign; two entries go through Gcd and come back as a
  // magnitude.
  if (n == 1) return v[1];
  if (n == 2) return Gcd(v[1], v[2]);
  if (n < 3 || n > Int64vector::hi) return 0;
  int64_t g = Magnitude(v[n], "vectorgcd");
  // Folds from v[n] down to v[1] and stops early once the gcd reaches 1, which no further entry
  // can change.
  for (int32_t i = n - 1; i >= 1 && g != 1; --i) g = Gcd(v[i], g);
  return g;
}

int64_t Vectorlcm(Int64vector& v, int32_t n) {
  if (n <= 0) return 0;
  // The running value is kept in 32 bits; one that leaves that range stops
  // the run through the narrowing check instead of wrapping.
  int32_t m = Li2i(v[1]);
  // A zero denominator makes the running value 0, and Lcm keeps it at 0 for every later entry.
  for (int32_t i = 2; i <= n; ++i) m = Li2i(Lcm(m, v[i]));
  return m;
}

void Reals2integers(Singlevector& x, int32_t n, int64_t& lcm) {
  Int64vector num, den;
  for (int32_t i = 1; i <= n; ++i) Real2rational(x[i], num[i], den[i]);
  lcm = Vectorlcm(den, n);
  for (int32_t i = 1; i <= n; ++i)
    x[i] = static_cast<float>(Checkedmul(lcm / den[i], num[i], "reals2integers"));
}

float Ncombination(int32_t k, int32_t n) {
  if (n <= 0 || k <= 0 || k > n) return 0.0f;
  if (k == 1) return static_cast<float>(n);
  if (k == n) return 1.0f;
  // Uses C(n, k) = C(n, n - k) so the loop runs at most n / 2 times.
  if (k > n / 2.0) k = n - k;
  float c = 1.0f;
  for (int32_t i = 1; i <= k; ++i) {
    float product = static_cast<float>(n - i + 1) * c;
    // After step i, c holds C(n, i): for C(5, 3), k becomes 2, step 1 gives 5 and step 2 gives 5 *
    // 4 / 2 = 10.
    c = static_cast<float>(static_cast<double>(product) / i);
  }
  return c;
}

double Topower(double x, double y) {
  if (x <= 0) Errorexit("topower", "ln<=0", 1);
  // Computed as exp(y ln x), which needs a positive base.
  return std::exp(y * std::log(x));
}

// c[k] starts one below its first value, so the first Choose call yields 1..k; entries past k are
// marked -1.
void Setupchoose(Indexarray& c, int32_t k) {
  for (int32_t i = 1; i <= k - 1; ++i) c[i] = i;
  c[k] = k - 1;
  for (int32_t i = k + 1; i <= Indexarray::hi; ++i) c[i] = -1;
}

// Advances c[1..k] to the next k-subset of 1..n in lexicographic order. With k = 2 and n = 3, the
// calls give (1,2), (1,3) and (2,3), and the next call reports no more.
void Choose(Indexarray& c, int32_t k, int32_t n, bool& more) {
  c[k] = c[k] + 1;
  if (c[k] <= n) {
    more = true;
    return;
  }
  if (k == 1) {
    more = false;
    return;
  }
  int32_t i = k - 1;
  while (i >= 1 && c[i] == n - k + i) --i;
  if (i < 1) {
    more = false;
    return;
  }
  c[i] = c[i] + 1;
  // Refills the entries after i with consecutive values, which gives the smallest subset that
  // follows.
  for (int32_t m = i + 1; m <= k; ++m) c[m] = c[i] + m - i;
  more = true;
}

// All counters start at 1 except the last, which starts at 0, so the first Looper call yields all
// ones.
void Setuplooper(Indexarray& c, int32_t k) {
  for (int32_t i = 1; i <= k - 1; ++i) c[i] = 1;
  c[k] = 0;
  for (int32_t i = k + 1; i <= Indexarray::hi; ++i) c[i] = -1;
}

// An odometer: c[k] counts fastest. Each counter runs from 1 to limits[i], and when a counter
// passes its limit, the first counter to its left still below its limit steps up and everything to
// its right restarts at 1.
void Looper(Indexarray& c, Indexarray limits, int32_t k, bool& more) {
  c[k] = c[k] + 1;
  if (c[k] <= limits[k]) {
    more = true;
    return;
  }
  if (k == 1) {
    more = false;
    return;
  }
  int32_t i = k - 1;
  while (i >= 1 && c[i] == limits[i]) --i;
  if (i < 1) {
    more = false;
    return;
  }
  c[i] = c[i] + 1;
  for (int32_t m = i + 1; m <= k; ++m) c[m] = 1;
  more = true;
}

}  // namespace kd
