/*
 * Checks random draws from three seeds, random combinations of 1..m, sorting, quantiles and a
 * median with a robust spread. Setuprandom puts the seeds back to fixed values whichever argument
 * it gets, so every run repeats the same sequence. Values copies a list into a 1-based
 * Singlevector100.
 */
#include "numerics/randomstats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

Singlevector100 Values(std::vector<float> v) {
  Singlevector100 x;
  for (std::size_t i = 0; i < v.size(); ++i) x[long(i) + 1] = v[i];
  return x;
}

// Draws from tests/reference/random_draws.py.
TEST(Random, FirstDrawsFromTheFixedSeeds) {
  Setuprandom(false);
  const float expected[] = {0.308063269f, 0.665846348f, 0.208334446f, 0.351294279f, 0.229949355f, 0.185154676f};
  EXPECT_EQ(Random(), expected[0]);
  // These are the three seeds after the first draw; the draws are compared exactly.
  EXPECT_EQ(Seed1, 22401);
  EXPECT_EQ(Seed2, 23564);
  EXPECT_EQ(Seed3, 23970);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(Random(), expected[i]) << "draw " << i + 1;
}

TEST(Random, RepeatsRunAfterRunWhateverTheArgument) {
  Setuprandom(true);
  std::vector<float> first;
  // Both arguments give the same 100 draws, each in [0, 1).
  for (int i = 0; i < 100; ++i) first.push_back(Random());
  Setuprandom(false);
  for (int i = 0; i < 100; ++i) {
    float r = Random();
    EXPECT_EQ(r, first[i]);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
}

std::vector<int32_t> Draw(int32_t m, int32_t n) {
  Arr<int32_t, 1, 50> list;
  // The -7 filler shows any write past entry n. Entry n + 1 is only checked when n < 50, because
  // the list ends at 50.
  list.Fill(-7);
  Randomcombination(m, n, list);
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= n; ++i) out.push_back(list[i]);
  if (n < 50) {
    EXPECT_EQ(list[n + 1], -7);
  }
  return out;
}

TEST(Randomcombination, AllOfThem) {
  Setuprandom(false);
  // When n equals m, every integer of 1..m is drawn, in ascending order.
  EXPECT_EQ(Draw(10, 10), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Randomcombination, DistinctAscendingAndReproducible) {
  for (auto [m, n] : std::vector<std::pair<int32_t, int32_t>>{{10, 8}, {10, 3}, {7, 1}, {20, 10}}) {
    Setuprandom(false);
    auto first = Draw(m, n);
    ASSERT_EQ(first.size(), std::size_t(n));
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_GE(first[i], 1);
      EXPECT_LE(first[i], m);
      if (i > 0) {
        EXPECT_LT(first[i - 1], first[i]);
      }
    }
    Setuprandom(true);
    EXPECT_EQ(Draw(m, n), first);
  }
}

// Subsets from tests/reference/random_draws.py, each from fresh seeds: more
// than half of 1..m is drawn as the integers left out.
TEST(Randomcombination, SubsetsFromTheFixedSeeds) {
  struct Case {
    int32_t m, n;
    std::vector<int32_t> subset;
  };
  const Case cases[] = {
      {10, 8, {1, 2, 3, 5, 6, 8, 9, 10}},
      {10, 3, {3, 4, 7}},
      {7, 1, {3}},
      {20, 10, {4, 5, 6, 7, 8, 11, 12, 14, 15, 16}},
      {12, 11, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    Setuprandom(false);
    EXPECT_EQ(Draw(c.m, c.n), c.subset) << c.n << " of " << c.m;
  }
}

TEST(Randomcombination, RefusedCounts) {
  struct Case { int32_t m, n; const char* what; };
  // n > m and n <= 0 are refused, and the run stops with the matching message.
  for (auto c : std::vector<Case>{{3, 4, "n>m"}, {3, 0, "n<=0"}}) {
    auto run = kdtest::Runconsole([&] { Draw(c.m, c.n); });
    EXPECT_TRUE(run.ended);
    EXPECT_NE(run.screen.find(std::string(" BOMBED in randomcombination : ") + c.what), std::string::npos);
  }
}

TEST(Sort, Cases) {
  auto x = Values({3, 1, 2});
  Sort(x, 3);
  EXPECT_EQ(x, Values({1, 2, 3}));
  auto one = Values({5});
  Sort(one, 1);
  EXPECT_EQ(one[1], 5.0f);
  std::vector<float> many;
  // 37 and 101 share no factor, so (i × 37) mod 101 takes 100 distinct values for i from 0 to 99.
  // Minus 50, they lie in -50..50.
  for (int i = 0; i < 100; ++i) many.push_back(float((i * 37) % 101) - 50.0f);
  auto y = Values(many);
  Sort(y, 100);
  for (int i = 1; i < 100; ++i) EXPECT_LE(y[i], y[i + 1]);
  // Only the first n values are sorted.
  auto part = Values({4, 3, 2, 1});
  Sort(part, 2);
  EXPECT_EQ(part, Values({3, 4, 2, 1}));
}

TEST(Quantile, Cases) {
  struct Case { std::vector<float> x; int32_t n; float q; float value; };
  // The expected values agree with the average of entries nq and nq + 1 when nq is whole, for
  // example 4 × 0.25 = 1 gives (1 + 2) / 2 = 1.5. Otherwise they agree with entry ⌈nq⌉, for
  // example 4 × 0.3 = 1.2 gives entry 2. q = 0 and q = 1 give the first and the last entry, and n
  // = 0 gives 0.
  for (auto c : std::vector<Case>{{{1, 2, 3, 4}, 4, 0.5f, 2.5f},
                                  {{1, 2, 3}, 3, 0.5f, 2.0f},
                                  {{1, 2, 3, 4}, 4, 0.25f, 1.5f},
                                  {{1, 2, 3, 4}, 4, 0.3f, 2.0f},
                                  {{1, 2, 3, 4}, 4, 0.0f, 1.0f},
                                  {{1, 2, 3, 4}, 4, 1.0f, 4.0f},
                                  {{1, 2, 3, 4}, 4, 0.99f, 4.0f},
                                  {{7}, 1, 0.5f, 7.0f},
                                  {{}, 0, 0.5f, 0.0f}})
    EXPECT_EQ(Quantile(Values(c.x), c.n, c.q), c.value) << "n " << c.n << " q " << c.q;
}

TEST(Findmedian, RobustToAnOutlier) {
  auto x = Values({4, 100, 1, 3, 2});
  double median = 0, s = 0;
  // Sorted, the values are 1, 2, 3, 4, 100, so the median is 3. The absolute deviations 0, 1, 1,
  // 2, 97 have median 1, so s = 1 / 0.6745 ≈ 1.4826, and the outlier 100 changes neither.
  Findmedian(x, 5, median, s);
  EXPECT_EQ(median, 3.0);
  EXPECT_NEAR(s, 1.0 / 0.6745, 1e-12);
  EXPECT_NEAR(s, 1.4826, 1e-4);
  EXPECT_EQ(x[2], 100.0f);  // unchanged
  double m0 = 1, s0 = 1;
  // With no values, both outputs are set to 0.
  Findmedian(x, 0, m0, s0);
  EXPECT_EQ(m0, 0.0);
  EXPECT_EQ(s0, 0.0);
}

}  // namespace
}  // namespace kd
