/*
 * Checks that Poison overwrites every cell of Arr2 and Arr values and every scalar with a marker
 * (NaN for reals, the lowest value for integers) when Poisonkeptareas is set, and changes nothing
 * otherwise.
 */
#include "io/poison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kd {
namespace {

TEST(Poison, FillsEveryCellInTheSanitizerBuildAndNothingElsewhere) {
  Arr2<double, 1, 2, 1, 3> reals;
  reals[2][3] = 1.5;
  Arr<int32_t, 1, 4> counts;
  counts[4] = 7;
  double single = 2.0;
  int64_t wide = 3;
  Poison(reals, counts, single, wide);
  // Poisonkeptareas picks the branch, so any one build checks only one half.
  if (Poisonkeptareas) {
    for (int32_t i = 1; i <= 2; ++i)
      for (int32_t j = 1; j <= 3; ++j) EXPECT_TRUE(std::isnan(reals[i][j])) << i << " " << j;
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(counts[i], std::numeric_limits<int32_t>::min()) << i;
    EXPECT_TRUE(std::isnan(single));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
  } else {
    EXPECT_EQ(reals[2][3], 1.5);
    // With poisoning off, a cell never set reads as 0.0.
    EXPECT_EQ(reals[1][1], 0.0);
    EXPECT_EQ(counts[4], 7);
    EXPECT_EQ(single, 2.0);
    EXPECT_EQ(wide, 3);
  }
}

}  // namespace
}  // namespace kd
