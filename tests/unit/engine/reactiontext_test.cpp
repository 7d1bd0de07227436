/*
 * Tests how reactions are shown as text and turned. Makerline writes reaction k into (*Rlines)[k]
 * as "k)  reactants = products", taking negative coefficients as reactants. It leaves out
 * coefficients of 0 and writes no 1, and it widens Indentr when a line is longer. Turnreaction
 * flips a reaction's row and its Alnk by the diagram type and the point. It does this only in
 * Calcmode 2 and 4; other modes just print a notice.
 */
#include "engine/reactiontext.h"

#include <gtest/gtest.h>

#include <string>

#include "enginetest.h"
#include "io/channels.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Workingset;

struct Threenames : Workingset {
  Threenames() {
    Add("a", {1, 1});
    Add("b", {1, 1});
    Add("c", {1, 1});
  }
};

TEST(Makerline, ReactionTexts) {
  struct Case {
    int32_t k;
    int32_t a, b, c;
    const char* text;
  };
  // For 3: a and b are negative, so they go left as "2a + b", and the positive c goes right.
  const Case cases[] = {
      {3, -2, -1, 1, "3)  2a + b = c"},
      {12, 0, 3, -1, "12)  c = 3b"},
      {1, 1, 2, 0, "1)   = a + 2b"},  // no reactants: both separators keep their blanks
      {2, -1, 0, 0, "2)  a = "},
      {7, -10, 11, -1, "7)  10a + c = 11b"},
  };
  for (const Case& c : cases) {
    Threenames set;
    Workingset::Reaction(c.k, {{"a", c.a}, {"b", c.b}, {"c", c.c}});
    Makerline(c.k);
    EXPECT_EQ((*Rlines)[c.k].str(), c.text);
  }
}

TEST(Makerline, LogActivityEndmemberShownByItsLabel) {
  Threenames set;
  Lnapos = 2;
  // Only the shown text takes the label; Name[2] keeps "b".
  Lnanamep = "b(fixed label)x";  // cut to 14 characters
  Workingset::Reaction(4, {{"a", -1}, {"b", 2}, {"c", 1}});
  Makerline(4);
  EXPECT_EQ((*Rlines)[4].str(), "4)  a = 2b(fixed label) + c");
  EXPECT_EQ(Name[2].str(), "b");
}

TEST(Makerline, IndentOnlyGrows) {
  Threenames set;
  Workingset::Reaction(1, {{"a", -1}, {"b", 1}});  // "1)  a = b", 9 characters
  Indentr = 0;
  Makerline(1);
  // From 0 the indent becomes 10, one past the 9 characters; an indent of 9 or more is kept.
  EXPECT_EQ(Indentr, 10);
  Indentr = 9;  // a line exactly as long leaves it
  Makerline(1);
  EXPECT_EQ(Indentr, 9);
  Indentr = 30;
  Makerline(1);
  EXPECT_EQ(Indentr, 30);
}

TEST(Makerline, LongReactionEndsInTheOverflowMark) {
  Workingset set;
  for (int i = 1; i <= 20; ++i) set.Add(("endmember" + std::to_string(100 + i)).c_str(), {1, 1});
  // Twenty 12-character names with alternating signs run past 241 characters, so the line is cut
  // and ends in a single mark.
  for (int i = 1; i <= 20; ++i) (*R)[1][i] = i % 2 == 0 ? 1 : -1;
  Nr = 1;
  Makerline(1);
  const std::string line = (*Rlines)[1].str();
  EXPECT_LE(line.size(), 241u);
  EXPECT_EQ(line.back(), Overflowmark);
  EXPECT_EQ(line.find(Overflowmark), line.size() - 1);
}

// dG of A = B is 2 - T/32 - P/4: at (0 kbar, 60 K) it is positive, 5 K higher
// negative, 0.2 kbar higher still positive.
struct Straightline : Workingset {
  Straightline() {
    Add("A", {10, 0.03125f, 1.0f});
    Add("B", {12, 0.0625f, 0.75f});
    Reaction(1, {{"A", -1}, {"B", 1}});
    // A nonzero Alnk shows whether it flips sign along with the row.
    Alnk[1] = 0.5;
  }
};

TEST(Turnreaction, SideBesideThePointByDiagramType) {
  struct Case {
    int32_t diagrammode;
    double t;
    bool turned;
  };
  // At T 60 only diagram types 1 and 3 turn the reaction, while type 0 turns it at T 58, so the
  // side depends on both the type and the point.
  const Case cases[] = {
      {0, 60, false}, {2, 60, false}, {4, 60, false}, {1, 60, true}, {3, 60, true}, {0, 58, true},
  };
  for (const Case& c : cases) {
    // Calcmode 2 and 4 behave alike, so each case is checked in both.
    for (int32_t mode : {2, 4}) {
      Straightline set;
      Calcmode = mode;
      Diagrammode = c.diagrammode;
      Turnreaction(1, 0, c.t, 0, 0, 0);
      const int32_t sign = c.turned ? -1 : 1;
      EXPECT_EQ((*R)[1][1], -sign) << c.diagrammode << " " << c.t;
      EXPECT_EQ((*R)[1][2], sign);
      EXPECT_EQ(Alnk[1], 0.5 * sign);
      Turnreaction(1, 0, c.t, 0, 0, 0);  // a second call keeps the orientation
      EXPECT_EQ((*R)[1][2], sign);
      // These modes turn the reaction silently.
      EXPECT_EQ(set.console.Screen(), "");
    }
  }
}

TEST(Turnreaction, OtherCalculationsOnlyWriteTheNotice) {
  // Modes 0, 1 and 3 change neither R nor Alnk, even at T 58, where type 0 would turn in the modes
  // above.
  for (int32_t mode : {0, 1, 3}) {
    Straightline set;
    Calcmode = mode;
    Turnreaction(1, 0, 58, 0, 0, 0);
    EXPECT_EQ((*R)[1][1], -1);
    EXPECT_EQ(Alnk[1], 0.5);
    EXPECT_EQ(set.console.Screen(), "\ncall of turnreaction unexpected\n");
  }
}

TEST(Turnreaction, UnknownDiagramTypeStops) {
  Straightline set;
  Calcmode = Calcreactions;
  Diagrammode = 5;
  EXPECT_EQ(kdtest::Stopstatus([] { Turnreaction(1, 0, 58, 0, 0, 0); }), Statusfatal);
  EXPECT_NE(set.console.Screen().find(" BOMBED in turnreaction : unknown diagrammode"), std::string::npos);
  // The stop comes before the row is touched.
  EXPECT_EQ((*R)[1][1], -1);
}

}  // namespace
}  // namespace kd
