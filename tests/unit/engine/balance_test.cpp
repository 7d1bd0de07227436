#include "engine/balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "engine/subsets.h"
#include "enginetest.h"
#include "io/bitsets.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Searchset;

Endmemberflags Named(const std::vector<const char*>& names) {
  Endmemberflags f;
  for (const char* n : names) f[Searchset::Place(n)] = true;
  return f;
}

// Balances the chosen end-members among the usable ones of the component
// subset given (places in the example's components), as the search hands
// them over: Rankc of the usable ones, Nmax their number.
void Balance(const std::vector<int32_t>& subset, const std::vector<const char*>& usablenames,
             const std::vector<const char*>& chosennames, Endmemberflags& chosen) {
  Componentflags components;
  for (int32_t c : subset) components[c] = true;
  Endmemberflags usable = Named(usablenames);
  chosen = Named(chosennames);
  Nmax = static_cast<int32_t>(usablenames.size());
  Rankc = Calcrankc(usable);
  Calcr(static_cast<int32_t>(subset.size()), components, usable, chosen);
}

// Components: SiO2 1, Al2O3 2 (divisor 2), MgO 3, CaO 4, K2O 5 (divisor 2),
// H2O 6, CO2 7. Coefficients worked by hand through the elimination.
TEST(Calcr, BalancedReactionsOfTheExample) {
  struct Case {
    const char* what;
    std::vector<int32_t> subset;
    std::vector<const char*> usable, chosen;
    const char* reaction;
    const char* taking;  // the end-members left chosen, and the set kept
  };
  const Case cases[] = {
      // The end-member of the last column comes with -L.
      {"polymorphs", {1, 2}, {"ky", "and", "sill"}, {"ky", "and"}, "ky 1 and -1", "ky and "},
      // MgO is in no chosen end-member: a zero row; the set has rank 2 of
      // the subset's 3, so the reaction takes only part of it.
      {"zero row, lower rank", {1, 2, 3}, {"q", "ky", "and", "sill", "per"}, {"q", "ky", "and", "sill"},
       "ky 1 sill -1", "ky sill "},
      // The elimination gives H2O -1: the reaction is turned round.
      {"dehydration", {3, 6}, {"per", "br", "H2O"}, {"per", "br", "H2O"}, "per 1 br -1 H2O 1", "per br H2O "},
      {"decarbonation", {1, 4, 7}, {"q", "cc", "wo", "CO2"}, {"q", "cc", "wo", "CO2"}, "q -1 cc -1 wo 1 CO2 1",
       "q cc wo CO2 "},
      // Scaled Al2O3 and K2O: 2 mu = 2 san + ... would share a factor.
      {"muscovite breakdown", {1, 2, 5, 6}, {"q", "ky", "mu", "san", "H2O"}, {"q", "ky", "mu", "san", "H2O"},
       "q -1 ky 1 mu -1 san 1 H2O 1", "q ky mu san H2O "},
  };
  for (const Case& c : cases) {
    Searchset w;
    Searchset::Example();
    Endmemberflags chosen;
    Balance(c.subset, c.usable, c.chosen, chosen);
    ASSERT_EQ(Nr, 1) << c.what;
    EXPECT_EQ(Searchset::Reactiontext(1, false), c.reaction) << c.what;
    std::string left;
    for (int32_t j = 1; j <= Nne; ++j)
      if (chosen[j]) left += Name[j].str() + " ";
    EXPECT_EQ(left, c.taking) << c.what;
    ASSERT_EQ(Nrbit, 1) << c.what;
    EXPECT_EQ(Searchset::Setnames(Rbit[1]), c.taking) << c.what;
    EXPECT_EQ(Alnk[1], 0.0) << c.what;
  }
}

// per, q and fo with en in excess. Worked by hand: per + q needs half an en,
// so every other coefficient is doubled.
TEST(Calcr, ProjectedComponentBalancedByItsExcessEndMember) {
  struct Case {
    std::vector<const char*> chosen;
    const char* reaction;
  };
  const Case cases[] = {
      {{"per", "q"}, "per -2 q -2 en 1"},
      {{"per", "fo"}, "per 2 fo -2 en 1"},
      {{"q", "fo"}, "q -1 fo -1 en 1"},
  };
  for (const Case& c : cases) {
    Searchset w;
    Searchset::Projected();
    Endmemberflags chosen;
    Balance({1}, {"per", "q", "fo"}, c.chosen, chosen);
    ASSERT_EQ(Nr, 1);
    EXPECT_EQ(Searchset::Reactiontext(1, false), c.reaction);
    // Balanced in the compositions before the projection: MgO, SiO2 of per,
    // q, fo, en.
    const int32_t mgo[] = {1, 0, 2, 2}, sio2[] = {0, 1, 1, 2};
    int32_t smgo = 0, ssio2 = 0;
    for (int32_t j = 1; j <= 4; ++j) {
      smgo += (*R)[1][j] * mgo[j - 1];
      ssio2 += (*R)[1][j] * sio2[j - 1];
    }
    EXPECT_EQ(smgo, 0) << c.reaction;
    EXPECT_EQ(ssio2, 0) << c.reaction;
    // en is in excess: it is not part of the set kept.
    EXPECT_FALSE(Btst2(Rbit[1], 4));
  }
}

TEST(Calcr, InconsistentEliminationStops) {
  Searchset w("\n");
  Searchset::Example();
  Componentflags components;
  components[1] = components[2] = true;
  Endmemberflags usable = Named({"q", "ky"}), chosen = Named({"q", "ky"});
  Nmax = 2;
  Rankc = 1;  // q and ky are independent: no reaction between them
  const int status = kdtest::Stopstatus([&] { Calcr(2, components, usable, chosen); });
  EXPECT_EQ(status, Statusfatal);
  const std::string screen = w.console.Screen();
  EXPECT_NE(screen.find("\n   no =2,  nmax =2, rank =1\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find(kdtest::Bombed("re", "no reaction - WHY")), std::string::npos) << screen;
  EXPECT_NE(screen.find("This shouldn't have happened"), std::string::npos);
  EXPECT_EQ(Nr, 0);
}

TEST(Calcr, WrongNumberOfChosenEndMembersStops) {
  Searchset w("\n");
  Searchset::Components({{"SiO2", 1}, {"Al2O3", 1}});
  for (const char* n : {"ky", "and", "sill"}) Searchset::Composition(Searchset::Next(n), {1, 1});
  Componentflags components;
  components[1] = components[2] = true;
  Endmemberflags usable = Named({"ky", "and", "sill"}), chosen = Named({"ky", "and", "sill"});
  Nmax = 3;
  Rankc = 1;
  const int status = kdtest::Stopstatus([&] { Calcr(2, components, usable, chosen); });
  EXPECT_EQ(status, Statusfatal);
  EXPECT_NE(w.console.Screen().find("ix = 2, no = 2, iy = 3, rankc+1 = 2\n"
                                    "SiO2 \n"
                                    "\n"
                                    "Al2O3\n"
                                    "ky              *\n"
                                    "and             *\n"
                                    "sill            *\n"),
            std::string::npos)
      << w.console.Screen();
  EXPECT_NE(w.console.Screen().find(kdtest::Bombed("calca", "wrong no of phases ")), std::string::npos);
}

// A divisor that does not fit the projected row leaves the reaction
// unbalanced: the compositions go to standard output, "in check" is asked,
// and the run stops.
TEST(Calcr, UnbalancedReactionStopsAfterTheDump) {
  Searchset w("\n\n");
  Searchset::Components({{"SiO2", 1}, {"MgO", 3}});
  Searchset::Composition(Searchset::Next("per"), {-1, 1});
  Searchset::Composition(Searchset::Next("q"), {1, 0});
  Searchset::Composition(Searchset::Next("en"), {0, 2});
  Nne = 2;
  Nu = 1;
  Endmemberflags chosen;
  const int status = kdtest::Stopstatus([&] { Balance({1}, {"per", "q"}, {"per", "q"}, chosen); });
  EXPECT_EQ(status, Statusfatal);
  const std::string screen = w.console.Screen();
  EXPECT_NE(screen.find("\n\n     per      -3\n       q      -3\n\n"
                        "            SiO2     MgO\n"
                        "     per      -1       1 \xA5\n"
                        "       q       1       0 \xA5\n"
                        "      en       0       2\n"
                        "               \xA5        \n\n"
                        "in check ? "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(kdtest::Bombed("check", "unbalanced")), std::string::npos);
}

TEST(Calcdel, SumsOverTheEndMembersOfTheReaction) {
  Searchset w;
  Searchset::Example();
  Activity[Searchset::Place("per")] = 0.5;
  Activity[Searchset::Place("H2O")] = 0.25;
  Activity[Searchset::Place("q")] = 0.0;  // not in the reaction
  Calcmode = Calcreactions;
  Searchset::Reaction(1, {{"per", 1}, {"br", -1}, {"H2O", 1}});
  Calcdel();
  EXPECT_DOUBLE_EQ(Alnk[1], std::log(0.5) + std::log(0.25));
  Calcmode = Calcphasediagram;
  Calcdel();
  EXPECT_EQ(Alnk[1], 0.0);
}

TEST(Calcdel, ActivityNotAboveZeroOfAnEndMemberOfTheReactionStops) {
  Searchset w("\n");
  Searchset::Example();
  Activity[Searchset::Place("br")] = 0.0;
  Calcmode = Calctable;
  Searchset::Reaction(1, {{"per", 1}, {"br", -1}, {"H2O", 1}});
  EXPECT_EQ(kdtest::Stopstatus([] { Calcdel(); }), Statusfatal);
  EXPECT_NE(w.console.Screen().find(kdtest::Bombed("calcdel", "activity of br not above 0")), std::string::npos);
}

// a = |25 (s1 - s2) / (1 - 625 s1 s2)| against Dangle x range x 0.01745. For
// s1 = 0.02, s2 = -0.02: a = 1 / 1.25 = 0.8 (a plus in the denominator would
// give 1.333).
TEST(Straightenough, AngleAgainstTheAllowance) {
  struct Case {
    int32_t avmode;
    float dangle;
    double tlow, thigh, plow, phigh, s1, s2;
    bool straight;
  };
  const Case cases[] = {
      {0, 0.1f, 600, 900, 2, 7, 0.013, 0.013, true},  // no change of angle
      {0, 10, 600, 900, 2, 7, 0.02, -0.02, true},     // allowance 0.8725
      {0, 10, 600, 900, 2, 6, 0.02, -0.02, false},    // allowance 0.698
      {2, 10, 600, 900, 2, 7, -0.02, 0.02, true},
      {1, 10, 700, 825, 2, 3, 0.02, -0.02, true},     // range 125 K / 25
      {1, 10, 700, 800, 2, 30, 0.02, -0.02, false},   // range 100 K / 25
  };
  for (const Case& c : cases) {
    Searchset w;
    Avmode = c.avmode;
    Dangle = c.dangle;
    Searchset::Window(c.tlow, c.thigh, c.plow, c.phigh);
    EXPECT_EQ(Straightenough(c.s1, c.s2), c.straight) << c.avmode << " " << c.phigh << " " << c.thigh;
  }
}

}  // namespace
}  // namespace kd
