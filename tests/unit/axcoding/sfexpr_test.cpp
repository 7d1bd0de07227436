/*
 * Tests the reading, evaluation, differentiation and printing of site-fraction expressions against
 * one solution phase whose variables are x and y. An expression is written as a count of summed
 * terms. Each term is a count of multiplied factors, and each factor is a constant plus a count of
 * multiplier–variable pairs. Termread feeds such words through a Section and catches any stop as a
 * status, and Value evaluates the result with Substerm. Phasexy runs before every read, because
 * the reader checks names and indexes against phase 1's variables and short names.
 */
#include "axcoding/sfexpr.h"

#include <gtest/gtest.h>

#include <vector>

#include "axcoding/axtest.h"
#include "io/channels.h"
#include "io/ioglobal.h"

namespace kd {
namespace {

using kdtest::Section;

// A solution phase being read, whose variables are x(gt) and y(gt), referred
// to as x and y.
void Phasexy() {
  // Npss of 1 makes phase 1 the phase being read. nvar of 2 bounds the indexes, so index 3 is
  // refused even though nem is 3.
  Npss = 1;
  Solutionphaserecord& p = (*Prec1)[1];
  p.nem = 3;
  p.nvar = 2;
  p.vars[1].vname = "x(gt)";
  p.vars[2].vname = "y(gt)";
  Shortvarnames[1] = "x";
  Shortvarnames[2] = "y";
}

// Reads one expression from the words given, with the tail " in alm".
struct Termread {
  Section s;
  Sfexpression e;
  int status = -1;
  // A * line is appended after the words to close the section.
  explicit Termread(const std::string& words) : s(words + "\n*\n") {
    Phasexy();
    // status stays -1 when Readterm returns normally, and a stop inside it is caught with its
    // status stored.
    status = kdtest::Stopstatus([&] {
      s.Open();
      Readterm(e, " in alm");
    });
  }
};

double Value(const Sfexpression& e, double x, double y) {
  Arr<double, 1, 2> v;
  v[1] = x;
  v[2] = y;
  // Offset 1 makes variable index i read v[i]; the offset-4 case below shows the shift.
  return Substerm(e, v, 1);
}

TEST(Readterm, ReadsTheWrittenForms) {
  struct Case {
    const char* words;
    double x, y, value;
  };
  // Traced example: "2 1 0 2 1/2 x 0.5 y 2 0 1 -1 x 0 1 1 y" has two summed terms. The first is
  // one factor, 0 + x/2 + 0.5y = 0.45, and the second is two factors, (-x)(y) = -0.18, giving 0.27
  // at x 0.3 and y 0.6.
  const std::vector<Case> cases = {
      {"1 1 0 1 1 x", 0.3, 0.6, 0.3},
      {"1 1 1 1 -1 x", 0.3, 0.6, 0.7},
      {"1 1 1 1 -1 1", 0.3, 0.6, 0.7},
      {"1 2 0 1 1 x 1 1 -1 y", 0.3, 0.6, 0.3 * 0.4},
      {"2 1 0 2 1/2 x 0.5 y 2 0 1 -1 x 0 1 1 y", 0.3, 0.6, 0.15 + 0.3 - 0.18},
      {"1 1 5 0", 0.3, 0.6, 5.0},
      {"1 1 0 2 1 x 1 x", 0.3, 0.6, 0.6},
  };
  for (const Case& c : cases) {
    Termread t(c.words);
    ASSERT_EQ(t.status, -1) << c.words << "\n" << t.s.Screen();
    EXPECT_NEAR(Value(t.e, c.x, c.y), c.value, 1e-12) << c.words;
    // Every term read from words starts with factor 1.
    EXPECT_EQ(t.e.sxterms[1].factor, 1.0f);
  }
}

TEST(Readterm, KeepsFieldsAsRead) {
  Termread t("2 1 0 2 1/2 x 0.5 y 2 0 1 -1 x 0 1 1 y");
  ASSERT_EQ(t.status, -1);
  const Sfexpression& e = t.e;
  EXPECT_EQ(e.nsxterms, 2);
  EXPECT_EQ(e.sxterms[1].nxterms, 1);
  const Xterm& a = e.sxterms[1].xterms[1];
  EXPECT_EQ(a.constnum, 0);
  EXPECT_EQ(a.constden, 1);
  EXPECT_EQ(a.nterms, 2);
  EXPECT_EQ(a.multnum[1], 1);
  EXPECT_EQ(a.multden[1], 2);
  EXPECT_EQ(a.vindex[1], 1);
  // 0.5 is stored as the fraction 1/2.
  EXPECT_EQ(a.multnum[2], 1);
  EXPECT_EQ(a.multden[2], 2);
  EXPECT_EQ(a.vindex[2], 2);
  EXPECT_EQ(e.sxterms[2].nxterms, 2);
  EXPECT_EQ(e.sxterms[2].xterms[1].multnum[1], -1);
  EXPECT_EQ(e.sxterms[2].xterms[2].vindex[1], 2);
}

TEST(Readterm, StopsWithItsMessages) {
  struct Case {
    const char* words;
    const char* where;
    const char* what;
  };
  // The messages show the limits: at most 3 summed terms, 3 factors per term and 9 variable pairs
  // per factor. An index must lie in 1..2 here, and a decimal or a fraction where a name or index
  // is expected is refused.
  const std::vector<Case> cases = {
      {"1 1 0 0", "setup phases", "zero term in alm"},
      {"0", "setup phases", "too few sxterms in alm"},
      {"4", "setup phases", "too many sxterms in alm (max = 3) "},
      {"1 0", "setup phases", "too few x terms in alm"},
      {"1 4", "setup phases", "too many x terms in alm (max = 3) "},
      {"1 1 0 10", "setup phases", "too many terms in x in alm (max = 9) "},
      {"1 1 0 -1", "setup phases", "too few terms in x in alm"},
      {"1 1 0 1 1 0", "setup phases", "illegal index/name in 1st of 1st term in alm"},
      {"1 1 0 1 1 3", "setup phases", "illegal index/name in 1st of 1st term in alm"},
      {"1 2 1 1 1 x 0 2 1 x 1 z", "setup phases",
       "z not a variable name: index/name in 2nd of 2nd term in alm"},
      {"1 1 0 1 1 0.5", "setup phases", "0.5 not a index/name in 1st of 1st term in alm"},
      {"1 1 0 1 1 1/2", "setup phases", "1/2 not a index/name in 1st of 1st term in alm"},
      {"1 1 0 1", "reading", "unexpected end of input: mult in 1st of 1st term in alm"},
      {"1 1 x", "reading", "expecting a rational (4); got: x - constant in 1st term in alm"},
      {"1 1 0 1 127 x", "reading",
       "expecting a rational (1); got: 127 - mult in 1st of 1st term in alm"},
  };
  for (const Case& c : cases) {
    Termread t(c.words);
    EXPECT_EQ(t.status, Statusfatal) << c.words;
    EXPECT_TRUE(t.s.Bombedwith(c.where, c.what)) << c.words << "\n" << t.s.Screen();
  }
}

TEST(Readterm, RunsAcrossLines) {
  Termread t("1 2\n0 1 1 x\n\n% a comment line\n1 1 -1 y");
  ASSERT_EQ(t.status, -1) << t.s.Screen();
  EXPECT_NEAR(Value(t.e, 0.5, 0.25), 0.5 * 0.75, 1e-12);
}

// A variable in more places than a derivative has summed terms is refused
// when the expression is read, before anything could overflow.
TEST(Readterm, RefusesAnExpressionWhoseDerivativeWouldNotFit) {
  // Worked count: x appears once in the first term, once in the second and twice in the product
  // (x)(x), four places against a maximum of three. Putting y in place of the last x leaves three
  // places, which fits.
  Termread t("3 1 0 2 1 x 1 y 1 0 1 1 x 2 0 1 1 x 0 1 1 x");
  EXPECT_EQ(t.status, Statusfatal);
  EXPECT_TRUE(t.s.Bombedwith("setup phases", "too many places of x for its derivative in alm (max = 3) "))
      << t.s.Screen();
  Termread fits("3 1 0 2 1 x 1 y 1 0 1 1 x 2 0 1 1 x 0 1 1 y");
  EXPECT_EQ(fits.status, -1) << fits.s.Screen();
}

TEST(Diffterm, ProductRuleWithoutArithmetic) {
  Termread t("1 2 0 1 1 x 1 1 -1 y");
  ASSERT_EQ(t.status, -1);
  Sfexpressionlist d;
  // Product rule: each place a variable occurs gives one derivative term. In it, that factor is
  // replaced by its own derivative, a constant with no variable pairs, and the other factors are
  // kept.
  Diffterm(t.e, 2, d);
  // By x: the constant 1 times the factor 1 - y.
  ASSERT_EQ(d[1].nsxterms, 1);
  const Sxterm& dx = d[1].sxterms[1];
  EXPECT_EQ(dx.factor, 1.0f);
  EXPECT_EQ(dx.nxterms, 2);
  EXPECT_EQ(dx.xterms[1].constnum, 1);
  EXPECT_EQ(dx.xterms[1].constden, 1);
  EXPECT_EQ(dx.xterms[1].nterms, 0);
  EXPECT_EQ(dx.xterms[2].constnum, 1);
  EXPECT_EQ(dx.xterms[2].nterms, 1);
  EXPECT_EQ(dx.xterms[2].multnum[1], -1);
  // By y: x times the constant -1.
  ASSERT_EQ(d[2].nsxterms, 1);
  EXPECT_EQ(d[2].sxterms[1].xterms[1].nterms, 1);
  EXPECT_EQ(d[2].sxterms[1].xterms[2].constnum, -1);
  EXPECT_EQ(d[2].sxterms[1].xterms[2].nterms, 0);
  // d/dx = 1 × (1 − 0.6) = 0.4 and d/dy = 0.3 × (−1) = −0.3.
  EXPECT_NEAR(Value(d[1], 0.3, 0.6), 0.4, 1e-12);
  EXPECT_NEAR(Value(d[2], 0.3, 0.6), -0.3, 1e-12);
}

TEST(Diffterm, AbsentVariableGivesZeroAndRepeatedVariableTwoTerms) {
  Termread t("1 1 0 2 1 x 1 x");
  ASSERT_EQ(t.status, -1);
  Sfexpressionlist d;
  Diffterm(t.e, 2, d);
  // x occurs twice in the factor 0 + x + x, which gives two terms each of constant 1, so the
  // derivative is 2. y occurs nowhere, so its derivative is one term with factor 0.
  ASSERT_EQ(d[1].nsxterms, 2);
  EXPECT_EQ(d[1].sxterms[1].xterms[1].constnum, 1);
  EXPECT_EQ(d[1].sxterms[2].xterms[1].constnum, 1);
  EXPECT_NEAR(Value(d[1], 0.3, 0.6), 2.0, 1e-12);
  EXPECT_EQ(d[2].nsxterms, 1);
  EXPECT_EQ(d[2].sxterms[1].factor, 0.0f);
  EXPECT_EQ(Value(d[2], 0.3, 0.6), 0.0);
  // n <= 0 leaves the list as it was.
  Sfexpressionlist untouched;
  untouched[1].nsxterms = 7;
  Diffterm(t.e, 0, untouched);
  EXPECT_EQ(untouched[1].nsxterms, 7);
}

TEST(Substerm, SkipsTermsWithFactorZeroAndUsesTheOffset) {
  Sfexpression e;
  e.nsxterms = 2;
  e.sxterms[1].factor = 0.0f;
  e.sxterms[1].nxterms = 1;
  e.sxterms[1].xterms[1].constnum = 1;
  e.sxterms[1].xterms[1].constden = 0;  // never read
  e.sxterms[2].factor = 1.0f;
  e.sxterms[2].nxterms = 1;
  Xterm& x = e.sxterms[2].xterms[1];
  x.constnum = 1;
  x.constden = 4;
  x.nterms = 1;
  x.multnum[1] = 3;
  x.multden[1] = 2;
  x.vindex[1] = 2;
  Arr<double, 1, 42> v;
  v[5] = 2.0;  // variable 2 with offset 4
  // The first term is skipped because its factor is 0, so its constden of 0 is never used to
  // divide. The second term gives 1/4 + (3/2) × v[2 + 4 − 1] = 0.25 + 3.0.
  EXPECT_EQ(Substerm(e, v, 4), 0.25 + 1.5 * 2.0);
}

TEST(Extractvname, DisplayNames) {
  Resetphaserecords();
  Solutionphaserecord& p = (*Prec1)[2];
  p.nem = 5;
  p.nvar = 4;
  p.vars[1].vname = "p(py)";
  p.vars[2].vname = "x(gt)";
  p.vars[3].vname = "Q[1]";
  p.vars[4].vname = "xMgM1";
  Arr<Str255, 1, 14> names;
  // In the results, a name in parentheses after p gives its contents, and one after another letter
  // gives that letter. Brackets and what they hold are cut off, and a name with neither is kept
  // whole.
  Extractvname(2, names);
  EXPECT_EQ(names[1], "py");
  EXPECT_EQ(names[2], "x");
  EXPECT_EQ(names[3], "Q");
  EXPECT_EQ(names[4], "xMgM1");
  // With nem set to 1, the names are left as they were.
  p.nem = 1;
  names[1] = "kept";
  Extractvname(2, names);
  EXPECT_EQ(names[1], "kept");
}

// Writes expressions read from words to a log and gives the log's lines.
std::string Logged(const std::vector<std::pair<std::string, std::string>>& terms) {
  std::string log;
  for (const auto& [name, words] : terms) {
    Termread t(words);
    EXPECT_EQ(t.status, -1) << words;
    // Create runs once per expression, so the file holds one expression at a time and the full log
    // is built by appending its text.
    Logfile.Bind("log.txt");
    Logfile.Create();
    Whatsopen = Toscreen | Tolog;
    Writeterm(t.e, name, 1);
    Logfile.Close();
    log += kdtest::Readfile("log.txt");
    // The screen is open too, but the name is expected only in the log.
    EXPECT_EQ(t.s.Screen().find(name), std::string::npos);  // the log only
  }
  return log;
}

TEST(Writeterm, PrintedForms) {
  const std::string log = Logged({
      {"p(alm)", "1 1 1 1 -1 x"},
      {"x(Fe)", "1 1 1/2 1 -1/2 x"},
      {"x(Mg)", "1 2 0 1 1 x 1 1 -1 y"},
      {"p(py)", "2 1 0 1 1 x 2 0 1 -1 x 0 1 1 y"},
      {"twice", "1 1 0 2 1 x 1 x"},
      {"scaled", "1 1 -1 2 2 x 3/2 y"},
      {"neg", "1 2 0 1 -2 x 1 1 1 y"},
      {"zero", "1 1 0 1 0 x"},
  });
  // Each line is three spaces, the name and " = ", with summed terms joined by " + ". A factor
  // with several pieces or a leading minus is put in parentheses. A multiplier of 1 is dropped,
  // and other multipliers precede the name, as in 2x and 3/2 y.
  EXPECT_EQ(log,
            "   p(alm) = 1 - x\n"
            "   x(Fe) = 1/2 - 1/2 x\n"
            "   x(Mg) = x (1 - y)\n"
            "   p(py) = x + (-x) y\n"
            "   twice = x + x\n"
            "   scaled = -1 + 2x + 3/2 y\n"
            "   neg = (-2x) (1 + y)\n"
            "   zero =  - 0x\n");
}

TEST(Writeterm, ZeroExpressionPrintsZero) {
  Termread t("1 1 0 1 1 x");
  Sfexpressionlist d;
  Diffterm(t.e, 2, d);
  Logfile.Bind("log.txt");
  Logfile.Create();
  Whatsopen = Toscreen | Tolog;
  // The derivative of x by y is the single term with factor 0, which prints as a bare 0.
  Writeterm(d[2], "dxdy", 1);
  Logfile.Close();
  EXPECT_EQ(kdtest::Readfile("log.txt"), "   dxdy = 0\n");
}

TEST(Zeroterm, AlwaysFalse) {
  Termread t("1 1 0 1 1 x");
  Arr<bool, 1, 14> zero;
  zero.Fill(true);
  // Zeroterm gives false even when every variable is marked zero, and it leaves the term's factor
  // at 1.
  EXPECT_FALSE(Zeroterm(t.e, zero));
  EXPECT_EQ(t.e.sxterms[1].factor, 1.0f);
}

}  // namespace
}  // namespace kd
