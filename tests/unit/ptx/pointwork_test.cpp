/*
 * Checks how Pointwork finds invariant points from tabled curve values. Crossover marks each grid
 * cell where roots of two different reactions change order, per reaction and root (Crossed1,
 * Crossed2). Each Calcptx call then takes one marked cell, estimates the crossing by straight-line
 * interpolation (Crossptx), refines it against the reactions' real curves, and clears the marks it
 * used; more turns false once no mark is left. Rows come either hand-written into V2table or from
 * Ptxtable. Crossover is run inside Enlargewindow/Restorewindow where the real finder is used. A
 * failed point returns 1e21 for both coordinates with converged false, and unknown modes end the
 * run.
 */
#include "ptx/pointwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/kdglobal.h"
#include "ptx/coordinates.h"
#include "ptx/curvetable.h"
#include "ptx/vtables.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Runconsole;
using kdtest::Candidate;
using kdtest::Crossinglist;
using kdtest::Curveset;
using kdtest::Marks;
using kdtest::Straightcurves;

// Stands for "no root here" in a row; any second-root row shorter than the grid is padded with it.
constexpr float None = -1e21f;

// Hand-made rows in kbar on a T grid of n values, window 1..10 kbar.
struct Rows : Curveset {
  // Grid 600, 700, ... in steps of 100 K, with the window from 573 K to 100 K per value beyond, so
  // n = 5 gives 573..1073 K around the values 600..1000 K.
  explicit Rows(int32_t n) {
    Pont(600, 100, n);
    Window(573, 573 + 100 * n, 1, 10);
  }
};

// Cell g lies between grid values g - 1 and g. Marks shows each reaction's marked roots ("1", "2",
// "12" or "-"). In the first case a goes 3 to 4 while b goes 4.5 to 3.5, so the order changes in
// cell 3, the second one listed.
TEST(Crossover, MarksTheCellsWhereTwoCurvesChangeOrder) {
  struct Case {
    const char* label;
    std::initializer_list<float> a1, a2, b1, b2;
    const char* marks;  // cells 2..5, each "a b"
  };
  const Case cases[] = {
      {"one crossing", {2, 3, 4, 5, 6}, {None}, {5, 4.5, 3.5, 3, 2}, {None}, "- - | 1 1 | - - | - -"},
      {"second crossing in the next cell is not marked", {2, 4, 2, 4, 4}, {None}, {3, 3, 3, 3, 3}, {None},
       "1 1 | - - | 1 1 | - -"},
      {"a curve leaving the window breaks the run", {2, 4, 20, 2, 4}, {None}, {3, 3, 3, 3, 3}, {None},
       "1 1 | - - | - - | 1 1"},
      {"touching from below marks", {2, 3, 3, 3, 3}, {None}, {3, 3, 3, 3, 3}, {None}, "1 1 | - - | - - | - -"},
      {"leaving equality downward marks", {3, 3, 2, 2, 2}, {None}, {3, 3, 3, 3, 3}, {None}, "- - | 1 1 | - - | - -"},
      {"leaving equality upward does not", {3, 3, 4, 4, 4}, {None}, {3, 3, 3, 3, 3}, {None}, "- - | - - | - - | - -"},
      {"every root pair", {2, 2, 2, 2, 2}, {6, 6, 6, 6, 6}, {1, 3, 3, 3, 3}, {7, 5, 5, 5, 5},
       "12 12 | - - | - - | - -"},
      {"roots of one reaction are not compared", {2, 3, 2, 3, 2}, {3, 2, 3, 2, 3}, {9, 9, 9, 9, 9}, {None},
       "- - | - - | - - | - -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rows set(5);
    Curveset::Rows(1, c.a1, c.a2);
    Curveset::Rows(2, c.b1, c.b2);
    // Second-root rows given as {None} are padded with None up to the fifth grid value.
    for (int32_t k = 1; k <= 2; ++k)
      for (int32_t j = static_cast<int32_t>(k == 1 ? c.a2.size() : c.b2.size()) + 1; j <= 5; ++j)
        (*V2table)[k][j] = None;
    auto w = Candidate({1, 2}, 5);
    bool more = false;
    w->Crossover(more);
    std::string marks;
    for (int32_t g = 2; g <= 5; ++g) marks += (g > 2 ? " | " : "") + Marks(*w, g);
    EXPECT_EQ(marks, c.marks);
    // more is set exactly when at least one cell got a mark.
    EXPECT_EQ(more, marks != "- - | - - | - - | - -");
    EXPECT_EQ(Marks(*w, 1), "- -");
  }
}

// A single reaction, or a grid of one value with no cell at all, leaves nothing to compare, so
// more turns false even though it starts true.
TEST(Crossover, NothingToCompare) {
  for (int32_t nrint : {1, 2}) {
    Rows set(nrint == 1 ? 3 : 1);
    Curveset::Rows(1, {2, 4, 6}, {None, None, None});
    Curveset::Rows(2, {6, 4, 2}, {None, None, None});
    auto w = Candidate(nrint == 1 ? std::initializer_list<int32_t>{1} : std::initializer_list<int32_t>{1, 2},
                       nrint == 1 ? 3 : 1);
    bool more = true;
    w->Crossover(more);
    EXPECT_FALSE(more);
  }
}

// With no mark left, Calcptx only clears more; x, y and converged keep their values.
TEST(Calcptx, NoMarkLeavesThePointAlone) {
  Rows set(3);
  auto w = Candidate({1}, 3);
  double x = 7, y = 8;
  bool more = true, converged = true;
  w->Calcptx(x, y, more, converged);
  EXPECT_FALSE(more);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_TRUE(converged);
}

// The three straight curves a, b and c cross in cell 3 (700..800 K) at one
// point; a and b meet at T 720.000042915, P 4.199998927 (reference script).
TEST(Calcptx, ThreeCurvesInOneCell) {
  // Ptxtable builds the rows from the three straight curves, so the refinement works against the
  // same curves the rows come from.
  Straightcurves set;
  Lnapos = 1;
  Ptxtable();
  auto w = Candidate({1, 2, 3}, 3);
  // The window is widened before marking and refining, and restored after, as the program does.
  Enlargewindow(Calcvariable);
  bool more = false, converged = false;
  w->Crossover(more);
  ASSERT_TRUE(more);
  EXPECT_EQ(Marks(*w, 3), "1 1 1");
  double x = 0, y = 0;
  w->Calcptx(x, y, more, converged);
  Restorewindow(Calcvariable);
  EXPECT_TRUE(more);
  EXPECT_TRUE(converged);
  // Each entry is reaction/root; all three reactions' first roots take part, while the point
  // itself is computed from the pair Ia = 1, Ib = 2.
  EXPECT_EQ(Crossinglist(*w), "1/1 2/1 3/1");
  EXPECT_EQ(w->Ia, 1);
  EXPECT_EQ(w->Ib, 2);
  EXPECT_NEAR(x, 720.000042915, 1e-4);
  EXPECT_NEAR(y, 4.199998927, 1e-5);
  EXPECT_EQ(Marks(*w, 3), "- - -");
  w->Calcptx(x, y, more, converged);
  EXPECT_FALSE(more);
}

// Marks set by hand: the pivot, reaction 1, in cell 2 with both roots, and reactions 2 and 3 with
// root 1 only.
TEST(Calcptx, PivotWithTwoCurvesAcrossItsFirstRoot) {
  // Reaction 1 bends: roots 1 and 2 swap order with 2 and 3 in cell 2.
  Rows set(2);
  set.Add("o", {0.0f, 0.1f, 1.0f});
  set.Add("a", {3.0f, 0.11f, 2.0f});
  for (int32_t k = 1; k <= 3; ++k) set.Reaction(k, {{"o", -1}, {"a", 1}});
  Curveset::Rows(1, {2, 4}, {6, 5});      // pivot: root 1 rises, root 2 falls
  Curveset::Rows(2, {3, 2.5f}, {None, None});  // crosses root 1 only
  Curveset::Rows(3, {3.5f, 3}, {None, None});  // crosses root 1 only
  auto w = Candidate({1, 2, 3}, 2);
  (*w).Crossed1[1][2] = (*w).Crossed2[1][2] = true;
  (*w).Crossed1[2][2] = (*w).Crossed1[3][2] = true;
  (*w).Crossed2[3][2] = false;
  double x = 0, y = 0;
  bool more = false, converged = false;
  w->Calcptx(x, y, more, converged);
  EXPECT_TRUE(more);
  EXPECT_TRUE(w->Bothroots);
  EXPECT_EQ(Crossinglist(*w), "2/1 3/1");
  EXPECT_EQ(Marks(*w, 2), "2 - -");  // root 2 of the pivot is left for later
}

// The first call pairs reaction 2 with the pivot's root 1 and leaves root 2 marked. The second
// call uses that mark and clears the cell, and the third finds nothing.
TEST(Calcptx, StraightCurveAcrossBothBranchesOfABentOne) {
  // Reaction 1 has two roots (1 rising, 2 falling); reaction 2 crosses both:
  // the first call pairs it with the pivot's root 1, the second with root 2.
  Rows set(2);
  set.Add("o", {0.0f, 0.1f, 1.0f});
  set.Add("a", {3.0f, 0.11f, 2.0f});
  set.Reaction(1, {{"o", -1}, {"a", 1}});
  set.Reaction(2, {{"o", -1}, {"a", 1}});
  Curveset::Rows(1, {2, 6}, {8, 5});
  Curveset::Rows(2, {5, 5.5f}, {None, None});
  auto w = Candidate({1, 2}, 2);
  Enlargewindow(0);
  bool more = false, converged = false;
  w->Crossover(more);
  ASSERT_EQ(Marks(*w, 2), "12 1");
  double x = 0, y = 0;
  // Empty console input: any prompt would end the run, which ended shows.
  const auto first = Runconsole([&] { w->Calcptx(x, y, more, converged); }, "");
  EXPECT_FALSE(first.ended) << first.screen;
  EXPECT_TRUE(more);
  EXPECT_EQ(Crossinglist(*w), "2/1 1/1");
  EXPECT_EQ(Marks(*w, 2), "2 1");
  const auto second = Runconsole([&] { w->Calcptx(x, y, more, converged); }, "");
  EXPECT_FALSE(second.ended) << second.screen;
  EXPECT_EQ(Crossinglist(*w), "1/2 2/1");
  EXPECT_EQ(Marks(*w, 2), "- -");
  w->Calcptx(x, y, more, converged);
  EXPECT_FALSE(more);
}

// A reaction marked with no partner in its cell gives a failed point silently. The mark is
// cleared, so the next call reports nothing more.
TEST(Calcptx, LoneMarksGiveAFailedPointWithoutAStop) {
  struct Case {
    const char* label;
    bool pivot1, pivot2, other;
  };
  const Case cases[] = {
      {"a pivot left alone in its cell", true, true, false},
      {"a lone mark", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rows set(2);
    Curveset::Rows(1, {2, 3}, {6, 5});
    Curveset::Rows(2, {7, 7}, {None, None});
    auto w = Candidate({2, 1}, 2);  // the marked reaction is the last
    w->Crossed1[2][2] = c.pivot1;
    w->Crossed2[2][2] = c.pivot2;
    double x = 0, y = 0;
    bool more = false, converged = true;
    const auto outcome = Runconsole([&] { w->Calcptx(x, y, more, converged); }, "");
    EXPECT_FALSE(outcome.ended) << outcome.screen;
    EXPECT_EQ(outcome.screen, "");
    EXPECT_TRUE(more);
    EXPECT_FALSE(converged);
    EXPECT_EQ(x, 1e21);
    EXPECT_EQ(y, 1e21);
    EXPECT_EQ(Marks(*w, 2), "- -");
    w->Calcptx(x, y, more, converged);
    EXPECT_FALSE(more);
  }
}

// Each way refinement can fail prints its message, returns 1e21 for both coordinates with
// converged false, and keeps more true so the search goes on.
TEST(Calcptx, FailedRefinements) {
  struct Case {
    const char* label;
    float gridstep;
    std::initializer_list<float> a, b, c;
    const char* message;
  };
  // Real curves of the reactions (the straight curves a and b, 1 kbar apart
  // nowhere near crossing) differ from the hand-made rows.
  const Case cases[] = {
      {"equal grid values", 0, {3, 4}, {4, 3}, {9, 9}, "finding the intersection : divide by zero"},
      {"first two curves meet outside the cell", 100, {1, 2}, {3, 3.5f}, {5, 0}, 
       "finding the intersection : iteration went outside bracket - it shouldn't !!"},
      {"rows cross where the curves do not", 100, {3, 9}, {9.5f, 3}, {None, None},
       "finding the intersection : iteration did not converge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rows set(2);
    // A step of 0 puts both grid values at 700 K, so the cell has no width.
    Curveset::Pont(700, c.gridstep, 2);
    set.Add("o", {0.0f, 0.1f, 1.0f});
    set.Add("a", {3.0f, 0.11f, 2.0f});
    set.Add("d", {2.0f, 0.11f, 2.0f});  // a moved up by 1 kbar
    set.Reaction(1, {{"o", -1}, {"a", 1}});
    set.Reaction(2, {{"o", -1}, {"d", 1}});
    set.Reaction(3, {{"o", -1}, {"a", 1}});
    Curveset::Rows(1, c.a, {None, None});
    Curveset::Rows(2, c.b, {None, None});
    Curveset::Rows(3, c.c, {None, None});
    auto w = Candidate({1, 2, 3}, 2);
    // A reaction is marked only when its row holds a value, so reaction 3 in the last case takes
    // no part.
    for (int32_t i = 1; i <= 3; ++i) w->Crossed1[i][2] = *(i == 1 ? c.a : i == 2 ? c.b : c.c).begin() != None;
    double x = 0, y = 0;
    bool more = false, converged = true;
    const auto outcome = Runconsole([&] { w->Calcptx(x, y, more, converged); }, "");
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.screen, std::string("\n") + c.message + "\n");
    EXPECT_TRUE(more);
    EXPECT_FALSE(converged);
    EXPECT_EQ(x, 1e21);
    EXPECT_EQ(y, 1e21);
  }
}

// The rows cross in the cell 600..700 K near 7 kbar, inside the widened
// window 5..17 kbar, but the curves themselves (the straight a and b, near
// 3.5 and 4.5 kbar there) lie below it: the root finder finds no root at the
// estimate, and the crossing is dropped without a message.
TEST(Calcptx, CrossingBeyondTheWindowIsDroppedQuietly) {
  Rows set(2);
  Curveset::Window(573, 773, 10, 12);
  set.Add("o", {0.0f, 0.1f, 1.0f});
  set.Add("a", {3.0f, 0.11f, 2.0f});
  set.Add("b", {-15.0f, 0.085f, 2.0f});
  set.Reaction(1, {{"o", -1}, {"a", 1}});
  set.Reaction(2, {{"o", -1}, {"b", 1}});
  // The rows, 6 to 8 and 8 to 6, cross half-way: 650 K, 7 kbar.
  Curveset::Rows(1, {6, 8}, {None, None});
  Curveset::Rows(2, {8, 6}, {None, None});
  auto w = Candidate({1, 2}, 2);
  Enlargewindow(Calcvariable);
  bool more = false, converged = true;
  w->Crossover(more);
  ASSERT_EQ(Marks(*w, 2), "1 1");
  double x = 0, y = 0;
  const auto outcome = Runconsole([&] { w->Calcptx(x, y, more, converged); }, "");
  Restorewindow(Calcvariable);
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(outcome.screen, "");
  EXPECT_TRUE(more);
  EXPECT_FALSE(converged);
  EXPECT_EQ(x, 1e21);
  EXPECT_EQ(y, 1e21);
}

// Crossptx intersects the straight segments of rows a and b over one cell. In the first case the
// gaps b - a are 1 and -1, so they meet half-way: 650 K, 3.5 kbar. Parallel or identical segments,
// or a cell of no width or only 1e-11 wide, give ok false and leave x and y unchanged.
TEST(Crossptx, OnlyFiniteCrossingsAreOk) {
  struct Case {
    double xgprev, xg, yaprev, ya, ybprev, yb;
    bool ok;
    double x, y;
  };
  const Case cases[] = {
      {600, 700, 3, 4, 4, 3, true, 650, 3.5},
      {600, 700, 3, 4, 4, 5, false, -1, -1},        // parallel
      {600, 700, 3, 4, 3, 4, false, -1, -1},        // the same line
      {700, 700, 3, 4, 4, 3, false, -1, -1},        // no width
      {-1, 0, 0, 1, 1, 0, true, -0.5, 0.5},         // a grid value of 0 at the upper end
      {1, 1 + 1e-11, 0, 1, 1, 0, false, -1, -1},
  };
  for (const Case& c : cases) {
    Pointwork w;
    w.Xgprev = c.xgprev;
    w.Xg = c.xg;
    w.Yaprev = c.yaprev;
    w.Ya = c.ya;
    w.Ybprev = c.ybprev;
    w.Yb = c.yb;
    double x = -1, y = -1;
    // ok starts opposite to the expected result so the check sees it written.
    bool ok = !c.ok;
    w.Crossptx(x, y, ok);
    EXPECT_EQ(ok, c.ok) << c.xgprev << " " << c.ybprev;
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

// Rows come from Ptxtable over the example reactions; the refined point must land within 0.5 K and
// 0.01 kbar of the reference.
TEST(Calcptx, TriplePointOfTheAluminosilicates) {
  // ky, and and sill meet at 780.104708 K, 3.84316095 kbar
  // (tests/reference/curves_points.py).
  kdtest::Examplereactions set;
  Curveset::Pont(673, 50, 7);
  Curveset::Window(673, 973, 1, 10);
  Fixedt = 823;
  Fixedp = 5.5;
  Lnapos = 1;
  Ptxtable();
  auto w = Candidate({1, 2, 3}, 7);
  Enlargewindow(Calcvariable);
  bool more = false, converged = false;
  w->Crossover(more);
  double x = 0, y = 0;
  w->Calcptx(x, y, more, converged);
  Restorewindow(Calcvariable);
  EXPECT_TRUE(converged);
  EXPECT_NEAR(x, 780.104708, 0.5);
  EXPECT_NEAR(y, 3.84316095, 0.01);
  w->Calcptx(x, y, more, converged);
  EXPECT_FALSE(more);
}

// Modes are changed only after Crossover has marked a cell, so each bad value is met inside
// Calcptx and stops the run with a message naming the routine that rejected it.
TEST(Calcptx, ModesThatCannotBeRefined) {
  struct Case {
    int32_t mode, calc, other;
    const char* where;
    const char* what;
  };
  const Case cases[] = {
      {1, 5, 2, "calcptx", "unknown calcvariable"},
      {0, 0, 7, "setupptx", "othervariable"},
      {0, 4, 1, "setlim", "unknown calcvariable"},
  };
  for (const Case& c : cases) {
    Straightcurves set;
    Lnapos = 1;
    Ptxtable();
    auto w = Candidate({1, 2}, 3);
    bool more = false, converged = false;
    w->Crossover(more);
    ASSERT_TRUE(more);
    Diagrammode = c.mode;
    Calcvariable = c.calc;
    Othervariable = c.other;
    Lxco2 = Lt;  // the x(CO2) diagram reads its own grid
    double x = 0, y = 0;
    const auto outcome = Runconsole([&] { w->Calcptx(x, y, more, converged); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_NE(outcome.screen.find(Bombed(c.where, c.what)), std::string::npos) << outcome.screen;
  }
}

}  // namespace
}  // namespace kd
