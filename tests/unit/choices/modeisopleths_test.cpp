// Modal isopleths: the phases offered and chosen, zero modes, list and
// interval forms, the variance of one or two modes, and the solution phases
// that must be present.
#include "choices/modeisopleths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Bombed;
using kdtest::Choices;
using kdtest::Places;
using kdtest::Returned;
using kdtest::Stopstatus;

// Phase places: 1 gt, 2 bi, 3 q, 4 ky.
void Fourphases() {
  Addsolution("gt", {"py", "alm"});
  Addsolution("bi", {"phl", "ann"});
  Addpure("q");
  Addpure("ky");
}

// Copies row `row` of the isopleth values, positions 1 to Nliso[row], into a vector so that whole
// rows can be compared at once.
std::vector<float> Row(int32_t row) {
  std::vector<float> values;
  for (int32_t j = 1; j <= Nliso[row]; ++j) values.push_back(Liso[row][j]);
  return values;
}

// The screen text written before the first answer when no script phase is in use.
const std::string Offer = "you may set modal proportions, from:gt bi q ky \nwhich to set : ";
const std::string Form = ":\n 0: list of values\n 1: start, finish, interval\ncode : ";

// With zero modes on, each phase named gets a row holding only 0, and no form question is asked.
// Two modes take the variance from 2 to 0, and both solution phases join the phases that must be
// present, Pmbp.
TEST(Readmodeisopleths, ZeroModesOfTwoPhases) {
  Choices c("gt 2\n");
  Fourphases();
  Control1.zeromodeiso = Yes;
  Variance = 2;
  Readmodeisopleths();
  EXPECT_EQ(c.Screen(),
            "you may set zero modal proportions, from:gt bi q ky \nwhich to set : "
            "equilibia now effectively invariant (eg a point in PT)\n");
  EXPECT_EQ(c.Main(), "equilibia now effectively invariant (eg a point in PT)\n");
  EXPECT_EQ(Niso, 2);
  EXPECT_EQ(Row(1), std::vector<float>{0.0f});
  EXPECT_EQ(Row(2), std::vector<float>{0.0f});
  EXPECT_TRUE((*Prec1)[1].modeiso);
  EXPECT_EQ((*Prec1)[1].isonum, 1);
  EXPECT_EQ((*Prec1)[2].isonum, 2);
  EXPECT_EQ(Variance, 0);
  EXPECT_EQ(Places(Pmbp), "1 2");
  EXPECT_EQ(Npmbp, 2);
}

// Three names with zero modes on: the third row is filled before the check bombs with "too many
// modes set".
TEST(Readmodeisopleths, ThreeModesStopAfterTheThirdRow) {
  Choices c("gt bi q\n");
  Fourphases();
  Control1.zeromodeiso = Yes;
  EXPECT_NE(Stopstatus([] { Readmodeisopleths(); }), Returned);
  EXPECT_NE(c.Screen().find(Bombed("readmodeiso", "too many modes set")), std::string::npos) << c.Screen();
  EXPECT_EQ(Niso, 3);
  EXPECT_EQ(Row(3), std::vector<float>{0.0f});
}

// Form 0 reads a list. Values outside 0 <= v < 1 are dropped, so 0 is kept and 1 is dropped. A
// list with nothing in range leaves bi unmarked, Niso at 0 and the equilibria divariant. Either
// way the script's interval, set to 0.1 here, ends at 0, and modesbynle becomes Ask only when a
// row was taken.
TEST(Readmodeisopleths, ListValues) {
  struct Case {
    const char* what;
    const char* values;
    std::vector<float> row;
    const char* line;
  };
  const Case cases[] = {
      {"outside 0 <= v < 1 dropped silently", "0 0.25 1 -0.1", {0.0f, 0.25f}, ""},
      {"none in range", "1 1.5 -0.2", {}, "none of the values are in the range 0<->1 - all ignored\n"},
  };
  for (const Case& k : cases) {
    Choices c(std::string("bi\n0\n") + k.values + "\n");
    Fourphases();
    Variance = 2;
    Control1.modeisovalues[3] = 0.1;
    Readmodeisopleths();
    const bool taken = !k.row.empty();
    EXPECT_EQ(c.Screen(), Offer + "\nhow to specify isopleth for bi" + Form + "values of bi : " + k.line +
                              (taken ? "equilibia now effectively univariant (eg a line in PT)\n"
                                     : "equilibia now effectively divariant \n"))
        << k.what;
    EXPECT_EQ(Row(1), k.row) << k.what;
    EXPECT_EQ((*Prec1)[2].modeiso, taken) << k.what;
    EXPECT_EQ(Niso, taken ? 1 : 0) << k.what;
    EXPECT_EQ(Control1.modeisovalues[3], 0) << k.what;
    EXPECT_EQ(Control1.modesbynle, taken ? Ask : No) << k.what;
  }
}

// bi's list of 1.5 keeps nothing, so gt, at place 1, takes the freed first row: isonum is 1, the
// row holds 0.1, and only place 1 is marked as must-be-present.
TEST(Readmodeisopleths, EmptyListFreesTheRowForTheNextWord) {
  Choices c("bi gt\n0\n1.5\n0\n0.1\n");
  Fourphases();
  Variance = 2;
  Readmodeisopleths();
  EXPECT_EQ(Niso, 1);
  EXPECT_FALSE((*Prec1)[2].modeiso);
  EXPECT_TRUE((*Prec1)[1].modeiso);
  EXPECT_EQ((*Prec1)[1].isonum, 1);
  EXPECT_EQ(Row(1), std::vector<float>{0.1f});
  EXPECT_EQ(Places(Pmbp), "1");
}

// A second naming whose list has nothing in range drops only that naming.
TEST(Readmodeisopleths, EmptySecondListKeepsTheFirstRow) {
  // bi is named twice. Its first list, 0.2, fills row 1. Its second list, 1.5, keeps nothing and
  // is dropped alone, so bi stays marked with isonum 1 and the variance falls from 2 only to 1.
  Choices c("bi bi\n0\n0.2\n0\n1.5\n");
  Fourphases();
  Variance = 2;
  Readmodeisopleths();
  EXPECT_EQ(Niso, 1);
  EXPECT_TRUE((*Prec1)[2].modeiso);
  EXPECT_EQ((*Prec1)[2].isonum, 1);
  EXPECT_EQ(Row(1), std::vector<float>{0.2f});
  EXPECT_EQ(Variance, 1);
}

// Form 1 reads low, high and interval. A bad bound (a high of 1, a negative low, or a low above
// the high) asks again for low,high only. A non-positive interval asks again for the interval
// only. For example, "0 0.4 0.1" gives the five values 0, 0.1, 0.2, 0.3 and 0.4.
TEST(Readmodeisopleths, IntervalForm) {
  struct Case {
    const char* what;
    std::string typed;
    std::string lines;
    std::vector<float> row;
  };
  const std::string again = "isopleth: low,high : ";
  const Case cases[] = {
      {"a mode of 0 as low", "0 0.4 0.1\n", "", {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}},
      {"high 1", "0.1 1 0.1\n0.1 0.2\n", "high must be less than 1 : try again\n" + again, {0.1f, 0.2f}},
      {"low below 0", "-0.1 0.2 0.1\n0.1 0.2\n", "low must be greater than 0 : try again\n" + again, {0.1f, 0.2f}},
      {"reversed", "0.3 0.2 0.1\n0.1 0.2\n", "low must be less than or equal to high : try again\n" + again,
       {0.1f, 0.2f}},
      {"negative interval", "0.1 0.3 -0.1\n0.1\n", "isopleth interval must be positive\ntry again: interval : ",
       {0.1f, 0.2f, 0.3f}},
  };
  for (const Case& k : cases) {
    Choices c("ky\n1\n" + k.typed);
    Fourphases();
    Variance = 2;
    Readmodeisopleths();
    EXPECT_EQ(c.Screen(), Offer + "\nhow to specify isopleth for ky" + Form + "isopleth: low,high,interval : " +
                              k.lines + "equilibia now effectively univariant (eg a line in PT)\n")
        << k.what;
    std::vector<float> row = Row(1);
    // Values are compared with float tolerance because stepping by 0.1 in floats collects rounding
    // error.
    ASSERT_EQ(row.size(), k.row.size()) << k.what;
    for (std::size_t j = 0; j < row.size(); ++j) EXPECT_FLOAT_EQ(row[j], k.row[j]) << k.what;
    // A pure phase keeps its mark but is not made a phase that must be present.
    EXPECT_TRUE((*Prec0)[2].modeiso);
    EXPECT_EQ((*Prec0)[2].isonum, 1);
    EXPECT_EQ(Places(Pmbp), "");
    EXPECT_EQ(Npmbp, 0);
  }
}

// The first four bound lines are all wrong: a high of 1, a low of -1, a reversed pair, and a high
// of 1 again. A valid fifth line is used; a fifth wrong line makes readisopleth bomb with "too
// many tries".
TEST(Readmodeisopleths, FiveTriesOfTheBounds) {
  const std::string wrong = "0.1 1 0.1\n-1 0.5\n0.5 0.4\n0.2 1\n";
  for (const char* fifth : {"0.1 0.2\n", "0.3 0.2\n"}) {
    Choices c("gt\n1\n" + wrong + fifth);
    Fourphases();
    Variance = 2;
    const bool stops = std::string(fifth) == "0.3 0.2\n";
    EXPECT_EQ(Stopstatus([] { Readmodeisopleths(); }) != Returned, stops) << c.Screen();
    EXPECT_EQ(c.Screen().find(Bombed("readisopleth", "too many tries")) != std::string::npos, stops);
    if (!stops) {
      EXPECT_EQ(Row(1), (std::vector<float>{0.1f, 0.2f}));
    }
  }
}

// Here the script supplies both the phase and low, high and interval, so neither question is
// asked. 0.1 to 0.3 by 0.1 gives three values even though zero modes are also on, and the variance
// goes from 3 to 1.
TEST(Readmodeisopleths, ScriptPhaseAndValues) {
  Choices c;
  Fourphases();
  Control1.setmodeiso = Yes;
  Control1.modeisoname = "bi";
  Control1.modeisovalues[1] = 0.1f;
  Control1.modeisovalues[2] = 0.3f;
  Control1.modeisovalues[3] = 0.1f;
  Control1.zeromodeiso = Yes;
  Variance = 3;
  Readmodeisopleths();
  EXPECT_EQ(c.Screen(),
            "isopleths to be set for bi (from script)\n"
            "isopleth (low,high,interval) set in script\n"
            "equilibia now effectively univariant (eg a line in PT)\n");
  EXPECT_EQ(Row(1), (std::vector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(Variance, 1);
}

// The script's phase with no values: the form question, or a zero mode.
TEST(Readmodeisopleths, ScriptPhaseWithoutValues) {
  // When the script names a phase but gives no values, zero modes give a row of 0 with no
  // question. Without zero modes the form question is asked, and the typed list, 0.2, is used.
  for (Yesnoask zero : {Yes, No}) {
    Choices c("0\n0.2\n");
    Fourphases();
    Control1.setmodeiso = Yes;
    Control1.modeisoname = "gt";
    Control1.zeromodeiso = zero;
    Readmodeisopleths();
    const std::string named = "isopleths to be set for gt (from script)\n";
    const std::string line = "equilibia now effectively univariant (eg a line in PT)\n";
    EXPECT_EQ(c.Screen(), zero == Yes ? named + line
                                      : named + "\nhow to specify isopleth for gt" + Form + "values of gt : " + line);
    EXPECT_EQ(Row(1), std::vector<float>{zero == Yes ? 0.0f : 0.2f});
  }
}

// The script's phase, opx, matches no phase. It is dropped with no message, the usual offer is
// shown, and q gets its typed value of 0.3.
TEST(Readmodeisopleths, ScriptPhaseThatMatchesNothingIsForgotten) {
  Choices c("q\n0\n0.3\n");
  Fourphases();
  Control1.setmodeiso = Yes;
  Control1.modeisoname = "opx";
  Control1.modeisovalues[1] = 0.1f;
  Control1.modeisovalues[2] = 0.3f;
  Control1.modeisovalues[3] = 0.1f;
  Readmodeisopleths();
  EXPECT_EQ(c.Screen(), Offer + "\nhow to specify isopleth for q" + Form +
                            "values of q : equilibia now effectively univariant (eg a line in PT)\n");
  EXPECT_EQ(Row(1), std::vector<float>{0.3f});
}

// An empty answer sets no row and leaves the variance unchanged. In these cases modesbynle ends at
// Ask only for variance 3.
TEST(Readmodeisopleths, NothingChosen) {
  struct Case {
    int32_t variance;
    Yesnoask modesbynle;
  };
  for (const Case& k : {Case{0, No}, Case{2, No}, Case{3, Ask}}) {
    Choices c("\n");
    Fourphases();
    Variance = k.variance;
    Readmodeisopleths();
    EXPECT_EQ(Niso, 0);
    EXPECT_EQ(Variance, k.variance);
    EXPECT_EQ(Control1.modesbynle, k.modesbynle) << k.variance;
    // The variance line is written all the same.
    EXPECT_NE(c.Main().find("equilibia now effectively"), std::string::npos);
  }
}

// Numbers stand for places in the offer, so 4 is ky and 2 is bi, and they are asked in the order
// typed. 5 is past the four phases, so a replacement is asked for, and the empty reply ignores the
// name.
TEST(Readmodeisopleths, WordsOfTheQuestion) {
  struct Case {
    const char* what;
    std::string typed;
    std::string shown;  // after the question
    int32_t niso;
  };
  const Case cases[] = {
      {"numbers stand for names", "4 2\n0\n0.1\n0\n0.2\n",
       "\nhow to specify isopleth for ky" + Form + "values of ky : \nhow to specify isopleth for bi" + Form +
           "values of bi : ",
       2},
      {"a number past the list", "5\n\n", "5 doesn't match; replace with : name still doesn't match; name ignored...\n",
       0},
  };
  for (const Case& k : cases) {
    Choices c(k.typed);
    Fourphases();
    Variance = 2;
    Readmodeisopleths();
    const std::string screen = c.Screen();
    // Only the text between the offer and the variance line is compared.
    EXPECT_EQ(screen.substr(Offer.size(), screen.find("equilibia") - Offer.size()), k.shown) << k.what;
    EXPECT_EQ(Niso, k.niso) << k.what;
  }
}

// 127 in the name list makes getinteger bomb. Six names with zero modes on bomb with "too many
// isopleths".
TEST(Readmodeisopleths, Stops) {
  struct Case {
    const char* what;
    std::string typed;
    const char* where;
    const char* message;
  };
  const Case cases[] = {
      {"127 at the question", "gt 127\n", "getinteger", "expecting an integer (2); got: 127 - isoname"},
      {"a sixth row", "gt bi q ky gt bi\n", "mode isopleths", "too many isopleths"},
  };
  for (const Case& k : cases) {
    Choices c(k.typed);
    Fourphases();
    Control1.zeromodeiso = Yes;
    EXPECT_NE(Stopstatus([] { Readmodeisopleths(); }), Returned) << k.what;
    EXPECT_NE(c.Screen().find(Bombed(k.where, k.message)), std::string::npos) << k.what << c.Screen();
  }
}

// A solution phase in excess keeps out of the phases that must be present.
TEST(Readmodeisopleths, PhaseInExcessNotMarked) {
  Choices c("gt bi\n");
  Fourphases();
  Control1.zeromodeiso = Yes;
  // bi, at place 2, is already in excess and already counted in Npmbp, so only gt is added, and
  // Npmbp goes from 1 to 2.
  Pinex[2] = Pmbp[2] = true;
  Npmbp = 1;
  Readmodeisopleths();
  EXPECT_EQ(Places(Pmbp), "1 2");
  EXPECT_EQ(Npmbp, 2);
}

}  // namespace
}  // namespace kd
