/*
 * A three-stream multiplicative generator that restarts from the same seeds, random k-subsets
 * drawn by rejection, and ascending sorts. The quantile, median and robust spread are read from
 * sorted copies. Random reads and updates the global seeds, so the sequence depends on the order
 * of calls after Setuprandom.
 */
#include "numerics/randomstats.h"

#include <cmath>

#include "io/errorexit.h"
#include "io/numformat.h"

namespace kd {

// The seeds are the same on every call, so each run draws the same sequence.
void Setuprandom(bool /*fixed*/) {
  Seed1 = 131;
  Seed2 = 137;
  Seed3 = 141;
}

float Random() {
  // Each seed advances in its own modular stream, and the three normalised seeds are summed.
  Seed1 = 171 * Seed1 % 30269;
  Seed2 = 172 * Seed2 % 30307;
  Seed3 = 170 * Seed3 % 30323;
  double sum = static_cast<double>(Seed1) / 30269.0 + static_cast<double>(Seed2) / 30307.0 +
               static_cast<double>(Seed3) / 30323.0;
  float w = static_cast<float>(sum);
  // Keeps only the fractional part of the sum, which gives a value of at least 0 and below 1.
  return w - std::trunc(w);
}

std::vector<int32_t> Randomcombination(int32_t m, int32_t n) {
  if (n > m) Errorexit("randomcombination", "n>m", 0);
  if (n <= 0) Errorexit("randomcombination", "n<=0", 0);
  std::vector<int32_t> list;
  if (n == m) {
    for (int32_t i = 1; i <= m; ++i) list.push_back(i);
    return list;
  }
  std::vector<bool> flag(static_cast<std::size_t>(m) + 1, false);
  // When more than half of the range is wanted, the m - n left-out values are drawn instead: m =
  // 10 and n = 7 draws 3 values and returns the other 7.
  const bool complement = m / 2.0 < n;
  const int32_t ndraw = complement ? m - n : n;
  int32_t drawn = 0;
  // Rejection sampling: a repeated candidate is drawn again until ndraw distinct values are
  // flagged.
  while (drawn < ndraw) {
    float product = static_cast<float>(m) * Random();
    int64_t j = Trunctol(product);
    std::size_t candidate = static_cast<std::size_t>(j + 1);
    if (!flag[candidate]) {
      flag[candidate] = true;
      ++drawn;
    }
  }
  // Scanning the flags in index order gives the ascending result.
  for (int32_t i = 1; i <= m; ++i) {
    bool taken = complement ? !flag[i] : flag[i];
    if (taken) list.push_back(i);
  }
  return list;
}

void Sort(Singlevector100& x, int32_t n) {
  Shellsort(x, n, [](float v) { return v; });
}

float Quantile(Singlevector100 x, int32_t n, float q) {
  if (n == 0) return 0.0f;
  if (n == 1 || q <= 0) return x[1];
  if (q >= 1) return x[n];
  float p = static_cast<float>(q * static_cast<float>(n));
  int64_t t = Trunctol(p);
  int64_t r = Roundtol(p);
  if (t == n) return x[n];
  if (static_cast<double>(p) == static_cast<double>(r)) return (x[r] + x[r + 1]) / 2.0f;
  return x[t + 1];
}

// Works on a sorted copy, so x keeps its order. s is the median of the absolute deviations from
// the median, divided by 0.6745.
void Findmedian(Singlevector100& x, int32_t n, double& median, double& s) {
  Singlevector100 copy;
  for (int32_t i = 1; i <= n; ++i) copy[i] = x[i];
  Sort(copy, n);
  median = Quantile(copy, n, 0.5f);
  Singlevector100 d;
  for (int32_t i = 1; i <= n; ++i) d[i] = static_cast<float>(std::fabs(copy[i] - median));
  Sort(d, n);
  double mad = Quantile(d, n, 0.5f);
  s = mad / 0.6745;
}

}  // namespace kd
