/*
 * Drives Rockcalcs, the loop over one rock, with answers queued in advance, and checks how it
 * reads exclusions, activity edits, the window and the calculation code. Each test's answer string
 * runs pass by pass: whether the data are ok, then exclusions and edits, then the window answers
 * in Window, then the questions that close the pass. The screen is searched afterwards, and Count
 * tallies how often a prompt appeared, which shows how many times Rockcalcs asked it.
 */
#include <gtest/gtest.h>

#include <string>

#include "avpt/menuentries.h"
#include "avpttest.h"
#include "control/controlrecords.h"
#include "io/console.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Linearrock;

// The linear rock with its reactions given as by a script, so that no set is
// generated; answers typed in advance. The window answers: T 527 C (800 K),
// P 1..20 kbar.
struct Scriptrock : Linearrock {
  // calctype goes to Controlg; the menu test passes -1, with which Rockcalcs asks for a code.
  explicit Scriptrock(const std::string& answers, int32_t calctype = 1) : Linearrock(0.5, answers) {
    Control2.setisr = Yes;
    Control2.isrlength = Ncv;
    Controlg.calctype = calctype;
  }
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Searching again from at + 1 counts overlapping occurrences too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const char* const Window = "527\n1 20\n";

TEST(Rockcalcs, ANameGivenTwiceIsExcludedOnce) {
  Scriptrock rock(std::string("no\nA A\nyes\n") + Window + "no\n");
  Rockcalcs();
  EXPECT_EQ(Nex1, 1);
  // End-member 1 is A; typing it twice leaves one exclusion, and the average is still written.
  EXPECT_EQ(Exem[1], 1);
  EXPECT_NE(rock.console.Screen().find("For T = 527 \xA1" "C, av P = "), std::string::npos) << rock.console.Screen();
}

TEST(Rockcalcs, OnlyARealChangeAsksToContinueWithIt) {
  struct Case {
    const char* what;
    const char* pass1;  // answers from "these data ok" to the edits' end
    bool asked;
  };
  // B starts at 0.6 with sd 0.05, so retyping those values is no change. An exclusion of C counts
  // as a change even when the edit after it leaves B as it was.
  const Case cases[] = {
      {"an edit to the same values", "no\n\nyes\nB\n0.6\n0.05\n*\n", false},
      {"an edit of the activity", "no\n\nyes\nB\n0.5\n0.05\n*\n", true},
      {"an edit of the sd", "no\n\nyes\nB\n0.6\n0.04\n*\n", true},
      {"an exclusion, then an edit to the same values", "no\nC\nno\nB\n0.6\n0.05\n*\n", true},
      {"nothing typed, nothing else to change", "no\n\nno\n", false},
  };
  for (const Case& c : cases) {
    // Pass 2: continue (when asked), data ok, same window, no more passes.
    Scriptrock rock(std::string(c.pass1) + Window + "yes\n" + (c.asked ? "yes\n" : "") + "yes\nyes\nno\n");
    Rockcalcs();
    const std::string screen = rock.console.Screen();
    EXPECT_EQ(Count(screen, "continue with/add to data changes in last calculation ? "), c.asked ? 1 : 0)
        << c.what << "\n" << screen;
    EXPECT_EQ(Count(screen, "same PT window ? "), 1) << c.what;
    EXPECT_EQ(Count(screen, "more calculations with this rock ? "), 2) << c.what;
  }
}

TEST(Rockcalcs, NoToContinuingRestoresTheStartingData) {
  Scriptrock rock(std::string("no\nC\nno\nB\n0.5\n0.04\n*\n") + Window + "yes\nno\nyes\nyes\nno\n");
  Rockcalcs();
  // Both the exclusion of C and B's edit to 0.5 and 0.04 are undone, leaving no exclusions and B
  // back at 0.6 and 0.05.
  EXPECT_EQ(Nex1, 0);
  EXPECT_EQ(Activity[2], 0.6);
  EXPECT_EQ(Sdactivity[2], 0.05);
}

TEST(Rockcalcs, ActivitiesOutsideZeroToOneAreAskedAgain) {
  Scriptrock rock(std::string("no\n\nyes\nB\n0\n1.5\n1\n0.05\n*\n") + Window + "no\n");
  Rockcalcs();
  // 0 and 1.5 are each refused once. 1 is the first value in range, so it is kept, and 0.05 then
  // answers the sd.
  EXPECT_EQ(Count(rock.console.Screen(), "should be 0 < activity <= 1 : try again : "), 2);
  EXPECT_EQ(Activity[2], 1);
}

TEST(Rockcalcs, DataOkFromTheScriptSkipsTheTableOfThePassOnly) {
  Scriptrock rock(std::string(Window) + "yes\nyes\nyes\nno\n");
  // This is set after the rock is built, so pass 1 skips the question and pass 2 asks it; the line
  // of asterisks comes before that one ask.
  Control2.dataok = Yes;
  Rockcalcs();
  const std::string screen = rock.console.Screen();
  EXPECT_EQ(Count(screen, "these data ok ? "), 1);
  EXPECT_LT(screen.find("**************************************"), screen.find("these data ok ? ")) << screen;
}

TEST(Rockcalcs, ActivityTableInBlocksOfSeven) {
  Scriptrock rock(std::string("yes\n") + Window + "no\n");
  // G to O add nine members with activity 0.5 and no sd, giving 15, so isrlength is reset to the
  // new Ncv.
  for (char c = 'G'; c <= 'O'; ++c) rock.Member(std::string(1, c).c_str(), -10, 0.01f, 1, 0.5, 0, 0);
  ASSERT_EQ(Ncv, 15);
  Control2.isrlength = Ncv;
  Rockcalcs();
  EXPECT_NE(rock.console.Screen().find("\n"
                                       "              A        B        C        D        E        F        G\n"
                                       "     a    0.800    0.600    0.900    0.500    0.700    0.400    0.500\n"
                                       " sd(a)   0.0500   0.0500   0.0300   0.0500   0.0500   0.0600        0\n"
                                       "\n"
                                       "              H        I        J        K        L        M        N\n"
                                       "     a    0.500    0.500    0.500    0.500    0.500    0.500    0.500\n"
                                       " sd(a)        0        0        0        0        0        0        0\n"
                                       "\n"
                                       "              O\n"
                                       "     a    0.500\n"
                                       " sd(a)        0\n"
                                       "\n"
                                       "these data ok ? "),
            std::string::npos)
      << rock.console.Screen();
}

TEST(Rockcalcs, AnyOtherMenuAnswerRunsAverageP) {
  // The code 7 falls to the default, which sets Avmode to Averagingp over the Averagingt set
  // before.
  Scriptrock rock(std::string("7\nyes\n") + Window + "no\n", -1);
  Avmode = Averagingt;
  Rockcalcs();
  EXPECT_EQ(Avmode, Averagingp);
  EXPECT_NE(rock.console.Screen().find("code : "), std::string::npos);
  EXPECT_NE(rock.console.Screen().find("Average pressures"), std::string::npos);
}

TEST(Rockcalcs, DiagnosticsAnswerIsStoredTheOtherWayRound) {
  struct Case {
    const char* answer;
    Yesnoask stored;
  };
  const Case cases[] = {{"yes", No}, {"no", Yes}};
  for (const Case& c : cases) {
    // yes stores No and no stores Yes, the reverse of the answer typed.
    Scriptrock rock(std::string("yes\n") + Window + c.answer + "\nno\n");
    Control2.diagnostics = Ask;
    Rockcalcs();
    EXPECT_EQ(Control2.diagnostics, c.stored) << c.answer;
    // At its own middle a fit of 0.29 prints diagnostics only when always asked for.
    EXPECT_EQ(rock.console.Screen().find("corresponding average P") != std::string::npos, c.stored == Yes);
  }
}

}  // namespace
}  // namespace kd
