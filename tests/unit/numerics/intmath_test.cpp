/*
 * Checks the integer helpers: gcd and lcm of pairs and of 1-based vectors, combination counts,
 * real powers, and the enumerators Choose and Looper. Failures are caught through Runconsole,
 * which reports whether the run ended, its status and what the screen received. Vec copies a
 * 0-based list into a 1-based Int64vector.
 */
#include "numerics/intmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Runconsole;

Int64vector Vec(std::vector<int64_t> values) {
  Int64vector v;
  for (std::size_t i = 0; i < values.size(); ++i) v[static_cast<long>(i) + 1] = values[i];
  return v;
}

TEST(Gcd, Cases) {
  struct Case { int64_t a, b, gcd; };
  // The pair gcd is never negative here, and Gcd(0, 0) is 0.
  for (auto c : std::vector<Case>{{-12, 18, 6}, {0, -5, 5}, {7, 0, 7}, {0, 0, 0}, {35, 14, 7}, {-9, -6, 3}})
    EXPECT_EQ(Gcd(c.a, c.b), c.gcd) << c.a << "," << c.b;
}

TEST(Lcm, Cases) {
  struct Case { int64_t a, b, lcm; };
  // A zero on either side makes the lcm 0.
  for (auto c : std::vector<Case>{{4, 6, 12}, {-4, 6, 12}, {-3, -3, -3}, {0, 5, 0}, {5, 0, 0}, {7, 3, 21}})
    EXPECT_EQ(Lcm(c.a, c.b), c.lcm) << c.a << "," << c.b;
}

TEST(Lcm, ResultBeyondSixtyFourBitsStopsTheRun) {
  // 2^40 and 2^40 - 1 share no factor, so their lcm is about 2^80, far past 64 bits.
  auto run = Runconsole([] { Lcm(int64_t{1} << 40, (int64_t{1} << 40) - 1); });
  EXPECT_TRUE(run.ended);
  EXPECT_NE(run.screen.find(" BOMBED in lcm : integer overflow"), std::string::npos);
}

TEST(Vectorgcd, Cases) {
  auto v = Vec({6, 10, 15});
  EXPECT_EQ(Vectorgcd(v, 3), 1);
  auto w = Vec({-4});
  EXPECT_EQ(Vectorgcd(w, 1), -4);
  // A count of 0, and a count of 51, both give 0 rather than a gcd.
  EXPECT_EQ(Vectorgcd(v, 0), 0);
  EXPECT_EQ(Vectorgcd(v, 51), 0);
  auto x = Vec({-12, 18});
  EXPECT_EQ(Vectorgcd(x, 2), 6);
  auto y = Vec({12, -18, 30, 42});
  EXPECT_EQ(Vectorgcd(y, 4), 6);
}

TEST(Vectorlcm, Cases) {
  auto v = Vec({2, 3, 4});
  EXPECT_EQ(Vectorlcm(v, 3), 12);
  EXPECT_EQ(Vectorlcm(v, 0), 0);
  EXPECT_EQ(Vectorlcm(v, 1), 2);
  auto w = Vec({8, 9, 5, 7});
  EXPECT_EQ(Vectorlcm(w, 4), 2520);
}

TEST(Vectorlcm, ValueBeyondThirtyTwoBitsStopsTheRun) {
  // 65536 and 65537 share no factor, so the lcm is 4,295,032,832, which is above 2,147,483,647.
  // The run stops in the conversion to a 32-bit int.
  auto v = Vec({65536, 65537});
  auto run = Runconsole([&] { Vectorlcm(v, 2); });
  EXPECT_TRUE(run.ended);
  EXPECT_NE(run.screen.find(" BOMBED in li2i : longint -> int conversion failed"), std::string::npos);
}

TEST(Ncombination, Cases) {
  struct Case { int32_t k, n; float c; };
  // Ncombination(k, n) is n choose k as a float. k = 0, k > n and n = 0 all give 0 here, for
  // example (0, 4) gives 0, not 1.
  for (auto c : std::vector<Case>{{2, 4, 6}, {1, 7, 7}, {4, 4, 1}, {0, 4, 0}, {5, 4, 0}, {3, 6, 20},
                                  {2, 0, 0}, {5, 10, 252}, {8, 10, 45}})
    EXPECT_EQ(Ncombination(c.k, c.n), c.c) << c.k << " of " << c.n;
}

TEST(Topower, Values) {
  EXPECT_NEAR(Topower(8, 1.0 / 3.0), 2.0, 1e-14);
  EXPECT_NEAR(Topower(2, 10), 1024.0, 1e-10);
}

TEST(Topower, NonPositiveBaseIsAnInternalError) {
  for (double base : {0.0, -2.0}) {
    // The message "ln<=0" shows that the power goes through a logarithm, so bases 0 and -2 end the
    // run with Statusfatal and the internal-error text.
    auto run = Runconsole([&] { Topower(base, 2); });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, Statusfatal);
    EXPECT_NE(run.screen.find(" BOMBED in topower : ln<=0"), std::string::npos);
    EXPECT_NE(run.screen.find("This shouldn't have happened"), std::string::npos);
  }
}

// Collects every k-subset of 1..n in the order Choose produces them. The first call already gives
// the first subset, and more turns false after the last.
std::vector<std::vector<int32_t>> Allsubsets(int32_t k, int32_t n) {
  Indexarray c;
  Setupchoose(c, k);
  std::vector<std::vector<int32_t>> out;
  bool more = true;
  for (;;) {
    Choose(c, k, n, more);
    if (!more) break;
    std::vector<int32_t> s;
    for (int32_t i = 1; i <= k; ++i) s.push_back(c[i]);
    out.push_back(s);
  }
  return out;
}

TEST(Choose, TwoOfFour) {
  std::vector<std::vector<int32_t>> expected{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  EXPECT_EQ(Allsubsets(2, 4), expected);
}

TEST(Choose, AllOfThemAndSingles) {
  EXPECT_EQ(Allsubsets(3, 3), (std::vector<std::vector<int32_t>>{{1, 2, 3}}));
  EXPECT_EQ(Allsubsets(1, 3), (std::vector<std::vector<int32_t>>{{1}, {2}, {3}}));
  // 35 is 7 choose 3.
  EXPECT_EQ(Allsubsets(3, 7).size(), 35u);
}

TEST(Setupchoose, FillsTheRestWithMinusOne) {
  Indexarray c;
  // For k = 3 the seed is 1, 2, 2, with the last place one below its first value. That lets the
  // first Choose raise it to give {1, 2, 3}; every later place is -1.
  Setupchoose(c, 3);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(c[2], 2);
  EXPECT_EQ(c[3], 2);
  EXPECT_EQ(c[4], -1);
  EXPECT_EQ(c[50], -1);
}

TEST(Looper, TwoCounters) {
  Indexarray c, limits;
  limits[1] = 2;
  limits[2] = 3;
  // Setuplooper leaves -1 after the counters. Looper then steps like an odometer, with the last
  // counter running fastest, each counter going from 1 to its limit.
  Setuplooper(c, 2);
  EXPECT_EQ(c[3], -1);
  std::vector<std::pair<int32_t, int32_t>> got;
  bool more = true;
  for (;;) {
    Looper(c, limits, 2, more);
    if (!more) break;
    got.emplace_back(c[1], c[2]);
  }
  std::vector<std::pair<int32_t, int32_t>> expected{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
  EXPECT_EQ(got, expected);
}

TEST(Looper, CountIsTheProductOfTheLimits) {
  Indexarray c, limits;
  limits[1] = 3;
  limits[2] = 1;
  limits[3] = 4;
  Setuplooper(c, 3);
  int count = 0;
  bool more = true;
  for (;;) {
    Looper(c, limits, 3, more);
    if (!more) break;
    ++count;
  }
  // 3 × 1 × 4 = 12; the counter with limit 1 never moves.
  EXPECT_EQ(count, 12);
}

}  // namespace
}  // namespace kd
