#include "ptx/stability.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "io/bitsets.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Runconsole;
using kdtest::Curveset;
using kdtest::Examplereactions;
using kdtest::Members;
using kdtest::Reactionsets;

constexpr float None = -1e21f;

// The example's reactions in the P-T diagram, P calculated; one intersection.
struct Pointset : Examplereactions {
  Pointset() {
    Pont(673, 50, 3);
    Window(673, 773, 4, 8);
    Reactionsets();
    Resetgeneration();
    Ibit = std::make_unique<Ibitblock>();
  }
  ~Pointset() { Resetgeneration(); }
};

TEST(Istable, TheHigherEnergySideOfAReactionSharingSomeOfThePoint) {
  struct Case {
    const char* label;
    std::initializer_list<const char*> point;
    double t, p;
    bool stable;
    int32_t nne = 6;
  };
  const Case cases[] = {
      // Reactions 1 to 3 lie wholly in the point, reaction 4 shares nothing.
      {"the triple point", {"ky", "and", "sill"}, 780.1, 3.843, true},
      // and is stable at 2 kbar: ky of ky = and lies in the point.
      {"ky and sill in the field of and", {"ky", "sill"}, 700, 2, false},
      // ky is stable: and of ky = and and of and = sill is not in the point.
      {"ky and sill in the field of ky", {"ky", "sill"}, 700, 8, true},
      // br is stable: the products per + H2O are the higher-energy side, and
      // H2O is left out of the side when it is in excess.
      {"per where br is stable", {"per"}, 673, 8, true},
      {"per where br is stable, H2O in excess", {"per"}, 673, 8, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Pointset set;
    (*Ibit)[1] = Members(c.point);
    Nne = c.nne;
    EXPECT_EQ(Istable(1, c.t, c.p), c.stable);
  }
}

TEST(Istable, NoEnergyDifferenceTestsTheProducts) {
  Curveset set;
  set.Add("o", {0.0f, 0.1f, 1.0f});
  set.Add("x", {0.0f, 0.1f, 1.0f});
  set.Add("y", {5.0f, 0.1f, 1.0f});
  set.Reaction(1, {{"o", -1}, {"x", 1}});
  set.Pont(600, 100, 1);
  Reactionsets();
  Resetgeneration();
  Ibit = std::make_unique<Ibitblock>();
  (*Ibit)[1] = Members({"x", "y"});
  EXPECT_FALSE(Istable(1, 600, 5));  // x, the product side, is in the point
  (*Ibit)[1] = Members({"o", "y"});
  EXPECT_TRUE(Istable(1, 600, 5));
  Resetgeneration();
}

// Curves by hand on the grid 400, 450, 500 degrees C in the window 4..8 kbar.
struct Rstableset : Pointset {
  Rstableset() {
    Rows(1, {2.5f, 3.1f, 3.8f}, {None, None, None});  // never in the window
    Rows(2, {1.6f, 2.6f, 3.7f}, {None, 5.0f, 6.0f});  // its second root from 450 on
    Rows(3, {3.0f, 4.8f, 4.0f}, {6.0f, None, None});  // the first root wins at 450
    Rows(4, {0.1f, 0.2f, 0.3f}, {None, None, None});
  }
};

TEST(Rstable, OneLinePerReactionNotInvolved) {
  Rstableset set;
  Arr<bool, 1, Maxreactions> involved;
  involved[4] = true;
  const auto ky = set.Place("ky"), sill = set.Place("sill"), andalusite = set.Place("and");
  Rstable(involved);
  EXPECT_EQ(set.console.Screen(),
            "\n"
            "Stability of reactions not involved in intersections :\n"
            "\n"
            "*not known*  1)  ky = and\n"
            "<= stable => 2)  ky = sill\n"
            "metastable   3)  and = sill\n");
  // ky is stable at 450 degrees C and 5 kbar: ky = sill is turned to read
  // sill = ky; and = sill already reads low side = high side there; a reaction
  // not found keeps its orientation.
  EXPECT_EQ((*R)[2][ky], 1);
  EXPECT_EQ((*R)[2][sill], -1);
  EXPECT_EQ((*R)[3][andalusite], -1);
  EXPECT_EQ((*R)[1][ky], -1);
  EXPECT_EQ((*Rlines)[2], "2)  ky = sill");
}

TEST(Rstable, NothingWhenEveryReactionIsInvolved) {
  Rstableset set;
  Arr<bool, 1, Maxreactions> involved;
  for (int32_t k = 1; k <= 4; ++k) involved[k] = true;
  Rstable(involved);
  EXPECT_EQ(set.console.Screen(), "");
}

TEST(Rstable, UnknownDiagramsStopBeforeAnyLine) {
  struct Case {
    int32_t diagram, calculated;
    const char* what;
  };
  for (const Case c : {Case{5, 0, "unknown diagrammode"}, Case{-1, 0, "unknown diagrammode"},
                       Case{0, 2, "unknown calcvariable"}}) {
    Rstableset set;
    Diagrammode = c.diagram;
    Calcvariable = c.calculated;
    const auto run = Runconsole([] { Rstable(Arr<bool, 1, Maxreactions>()); });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.screen.find("Stability"), std::string::npos);
    EXPECT_NE(run.screen.find(Bombed("rstable", c.what)), std::string::npos) << run.screen;
  }
}

}  // namespace
}  // namespace kd
