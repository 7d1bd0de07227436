// Reference values: tests/reference/avpt_lms.py.
#include "avpt/outliers.h"

#include <gtest/gtest.h>

#include <string>

#include "avpttest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "numerics/intmath.h"
#include "numerics/randomstats.h"

namespace kd {
namespace {

// Eleven made-up end-members with H, S and V only and six reactions among
// them, nearly consistent at 8 kbar and 800 K, except that F is given 0.95
// where the rest of the rock allows about 0.4. C has activity 1 and no
// uncertainty of its own, so that the smallest relative uncertainty stands
// for it.
struct Lmsrock : kdtest::Workingset {
  // The rock is built from Resetgeneration up and left set for average P at the single temperature
  // 800 K in a 1..15 kbar window, with the fixed point at 8 kbar and 800 K. Each test then only
  // queues the answers Avlms reads: the repetitions, whether all end-members are candidates and,
  // if not, a(lim).
  explicit Lmsrock(const std::string& answers) : Workingset(answers) {
    Resetgeneration();
    Calcmode = Calcaveragept;
    // The floor on sd(ln a) that C, with sd 0, falls back on; ExactActivitiesAreNeverCandidates
    // sets it to 0 after construction so that C becomes exact.
    Minsdlna = 0.05f;
    Member("A", -1000.0f, 0.100f, 2.0f, 0.8, 0.05);
    Member("B", -1626.9f, 0.090f, 1.5f, 0.6, 0.05);
    Member("C", -500.0f, 0.050f, 1.0f, 1.0, 0.0);
    Member("D", -1504.1f, 0.135f, 2.4f, 0.5, 0.05);
    Member("E", -2732.4f, 0.180f, 2.9f, 0.7, 0.05);
    Member("F", -2005.8f, 0.180f, 3.3f, 0.95, 0.06);
    Member("G", -3428.0f, 0.235f, 4.1f, 0.5, 0.04);
    Member("H", -3637.2f, 0.270f, 4.6f, 0.6, 0.05);
    Member("I", -600.0f, 0.040f, 1.2f, 0.7, 0.05);
    Member("J", -603.0f, 0.045f, 0.8f, 0.9, 0.04);
    Member("K", -805.9f, 0.080f, 1.0f, 0.6, 0.05);
    Reaction(1, {{"A", -1}, {"I", -1}, {"B", 1}});
    Reaction(2, {{"A", -1}, {"C", -1}, {"D", 1}});
    Reaction(3, {{"B", -1}, {"C", -1}, {"J", -1}, {"E", 1}});
    Reaction(4, {{"A", -1}, {"C", -2}, {"F", 1}});
    Reaction(5, {{"D", -1}, {"E", -1}, {"G", 1}, {"K", 1}});
    Reaction(6, {{"B", -1}, {"F", -1}, {"H", 1}});
    // Nlt counts the temperatures in Lt, which is read from index 1.
    Avmode = Averagingp;
    Nlt = 1;
    Lt[1] = 800;
    Window(800, 800, 1, 15);
    Fixedt = 800;
    Fixedp = 8;
  }

  // Unlike Linearrock::Member no enthalpy variance is written to Cov. The index Add returns
  // follows the order of the calls, so A is 1 and K is 11.
  static void Member(const char* name, float h, float s, float v, double a, double sda) {
    const int32_t i = Add(name, {h, s, v});
    Activity[i] = a;
    Sdactivity[i] = sda;
  }

  // What the search wrote from its trial heading on.
  std::string Trials() const {
    const std::string screen = console.Screen();
    // Everything before the trial heading, that is the explanation and the questions, is cut off.
    // Without the heading the whole screen comes back, so a failed comparison shows what was
    // written instead.
    const std::size_t start = screen.find("\n     P(kbar)");
    return start == std::string::npos ? screen : screen.substr(start);
  }
};

// The expected subsets are in ascending order and compared from list[1], so the test fixes both
// the draws after seeding and the 1-based ascending layout of the list.
TEST(Randomcombination, TheFirstSubsetsAfterSeeding) {
  const struct {
    int32_t m, n;
    int32_t subsets[3][6];
  } cases[] = {
      {10, 5, {{2, 3, 4, 7, 8}, {3, 5, 6, 7, 8}, {2, 5, 8, 9, 10}}},
      {8, 6, {{1, 2, 4, 5, 7, 8}, {1, 4, 5, 6, 7, 8}, {1, 3, 4, 5, 7, 8}}},
  };
  for (const auto& c : cases) {
    // Seeding again for each case keeps the second case from depending on how many draws the first
    // one made.
    Setuprandom(true);
    for (const auto& expected : c.subsets) {
      Indexarray list;
      Randomcombination(c.m, c.n, list);
      for (int32_t i = 1; i <= c.n; ++i) EXPECT_EQ(list[i], expected[i - 1]) << c.m << " " << c.n << " " << i;
    }
  }
}

TEST(Avlms, ExplanationAndQuestions) {
  // Repetitions of 0 or below are asked for again.
  Lmsrock rock("-5\n0\n1\nno\n0.55\n");
  Avlms();
  EXPECT_EQ(rock.console.Screen(),
            "\n\nLeast Median of Squares - multiple end-member diagnostics\n"
            "\n"
            "Assumes that 6 activities, chosen randomly, are OK, then \n"
            "solves for the remainder plus P and/or T.  Best results when \n"
            "median of activity residuals least (LMS).  Gives protection  \n"
            "against max of 2 bad activities.  Suggested outliers \n"
            "only serious if associated with different conditions or if LMS large (>2?)\n"
            "\n"
            "no of repetitions (2000?) : no of repetitions (2000?) : no of repetitions (2000?) : "
            "all end-members to be considered as possible outliers ? "
            "end-members with a>a(lim) must be present: a(lim) (0.8?) : "
            "too few possible outliers for this search\n");
}

// With all eleven end-members as candidates the subsets are drawn at random, so the trial numbers
// listed follow which subsets Randomcombination returns.
TEST(Avlms, RandomTrialsSelectTheCandidatesOfTheReference) {
  // 100 trials, fewer than the C(11, 5) = 462 subsets of the candidates.
  Lmsrock rock("100\nyes\n");
  Avlms();
  // F is marked in every listed trial and every summary row, and the P values gather at 8.0 kbar,
  // where the rest of the rock is consistent.
  EXPECT_EQ(rock.Trials(),
            "\n"
            "     P(kbar)  sMS   potential outliers\n"
            "  1    8.0  0.12  *       F 13.54\n"
            "  2    7.9  0.11  *       F 13.81\n"
            "  4    7.9  0.14          F 13.65\n"
            "  5    8.0  0.03  *       F 13.69\n"
            "  7    8.0  0.03          F 13.69\n"
            "  9    7.9  0.15          F 13.65\n"
            " 12    8.0  0.07          F 13.74\n"
            " 15    8.0  0.03  *       F 13.69\n"
            " 16    8.0  0.07          F 13.70\n"
            " 17    7.7  0.39          F 13.48\n"
            " 19    8.1  0.16          F 13.72\n"
            " 21    8.0  0.12          F 13.54\n"
            " 24    8.0  0.02  *       F 13.71\n"
            " 29    8.0  0.07          F 13.68\n"
            " 30    8.0  0.02          F 13.70\n"
            " 36    7.9  0.14          F 13.65\n"
            " 39    8.1  0.10          F 13.81\n"
            " 50    7.9  0.15          F 13.64\n"
            " 52    8.0  0.03          F 13.71\n"
            " 56    8.0  0.05          F 13.73\n"
            " 57    8.0  0.05          F 13.71\n"
            " 61    8.0  0.05          F 13.73\n"
            " 67    8.0  0.02          F 13.70\n"
            " 69    8.2  0.20          F 13.78\n"
            " 70    8.0  0.02          F 13.70\n"
            " 72    8.0  0.16          F 13.69\n"
            " 75    8.0  0.07          F 13.74\n"
            " 82    8.0  0.05          F 13.77\n"
            " 84    7.9  0.12          F 13.76\n"
            " 85    8.0  0.05          F 13.77\n"
            " 86    8.0  0.04          F 13.74\n"
            " 92    8.0  0.03          F 13.73\n"
            " 95    8.0  0.07          F 13.69\n"
            " 96    7.9  0.14          F 13.65\n"
            " 99    8.0  0.05          F 13.73\n"
            "100    8.0  0.05          F 13.77\n"
            "\n"
            "\n"
            "LMS summary\n"
            "\n"
            "    MS P(kbar)      potential outliers\n"
            "  0.02     8.0       F\n"
            "  0.02     8.0       F\n"
            "  0.02     8.0       F\n"
            "  0.02     8.0       F\n"
            "  0.03     8.0       F\n"
            "  0.03     8.0       F\n"
            "  0.03     8.0       F\n"
            "  0.03     8.0       F\n"
            "  0.04     8.0       F\n"
            "  0.05     8.0       F\n"
            "  0.05     8.0       F\n"
            "  0.05     8.0       F\n"
            "  0.05     8.0       F\n"
            "  0.05     8.0       F\n"
            "  0.07     8.0       F\n"
            "  0.07     8.0       F\n"
            "  0.07     8.0       F\n"
            "  0.07     8.0       F\n"
            "  0.07     8.0       F\n"
            "  0.10     8.1       F\n"
            "  0.11     7.9       F\n"
            "  0.12     8.0       F\n"
            "  0.12     7.9       F\n"
            "  0.14     7.9       F\n"
            "  0.15     7.9       F\n"
            "  0.15     7.9       F\n"
            "  0.16     8.0       F\n"
            "  0.16     8.1       F\n"
            "  0.20     8.2       F\n"
            "  0.39     7.7       F\n"
            "sqrt LMS = 0.02 giving P = 8.0 kbars\n"
            "not solvable = 33%\n"
            "most featured outlier F\n"
            "\n"
            "\n"
            "of the best MS results (MS<1.5 LMS), average P = 8.0kbar, \n"
            "with +/- = 0.1 kbars (2 sigma on distribution)\n");
}

TEST(Avlms, EverySubsetWhenThereAreNoMoreThanTheRepetitions) {
  // a(lim) 0.8 leaves out C and F: C(8, 5) = 56 subsets, all tried; not
  // solvable counts out of the 60 asked for.
  Lmsrock rock("60\nno\n0.8\n");
  Avlms();
  // The summary has ten rows for fourteen trials. Equal results, such as trials 37 and 41, 42 and
  // 45, or 21 and 25, appear once, and trial 3 at 12.19 is not kept. All ten are below 1.5 × 7.48
  // = 11.22, so the closing average is that of their P values, 53.8 / 10 ≈ 5.4 kbar.
  EXPECT_EQ(rock.Trials(),
            "\n"
            "     P(kbar)  sMS   potential outliers\n"
            "  2    0.3  9.83  *       E 10.58\n"
            "  3    8.0 12.19          B 10.38       E 12.19       I 24.21\n"
            "  4   -1.6 10.12          B  6.92       E 16.23       K  5.19\n"
            "  5    3.9 10.12   \n"
            "  9    3.9  9.71  *\n"
            " 21    2.2  8.30  *\n"
            " 24   -3.5 10.41          E  9.77\n"
            " 25    2.2  8.30   \n"
            " 27    8.1 10.90          I 12.31\n"
            " 30    8.1 10.47          I 12.31\n"
            " 37   16.2  8.72          B 13.35       E  8.72       I 45.02\n"
            " 41   16.2  8.72          B 13.35       E  8.72       I 45.02\n"
            " 42   16.2  7.48  *       B  5.87       I 36.29\n"
            " 45   16.2  7.48          B  5.87       I 36.29\n"
            "\n"
            "\n"
            "LMS summary\n"
            "\n"
            "    MS P(kbar)      potential outliers\n"
            "  7.48    16.2       B               I        \n"
            "  8.30     2.2                                \n"
            "  8.72    16.2       B       E       I        \n"
            "  9.71     3.9                                \n"
            "  9.83     0.3               E                \n"
            " 10.12     3.9                                \n"
            " 10.12    -1.6       B       E               K\n"
            " 10.41    -3.5               E                \n"
            " 10.47     8.1                       I        \n"
            " 10.90     8.1                       I        \n"
            "sqrt LMS = 7.48 giving P = 16.2 kbars\n"
            "not solvable = 37%\n"
            "most featured outlier E\n"
            "\n"
            "\n"
            "of the best MS results (MS<1.5 LMS), average P = 5.4kbar, \n"
            "with +/- = 13.6 kbars (2 sigma on distribution)\n");
}

TEST(Avlms, NoSolvableTrialLeavesTheSummaryWithoutValues) {
  // Five candidates give the one subset, and its system is singular.
  Lmsrock rock("1\nno\n0.6\n");
  Avlms();
  // With a(lim) 0.6 the candidates are B, D, G, H and K, the only subset of five. No trial row is
  // written and every summary value is a dash; the 100% is one failure out of one trial.
  EXPECT_EQ(rock.Trials(),
            "\n"
            "     P(kbar)  sMS   potential outliers\n"
            "\n"
            "\n"
            "LMS summary\n"
            "\n"
            "    MS P(kbar)      potential outliers\n"
            "sqrt LMS = - giving P = - kbars\n"
            "not solvable = 100%\n"
            "\n"
            "\n"
            "of the best MS results (MS<1.5 LMS), average P = -kbar, \n"
            "with +/- = - kbars (2 sigma on distribution)\n");
}

TEST(Avlms, TheFluidEndMembersAreNeverCandidates) {
  // With a(lim) 0.6 the five candidates B D G H K give one subset; B as the
  // H2O end-member leaves four, too few for subsets of five.
  Lmsrock rock("1\nno\n0.6\n");
  // B is the second end-member added, so its index is 2.
  H2opos = 2;
  Avlms();
  EXPECT_NE(rock.console.Screen().find("too few possible outliers for this search\n"), std::string::npos);
}

// An activity with no uncertainty at all (no sd and no default floor) is
// exact: its residual cannot be scaled, so it is never a candidate. With every
// sd 0 there are none and the search says why it cannot run.
TEST(Avlms, ExactActivitiesAreNeverCandidates) {
  const std::string note = "end-members whose sd(ln a) is 0 are not possible outliers\n";
  {
    Lmsrock rock("20\nyes\n");
    // Only C has sd 0, so with the floor removed it alone drops out. The ten others still give a
    // search over C(10, 5) = 252 subsets, of which 20 are drawn.
    Minsdlna = 0.0f;
    Avlms();
    const std::string screen = rock.console.Screen();
    EXPECT_NE(screen.find(note), std::string::npos) << screen;
    EXPECT_EQ(screen.find("too few possible outliers"), std::string::npos) << screen;
    EXPECT_NE(screen.find("sqrt LMS = "), std::string::npos) << screen;
  }
  {
    Lmsrock rock("5\nyes\n");
    Minsdlna = 0.0f;
    // With no sd anywhere the note comes right after the answer to the question on all
    // end-members, followed at once by the refusal.
    for (int32_t i = 1; i <= Ncv; ++i) Sdactivity[i] = 0.0;
    Avlms();
    EXPECT_NE(rock.console.Screen().find("? " + note + "too few possible outliers for this search\n"),
              std::string::npos)
        << rock.console.Screen();
  }
}

// A held table of results with the sms and p given, outliers marked by the
// end-member numbers given.
struct Heldrow {
  float sms, p;
  int32_t mark;  // 0 none
};

// Rows are filled from index 1 because Lmsheld counts its rows in count and is read from 1 to
// count. Marks that no row sets keep their default, which Expectheld expects to be false.
Lmsheld Table(std::initializer_list<Heldrow> rows) {
  Lmsheld held;
  for (const Heldrow& r : rows) {
    ++held.count;
    held.sms[held.count] = r.sms;
    held.p[held.count] = r.p;
    if (r.mark > 0) held.marks[held.count][r.mark] = true;
  }
  return held;
}

void Expectheld(const Lmsheld& held, std::initializer_list<Heldrow> rows, const char* what) {
  // This is asserted first, so a table of the wrong length never has rows past its count compared
  // against the expectations.
  ASSERT_EQ(held.count, static_cast<int32_t>(rows.size())) << what;
  int32_t i = 0;
  for (const Heldrow& r : rows) {
    ++i;
    EXPECT_EQ(held.sms[i], r.sms) << what << " " << i;
    EXPECT_EQ(held.p[i], r.p) << what << " " << i;
    // Every mark up to Maxworkem is checked, so a mark left behind by a row that moved or was
    // dropped shows up as well.
    for (int32_t j = 1; j <= Maxworkem; ++j) EXPECT_EQ(held.marks[i][j], j == r.mark) << what << " " << i;
  }
}

TEST(Keepbest, KeepsThoseAtMostTheLimitAndLosesThosePastN) {
  Lmsheld held = Table({{1.0f, 8, 3}, {2.5f, 7, 0}, {1.5f, 6, 4}, {0.5f, 5, 0}});
  // Row 4, with sms 0.5, is the best yet lies past n = 3 and is lost. Row 2, with 2.5, fails the
  // limit. Row 3, with 1.5 equal to the limit, stays, and its mark moves with it.
  Keepbest(held, 3, 1.5);
  Expectheld(held, {{1.0f, 8, 3}, {1.5f, 6, 4}}, "limit 1.5, n 3");
}

// A row goes when it equals a later one in sms and p, and marks play no part: the first case drops
// a row marked 2 in favour of one marked 5. The third case keeps two equal rows because the last
// row after them has the same sms but another p.
TEST(Removeduplicates, TheLastOfEqualResultsSurvives) {
  const struct {
    const char* what;
    std::initializer_list<Heldrow> before, after;
  } cases[] = {
      {"exact duplicates: the last kept", {{1.0f, 8, 2}, {2.0f, 7, 0}, {1.0f, 8, 5}}, {{2.0f, 7, 0}, {1.0f, 8, 5}}},
      {"same sms, other p: both kept", {{1.0f, 8, 0}, {1.0f, 9, 0}}, {{1.0f, 8, 0}, {1.0f, 9, 0}}},
      {"the last later one decides",
       {{1.0f, 8, 0}, {1.0f, 8, 0}, {1.0f, 9, 0}},
       {{1.0f, 8, 0}, {1.0f, 8, 0}, {1.0f, 9, 0}}},
      {"three equal: one left", {{1.0f, 8, 0}, {1.0f, 8, 0}, {1.0f, 8, 1}}, {{1.0f, 8, 1}}},
  };
  for (const auto& c : cases) {
    Lmsheld held = Table(c.before);
    Removeduplicates(held);
    Expectheld(held, c.after, c.what);
  }
}

TEST(Mssort, OrdersTheHeldResultsBySms) {
  Lmsheld held = Table({{3.0f, 1, 0}, {1.0f, 2, 0}, {4.0f, 3, 0}, {1.5f, 4, 0}, {0.5f, 5, 0}, {2.0f, 6, 0}});
  // Mssort fills order with row numbers by ascending sms, so row 5 with 0.5 comes first and row 3
  // with 4.0 comes last.
  Mssort(held);
  const int32_t order[] = {5, 2, 4, 6, 1, 3};
  for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(held.order[i], order[i - 1]) << i;
}

TEST(Makeroom, LowersTheLimitAndDropsTheLast) {
  const struct {
    const char* what;
    double limit, shrink, best;
    double newlimit, newshrink;
    int32_t kept;  // of 200 results with sms 0.01, 0.02, ..., 2.00
  } cases[] = {
      {"limit at the floor: times 0.95", 1.5, 1.5, 0.5, 1.425, 1.5, 142},
      {"limit above the floor: best times the smaller shrink", 2.0, 1.5, 0.8, 0.8 * 1.425, 1.425, 114},
      {"no floor: best times shrink below 1.5", 1.6, 1.2, 0.5, 0.5 * 1.14, 1.14, 57},
      {"everything within: the 200th dropped all the same", 5.0, 1.5, 1.5, 1.5 * 1.425, 1.425, 199},
  };
  for (const auto& c : cases) {
    Lmsheld held;
    // Row i holds sms i / 100 and p i. The p of the last kept row then equals the number kept,
    // which shows that the lowest rows are the ones kept.
    for (int32_t i = 1; i <= Maxheld; ++i) {
      held.sms[i] = static_cast<float>(i / 100.0);
      held.p[i] = static_cast<float>(i);
    }
    held.count = Maxheld;
    double limit = c.limit, shrink = c.shrink;
    // Traced case by case. 1.5 × 0.95 = 1.425 keeps sms 0.01..1.42, which is 142 rows. A shrink of
    // 1.5 × 0.95 = 1.425 times best 0.8 gives 1.14, so 114 rows. 1.2 × 0.95 = 1.14 times 0.5 gives
    // 0.57, so 57 rows. The last limit, 2.1375, covers all 200, yet one row is dropped anyway.
    Makeroom(held, c.best, limit, shrink);
    EXPECT_DOUBLE_EQ(limit, c.newlimit) << c.what;
    EXPECT_DOUBLE_EQ(shrink, c.newshrink) << c.what;
    EXPECT_EQ(held.count, c.kept) << c.what;
    EXPECT_EQ(held.p[held.count], c.kept) << c.what;
  }
}

}  // namespace
}  // namespace kd
