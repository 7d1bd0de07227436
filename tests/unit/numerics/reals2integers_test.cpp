/*
 * Checks that Reals2integers scales a vector of reals by the least common multiple of their
 * denominators, returned in lcm, so that every entry becomes a whole number. For 0.5, 1.5 and 2
 * the denominators are 2, 2 and 1, so the factor is 2 and the entries become 1, 3 and 4.
 */
#include "numerics/intmath.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(Reals2integers, WorkedExample) {
  Singlevector x;
  x[1] = 0.5f;
  x[2] = 1.5f;
  x[3] = 2.0f;
  int64_t lcm = 0;
  Reals2integers(x, 3, lcm);
  EXPECT_EQ(lcm, 2);
  EXPECT_EQ(x[1], 1.0f);
  EXPECT_EQ(x[2], 3.0f);
  EXPECT_EQ(x[3], 4.0f);
}

TEST(Reals2integers, ThirdsAndQuarters) {
  Singlevector x;
  x[1] = 1.0f / 3.0f;
  x[2] = -0.25f;
  int64_t lcm = 0;
  // 1/3 and -1/4 have denominators 3 and 4, so the factor is 12 and the entries become 4 and -3.
  Reals2integers(x, 2, lcm);
  EXPECT_EQ(lcm, 12);
  EXPECT_EQ(x[1], 4.0f);
  EXPECT_EQ(x[2], -3.0f);
}

}  // namespace
}  // namespace kd
