/*
 * Tests the curve-table helpers: widening and restoring the P or T window, allocating and freeing
 * the two curve-table blocks with heap accounting, and ordering each column's two roots. The
 * window routines keep one saved copy per kind, so each run resets the globals with Resetkdglobal
 * first.
 */
#include "ptx/vtables.h"

#include <gtest/gtest.h>

#include <string>

#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Runconsole;

TEST(Enlargewindow, WidensAndClampsEachWindow) {
  struct Case {
    int32_t kind;
    double low, high, widelow, widehigh;
  };
  // Kind 0 is P, 1 is T. 6..9 kbar widens to 1..14; 0.1..2 is held at 0.001 below, and 290..300 is
  // held at 300 above. 673..1273 K widens to 373..1673, and 400..2800 is clamped to 323..3000.
  const Case cases[] = {
      {0, 0.1, 2, 0.001, 7},    {0, 290, 300, 285, 300}, {0, 6, 9, 1, 14},
      {1, 673, 1273, 373, 1673}, {1, 400, 2800, 323, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " window " + std::to_string(c.low));
    kdtest::Console console;
    Resetkdglobal();
    Tlow = 500;
    Thigh = 600;
    Plow = 2;
    Phigh = 3;
    double& low = c.kind == 0 ? Plow : Tlow;
    double& high = c.kind == 0 ? Phigh : Thigh;
    low = c.low;
    high = c.high;
    Enlargewindow(c.kind);
    EXPECT_DOUBLE_EQ(low, c.widelow);
    EXPECT_DOUBLE_EQ(high, c.widehigh);
    // The other variable's window is not touched.
    EXPECT_EQ(c.kind == 0 ? Tlow : Plow, c.kind == 0 ? 500 : 2);
    Restorewindow(c.kind);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
}

TEST(Enlargewindow, PressureAndTemperatureAreSavedApart) {
  for (bool pfirst : {true, false}) {
    Resetkdglobal();
    Tlow = 673;
    Thigh = 1273;
    Plow = 0.1;
    Phigh = 2;
    // Both kinds are enlarged before either is restored, in both orders, so saving one kind must
    // leave the other's copy alone.
    Enlargewindow(0);
    Enlargewindow(1);
    Restorewindow(pfirst ? 0 : 1);
    Restorewindow(pfirst ? 1 : 0);
    EXPECT_EQ(Tlow, 673);
    EXPECT_EQ(Thigh, 1273);
    EXPECT_EQ(Plow, 0.1);
    EXPECT_EQ(Phigh, 2);
  }
}

TEST(Enlargewindow, SecondEnlargementOverwritesTheSavedWindow) {
  Resetkdglobal();
  Plow = 6;
  Phigh = 9;
  Enlargewindow(0);
  // The second call saves the already widened 1..14, so the restore gives back that window, not
  // 6..9.
  Enlargewindow(0);
  Restorewindow(0);
  EXPECT_EQ(Plow, 1);
  EXPECT_EQ(Phigh, 14);
}

TEST(Enlargewindow, UnknownKindIsAnInternalError) {
  for (int32_t kind : {-1, 2}) {
    for (void (*routine)(int32_t) : {&Enlargewindow, &Restorewindow}) {
      Resetkdglobal();
      const auto outcome = Runconsole([&] { routine(kind); });
      EXPECT_TRUE(outcome.ended);
      EXPECT_NE(outcome.screen.find(Bombed("rstable", "unknown calcvariable")), std::string::npos);
      EXPECT_NE(outcome.screen.find("This shouldn't have happened"), std::string::npos);
    }
  }
}

TEST(Newvtable, BlocksAreAccountedByName) {
  kdtest::Console console;
  Resetvtables();
  // Monitoring makes each allocation and disposal print a line; it is switched off at the end
  // because Controlio is shared.
  Controlio.monitorheap = true;
  Whatsopen = Toscreen;
  const int64_t before = Memoryinfo.heaptotal;
  Newvtable();
  ASSERT_TRUE(V1table && V2table);
  // Each block adds 60600 to the heap total, and disposal brings the total back to its start.
  EXPECT_EQ(Memoryinfo.heaptotal - before, 2 * 60600);
  (*V1table)[150][101] = 1;
  (*V2table)[150][101] = 2;
  Disposevtable();
  EXPECT_FALSE(V1table || V2table);
  EXPECT_EQ(Memoryinfo.heaptotal, before);
  EXPECT_EQ(console.Screen().substr(0, 69),
            "successfully allocated space for v1table\nwith v1table, heap size now ");
  const std::string screen = console.Screen();
  const auto inc2 = screen.find("allocated space for v2table");
  const auto dec1 = screen.find("disposed of space for v1table");
  const auto dec2 = screen.find("disposed of space for v2table");
  EXPECT_LT(inc2, dec1);
  EXPECT_LT(dec1, dec2);
  EXPECT_NE(dec2, std::string::npos) << screen;
  Controlio.monitorheap = false;
}

TEST(Orderroots, SmallerRootFirstOnlyWhereASecondRootExists) {
  kdtest::Curveset set;
  const float lowmark = -4, highmark = 26, none = -1e21f, failed = 1e21f;
  // Reaction 1: two roots, (root, low - 1), (root, high + 1), failed, one root.
  kdtest::Curveset::Rows(1, {5, 7, 8, failed, 3}, {9, lowmark, highmark, none, none});
  // Reaction 2: never a second root: the finder's order stays.
  kdtest::Curveset::Rows(2, {5, lowmark, 2}, {none, none, none});
  // Roots are swapped only where a second root exists and is smaller. In reaction 1, column 2
  // becomes lowmark then 7, while the failed column and the single-root column stay.
  Orderroots(1, 5);
  Orderroots(2, 3);
  const float first1[] = {5, lowmark, 8, failed, 3}, second1[] = {9, 7, highmark, none, none};
  for (int32_t j = 1; j <= 5; ++j) {
    EXPECT_EQ((*V1table)[1][j], first1[j - 1]) << j;
    EXPECT_EQ((*V2table)[1][j], second1[j - 1]) << j;
  }
  EXPECT_EQ((*V1table)[2][2], lowmark);
  // Columns past n are not looked at.
  kdtest::Curveset::Rows(3, {9, 1}, {none, 0});
  // With n = 1 only column 1 is ordered, so column 2 keeps 1 before 0.
  Orderroots(3, 1);
  EXPECT_EQ((*V1table)[3][2], 1);
}

}  // namespace
}  // namespace kd
