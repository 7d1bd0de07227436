/*
 * Tests for the other script readers, Readcontrol0, Readcontrol2 and Readcontrol3, and for
 * Windowrelated, which handles one window or interval keyword line. All run through
 * kdtest::Scriptfixture. Most cases run one script, then inspect Control0, Control2, Control3 and
 * Controlg or the global window, fluid and reaction values. Choice words follow yes 0, no 1 and
 * ask 2, with a missing word meaning yes. The tests also cover which values outlast a script, how
 * each reader ends at an asterisk line, exact keyword matching, and the fatal stop when setisr
 * rows overflow the reaction matrix.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "control/controltest.h"
#include "control/reactionscript.h"
#include "control/rockscript.h"
#include "control/scriptsyntax.h"
#include "control/tablescript.h"

namespace kd {
namespace {

using Scripttest = kdtest::Scriptfixture;

TEST_F(Scripttest, EmptyScriptLeavesDefaultsAndClosesTheDatafile) {
  // Values set beforehand are replaced: each reader's reset gives calctype -1 and tables 0, even
  // for an empty script.
  Controlg.calctype = 4;
  Control2.tables = 1;
  for (auto reader : {Readcontrol0, Readcontrol2, Readcontrol3}) {
    Read(reader, "");
    EXPECT_EQ(Controlg.calctype, -1);
    EXPECT_EQ(Control2.tables, 0);
  }
}

// A reader, a one-line script and a check on the globals after it.
struct Keywordcase {
  void (*reader)();
  const char* script;
  std::function<bool()> holds;
};

TEST_F(Scripttest, KeywordLinesSetTheirFields) {
  // Notable rows: avtype sets calctype for Readcontrol2 but not for Readcontrol3, and a setlinear
  // non-number leaves Dangle 0. setrockname no stores no name, and setfluid takes fractions such
  // as 1/4. Text after % is ignored, and Readcontrol0 leaves setTwindow at 1.
  const std::vector<Keywordcase> cases = {
      {Readcontrol0, "printcov\n", [] { return Control0.printcov == 0; }},
      {Readcontrol0, "printcor ask\n", [] { return Control0.printcor == 2; }},
      {Readcontrol0, "printcov no\n", [] { return Control0.printcov == 1; }},
      {Readcontrol2, "tables no\n", [] { return Control2.tables == 1; }},
      {Readcontrol2, "progress ask\n", [] { return Control2.progress == 2; }},
      {Readcontrol2, "oisr\n", [] { return Control2.oisr == 0; }},
      {Readcontrol2, "dataok yes\n", [] { return Control2.dataok == 0; }},
      {Readcontrol2, "fluidpresent no\n", [] { return Control2.fluidpresent == 1; }},
      {Readcontrol2, "diagnostics no\n", [] { return Control2.diagnostics == 1; }},
      {Readcontrol2, "makeinfo\n", [] { return Control2.makeinfo == 0; }},
      {Readcontrol2, "incthermo\n", [] { return Control2.incthermo == 0; }},
      {Readcontrol2, "printcov\n", [] { return Control2.printcov == 0; }},
      {Readcontrol2, "usedefsda no\n", [] { return Controlg.usedefsda == 1; }},
      {Readcontrol2, "defsdaparams ask\n", [] { return Controlg.defsdaparams == 2; }},
      {Readcontrol2, "avtype 3\n", [] { return Controlg.calctype == 3; }},
      {Readcontrol2, "setlinear 2.5\n", [] { return Control2.setlinear == 0 && Dangle == 2.5f; }},
      {Readcontrol2, "setlinear yes x\n", [] { return Control2.setlinear == 1 && Dangle == 0; }},
      {Readcontrol2, "setrockname yes rockA\n", [] { return Runname == "rockA"; }},
      {Readcontrol2, "setrockname no rockA\n", [] { return Runname.empty(); }},
      {Readcontrol2, "setfluid 0.3 0.7\n",
       [] { return Control2.setfluid == 0 && Fixedxco2 == double(0.3f) && Fixedxh2o == double(0.7f); }},
      {Readcontrol2, "setfluid ask 1/4 3/4\n", [] { return Control2.setfluid == 2 && Fixedxco2 == 0.25; }},
      {Readcontrol3, "doallr no\n", [] { return Control3.doallr == 1; }},
      {Readcontrol3, "allphases\n", [] { return Control3.allphases == 0; }},
      {Readcontrol3, "fluidexcess no\n", [] { return Control3.fluidexcess == 1; }},
      {Readcontrol3, "fluidpresent yes\n", [] { return Control3.fluidpresent == 0; }},
      {Readcontrol3, "incthermo\n", [] { return Control3.incthermo == 0; }},
      {Readcontrol3, "doetl\n", [] { return Control3.setetl == 0; }},
      {Readcontrol3, "setetl ask\n", [] { return Control3.setetl == 2; }},
      {Readcontrol3, "calctatp no\n", [] { return Controlg.calctatp == 1; }},
      {Readcontrol3, "calch\n", [] { return Control1.calch == 0; }},
      {Readcontrol3, "calctype 5\n", [] { return Controlg.calctype == 5; }},
      {Readcontrol3, "avtype 3\n", [] { return Controlg.calctype == -1; }},
      {Readcontrol3, "setexcess q ky\n",
       [] { return Control3.setexcess == 0 && Control3.nexcess == 2 && Control3.excessnames[2] == "ky"; }},
      {Readcontrol3, "setexcess yes\n", [] { return Control3.setexcess == 1 && Control3.nexcess == 0; }},
      {Readcontrol3, "setexcess no q\n", [] { return Control3.setexcess == 1 && Control3.nexcess == 0; }},
      {Readcontrol3, "setfluid 0.5\n", [] { return Control3.setfluid == 1 && Fixedxco2 == 0; }},
      {Readcontrol3, "setPinterval 0.5\n", [] { return Controlg.setPinterval == 0 && Controlg.Pinterval == 0.5f; }},
      {Readcontrol3, "setTinterval ask 25\n", [] { return Controlg.setTinterval == 2 && Controlg.Tinterval == 25; }},
      {Readcontrol0, "setTwindow 500 700\n", [] { return Controlg.setTwindow == 1 && Tlow == 0; }},
      {Readcontrol2, "tables no % comment\n", [] { return Control2.tables == 1; }},
      {Readcontrol2, "% tables no\n", [] { return Control2.tables == 0; }},
  };
  for (const auto& c : cases) {
    // Runname and the fluid fractions outlast a script, so they are cleared by hand before each
    // case.
    Runname.clear();
    Fixedxco2 = Fixedxh2o = 0;
    Read(c.reader, c.script);
    EXPECT_TRUE(c.holds()) << c.script;
  }
  EXPECT_EQ(Screen(), "");
}

TEST_F(Scripttest, TemperatureWindowWithAndWithoutChoice) {
  // A stored window is in kelvin, so 500 gives 773, and no stores nothing. A line without two
  // numbers sets the choice to 0 yet leaves the bounds alone.
  struct {
    const char* line;
    int32_t choice;
    double tlow, thigh;
  } cases[] = {{"setTwindow 500 700\n", 0, 773, 973},
               {"setTwindow yes 500 700\n", 0, 773, 973},
               {"setTwindow no 500 700\n", 1, 0, 0},
               {"setTwindow ask 500 700\n", 2, 773, 973},
               {"setTwindow yes\n", 0, 0, 0},
               {"setTwindow 500\n", 0, 0, 0}};
  for (const auto& c : cases) {
    // The bounds are zeroed because no and short lines leave them untouched.
    Tlow = Thigh = 0;
    Read(Readcontrol3, c.line);
    EXPECT_EQ(Controlg.setTwindow, c.choice) << c.line;
    EXPECT_EQ(Tlow, c.tlow) << c.line;
    EXPECT_EQ(Thigh, c.thigh) << c.line;
  }
}

TEST_F(Scripttest, WindowKeywordsStoreSinglePrecisionValues) {
  // 1.1 is kept as the float 1.1f widened to double. The default windows are stored in kelvin, in
  // float, so 100.5 gives 373.5.
  Read(Readcontrol2, "setPwindow 1.1 8.5\nsetdefTwindow 100.5 900\nsetdefPwindow 1 10\n");
  EXPECT_EQ(Controlg.setPwindow, 0);
  EXPECT_EQ(Plow, double(1.1f));
  EXPECT_EQ(Phigh, 8.5);
  EXPECT_EQ(Controlg.defTlow, 373.5f);
  EXPECT_EQ(Controlg.defThigh, 1173.0f);
  EXPECT_EQ(Controlg.defPlow, 1.0f);
  EXPECT_EQ(Controlg.defPhigh, 10.0f);

  // After this script the default P window is 0.1-20: the numbers after no are not stored and the
  // reset values stand.
  Read(Readcontrol2, "setdefPwindow no 2 3\n");
  EXPECT_EQ(Controlg.defPlow, 0.1f);
  EXPECT_EQ(Controlg.defPhigh, 20.0f);
}

TEST_F(Scripttest, WindowsSurviveTheNextScript) {
  // The P window set by one script is still there after an empty one, with setPwindow back at 1.
  Read(Readcontrol3, "setPwindow 2 9\n");
  Read(Readcontrol3, "");
  EXPECT_EQ(Controlg.setPwindow, 1);
  EXPECT_EQ(Plow, 2);
  EXPECT_EQ(Phigh, 9);
}

TEST_F(Scripttest, EndLineRules) {
  // Readcontrol0 stops at any first word that begins with "*".
  Read(Readcontrol0, "printcov\n*more\nprintcor\n");
  EXPECT_EQ(Control0.printcov, 0);
  EXPECT_EQ(Control0.printcor, 1);
  // Readcontrol2 and Readcontrol3 stop only at "*" itself.
  Read(Readcontrol2, "tables no\n*more\ndiagnostics no\n*\noisr\n");
  EXPECT_EQ(Control2.tables, 1);
  EXPECT_EQ(Control2.diagnostics, 1);
  EXPECT_EQ(Control2.oisr, 1);
  // "*more" is passed over here as well, while the separate word "*" in "* end" stops the reading,
  // so incthermo keeps 1.
  Read(Readcontrol3, "doallr no\n*more\nallphases no\n* end\nincthermo\n");
  EXPECT_EQ(Control3.doallr, 1);
  EXPECT_EQ(Control3.allphases, 1);
  EXPECT_EQ(Control3.incthermo, 1);
}

TEST_F(Scripttest, KeywordsMatchExactlyAndCaseSensitively) {
  // A capital letter or a trailing letter makes a keyword unknown. These readers pass unknown
  // lines without any message, so every value keeps its reset state.
  Read(Readcontrol3, "SetTwindow 500 700\nsetTwindowx 500 700\nDoallr no\n");
  EXPECT_EQ(Controlg.setTwindow, 1);
  EXPECT_EQ(Tlow, 0);
  EXPECT_EQ(Control3.doallr, 2);
  EXPECT_EQ(Screen(), "");
}

TEST_F(Scripttest, CalctypeTakesTheSecondWordOnly) {
  // Only the word straight after calctype is read: yes, 200, a missing number and 1.5 all leave
  // -1, while -3 is accepted.
  struct {
    const char* line;
    int32_t calctype;
  } cases[] = {{"calctype yes 2\n", -1}, {"calctype 2\n", 2}, {"calctype 200\n", -1},
               {"calctype\n", -1},       {"calctype 1.5\n", -1}, {"calctype -3\n", -3}};
  for (const auto& c : cases) {
    Read(Readcontrol2, c.line);
    EXPECT_EQ(Controlg.calctype, c.calctype) << c.line;
  }
}

TEST_F(Scripttest, SetisrRowsFixTheirLengthByTheFirst) {
  // The first setisr row fixes the row length at its count of numbers, 4.
  Read(Readcontrol2, "setisr 1 -1 0 2\n");
  EXPECT_EQ(Nr, 1);
  EXPECT_EQ(Control2.isrlength, 4);
  // The second row comes after yes and is stored to the first row's length, so its fifth number is
  // dropped and (*R)[2][5] stays 0.
  Read(Readcontrol2, "setisr 1 -1 0 2\nsetisr yes 0 1 -1 1 5\n");
  EXPECT_EQ(Nr, 2);
  EXPECT_EQ(Control2.setisr, 0);
  EXPECT_EQ((*R)[2][1], 0);
  EXPECT_EQ((*R)[2][4], 1);
  EXPECT_EQ((*R)[2][5], 0);
  // A shorter third row is refused, leaving Nr 2 and setisr 1.
  Read(Readcontrol2, "setisr 1 -1 0 2\nsetisr yes 0 1 -1 1 5\nsetisr 1 1\n");
  EXPECT_EQ(Nr, 2);
  EXPECT_EQ(Control2.setisr, 1);
}

TEST_F(Scripttest, SetisrFailuresAndTheSurvivingRowLength) {
  // Rows of two numbers, a row holding 200, and a row after no each give no reaction and leave
  // setisr 1.
  Read(Readcontrol2, "setisr 1 -1\n");
  EXPECT_EQ(Nr, 0);
  EXPECT_EQ(Control2.setisr, 1);
  Read(Readcontrol2, "setisr 1 -1 200\n");
  EXPECT_EQ(Nr, 0);
  EXPECT_EQ(Control2.setisr, 1);
  Read(Readcontrol2, "setisr no 1 -1 2\n");
  EXPECT_EQ(Nr, 0);
  EXPECT_EQ(Control2.setisr, 1);
  // The row length of the last script remains after an empty one, while the row count is reset to
  // 0.
  Read(Readcontrol2, "setisr 1 2 3 4 5\n");
  Read(Readcontrol2, "");
  EXPECT_EQ(Control2.isrlength, 5);
  EXPECT_EQ(Nr, 0);
}

TEST_F(Scripttest, MoreSetisrRowsThanTheReactionMatrixHoldsStopTheRun) {
  std::string script;
  // 151 rows is one more than the matrix takes, so reading stops fatally after 150 are stored.
  for (int i = 0; i < 151; ++i) script += "setisr 1 -1 1\n";
  Opendata(script);
  EXPECT_EQ(kdtest::Stopstatus(Readcontrol2), Statusfatal);
  EXPECT_NE(Screen().find(" BOMBED in readcontrol2 : more than 150 reactions given by setisr"),
            std::string::npos);
  EXPECT_EQ(Nr, 150);
}

TEST_F(Scripttest, SetexcessKeepsSixNames) {
  // Only six of the eight excess names given are kept.
  Read(Readcontrol3, "setexcess a b c d e f g h\n");
  EXPECT_EQ(Control3.nexcess, 6);
  EXPECT_EQ(Control3.excessnames[6], "f");
  // The names survive the next reset; only their count goes.
  Read(Readcontrol3, "");
  EXPECT_EQ(Control3.nexcess, 0);
  EXPECT_EQ(Control3.excessnames[1], "a");
}

TEST_F(Scripttest, RocknameSurvivesAScriptWithoutIt) {
  Read(Readcontrol2, "setrockname rock1\n");
  // A bare setrockname does not clear the stored name.
  Read(Readcontrol2, "setrockname\n");
  EXPECT_EQ(Runname, "rock1");
  Read(Readcontrol2, "");
  EXPECT_EQ(Runname, "rock1");
}

TEST_F(Scripttest, SetfluidWithOneNumberLeavesTheFluid) {
  // One number is not a full fluid, so setfluid stays 1 and the earlier fractions remain.
  Fixedxco2 = 0.2;
  Fixedxh2o = 0.8;
  Read(Readcontrol2, "setfluid 0.4\n");
  EXPECT_EQ(Control2.setfluid, 1);
  EXPECT_EQ(Fixedxco2, 0.2);
  EXPECT_EQ(Fixedxh2o, 0.8);
}

TEST_F(Scripttest, DefunctKeywordsWriteTheirNotes) {
  // Each defunct keyword prints its note rather than a problem report, and setTwindow stays 1.
  Read(Readcontrol2, "setwindow 1 2\nsetinterval\n");
  EXPECT_EQ(Screen(),
            "\xA5 \"setwindow\" script now defunct: use \"setTwindow\", \"setPwindow\"\n"
            "\xA5 \"setinterval\" script now defunct: use \"setTinterval\", \"setPinterval\"\n");
  EXPECT_EQ(Controlg.setTwindow, 1);
}

TEST_F(Scripttest, WindowrelatedRefusesAnUnknownWindow) {
  Namelist words;
  words[1] = "x";
  int32_t status = 0;
  // A first argument of 7 is refused with an unknown message, and the call does not return
  // normally.
  EXPECT_NE(kdtest::Stopstatus([&] { Windowrelated(7, 0, 1, words, 1, status); }), kdtest::Returned);
  EXPECT_NE(Screen().find(" BOMBED in script : unknown"), std::string::npos);
}

TEST_F(Scripttest, WindowrelatedStatus) {
  Namelist words;
  words[1] = "setTinterval";
  words[2] = "ask";
  words[3] = "x";
  int32_t status = -1;
  // With "setTinterval ask x" the ask choice is stored and status comes back 3; with 20 in place
  // of x, status is 0 and the interval is stored as the float 20.
  Windowrelated(3, 2, 2, words, 3, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(Controlg.setTinterval, 2);
  words[3] = "20";
  Windowrelated(3, 2, 2, words, 3, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Controlg.Tinterval, 20.0f);
}

}  // namespace
}  // namespace kd
