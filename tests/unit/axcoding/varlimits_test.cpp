/*
 * Reads small phase sections through a Section and checks what the reading makes of a variable's
 * limits. The lower and upper values and their kinds come from the default 0 to 1, a typed range
 * and any site fraction whose expression bounds the variable; scale, offset and tolerance are then
 * derived from them. Further tests cover constraint rows built from factors in two variables, the
 * cap of eight stored rows, Setvarlim called directly, and the closing checks on proportions and
 * end-member check values. Binary, Ternary and Checked write the phase text. Each test reads that
 * text into a fresh Section and inspects the phase's record, or the run's stop and screen.
 */
#include "axcoding/varlimits.h"

#include <gtest/gtest.h>

#include <string>

#include "axcoding/axtest.h"

namespace kd {
namespace {

using kdtest::Section;
using kdtest::Ss;

// A binary phase with the variable x whose two site fractions a and b are
// given, so that they alone make the limits of x.
std::string Binary(const std::string& variable, const std::string& a, const std::string& b) {
  // The text declares two end-members, q and ky, with proportions 1 - x and x under ideal mixing,
  // followed by the site fractions a and b; q's activity takes a to the power 1 and ky's takes b.
  // The variable string goes in whole, so a guess and a range such as "x 0.5 range 0.2 0.8" both
  // reach the reader.
  return "ss 2 " + variable + "\n p(q) 1 1 1 1 -1 x p(ky) 1 1 0 1 1 x ideal\n 2 a " + a +
         " b " + b + "\n q 1 1 a 1 ky 1 1 b 1\n*\n";
}

// Expressions are written as counts and values: Xsf is one summed term of one factor, with
// constant 0 plus one term of multiplier 1 on x; Onelessx has constant 1 and multiplier -1;
// Constant has constant 5 and no terms.
const char* const Xsf = "1 1 0 1 1 x";         // x
const char* const Onelessx = "1 1 1 1 -1 x";   // 1 - x
const char* const Constant = "1 1 5 0";        // 5

// One expected outcome per variable string and pair of site fractions; the limits are floats
// compared exactly, so values such as 0.3f and 0.8f must be the very floats the reader produces.
struct Limitcase {
  const char* variable;
  const char* a;
  const char* b;
  float lower;
  int lowerkind;
  float upper;
  int upperkind;
};

// Names each instance after its variable string and both expressions, joined and passed through
// Testname.
void PrintTo(const Limitcase& c, std::ostream* os) {
  *os << kdtest::Testname(std::string(c.variable) + "_" + c.a + "_" + c.b);
}

class Variablelimits : public ::testing::TestWithParam<Limitcase> {};

TEST_P(Variablelimits, FromSiteFractionsAndRange) {
  const Limitcase& c = GetParam();
  Section run;
  run.Read(Binary(c.variable, c.a, c.b));
  // The record is only looked at once reading has gone through; otherwise the screen is printed.
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  // vars is indexed from 1, and x is the phase's only variable.
  const Variablerecord& v = Ss(1).vars[1];
  EXPECT_EQ(v.lower, c.lower);
  EXPECT_EQ(v.lowerkind, c.lowerkind);
  EXPECT_EQ(v.upper, c.upper);
  EXPECT_EQ(v.upperkind, c.upperkind);
  EXPECT_FALSE(v.isoset);
  EXPECT_EQ(v.isonum, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Variablelimits,
    ::testing::Values(
        Limitcase{"x 0.5", Xsf, Constant, 0, 4, 1, 1},
        Limitcase{"x 1", Xsf, Constant, 0, 4, 1, 1},
        Limitcase{"x 0", Onelessx, Constant, 0, 1, 1, 4},
        Limitcase{"x 0.2 range 0.2 0.8", Xsf, Constant, 0.2f, 1, 0.8f, 1},
        Limitcase{"x 0.5 range 0.2 0.8", "1 1 -3/10 1 1 x", Constant, 0.3f, 4, 0.8f, 1},
        Limitcase{"x 0.5", Onelessx, Xsf, 0, 4, 1, 4},
        Limitcase{"x 0 range 0 1", Onelessx, Xsf, 0, 1, 1, 4},
        // (1 - x)(x) bounds x on both sides from one site fraction.
        Limitcase{"x 0.5", "1 2 1 1 -1 x 0 1 1 x", Constant, 0, 4, 1, 4},
        // 2 - 4x: the bound 1/2 is worked out from the integers.
        Limitcase{"x 0.25", "1 1 2 1 -4 x", Constant, 0, 1, 0.5f, 4},
        // A factor 1 + 0x depends on nothing and bounds nothing.
        Limitcase{"x 0.5", "1 1 1 1 0 x", Constant, 0, 1, 1, 1},
        // Site fractions of more than one summed term bound nothing.
        Limitcase{"x 0.5", "2 1 0 1 1 x 1 0 1 1 x", Constant, 0, 1, 1, 1}));

struct Guesscase {
  const char* variable;
  const char* a;
  const char* b;
  const char* where;
  const char* message;
};

void PrintTo(const Guesscase& c, std::ostream* os) {
  *os << kdtest::Testname(std::string(c.variable) + "_" + c.a + "_" + c.b);
}

class Limitstop : public ::testing::TestWithParam<Guesscase> {};

TEST_P(Limitstop, StopsTheRun) {
  const Guesscase& c = GetParam();
  Section run;
  // Guess checks run at phase setup and are strict against a bound that a site fraction gives: x 0
  // with a = x and x 0.3 with a = x - 3/10 stop. A guess on a default or typed bound, such as x 1
  // with a = x or x 0.2 with range 0.2 0.8, is accepted in the table above.
  run.Read(Binary(c.variable, c.a, c.b));
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_TRUE(run.Bombedwith(c.where, c.message)) << run.Screen();
}

// Crossed limits stop at reading, before any guess is checked. Range 0.5 0.5 stops although its
// ends are equal, and range 0.6 0.9 with a = 1/2 - x stops because that site fraction caps x at
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Guesses, Limitstop,
    ::testing::Values(Guesscase{"x 0", Xsf, Constant, "setupphases", "guess too small for x"},
                      Guesscase{"x 1.2", Xsf, Constant, "setupphases", "guess too large for x"},
                      Guesscase{"x 1", Onelessx, Constant, "setupphases", "guess too large for x"},
                      Guesscase{"x -0.1", Onelessx, Constant, "setupphases", "guess too small for x"},
                      Guesscase{"x 1 range 0 1", Onelessx, Xsf, "setupphases", "guess too large for x"},
                      Guesscase{"x 0.1 range 0.2 0.8", Xsf, Constant, "setupphases",
                                "guess too small for x"},
                      Guesscase{"x 0.3 range 0.2 0.8", "1 1 -3/10 1 1 x", Constant, "setupphases",
                                "guess too small for x"},
                      Guesscase{"x 0.5 range 0.5 0.5", Constant, Constant, "read",
                                "lower limit > upper limit"},
                      Guesscase{"x 0.5 range 0.6 0.9", "1 1 1/2 1 -1 x", Constant, "read",
                                "lower limit > upper limit"}));

// Scale and offset map the limits onto 0 to 1, and the tolerance shrinks by the same scale. For
// range -1 1: scale = 1/2, offset = -(-1)(1/2) = 1/2, tol = 0.0001/2. The third case's expected
// values use a float difference, a double reciprocal and a float cast, because floats are compared
// exactly.
TEST(Variablelimits, Scaling) {
  struct {
    const char* variable;
    float scale, offset, tol;
  } cases[] = {{"x 0.5", 1.0f, 0.0f, 0.0001f},
               {"x 0.5 range -1 1", 0.5f, 0.5f, 0.00005f},
               {"x 0.5 range 0.2 0.7", static_cast<float>(1.0 / static_cast<double>(0.7f - 0.2f)),
                -(0.2f * static_cast<float>(1.0 / static_cast<double>(0.7f - 0.2f))),
                static_cast<float>(0.0001 / static_cast<double>(0.7f - 0.2f))}};
  for (const auto& c : cases) {
    Section run;
    run.Read(Binary(c.variable, Constant, Constant));
    ASSERT_FALSE(run.Stopped()) << run.Screen();
    EXPECT_EQ(Ss(1).vars[1].scale, c.scale) << c.variable;
    EXPECT_EQ(Ss(1).vars[1].offset, c.offset) << c.variable;
    EXPECT_EQ(Ss(1).vars[1].tol, c.tol) << c.variable;
  }
}

// A phase of three end-members with the variables x and y; sfs are the site
// fractions after the count, named s1, s2, ...; end-members use s1 only.
std::string Ternary(const std::string& guesses, int nsf, const std::string& sfs) {
  // x and y take the two words of guesses, split at its first space, so guesses must hold one. The
  // proportions are 1 - x - y, x and y, and every end-member uses s1 to the power 1, so the other
  // site fractions feed no activity.
  return "tr 3 x " + guesses.substr(0, guesses.find(' ')) + " y " +
         guesses.substr(guesses.find(' ') + 1) +
         "\n p(q) 1 1 1 2 -1 x -1 y p(ky) 1 1 0 1 1 x p(sill) 1 1 0 1 1 y ideal\n " +
         std::to_string(nsf) + " " + sfs + "\n q 1 1 s1 1 ky 1 1 s1 1 sill 1 1 s1 1\n*\n";
}

// A factor in more than one variable becomes a row, and rows are compared as written. The same
// factor with its terms reordered is stored once, while 1/2 - x/2 - y/2, half of the first, is a
// second row. A product of one-variable factors, or a sum of terms, makes no row.
TEST(Constraintrows, TwoVariableFactors) {
  struct {
    int nsf;
    const char* sfs;
    int nlimit;
  } cases[] = {
      {2, "s1 1 1 1 2 -1 x -1 y s2 1 1 1 2 -1 y -1 x", 1},  // the same factor twice
      {2, "s1 1 1 1 2 -1 x -1 y s2 1 1 1/2 2 -1/2 x -1/2 y", 2},  // written differently
      {2, "s1 1 2 1 1 -1 x 1 1 -1 y s2 2 1 0 1 1 x 1 0 1 1 y", 0},
  };
  for (const auto& c : cases) {
    Section run;
    run.Read(Ternary("0.2 0.3", c.nsf, c.sfs));
    ASSERT_FALSE(run.Stopped()) << c.sfs << "\n" << run.Screen();
    EXPECT_EQ(Ss(1).nlimit, c.nlimit) << c.sfs;
  }
}

TEST(Constraintrows, RowValuesAndHandledSiteFractions) {
  Section run;
  run.Read(Ternary("0.2 0.3", 3, "s1 1 1 1/2 2 -1/2 x -1/2 y s2 1 2 1 1 -1 x 1 1 -1 y s3 2 1 0 1 1 x 1 0 1 1 y"));
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const Solutionphaserecord& r = Ss(1);
  // s1 makes the one row: its multipliers -1/2 on x and y go into columns 1 and 2 as numerator
  // over denominator, and its constant 1/2 into column 3. s2 is handled through its one-variable
  // factors; s3, a sum of two terms, is not handled, so allhandled is false.
  ASSERT_EQ(r.nlimit, 1);
  EXPECT_EQ(r.limnum[1][1], -1);
  EXPECT_EQ(r.limden[1][1], 2);
  EXPECT_EQ(r.limnum[1][2], -1);
  EXPECT_EQ(r.limden[1][2], 2);
  EXPECT_EQ(r.limnum[1][3], 1);
  EXPECT_EQ(r.limden[1][3], 2);
  EXPECT_TRUE(r.sfhandled[1]);
  EXPECT_TRUE(r.sfhandled[2]);
  EXPECT_FALSE(r.sfhandled[3]);
  EXPECT_FALSE(r.allhandled);
  // (1 - x)(1 - y) bounds both variables above.
  EXPECT_EQ(r.vars[1].upper, 1.0f);
  EXPECT_EQ(r.vars[1].upperkind, 4);
  EXPECT_EQ(r.vars[2].upper, 1.0f);
  EXPECT_EQ(r.vars[2].upperkind, 4);
}

TEST(Constraintrows, InconsistentGuessesStop) {
  Section run;
  // At x = 0.6 and y = 0.5, s1 = 1 - x - y is -0.1, which stops the run at phase setup.
  run.Read(Ternary("0.6 0.5", 2, "s1 1 1 1 2 -1 x -1 y s2 1 1 5 0"));
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_TRUE(run.Bombedwith("setupphases", "inconsistent initial guesses for tr")) << run.Screen();
}

// The volume fractions and the composition of a phase are shares of its
// proportions' sum, so a sum of 0 at the guesses stops the reading; a sum that
// is not 1 is the p-coding check's business, not a stop.
TEST(Closingchecks, ProportionsSummingToZeroAtTheGuessesStop) {
  // Worked sums at x = 1/2: -x + x = 0, and 1 - 3x + x = 0, both of which stop; 1 - 3x + x/2 =
  // -1/4 goes on. The sum 1e-38 - 0.5e-38 + 0.5e-38 is treated as 0 as well.
  struct Case {
    const char* q;
    const char* ky;
    bool stops;
  } cases[] = {
      {"1 1 0 1 -1 x", Xsf, true},  // -x + x
      {"1 1 1e-38 1 -1e-38 x", "1 1 0 1 1e-38 x", true},
      {"1 1 1 1 -3 x", Xsf, true},  // 1 - 3x + x at the guess x = 1/2
      {"1 1 1 1 -3 x", "1 1 0 1 1/2 x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.q) + " + " + c.ky);
    Section run("", "no\n");
    run.Read(std::string("ss 2 x 0.5\n p(q) ") + c.q + " p(ky) " + c.ky + " ideal\n 2 a " + Onelessx + " b " + Xsf +
             "\n q 1 1 a 1 ky 1 1 b 1\n*\n");
    EXPECT_EQ(run.Stopped(), c.stops) << run.Screen();
    if (c.stops) {
      EXPECT_TRUE(run.Bombedwith("setupphases", "proportions summing to 0 at the initial guesses for ss"))
          << run.Screen();
    }
  }
}

TEST(Constraintrows, NinthRowIsDroppedWithALogNote) {
  std::string sfs;
  // Each site fraction is a product of three factors k - x - y, with k running from 1 to 9, giving
  // nine distinct two-variable rows with all factors positive at 0.1, 0.1. Only eight fit: the
  // ninth, with constant 9, is dropped, and row 8 keeps constant 8. The note goes to the log once
  // and never to the screen.
  for (int s = 1; s <= 3; ++s) {
    sfs += "s" + std::to_string(s) + " 1 3";
    for (int f = 1; f <= 3; ++f) sfs += " " + std::to_string(3 * (s - 1) + f) + " 2 -1 x -1 y";
    sfs += "\n";
  }
  Section run;
  run.Read(Ternary("0.1 0.1", 3, sfs));
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Ss(1).nlimit, 8);
  EXPECT_EQ(Ss(1).limnum[8][3], 8);
  const std::string note = "\xA5\xA5 insufficient space to store variable limits...";
  const std::string log = run.Log();
  EXPECT_NE(log.find(note), std::string::npos) << log;
  EXPECT_EQ(log.find(note), log.rfind(note));
  EXPECT_EQ(run.Screen().find(note), std::string::npos);
}

TEST(Setvarlim, SingleTermFactorsAreNoRows) {
  Sfexpression e;
  e.nsxterms = 1;
  e.sxterms[1].factor = 1;
  e.sxterms[1].nxterms = 1;
  Xterm& f = e.sxterms[1].xterms[1];
  f.constnum = 1;
  f.constden = 1;
  f.nterms = 1;
  f.multnum[1] = -1;
  f.multden[1] = 1;
  f.vindex[1] = 1;
  Varlimitnum num, den;
  int32_t count = 0;
  // The factor 1 - x has a single term, so it makes no row and count stays 0.
  Setvarlim(e, 1, 1, 3, num, den, count);
  EXPECT_EQ(count, 0);
  // The same variable written twice keeps its last multiplier.
  f.nterms = 2;
  f.multnum[2] = 3;
  f.multden[2] = 4;
  f.vindex[2] = 1;
  Setvarlim(e, 1, 1, 3, num, den, count);
  // A second term is enough to make a row, even though both terms name x. The unused second column
  // reads 0 over 1, and the third takes the factor's constant.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(num[1][1], 3);
  EXPECT_EQ(den[1][1], 4);
  EXPECT_EQ(num[1][2], 0);
  EXPECT_EQ(den[1][2], 1);
  EXPECT_EQ(num[1][3], 1);
}

// A binary phase whose end-members carry check values.
std::string Checked(const std::string& qconst, const std::string& kyconst, const std::string& pq,
                    const std::string& qcheck = "0") {
  // q's activity is qconst times a, checked at x = qcheck; ky's is kyconst times b squared,
  // checked at x = 1. With the default check 0, a = 1 and b = 1, so each activity at its check is
  // just its constant, and p(q) at x = 0 is pq's constant.
  return "ss 2 x 0.5\n p(q) " + pq + " p(ky) 1 1 0 1 1 x ideal\n 2 a " + Onelessx + " b " + Xsf +
         "\n q " + qconst + " 1 a 1 check " + qcheck + "\n ky " + kyconst + " 1 b 2 check 1\n*\n";
}

TEST(Closingchecks, ConsistentEndMembersWriteNothing) {
  Section run;
  run.Read(Checked("1", "1", Onelessx));
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(run.Screen().find("inconsistent"), std::string::npos);
  EXPECT_EQ(run.Screen().find("exitt now"), std::string::npos);
  // Within 0.001 of 1 is consistent.
  Section close;
  close.Read(Checked("0.9991", "1.0009", Onelessx));
  ASSERT_FALSE(close.Stopped()) << close.Screen();
  EXPECT_EQ(close.Screen().find("inconsistent"), std::string::npos);
}

const char* const Question = "\xA5\xA5\xA5 significant problems in your datafile: exitt now ? ";

TEST(Closingchecks, ActivityLineAndQuestion) {
  // The activities 0.95 and 0.9 at the checks are both more than 0.001 from 1, so both are listed;
  // the answer n goes on without a stop.
  Section run("", "n\n");
  run.Read(Checked("0.95", "0.9", Onelessx));
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const std::string line = "\xA5 inconsistent ideal mixing activities: q = 0.9500, ky = 0.9000\n";
  EXPECT_NE(run.Screen().find("\n\n" + line), std::string::npos) << run.Screen();
  EXPECT_NE(run.Screen().find(line + Question), std::string::npos) << run.Screen();
  EXPECT_EQ(run.Screen().find("p coding"), std::string::npos);
  EXPECT_NE(run.Log().find(line), std::string::npos);
}

TEST(Closingchecks, ProportionLineEndsEveryEntryWithComma) {
  Section run("", "no\n");
  // p(q) = 1/2 - x is 0.5 at q's check x = 0, not 1, so only the p coding line appears.
  run.Read(Checked("1", "1", "1 1 1/2 1 -1 x"));
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const std::string line = "\xA5 inconsistent p coding: q = 0.500, \n";
  EXPECT_NE(run.Screen().find("\n\n" + line + Question), std::string::npos) << run.Screen();
  EXPECT_EQ(run.Screen().find("ideal mixing"), std::string::npos);
}

TEST(Closingchecks, BothLinesFollowEachOther) {
  // At x = 1/2 the q activity is 1/2 and its proportion 1/2.
  Section run("", "n\n");
  run.Read(Checked("1", "1", Onelessx, "1/2"));
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const std::string lines =
      "\xA5 inconsistent ideal mixing activities: q = 0.5000\n"
      "\xA5 inconsistent p coding: q = 0.500, \n";
  EXPECT_NE(run.Screen().find(lines + Question), std::string::npos) << run.Screen();
}

TEST(Closingchecks, YesOrEmptyAnswerEndsTheRun) {
  for (const char* answer : {"\n", "y\n"}) {
    // An empty answer counts the same as y.
    Section run("", answer);
    run.Read(Checked("0.95", "1", Onelessx));
    EXPECT_EQ(run.status, Statusfatal) << answer;
    EXPECT_TRUE(run.Bombedwith("setup phases", "significant problems in your datafile")) << run.Screen();
  }
}

TEST(Closingchecks, ZeroSiteFractionUnderAPowerStops) {
  // ky's activity is b^2 and b = x is 0 at the check value 0.
  Section run;
  // b is x, so ky's check at x = 0 sends 0 to the power 2, which topower refuses.
  run.Read("ss 2 x 0.5\n p(q) 1 1 1 1 -1 x p(ky) 1 1 0 1 1 x ideal\n 2 a 1 1 1 1 -1 x b 1 1 0 1 1 x"
           "\n q 1 1 a 1 check 0\n ky 1 1 b 2 check 0\n*\n");
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_TRUE(run.Bombedwith("topower", "ln<=0")) << run.Screen();
}

}  // namespace
}  // namespace kd
