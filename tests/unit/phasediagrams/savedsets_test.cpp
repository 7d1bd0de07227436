// The end-member stage's diagram type from the fixed conditions, and the
// phase sets it hands to the enumeration of assemblages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "io/bitsets.h"
#include "io/ioglobal.h"
#include "model/diagramrun.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/reactions.h"
#include "model/solvertables.h"
#include "model/valuelists.h"
#include "phasediagrams/savedsets.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using namespace kdtest;

// One case of Setdiagrammode: the fixed conditions set before the call and the typed answers, then
// the expected Diagrammode, the two flags, the two variables and whether the info prompt was
// shown.
struct Modecase {
  std::string name;
  int32_t fluidpos;
  bool xco2set;
  int32_t nlx, nllna;
  bool pfixed, tfixed;
  int32_t variance, nlt;
  std::string answers;
  int32_t mode;
  bool proceed, saveexcluded;
  int32_t calcvariable, othervariable;  // unchanged: 0, 1 as they were
  bool asked;
};

class Diagramtype : public ::testing::TestWithParam<Modecase> {};

TEST_P(Diagramtype, FromTheFixedConditions) {
  const Modecase& c = GetParam();
  bool saveexcluded = false;
  bool proceed = false;
  // The setup runs inside Runconsole so that the answers are typed to whatever Setdiagrammode
  // asks.
  const Outcome out = Runconsole(
      [&] {
        Resetkdglobal();
        Resetsolvertables();
        Resetvaluelists();
        Fluidpos = c.fluidpos;
        Xco2set = c.xco2set;
        Nlx = c.nlx;
        Nllna = c.nllna;
        // A window whose high end equals its low end is what makes pressure, or temperature below,
        // fixed.
        Plow = 2;
        Phigh = c.pfixed ? 2 : 13;
        Tlow = 773;
        Thigh = c.tfixed ? 773 : 1073;
        Variance = c.variance;
        Nlt = c.nlt;
        Calcvariable = Solvedp;
        Othervariable = Gridt;
        Setdiagrammode(saveexcluded, proceed);
      },
      c.answers);
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Diagrammode, c.mode);
  EXPECT_EQ(proceed, c.proceed);
  EXPECT_EQ(saveexcluded, c.saveexcluded);
  EXPECT_EQ(Calcvariable, c.calcvariable);
  EXPECT_EQ(Othervariable, c.othervariable);
  // Asked is true when the prompt ending "info ? " reached the screen.
  EXPECT_EQ(out.screen.find("info ? ") != std::string::npos, c.asked) << out.screen;
  if ((c.mode == 1 || c.mode == 2) && c.proceed) {
    if (!c.xco2set) {
      // The expected mean is built from the float values of 0.2 and 0.8: (0.2000000030 +
      // 0.8000000119) / 2 is about 7.5e-9 above 0.5, far outside what EXPECT_DOUBLE_EQ allows.
      EXPECT_DOUBLE_EQ(Fixedxco2, (static_cast<double>(0.2f) + static_cast<double>(0.8f)) / 2);
      EXPECT_NE(out.screen.find("need to set x(CO2) values"), std::string::npos);
    }
  }
  // The globals are reset again so that this case's window and mode do not leak into later tests.
  Resetkdglobal();
  Resetsolvertables();
  Resetvaluelists();
}

// Traced by pairs: with a fixed activity and neither window fixed, an empty answer gives mode 4 as
// a fixed pressure does, and "no" gives mode 3 as a fixed temperature does.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Diagramtype,
    ::testing::Values(
        Modecase{"nofluid_P_fixed_nothing_to_do", 0, false, 0, 0, true, false, 1, 3, "", 0, false, true, 0, 1, false},
        Modecase{"nofluid_univariant_T_grid", 0, false, 0, 0, false, false, 1, 4, "", 0, true, true, 0, 1, false},
        Modecase{"nofluid_univariant_one_T", 0, false, 0, 0, false, false, 1, 1, "", 0, true, true, 1, 0, false},
        Modecase{"nofluid_invariant", 0, false, 0, 0, false, false, 0, 4, "", 0, true, true, 1, 0, false},
        Modecase{"lna_P_fixed", 0, false, 0, 3, true, false, 1, 4, "", 4, true, true, 1, 3, false},
        Modecase{"lna_T_fixed", 0, false, 0, 3, false, true, 1, 4, "", 3, true, true, 0, 3, false},
        Modecase{"lna_asked_empty_is_T", 0, false, 0, 3, false, false, 1, 4, "\n", 4, true, false, 1, 3, true},
        Modecase{"lna_asked_no_is_P", 0, false, 0, 3, false, false, 1, 4, "no\n", 3, true, false, 0, 3, true},
        Modecase{"one_fixed_xco2_as_no_fluid", 1, true, 1, 0, false, false, 1, 4, "", 0, true, true, 0, 1, false},
        Modecase{"free_xco2_T_fixed", 1, false, 0, 0, false, true, 1, 4, "0.2 0.8\n\n", 1, true, true, 0, 2, false},
        Modecase{"free_xco2_T_fixed_with_lna", 1, false, 0, 2, false, true, 1, 4, "0.2 0.8\n\n", 1, true, false, 0, 2,
                 false},
        Modecase{"free_xco2_both_fixed", 1, false, 0, 0, true, true, 1, 4, "", 2, false, true, 0, 1, false},
        Modecase{"free_xco2_asked", 1, false, 0, 0, false, false, 1, 4, "\n0.2 0.8\n\n", 2, true, false, 1, 2, true},
        Modecase{"several_xco2_P_fixed", 1, true, 3, 2, true, false, 1, 4, "", 2, true, true, 1, 2, false}),
    [](const ::testing::TestParamInfo<Modecase>& info) { return info.param.name; });

// With variance 0 the pressure window 2 to 13 is filled at unit steps, giving 12 values: Lp[1] = 2
// up to Lp[12] = 13.
TEST(Diagramtype, InvariantPressuresSpanTheWindow) {
  bool saveexcluded = false;
  bool proceed = false;
  const Outcome out = Runconsole([&] {
    Resetkdglobal();
    Resetvaluelists();
    Plow = 2;
    Phigh = 13;
    Tlow = 773;
    Thigh = 1073;
    Variance = 0;
    Setdiagrammode(saveexcluded, proceed);
  });
  EXPECT_FALSE(out.ended) << out.screen;
  ASSERT_EQ(Nlp, 12);
  for (int32_t i = 1; i <= 12; ++i) EXPECT_FLOAT_EQ(Lp[i], static_cast<float>(i + 1)) << i;
  Resetkdglobal();
  Resetvaluelists();
}

// Five stage end-members: H2O and CO2 of the fluid (phase 1), then cc, q, wo
// (phases 3, 4, 5; phase 2 a solid solution that takes no part).
struct Savefixture : ::testing::Test {
  // isfluid is indexed by the full end-member list, phaseof and oldindex by the five stage
  // end-members.
  Arr<bool, 1, Maxworkem> isfluid;
  Arr<int32_t, 1, Maxworkem> phaseof, oldindex;
  // Every module the sets read and write.
  static void Resetmodules() {
    Resetkdglobal();
    Resetsolvertables();
    Resetdiagramrun();
    Resetphasemarks();
    Resetreactions();
    Resetgeneration();
  }
  void SetUp() override {
    Resetmodules();
    Resetioglobal();  // the member values of the sets
    // Saveinfo reads reaction rows from R, so a fresh block is made for every test and dropped in
    // TearDown.
    R = std::make_unique<Rblock>();
    Ncv = 5;
    Fluidpos = 1;
    H2opos = 1;
    Co2pos = 2;
    // Entry 0 only pads the array so that it can be read from index 1.
    const int32_t phases[6] = {0, 1, 1, 3, 4, 5};
    for (int32_t i = 1; i <= 5; ++i) {
      phaseof[i] = phases[i];
      oldindex[i] = i + 2;  // the solid solution's two end-members come first in the full list
      // Full places 3 and 4, which are stage members 1 and 2 (H2O and CO2), are the fluid ones.
      isfluid[i + 2] = i <= 2;
    }
  }
  void TearDown() override {
    R.reset();
    Ibit.reset();
    Resetmodules();
  }
  // Builds the expected set from phase numbers, not stage end-members, since the saved sets are
  // over phases.
  static Phaseset Set(std::initializer_list<int32_t> members) {
    Phaseset s = 0;
    for (int32_t m : members) Bset(s, m);
    return s;
  }
};

TEST_F(Savefixture, ReactionWithBothFluidSpeciesHoldsTheFluidOnce) {
  Variance = 1;
  Pxco2 = 1;
  Nr = 2;
  // cc + q = wo + CO2, and 2 H2O + CO2 + cc = wo: made-up rows.
  (*R)[1][2] = 1;
  (*R)[1][3] = -1;
  (*R)[1][4] = -1;
  (*R)[1][5] = 1;
  (*R)[2][1] = -2;
  (*R)[2][2] = -1;
  (*R)[2][3] = -1;
  (*R)[2][5] = 1;
  Saveinfo(isfluid, phaseof, oldindex, false);
  // Row 1 touches stage members 2 to 5, which are phases 1, 3, 4, 5; row 2 touches members 1, 2,
  // 3, 5, whose two fluid species both map to phase 1, giving {1, 3, 5}.
  ASSERT_EQ(Nprbit, 2);
  EXPECT_EQ(Prbit[1], Set({1, 3, 4, 5}));
  EXPECT_EQ(Prbit[2], Set({1, 3, 5}));
  EXPECT_EQ(Npex, 0);
}

TEST_F(Savefixture, ExcludedSetsWithoutFluidAreKept) {
  Variance = 2;
  Diagrammode = Diagrampt;
  Nr = 1;
  (*R)[1][3] = 1;
  Nex1 = 2;
  // Exem lists single excluded stage end-members and Exa excluded pairs; any set holding a fluid
  // end-member is dropped.
  Exem[1] = 2;  // CO2: a fluid end-member, not kept
  Exem[2] = 4;  // q
  Nex = 2;
  Bset2(Exa[1], 1);
  Bset2(Exa[1], 3);  // H2O with cc: not kept
  Bset2(Exa[2], 3);
  Bset2(Exa[2], 5);  // cc with wo
  Saveinfo(isfluid, phaseof, oldindex, true);
  EXPECT_EQ(Nprbit, 0);  // variance 2 on a P-T diagram adds nothing
  ASSERT_EQ(Npex, 2);
  EXPECT_EQ(Pexa[1], Set({4}));
  EXPECT_EQ(Pexa[2], Set({3, 5}));
}

TEST_F(Savefixture, InvariantPointsOfThePTDiagram) {
  Variance = 0;
  Diagrammode = Diagrampt;
  // Only this test allocates Ibit; TearDown releases it.
  Ibit = std::make_unique<Ibitblock>();
  Nint = 1;
  // Stage members 2, 3, 4 (CO2, cc, q) map to phases 1, 3, 4.
  Bset2((*Ibit)[1], 2);
  Bset2((*Ibit)[1], 3);
  Bset2((*Ibit)[1], 4);
  Saveinfo(isfluid, phaseof, oldindex, false);
  ASSERT_EQ(Nprbit, 1);
  EXPECT_EQ(Prbit[1], Set({1, 3, 4}));
}

TEST_F(Savefixture, FullExcludedListTakesNoMoreAndSaysSoOnce) {
  Variance = 2;
  // One place is left, so of the three single exclusions only the first, cc as phase 3, is stored.
  Npex = Maxpexa - 1;
  Nex1 = 3;
  Exem[1] = 3;
  Exem[2] = 4;
  Exem[3] = 5;
  const Outcome out = Runconsole([&] { Saveinfo(isfluid, phaseof, oldindex, true); });
  EXPECT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(Npex, Maxpexa);
  EXPECT_EQ(Pexa[Maxpexa], Set({3}));
  const std::string note = "phase-set list full (60)";
  const std::size_t at = out.screen.find(note);
  EXPECT_NE(at, std::string::npos) << out.screen;
  // Searching again from just past the first note checks that the two refused sets print nothing
  // more.
  EXPECT_EQ(out.screen.find(note, at + 1), std::string::npos) << out.screen;
}

}  // namespace
}  // namespace kd
