// Phases in excess: the fluid question, the script's names, the offer list,
// the typed names, and the components of the excess phases.
#include "choices/excess.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Choices;
using kdtest::Places;

// Places follow the order phases are added: gt 1, bi 2, q 3, H2O 4, ky 5, sill 6. The reply marks
// q at 3 and H2O at 4. ky at 5 ends up marked as well, in both Pinex and Pmbp, although it was
// never offered. That gives places 3 4 5 and counts of 3.
TEST(Phasesinexcess, OfferListTypedNamesAndTheLogActivityPhase) {
  Choices c("q H2O\n");
  Addsolution("gt", {"py", "alm"});
  Addsolution("bi", {"phl", "ann"});
  Addpure("q");
  Addpure("H2O");
  Addpure("ky");
  Addpure("sill");
  Fluidtype = Fluidh2o;
  Lnaname = "ky";
  Control1.fluidexcess = No;
  // Left over from an earlier calculation.
  Pinex[2] = Pinex[40] = Pmbp[40] = true;
  // Npex starts at 7 and the stale marks sit at 2 and 40, so the expectations show the call clears
  // both and resets Npex to 0.
  Npex = 7;
  Phasesinexcess();
  // H2O and the log-activity phase are not offered; H2O typed all the same.
  EXPECT_EQ(c.Screen(),
            "fluid not in excess (from script)\n"
            "gt  bi  q  sill  \n"
            "in excess: names : ");
  EXPECT_EQ(Places(Pinex), "3 4 5");
  EXPECT_EQ(Places(Pmbp), "3 4 5");
  EXPECT_EQ(Npinex, 3);
  EXPECT_EQ(Npmbp, 3);
  EXPECT_EQ(Npex, 0);
  EXPECT_FALSE(Autoaddf);
  EXPECT_EQ(c.Main(), "");
}

// With gt as the only phase nothing is asked or shown. The marks and counts set beforehand are all
// cleared, and the Ask in setexcess is left as it was.
TEST(Phasesinexcess, OnePhaseAsksNothing) {
  Choices c;
  Addsolution("gt", {"py", "alm"});
  Fluidtype = Fluidh2o;
  Control1.fluidexcess = Yes;
  Control1.setexcess = Ask;
  Pinex[1] = Pmbp[1] = true;
  Npinex = Npmbp = Npex = 1;
  Phasesinexcess();
  EXPECT_EQ(c.Screen(), "");
  EXPECT_EQ(Places(Pinex), "");
  EXPECT_EQ(Places(Pmbp), "");
  EXPECT_EQ(Npinex + Npmbp + Npex, 0);
  EXPECT_EQ(Control1.setexcess, Ask);
}

// setexcess Yes with no names writes the no-phases line to the screen and to the main output. The
// fluid solution at place 2 is still marked. Autoaddf stays false, as it does in every case here
// where the fluid is a solution phase.
TEST(Phasesinexcess, ScriptWithoutNamesStillAddsTheFluid) {
  Choices c;
  Addsolution("gt", {"py", "alm"});
  Addsolution("fluid", {"H2O", "CO2"});
  Addpure("q");
  Fluidtype = Fluidphase;
  Control1.fluidexcess = Yes;
  Control1.setexcess = Yes;
  Phasesinexcess();
  EXPECT_EQ(c.Screen(),
            "fluid in excess (from script)\n"
            "no phases in excess (from script)\n");
  EXPECT_EQ(c.Main(), "no phases in excess (from script)\n");
  EXPECT_EQ(Places(Pinex), "2");
  EXPECT_FALSE(Autoaddf);
}

// Names are matched as typed, so "Q" does not find q. ky at 3 and gt at 1 are marked, which gives
// Npinex 2.
TEST(Phasesinexcess, ScriptNamesShownAsWritten) {
  Choices c("\n");
  Addsolution("gt", {"py", "alm"});
  Addpure("q");
  Addpure("ky");
  Control1.setexcess = Yes;
  Control1.nexcess = 3;
  Control1.excessnames[1] = "ky";
  Control1.excessnames[2] = "Q";
  Control1.excessnames[3] = "gt";
  Phasesinexcess();
  // "Q" is shown as written, then asked for again and dropped by the empty reply.
  EXPECT_EQ(c.Screen(),
            "phases in excess: ky Q gt  (from script)\n"
            "bad name : replace Q with  : ");
  EXPECT_EQ(c.Main(), "phases in excess: ky Q gt  (from script)\n");
  EXPECT_EQ(Places(Pinex), "1 3");
  EXPECT_EQ(Npinex, 2);
}

// One row of the fluid question: the case name, the Fluidtype value, a function adding the phases,
// the typed reply, the expected screen, the expected marked places and the expected Autoaddf.
struct Fluidcase {
  const char* what;
  int32_t fluidtype;
  std::function<void()> phases;
  std::string answer;
  std::string screen;
  std::string inexcess;
  bool autoaddf;
};

class Fluidquestion : public ::testing::TestWithParam<Fluidcase> {};

// "fluidexcess" ask, with the script naming q in excess.
TEST_P(Fluidquestion, ByKindOfFluid) {
  const Fluidcase& f = GetParam();
  Choices c(f.answer);
  // Phases are added before Fluidtype is set. With setexcess Yes the script supplies q, so the
  // reply only ever answers the fluid question.
  f.phases();
  Fluidtype = f.fluidtype;
  Control1.fluidexcess = Ask;
  Control1.setexcess = Yes;
  Control1.nexcess = 1;
  Control1.excessnames[1] = "q";
  Phasesinexcess();
  EXPECT_EQ(c.Screen(), f.screen);
  EXPECT_EQ(Places(Pinex), f.inexcess);
  EXPECT_EQ(Autoaddf, f.autoaddf);
  // The answer is not stored in the script word.
  EXPECT_EQ(Control1.fluidexcess, Ask);
}

// The script's line, shown after any fluid question; when the fluid was taken, "additionally"
// comes just before it.
const std::string Fromscript = "phases in excess: q  (from script)\n";

// An empty reply counts as yes and "n" declines. "yes" is taken like "y". Only the pure H2O and
// CO2 cases set Autoaddf; the fluid solutions are marked at place 1 beside q at 2, with Autoaddf
// false. Types 6 and 7 ask the aqueous form of the question. Each test is named from what.
INSTANTIATE_TEST_SUITE_P(
    Phasesinexcess, Fluidquestion,
    ::testing::Values(
        Fluidcase{"none", 0, [] { Addpure("q"); Addpure("ky"); }, "", Fromscript, "1", false},
        Fluidcase{"water", 1, [] { Addpure("q"); Addpure("H2O"); }, "\n",
                  "fluid in excess ? additionally " + Fromscript, "1 2", true},
        Fluidcase{"water_no", 1, [] { Addpure("q"); Addpure("H2O"); }, "n\n", "fluid in excess ? " + Fromscript,
                  "1", false},
        Fluidcase{"co2", 2, [] { Addpure("q"); Addpure("CO2"); }, "y\n",
                  "fluid in excess ? additionally " + Fromscript, "1 2", true},
        Fluidcase{"fluidphase", 3,
                  [] {
                    Addsolution("fluid", {"H2O", "CO2"});
                    Addpure("q");
                  },
                  "\n", "fluid in excess ? additionally " + Fromscript, "1 2", false},
        // H2O and CO2 as two pure phases: neither question fits, nothing is
        // asked and the fluid is not in excess.
        Fluidcase{"separate", 4,
                  [] {
                    Addpure("q");
                    Addpure("H2O");
                    Addpure("CO2");
                  },
                  "", Fromscript, "1", false},
        Fluidcase{"aqueous", 6,
                  [] {
                    Addsolution("aq", {"H2O", "Na+"});
                    Addpure("q");
                  },
                  "\n", "aqueous fluid in excess ? additionally " + Fromscript, "1 2", false},
        Fluidcase{"aqueousco2", 7,
                  [] {
                    Addsolution("aq", {"H2O", "CO2", "Na+"});
                    Addpure("q");
                  },
                  "yes\n", "aqueous fluid in excess ? additionally " + Fromscript, "1 2", false}),
    [](const auto& info) { return std::string(info.param.what); });

// The reply is stored in setexcess. After y the script's q is taken and the trailing ky line is
// never read. After n the offer list is shown and the typed ky at place 2 is marked instead.
TEST(Phasesinexcess, SetexcessQuestionStoresTheAnswer) {
  for (const std::string answer : {"y", "n"}) {
    Choices c(answer + "\nky\n");
    Addpure("q");
    Addpure("ky");
    Control1.setexcess = Ask;
    Control1.nexcess = 1;
    Control1.excessnames[1] = "q";
    Phasesinexcess();
    const std::string asked = "use in excess phases specified in datafile ? ";
    if (answer == "y") {
      EXPECT_EQ(c.Screen(), asked + Fromscript);
      EXPECT_EQ(Control1.setexcess, Yes);
      EXPECT_EQ(Places(Pinex), "1");
    } else {
      EXPECT_EQ(c.Screen(), asked + "q  ky  \nin excess: names : ");
      EXPECT_EQ(Control1.setexcess, No);
      EXPECT_EQ(Places(Pinex), "2");
    }
  }
}

// With no script the offer list is shown at once. The first zz takes the reply ky. The second zz
// takes yy, which is still unknown, so it is dropped; q at 1 and ky at 2 are marked.
TEST(Phasesinexcess, UnknownNamesReplacedOnce) {
  Choices c("zz q zz\nky\nyy\n");
  Addpure("q");
  Addpure("ky");
  Addpure("sill");
  Phasesinexcess();
  // Each unknown word is asked for once: the first replaced by ky, the second
  // by another unknown name; the repeated q is harmless.
  EXPECT_EQ(c.Screen(),
            "q  ky  sill  \n"
            "in excess: names : bad name : replace zz with  : "
            "bad name : replace zz with  :  still a bad name: name ignored\n");
  EXPECT_EQ(Places(Pinex), "1 2");
  EXPECT_EQ(Npinex, 2);
}

// Places run ol 1, opx 2, per 3, q 4. fo brings components 1 and 3, fa brings 2 and 3, per brings
// 1 and q brings 3. Mustox marks the components of the excess solution phases that no excess pure
// phase brings. ol with per gives 2 3, adding q leaves 2, per alone gives nothing and ol alone
// gives 1 2 3.
TEST(Cinex, ComponentsOnlyTheExcessSolutionPhasesBring) {
  Choices c;
  Nuv = 3;  // MgO, FeO, SiO2
  Addsolution("ol", {"fo", "fa"});
  Addsolution("opx", {"en", "fs"});
  Addpure("per");
  Addpure("q");
  Solutionphaserecord& ol = (*Prec1)[1];
  ol.ems[1].comp[1] = 2;
  ol.ems[1].comp[3] = 1;
  ol.ems[2].comp[2] = 2;
  ol.ems[2].comp[3] = 1;
  (*Prec1)[2].ems[1].comp[3] = 2;  // not in excess: no effect
  (*Prec0)[1].comp[1] = 1;
  (*Prec0)[2].comp[3] = 1;
  // A mark left at 5 beforehand appears in no expected list.
  Mustox[5] = true;
  struct Case {
    std::vector<int32_t> excess;
    std::string marked;
  };
  for (const Case& k : std::vector<Case>{{{1, 3}, "2 3"}, {{1, 3, 4}, "2"}, {{3}, ""}, {{1}, "1 2 3"}}) {
    // Pinex is refilled for each case, so Cinex sees only that case's phases.
    Pinex.Fill(false);
    for (int32_t p : k.excess) Pinex[p] = true;
    Cinex();
    EXPECT_EQ(Places(Mustox), k.marked) << k.excess.size();
    // The expected count comes from the expected text, which holds single-digit places joined by
    // spaces: "2 3" has size 3, giving (3+1)/2 = 2.
    EXPECT_EQ(Nmustox, static_cast<int32_t>(k.marked.empty() ? 0 : (k.marked.size() + 1) / 2));
  }
}

}  // namespace
}  // namespace kd
