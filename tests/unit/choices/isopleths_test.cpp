// Compositional isopleths: the legal values of a variable, the variance line,
// the choice of variables, the list and interval forms with their checks, the
// fluid's x(CO2) lists, the variance table and the phases that must be present.
#include "choices/isopleths.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Choices;
using kdtest::Returned;
using kdtest::Stopstatus;

// A solution phase with its variables and their starting guesses; one
// end-member more than variables.
void Addphase(const std::string& name, std::initializer_list<std::pair<const char*, float>> vars) {
  // Takes the next solution slot, so phases are numbered 1, 2, ... in the order added. Np is
  // recomputed so the new phase is counted after the Np0 pure phases.
  Solutionphaserecord& r = (*Prec1)[++Npss];
  r.phname = name;
  r.nvar = 0;
  for (const auto& [vname, guess] : vars) {
    ++r.nvar;
    r.vars[r.nvar].vname = vname;
    r.vars[r.nvar].guess = guess;
  }
  r.nem = r.nvar + 1;
  Np = Np0 + Npss;
}

// A limit constant + sum of coefficient x variable > 0 of the last phase, each
// as numerator/denominator, the coefficients in variable order.
void Addlimit(std::initializer_list<std::pair<int32_t, int32_t>> coefficients, std::pair<int32_t, int32_t> constant) {
  // The limit goes to the phase added last. Coefficients fill columns from 1 in variable order,
  // and the constant goes in column nem, one past the last variable since nem = nvar + 1. For gt
  // that gives -1, -1 and 1, read as 1 - x(gt) - z(gt) > 0.
  Solutionphaserecord& r = (*Prec1)[Npss];
  ++r.nlimit;
  int32_t j = 0;
  for (const auto& [num, den] : coefficients) {
    ++j;
    r.limnum[r.nlimit][j] = num;
    r.limden[r.nlimit][j] = den;
  }
  r.limnum[r.nlimit][r.nem] = constant.first;
  r.limden[r.nlimit][r.nem] = constant.second;
}

// gt with x(gt) + z(gt) < 1, starting at 0.8 and 0.1; bi and pl without limits.
void Fourvariables() {
  Addphase("gt", {{"x(gt)", 0.8f}, {"z(gt)", 0.1f}});
  Addlimit({{-1, 1}, {-1, 1}}, {1, 1});
  Addphase("bi", {{"x(bi)", 0.5f}});
  Addphase("pl", {{"ca(pl)", 0.3f}});
}

// The H2O-CO2 fluid and bi.
void Fluidandbi() {
  Addphase("fluid", {{"x(CO2)", 0.5f}});
  Addphase("bi", {{"x(bi)", 0.5f}});
  Fluidtype = Fluidphase;
}

// Copies the Nliso[row] values of that row starting at index 1, so a row with no values gives an
// empty vector.
std::vector<float> Row(int32_t row) {
  std::vector<float> values;
  for (int32_t j = 1; j <= Nliso[row]; ++j) values.push_back(Liso[row][j]);
  return values;
}

// Turns the script's isopleth on with its name, storing low, high and interval in places 1 to 3,
// narrowed to float.
void Setscript(const char* name, double low, double high, double interval) {
  Control1.setiso = Yes;
  Control1.isoname = name;
  Control1.isovalues[1] = static_cast<float>(low);
  Control1.isovalues[2] = static_cast<float>(high);
  Control1.isovalues[3] = static_cast<float>(interval);
}

const Variablerecord& Var(int32_t phase, int32_t variable) { return (*Prec1)[phase].vars[variable]; }

// A value must lie strictly between 0 and 1 and keep each limit of its phase positive, with the
// other variables at their guesses. For x(gt) = 0.95 with z(gt) at 0.1, 1 - 0.95 - 0.1 = -0.05 and
// the value fails. z(gt) = 0.15 with x(gt) at 0.8 leaves 0.05 and passes.
TEST(Islegal, OpenUnitIntervalAndTheLimitsAtTheOtherGuesses) {
  struct Case {
    const char* what;
    int32_t phase, variable;
    float v;
    bool legal;
  };
  const Case cases[] = {
      {"inside the limit", 1, 1, 0.5f, true},
      {"x(gt) past 1 - z(gt) guess", 1, 1, 0.95f, false},
      {"z(gt) below 1 - x(gt) guess", 1, 2, 0.15f, true},
      {"z(gt) past 1 - x(gt) guess", 1, 2, 0.25f, false},
      {"0 never", 2, 1, 0.0f, false},
      {"1 never", 2, 1, 1.0f, false},
      {"1.5 never, even without limits", 2, 1, 1.5f, false},
      {"just inside 1 without limits", 2, 1, 0.999f, true},
      {"negative", 2, 1, -0.2f, false},
      {"below a third", 3, 1, 0.33f, true},
      {"above a third", 3, 1, 0.34f, false},
      {"a third in single precision is past it", 3, 1, 1.0f / 3.0f, false},
  };
  // Each case starts a fresh Choices and rebuilds the phases: gt at 1, bi at 2, pl at 3.
  for (const Case& c : cases) {
    Choices ch;
    Fourvariables();
    // ca(pl) < 1/3, held as 2/6 - 1 ca(pl) > 0.
    Addlimit({{-1, 1}}, {2, 6});
    EXPECT_EQ(Islegal(c.phase, c.variable, c.v), c.legal) << c.what;
  }
}

// Only variance 0 and 1 depend on exbuff: Yes gives the T-x(CO2) example, while No and Ask give
// the PT one. Variance 2 and 3 have their own words, and 4 to 10 are written as n-variant. Each
// line goes both to the screen and to the main output.
TEST(Varwrite, TextByVarianceAndBuffering) {
  struct Case {
    int32_t variance;
    Yesnoask exbuff;
    std::string line;
  };
  const Case cases[] = {
      {0, No, "equilibia now effectively invariant (eg a point in PT)"},
      {0, Yes, "equilibia now effectively invariant (eg a point in T-x(CO2))"},
      {1, Ask, "equilibia now effectively univariant (eg a line in PT)"},
      {1, Yes, "equilibia now effectively univariant (eg a line in T-x(CO2))"},
      {2, Yes, "equilibia now effectively divariant "},
      {3, No, "equilibia now effectively trivariant "},
      {4, No, "equilibia now effectively 4-variant "},
      {10, Yes, "equilibia now effectively 10-variant "},
  };
  for (const Case& c : cases) {
    Choices ch;
    Variance = c.variance;
    Control1.exbuff = c.exbuff;
    Varwrite();
    EXPECT_EQ(ch.Screen(), c.line + "\n");
    EXPECT_EQ(ch.Main(), c.line + "\n");
  }
  // Values outside 0 to 10 stop the run with the unknown variance message.
  for (int32_t variance : {-1, 11}) {
    Choices ch;
    Variance = variance;
    EXPECT_NE(Stopstatus([] { Varwrite(); }), Returned);
    EXPECT_NE(ch.Screen().find(Bombed("readisopleths", "unknown variance")), std::string::npos);
  }
}

// Only a whole integer as the first word counts: "2 1" gives 2, while "x 1", "1.0" and an empty
// reply give 0. 126 and -1 come back as typed, but 127 gives 0. The prompt names the variable
// passed in.
TEST(Isoform, CodeFromTheFirstWord) {
  struct Case {
    const char* answer;
    int32_t code;
  };
  const Case cases[] = {{"\n", 0}, {"1\n", 1}, {"0\n", 0}, {"2 1\n", 2}, {"x 1\n", 0},
                        {"1.0\n", 0}, {"126\n", 126}, {"127\n", 0}, {"-1\n", -1}};
  for (const Case& c : cases) {
    Choices ch(c.answer);
    EXPECT_EQ(Isoform("x(gt)"), c.code) << c.answer;
    EXPECT_EQ(ch.Screen(),
              "\nhow to specify isopleth for x(gt):\n"
              " 0: list of values\n"
              " 1: start, finish, interval\n"
              "code : ");
  }
}

// bi has the only variable, so x(bi) is taken, and the script's name, which matches nothing, plays
// no part. 0.2 to 0.6 by 0.1 gives five values. One isopleth lowers Variance from 3 to 2, and bi
// at place 1 is marked as a phase that must be present.
TEST(Readisopleths, ScriptNamesTheOnlyVariable) {
  Choices c;
  Addphase("bi", {{"x(bi)", 0.5f}});
  Setscript("nonsense", 0.2, 0.6, 0.1);
  Variance = 3;
  Readisopleths();
  EXPECT_EQ(c.Screen(),
            "isopleths to be set for x(bi) (from script)\n"
            "isopleth (low,high,interval) set in script\n"
            "equilibia now effectively divariant \n");
  EXPECT_EQ(c.Main(), "equilibia now effectively divariant \n");
  EXPECT_EQ(Row(1), (std::vector<float>{0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
  EXPECT_EQ(Niso, 1);
  EXPECT_TRUE(Var(1, 1).isoset);
  EXPECT_EQ(Var(1, 1).isonum, 1);
  EXPECT_EQ(Variance, 2);
  EXPECT_TRUE(Pmbp[1]);
  EXPECT_EQ(Npmbp, 1);
}

// With a single variable the question is yes or no, and an empty reply means yes. Yes leads to
// form code 0 and the list 0.4, giving variance 1. n sets nothing and the variance stays 2.
TEST(Readisopleths, OnlyVariableOffered) {
  for (const char* answer : {"\n", "n\n"}) {
    Choices c(std::string(answer) + "0\n0.4\n");
    Addphase("bi", {{"x(bi)", 0.5f}});
    Variance = 2;
    Control1.pseudosection = Yes;
    Readisopleths();
    const bool yes = std::string(answer) == "\n";
    std::string screen = "only x(bi) available to be set\ndo you want to set this variable ? ";
    if (yes)
      screen += "\nhow to specify isopleth for x(bi):\n 0: list of values\n 1: start, finish, interval\ncode : "
                "values of x(bi) : equilibia now effectively univariant (eg a line in PT)\n";
    else
      screen += "equilibia now effectively divariant \n";
    EXPECT_EQ(c.Screen(), screen);
    EXPECT_EQ(Niso, yes ? 1 : 0);
    EXPECT_EQ(Variance, yes ? 1 : 2);
  }
}

// Rows formed by the interval form: low, high and interval typed in single
// precision.
TEST(Readisopleths, IntervalRows) {
  struct Case {
    const char* what;
    std::string typed;
    std::string lines;  // what is shown after the values are typed
    std::vector<float> row;
  };
  // Shown each time the interval alone is asked for again.
  const std::string askinterval = "try again: interval : ";
  // In the 102-values case (0.999 - 0.001)/0.0099 is about 100.8, so 101 steps plus high would
  // pass the 101-value cap. The retyped 0.1 gives ten steps from 0.001, then 0.999. In the last
  // case 0.3 exceeds high - low = 0.2, and a retyped 0 counts as too small rather than giving a
  // single isopleth.
  const Case cases[] = {
      // (0.5 - 0.1)/0.1 falls just below 4: four steps, and 0.5 added.
      {"high added", "0.1 0.5 0.1\n", "", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
      {"no step reaches high", "0.2 0.35 0.1\n", "", {0.2f, 0.3f, 0.35f}},
      {"interval 0", "0.2 0.6 0\n", "did you mean inc=0?;  one isopleth at low will be used...\n", {0.2f}},
      {"low equals high", "0.3 0.3 0.05\n", "", {0.3f}},
      {"low equals high, interval 0", "0.3 0.3 0\n", "", {0.3f}},
      {"102 values asked again", "0.001 0.999 0.0099\n0.1\n",
       "isopleth interval too small  (max = 101)  values\n" + askinterval,
       {0.001f, 0.101f, 0.201f, 0.301f, 0.401f, 0.501f, 0.601f, 0.701f, 0.801f, 0.901f, 0.999f}},
      {"too large", "0.2 0.4 0.5\n0.1\n", "isopleth interval too large (greater than high-low)\n" + askinterval,
       {0.2f, 0.3f, 0.4f}},
      {"negative", "0.2 0.4 -0.1\n0.1\n", "isopleth interval must be positive\n" + askinterval, {0.2f, 0.3f, 0.4f}},
      {"negative typed after too small", "0.2 0.4 0.00001\n-0.1\n0.1\n",
       "isopleth interval too small  (max = 101)  values\n" + askinterval + "isopleth interval must be positive\n" +
           askinterval,
       {0.2f, 0.3f, 0.4f}},
      {"0 typed again is too small", "0.2 0.4 0.3\n0\n0.2\n",
       "isopleth interval too large (greater than high-low)\n" + askinterval +
           "isopleth interval too small  (max = 101)  values\n" + askinterval,
       {0.2f, 0.4f}},
  };
  // x(bi) picks bi's variable and 1 picks the interval form; the typed low, high and interval
  // follow.
  for (const Case& k : cases) {
    Choices c("x(bi)\n1\n" + k.typed);
    Fourvariables();
    Variance = 3;
    Readisopleths();
    const std::string screen = c.Screen();
    const std::string asked = "isopleth: low,high,interval : ";
    const std::size_t at = screen.find(asked);
    ASSERT_NE(at, std::string::npos) << k.what;
    // Everything after the low,high,interval prompt is compared: the messages and retries, then
    // the variance line.
    EXPECT_EQ(screen.substr(at + asked.size()), k.lines + "equilibia now effectively divariant \n") << k.what;
    std::vector<float> row = Row(1);
    ASSERT_EQ(row.size(), k.row.size()) << k.what;
    for (std::size_t j = 0; j < row.size(); ++j) EXPECT_FLOAT_EQ(row[j], k.row[j]) << k.what << " " << j;
    // x(bi) is variable 1 of phase 2 and gets row 1.
    EXPECT_EQ(Var(2, 1).isonum, 1);
  }
}

// (0.991 - 0.001)/0.0099 = 100 steps, so 101 values end exactly at 0.991 and the cap is reached
// without a retry.
TEST(Readisopleths, HundredOneValuesFillTheRow) {
  Choices c("x(bi)\n1\n0.001 0.991 0.0099\n");
  Fourvariables();
  Variance = 3;
  Readisopleths();
  ASSERT_EQ(Nliso[1], 101) << c.Screen();
  EXPECT_FLOAT_EQ(Liso[1][101], 0.991f);
}

TEST(Readisopleths, BoundsChecks) {
  struct Case {
    const char* what;
    const char* word;  // the variable
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {"low 0", "x(bi)", "0 0.5 0.1\n", "low must be greater than 0 : try again"},
      {"low outside the limit", "x(gt)", "0.92 0.95 0.01\n", "low not legal : try again"},
      {"high 1", "x(bi)", "0.1 1 0.1\n", "high must be less than 1 : try again"},
      {"high outside the limit", "x(gt)", "0.1 0.95 0.1\n", "high not legal : try again"},
      {"reversed", "x(bi)", "0.5 0.4 0.1\n", "low must be less than or equal to high : try again"},
      {"x(CO2) low below 0", "x(CO2)", "-0.1 0.5 0.1\n", "low must be greater than 0 : try again"},
      {"x(CO2) high above 1", "x(CO2)", "0.1 1.1 0.1\n", "high must be less than 1 : try again"},
      {"x(CO2) reversed", "x(CO2)", "0.5 0 0.1\n", "low must be less than or equal to high : try again"},
  };
  for (const Case& k : cases) {
    Choices c(std::string(k.word) + "\n1\n" + k.typed + "0.2 0.4\n");
    Fourvariables();
    // The fluid's x(CO2) is added as phase 4 so that it can be named.
    Addphase("fluid", {{"x(CO2)", 0.5f}});
    Variance = 3;
    Control1.exbuff = No;
    EXPECT_EQ(Stopstatus([] { Readisopleths(); }), Returned) << k.what << c.Screen();
    const std::string asked = "isopleth: low,high,interval : ";
    const std::string screen = c.Screen();
    EXPECT_EQ(screen.substr(screen.find(asked) + asked.size()),
              k.message + "\nisopleth: low,high : equilibia now effectively divariant \n")
        << k.what;
    // The row runs from the retyped low to the retyped high.
    EXPECT_FLOAT_EQ(Liso[1][1], 0.2f) << k.what;
    EXPECT_FLOAT_EQ(Liso[1][Nliso[1]], 0.4f) << k.what;
  }
}

// Each check allows five tries: the fifth may pass, a fifth failure stops.
TEST(Readisopleths, FiveTriesOfEachCheck) {
  struct Case {
    const char* what;
    std::string typed;
    bool stops;
  };
  // Bounds: low 0, low 0, high 1 and a reversed pair fail before the fifth line. Interval: 0.5,
  // 0.3 and 0.9 exceed 0.2, and -1 is negative. Count: 0.0001 and 0.001 give too many values, -0.1
  // is negative and 0 counts as too small. Failures of different kinds count toward the same five.
  const Case cases[] = {
      {"bounds right at the fifth", "0 0.5 0.1\n0 0.5\n0.5 1\n0.6 0.5\n0.2 0.4\n", false},
      {"bounds wrong at the fifth", "0 0.5 0.1\n0 0.5\n0.5 1\n0.6 0.5\n0 0.1\n", true},
      {"interval right at the fifth", "0.2 0.4 0.5\n0.3\n-1\n0.9\n0.1\n", false},
      {"interval wrong at the fifth", "0.2 0.4 0.5\n0.3\n-1\n0.9\n0.5\n", true},
      {"count right at the fifth", "0.2 0.4 0.0001\n0.001\n-0.1\n0\n0.1\n", false},
      {"count wrong at the fifth", "0.2 0.4 0.0001\n0.001\n-0.1\n0\n0.0001\n", true},
  };
  for (const Case& k : cases) {
    Choices c("x(bi)\n1\n" + k.typed);
    Fourvariables();
    Variance = 3;
    const int status = Stopstatus([] { Readisopleths(); });
    EXPECT_EQ(status != Returned, k.stops) << k.what << c.Screen();
    // A stop comes with the too many tries message; a pass leaves 0.2 0.3 0.4.
    EXPECT_EQ(c.Screen().find(Bombed("readisopleth", "too many tries")) != std::string::npos, k.stops) << k.what;
    if (!k.stops) {
      EXPECT_EQ(Row(1), (std::vector<float>{0.2f, 0.3f, 0.4f})) << k.what;
    }
  }
}

// The words typed at "which variables to set" for four variables, and the
// variables they end up setting (phase place and variable, in row order).
TEST(Readisopleths, ChoiceOfVariables) {
  struct Case {
    const char* what;
    std::string typed;  // the words, then what follows them
    std::string shown;  // after the offer and the question
    std::vector<std::pair<int32_t, int32_t>> set;
  };
  const std::string form = "\nhow to specify isopleth for ";
  const std::string codes = ":\n 0: list of values\n 1: start, finish, interval\ncode : ";
  // The offer numbers the variables 1 to 4 in phase order, so 3 is x(bi) and 1 is x(gt), and rows
  // follow the typing order. 5 is past the list and is treated as a name that matches nothing. A
  // replacement that still matches nothing is dropped, and an empty reply sets nothing.
  const Case cases[] = {
      {"names", "z(gt) ca(pl)\n0\n0.05\n0\n0.2\n",
       form + "z(gt)" + codes + "values of z(gt) : " + form + "ca(pl)" + codes + "values of ca(pl) : ",
       {{1, 2}, {3, 1}}},
      {"numbers stand for names", "3 1\n0\n0.5\n0\n0.5\n",
       form + "x(bi)" + codes + "values of x(bi) : " + form + "x(gt)" + codes + "values of x(gt) : ",
       {{2, 1}, {1, 1}}},
      {"a number past the list is a word", "5\nx(bi)\n0\n0.5\n",
       "5 doesn't match; replace with : " + form + "x(bi)" + codes + "values of x(bi) : ", {{2, 1}}},
      {"replaced by a name that matches nothing", "q\nky\n",
       "q doesn't match; replace with : name still doesn't match; name ignored...\n", {}},
      {"nothing typed", "\n", "", {}},
  };
  for (const Case& k : cases) {
    Choices c(k.typed);
    Fourvariables();
    // Variance 2 with pseudosection Yes gives the maximum of 2 shown in the offer.
    Variance = 2;
    Control1.pseudosection = Yes;
    Readisopleths();
    const std::string offer =
        "you may set compositional variables, from:x(gt) z(gt) x(bi) ca(pl) \n"
        "(maximum number to set = 2\n"
        "which variables to set : ";
    const std::string screen = c.Screen();
    EXPECT_EQ(screen.substr(0, offer.size()), offer) << k.what;
    const std::size_t end = screen.find("equilibia");
    // Compares only the text between the offer and the variance line.
    EXPECT_EQ(screen.substr(offer.size(), end - offer.size()), k.shown) << k.what;
    EXPECT_EQ(Niso, static_cast<int32_t>(k.set.size())) << k.what;
    for (std::size_t r = 0; r < k.set.size(); ++r) {
      EXPECT_TRUE(Var(k.set[r].first, k.set[r].second).isoset) << k.what;
      EXPECT_EQ(Var(k.set[r].first, k.set[r].second).isonum, static_cast<int32_t>(r + 1)) << k.what;
    }
  }
}

TEST(Readisopleths, MaximumToSetShownWhenMoreVariablesThanVariance) {
  // With four variables, variance 3 shows a maximum of 3 and variance 4 shows none.
  for (int32_t variance : {3, 4}) {
    Choices c("\n");
    Fourvariables();
    Variance = variance;
    Control1.pseudosection = Yes;
    // Nothing set leaves the variance, which then stops the run.
    Stopstatus([] { Readisopleths(); });
    const std::string offer = "you may set compositional variables, from:x(gt) z(gt) x(bi) ca(pl) \n";
    EXPECT_EQ(c.Screen().substr(0, c.Screen().find("which")),
              offer + (variance == 3 ? "(maximum number to set = 3\n" : ""));
  }
}

// A script name matching no variable leaves no trace: the question is asked, the script's values
// go unused, and the typed list gives the single value 0.5.
TEST(Readisopleths, ScriptNameThatMatchesNothingIsForgotten) {
  Choices c("x(bi)\n0\n0.5\n");
  Fourvariables();
  Setscript("x(opx)", 0.2, 0.6, 0.1);
  Variance = 3;
  Readisopleths();
  // No word about the script's name or values; the form question is asked.
  EXPECT_EQ(c.Screen(),
            "you may set compositional variables, from:x(gt) z(gt) x(bi) ca(pl) \n"
            "(maximum number to set = 3\n"
            "which variables to set : "
            "\nhow to specify isopleth for x(bi):\n 0: list of values\n 1: start, finish, interval\ncode : "
            "values of x(bi) : equilibia now effectively divariant \n");
  EXPECT_EQ(Row(1), std::vector<float>{0.5f});
}

// The script's name picks z(gt), variable 2 of gt, out of four variables without any question.
// 0.05 to 0.15 by 0.05 gives three values.
TEST(Readisopleths, ScriptNamesOneOfSeveral) {
  Choices c;
  Fourvariables();
  Setscript("z(gt)", 0.05, 0.15, 0.05);
  Variance = 3;
  Readisopleths();
  EXPECT_EQ(c.Screen(),
            "isopleths to be set for z(gt) (from script)\n"
            "isopleth (low,high,interval) set in script\n"
            "equilibia now effectively divariant \n");
  EXPECT_EQ(Row(1), (std::vector<float>{0.05f, 0.1f, 0.15f}));
  EXPECT_EQ(Var(1, 2).isonum, 1);
}

// List values: legal ones taken in order, the rest dropped with one line.
TEST(Readisopleths, ListValues) {
  struct Case {
    const char* what;
    const char* word;
    const char* values;
    std::vector<float> row;
    const char* line;
  };
  // 0.85 for x(gt) is legal since 1 - 0.85 - 0.1 = 0.05, while 0.95 is not. Legal values keep
  // their typed order and are not sorted.
  const Case cases[] = {
      {"all legal", "x(bi)", "0.1 0.7 0.3", {0.1f, 0.7f, 0.3f}, ""},
      {"1.5 without limits", "x(bi)", "0.5 1.5", {0.5f}, "some of the values are not legal and have been ignored\n"},
      {"0 and 1", "x(bi)", "0 0.4 1", {0.4f}, "some of the values are not legal and have been ignored\n"},
      {"outside the limit", "x(gt)", "0.85 0.95 0.5", {0.85f, 0.5f},
       "some of the values are not legal and have been ignored\n"},
      {"none legal", "x(gt)", "0.95 2", {}, "no values are legal - all ignored\n"},
      {"none typed", "x(gt)", "", {}, "no values are legal - all ignored\n"},
  };
  for (const Case& k : cases) {
    Choices c(std::string(k.word) + "\n0\n" + k.values + "\n");
    Fourvariables();
    Variance = 2;
    Control1.pseudosection = Yes;
    // A script interval left in place 3 ends up as 0 after the list form, in every case.
    Control1.isovalues[3] = 0.1;
    Readisopleths();
    const std::string screen = c.Screen();
    const std::string asked = std::string("values of ") + k.word + " : ";
    // Only the text right after the prompt is compared, up to the length of the expected line.
    EXPECT_EQ(screen.substr(screen.find(asked) + asked.size(), std::string(k.line).size()), k.line) << k.what;
    const bool taken = !k.row.empty();
    EXPECT_EQ(Niso, taken ? 1 : 0) << k.what;
    EXPECT_EQ(Row(1), k.row) << k.what;
    // x(bi) is variable 1 of phase 2, and x(gt) is variable 1 of phase 1.
    const Variablerecord& v = std::string(k.word) == "x(bi)" ? Var(2, 1) : Var(1, 1);
    EXPECT_EQ(v.isoset, taken) << k.what;
    EXPECT_EQ(Control1.isovalues[3], 0) << k.what;
    EXPECT_EQ(Variance, taken ? 1 : 2) << k.what;
  }
}

// Each naming takes its own row, and isonum keeps the later one, 2. Two rows bring the variance
// from 3 to 1.
TEST(Readisopleths, VariableNamedTwiceTakesTwoRows) {
  Choices c("x(bi) x(bi)\n0\n0.3\n0\n0.6\n");
  Fourvariables();
  Variance = 3;
  Readisopleths();
  EXPECT_EQ(Niso, 2);
  EXPECT_EQ(Row(1), std::vector<float>{0.3f});
  EXPECT_EQ(Row(2), std::vector<float>{0.6f});
  EXPECT_EQ(Var(2, 1).isonum, 2);
  EXPECT_EQ(Variance, 1);
}

// A second naming whose list has nothing legal drops only that naming: the
// variable keeps the row of the first.
TEST(Readisopleths, EmptySecondListKeepsTheFirstRow) {
  // The second x(bi) list holds only the illegal 1.5, so ca(pl) takes row 2.
  Choices c("x(bi) x(bi) ca(pl)\n0\n0.3\n0\n1.5\n0\n0.2\n");
  Fourvariables();
  Variance = 3;
  Readisopleths();
  EXPECT_EQ(Niso, 2);
  EXPECT_TRUE(Var(2, 1).isoset);
  EXPECT_EQ(Var(2, 1).isonum, 1);
  EXPECT_EQ(Var(3, 1).isonum, 2);
  EXPECT_EQ(Row(1), std::vector<float>{0.3f});
  EXPECT_EQ(Row(2), std::vector<float>{0.2f});
}

TEST(Readisopleths, Stops) {
  struct Case {
    const char* what;
    std::string typed;
    int32_t modal;
    const char* where;
    const char* message;
  };
  // A 127 among the numbers stops the run at the integer read. With two modal rows on entry, three
  // lists fill rows 3 to 5, so the fourth variable would need a sixth row and stops the run. An
  // x(CO2) list with nothing legal stops the run, whereas other variables just drop the list.
  const Case cases[] = {
      {"127 at the question", "1 127\n", 0, "getinteger", "expecting an integer (2); got: 127 - isoname"},
      {"a sixth row", "1 2 3 4\n0\n0.5\n0\n0.05\n0\n0.5\n", 2, "mode isopleths", "too many isopleths"},
      {"no x(CO2) in the list", "x(CO2)\n0\n1.5 -1\n", 0, "readisopleth", "no x(CO2) in range"},
  };
  for (const Case& k : cases) {
    Choices c(k.typed);
    Fourvariables();
    Addphase("fluid", {{"x(CO2)", 0.5f}});
    // Rows already in use on entry.
    Niso = k.modal;
    Variance = 4;
    EXPECT_NE(Stopstatus([] { Readisopleths(); }), Returned) << k.what;
    EXPECT_NE(c.Screen().find(Bombed(k.where, k.message)), std::string::npos) << k.what << c.Screen();
  }
}

// ky has no variables, so only the message is shown. Niso and Variance keep their values and no
// variance line is written, yet the variance is still checked: 3 stops the run and 1 returns. The
// script setting is not used.
TEST(Readisopleths, NoVariablesLeaveEverythingAsItWas) {
  for (int32_t variance : {1, 3}) {
    Choices c;
    Addphase("ky", {});
    Variance = variance;
    Niso = 1;
    Control1.setiso = Yes;
    const int status = Stopstatus([] { Readisopleths(); });
    EXPECT_EQ(status == Returned, variance == 1);
    const std::string line = "no compositional variables available to be set\n";
    EXPECT_EQ(c.Screen().substr(0, line.size()), line);
    EXPECT_EQ(c.Screen().find("equilibia"), std::string::npos);
    if (variance == 3) {
      EXPECT_NE(c.Screen().find(Bombed("readisopleths", "variance must be 0<->2")), std::string::npos);
    }
    EXPECT_EQ(Niso, 1);
    EXPECT_EQ(Variance, variance);
  }
}

// The variance from the modal rows on entry, "pseudosection", the rows in use
// and "exbuff"; Variance on entry where the table reads it.
TEST(Readisopleths, VarianceTable) {
  struct Case {
    int32_t modal;
    Yesnoask pseudo;
    Yesnoask exbuff;
    int32_t entry;
    int32_t set;       // compositional isopleths typed
    int32_t variance;  // -1: the run stops
    const char* stop;
  };
  const char* many = "too many things set";
  const char* few = "too few things set";
  const char* range = "variance must be 0<->2";
  // With pseudosection Yes, exbuff No and entry 5, one isopleth gives 1, two give 0 and three are
  // too many. With exbuff Yes and entry 5, two give 1 and three give 0. With pseudosection No and
  // exbuff No, entry 3 less 2 gives 1, entry 4 less 1 leaves too few, and entry 1 less 2 is too
  // many. With nothing set, entry 4 fails the range.
  const Case cases[] = {
      {0, Yes, Yes, 2, 1, 1, ""},     {0, Yes, Yes, 3, 1, 2, ""},     {0, Yes, No, 5, 1, 1, ""},
      {0, Yes, Ask, 2, 1, 1, ""},     {0, Yes, Yes, 5, 2, 1, ""},     {0, Yes, No, 5, 2, 0, ""},
      {0, Yes, Yes, 5, 3, 0, ""},     {0, Yes, No, 5, 3, -1, many},   {0, Yes, Yes, 5, 4, -1, many},
      {0, Yes, No, 2, 0, 2, ""},      {0, Yes, No, 4, 0, -1, range},  {0, No, No, 3, 2, 1, ""},
      {0, No, Yes, 3, 1, 2, ""},      {0, Ask, No, 2, 2, 0, ""},      {0, No, No, 4, 1, -1, few},
      {0, No, No, 1, 2, -1, many},    {0, No, No, 2, 0, 2, ""},       {1, No, Yes, 1, 1, 1, ""},
      {1, Yes, No, 1, 1, 0, ""},      {1, No, Yes, 1, 0, 2, ""},      {1, No, No, 1, 0, 1, ""},
      {1, Yes, Yes, 1, 2, 0, ""},     {1, No, No, 1, 2, -1, many},    {1, No, Yes, 1, 3, -1, many},
      {2, No, Yes, 0, 0, 1, ""},      {2, Yes, No, 0, 0, 0, ""},      {2, No, Yes, 0, 1, 0, ""},
      {2, No, No, 0, 1, -1, many},    {2, No, Yes, 0, 2, -1, many},
  };
  const std::string names[] = {"x(gt)", "z(gt)", "x(bi)", "ca(pl)"};
  for (const Case& k : cases) {
    std::string typed;
    for (int32_t i = 0; i < k.set; ++i) typed += names[i] + " ";
    typed += "\n";
    // Each variable gets the list form with 0.05, which is legal for all four at the guesses.
    for (int32_t i = 0; i < k.set; ++i) typed += "0\n0.05\n";
    Choices c(typed);
    Fourvariables();
    Niso = k.modal;
    Control1.pseudosection = k.pseudo;
    Control1.exbuff = k.exbuff;
    Variance = k.entry;
    const int status = Stopstatus([] { Readisopleths(); });
    const std::string what = "modal " + std::to_string(k.modal) + " pseudosection " + std::to_string(k.pseudo) +
                             " exbuff " + std::to_string(k.exbuff) + " entry " + std::to_string(k.entry) +
                             " set " + std::to_string(k.set);
    // Niso counts the typed rows on top of the modal ones, even when the run then stops.
    EXPECT_EQ(Niso, k.modal + k.set) << what;
    if (k.variance >= 0) {
      EXPECT_EQ(status, Returned) << what << c.Screen();
      EXPECT_EQ(Variance, k.variance) << what;
    } else {
      EXPECT_NE(c.Screen().find(Bombed("readisopleths", k.stop)), std::string::npos) << what << c.Screen();
    }
  }
}

// Two isopleths from 3 leave 1, and the main output holds only the univariant line.
TEST(Readisopleths, UnivariantLine) {
  Choices c("x(gt) x(bi)\n0\n0.5\n0\n0.5\n");
  Fourvariables();
  Variance = 3;
  Readisopleths();
  EXPECT_EQ(Variance, 1);
  EXPECT_EQ(c.Main(), "equilibia now effectively univariant (eg a line in PT)\n");
}

// One count per set variable of a phase not in excess, added to the counts
// already there.
TEST(Readisopleths, PhasesThatMustBePresent) {
  // gt at 1 is not in excess and has two set variables; bi at 2 is in excess and adds nothing. So
  // Pmbp gains place 1 and keeps 2 and 4, while Npmbp goes from 2 to 4.
  Choices c("x(gt) z(gt) x(bi)\n0\n0.5\n0\n0.05\n0\n0.5\n");
  Fourvariables();
  Variance = 5;
  Pinex[2] = Pmbp[2] = true;
  Pmbp[4] = true;
  Npmbp = 2;
  Readisopleths();
  EXPECT_EQ(kdtest::Places(Pmbp), "1 2 4");
  EXPECT_EQ(Npmbp, 4);
}

// An isopleth of the H2O-CO2 fluid's x(CO2) sets the fluid lists and window.
TEST(Readisopleths, FluidXco2) {
  struct Case {
    const char* what;
    std::string typed;
    Yesnoask exbuff;
    std::vector<float> lxco2;
    int32_t precision;
    std::string after;  // shown after the values
  };
  const std::string buffering = "\nwith fluid isopleth(s) specified and with fluid in excess,\n";
  // For x(CO2), 0 and 1 are taken as 0.001 and 0.999, and 1.2 is dropped. Xco2precision follows
  // the most decimals among the values: 0.001 gives 3, 0.45 or 0.15 gives 2, and 0.2 gives 1. The
  // buffering text appears unless exbuff is Yes, and y to the question gives the T-x(CO2) form.
  const Case cases[] = {
      {"list", "0\n0 0.5 1 1.2\n", No, {0.001f, 0.5f, 0.999f}, 3,
       "some of the values are not legal and have been ignored\n" + buffering +
           "equilibia now effectively univariant (eg a line in PT)\n"},
      {"list of 0.4 and 0.45", "0\n0.4 0.45\n", No, {0.4f, 0.45f}, 2,
       buffering + "equilibia now effectively univariant (eg a line in PT)\n"},
      {"interval with buffering asked", "1\n0 1 0.25\ny\n", Ask, {0.001f, 0.25f, 0.5f, 0.75f, 0.999f}, 3,
       buffering + "do you want to look at external buffering ? "
                   "equilibia now effectively univariant (eg a line in T-x(CO2))\n"},
      {"interval of 0.05", "1\n0.1 0.2 0.05\n", No, {0.1f, 0.15f, 0.2f}, 2,
       buffering + "equilibia now effectively univariant (eg a line in PT)\n"},
      {"buffering from the script", "0\n0.2\n", Yes, {0.2f}, 1,
       "equilibia now effectively univariant (eg a line in T-x(CO2))\n"},
  };
  for (const Case& k : cases) {
    Choices c("x(CO2)\n" + k.typed);
    Fluidandbi();
    Variance = 2;
    Control1.pseudosection = Yes;
    Control1.exbuff = k.exbuff;
    // Fixedxh2o starts at 0.25 so that its replacement can be seen.
    Fixedxh2o = 0.25;
    Readisopleths();
    const std::string screen = c.Screen();
    std::size_t asked = screen.find("values of x(CO2)");
    // The interval form has no values prompt, so the low,high prompt is searched for instead.
    if (asked == std::string::npos) asked = screen.find("isopleth: low");
    EXPECT_EQ(screen.substr(screen.find(" : ", asked) + 3), k.after) << k.what;
    ASSERT_EQ(Nlx, static_cast<int32_t>(k.lxco2.size())) << k.what;
    for (int32_t j = 1; j <= Nlx; ++j) {
      EXPECT_FLOAT_EQ(Lxco2[j], k.lxco2[j - 1]) << k.what;
      // Each Lxh2o is the complement of its x(CO2), and row 1 holds the same values as Lxco2.
      EXPECT_EQ(Lxh2o[j], 1.0f - Lxco2[j]) << k.what;
      EXPECT_EQ(Liso[1][j], Lxco2[j]) << k.what;
    }
    EXPECT_EQ(Xco2low, Lxco2[1]);
    EXPECT_EQ(Xco2high, Lxco2[Nlx]);
    // The window runs from the first value to the last, and the fixed fluid sits at their midpoint
    // taken in double: 0.001 and 0.999 give 0.5.
    EXPECT_EQ(Fixedxco2, (static_cast<double>(Lxco2[1]) + Lxco2[Nlx]) / 2);
    EXPECT_EQ(Fixedxh2o, 1 - Fixedxco2);
    EXPECT_EQ(Xco2precision, k.precision) << k.what;
  }
}

// Only the fluid of an H2O-CO2 fluid phase sets the fluid lists.
TEST(Readisopleths, FluidListsOnlyForTheFluidPhase) {
  struct Case {
    const char* phase;
    int32_t fluidtype;
  };
  // Neither the phase named fluid under type 6 nor melt under type 3 fills the fluid lists or
  // shows the buffering text.
  for (const Case& k : {Case{"fluid", 6}, Case{"melt", 3}}) {
    Choices c("0\n0.4\n");
    Addphase(k.phase, {{"x(CO2)", 0.5f}});
    Fluidtype = k.fluidtype;
    Variance = 1;
    Control1.setiso = Yes;
    Control1.isoname = "x(CO2)";
    Readisopleths();
    EXPECT_EQ(Nlx, 0) << k.phase;
    EXPECT_EQ(c.Screen().find("with fluid"), std::string::npos) << k.phase;
  }
}

}  // namespace
}  // namespace kd
