// The program's random generator (fixed seeds, so runs repeat), random
// subsets, sorting, quantiles and the median with its robust spread.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "io/arr.h"

namespace kd {

using Singlevector100 = Arr<float, 1, 100>;

inline int64_t Seed1 = 0;
inline int64_t Seed2 = 0;
inline int64_t Seed3 = 0;

void Setuprandom(bool fixed);
float Random();

// n distinct integers of 1..m in ascending order.
std::vector<int32_t> Randomcombination(int32_t m, int32_t n);
template <long Hi>
void Randomcombination(int32_t m, int32_t n, Arr<int32_t, 1, Hi>& list) {
  std::vector<int32_t> drawn = Randomcombination(m, n);
  for (int32_t i = 1; i <= n; ++i) list[i] = drawn[i - 1];
}

// Places 1..n of a ascending by key, a shell sort with halving gaps (its
// order of equal keys is part of what the callers print).
template <class Array, class Key>
void Shellsort(Array& a, int32_t n, Key key) {
  for (int32_t gap = n / 2; gap > 0; gap /= 2)
    for (int32_t i = 1; i <= n - gap; ++i)
      for (int32_t j = i; j > 0 && key(a[j]) > key(a[j + gap]); j -= gap) std::swap(a[j], a[j + gap]);
}

void Sort(Singlevector100& x, int32_t n);
float Quantile(Singlevector100 x, int32_t n, float q);
void Findmedian(Singlevector100& x, int32_t n, double& median, double& s);

}  // namespace kd
