/*
 * Tests that solution-phase definitions in a datafile are read into their phase records, and that
 * malformed ones stop the run with the expected report. Garnet holds a valid two-end-member phase
 * as separate text chunks, so a test can replace one chunk and feed Text() through a Section, then
 * inspect the record through Ss. Parameterised suites cover the stop messages, which W terms count
 * as non-zero, and end-member multiplicities taken from site-fraction powers. The last test reads
 * a full datafile with pure phases, three solution phases and the script after them.
 */
#include "axcoding/solutionphases.h"

#include <gtest/gtest.h>

#include <string>

#include "axcoding/axtest.h"
#include "axcoding/sfexpr.h"

namespace kd {
namespace {

using kdtest::Section;
using kdtest::Ss;

// A two-end-member garnet kept in chunks, so that a test can replace one
// chunk.
struct Garnet {
  std::string variables = "x(gt) 0.5";
  std::string proportions = "p(py) 1 1 1 1 -1 x p(alm) 1 1 0 1 1 x";
  std::string model = "sf W(py,alm) 2.5 0 0";
  std::string sitefractions = "2 xMgX 1 1 1 1 -1 x xFeX 1 1 0 1 1 x";
  std::string endmembers = "py 1 1 xMgX 3 alm 1 1 xFeX 3";
  // Layout: the name, the end-member count 2, the variables, then one chunk per line. Text adds a
  // comment line before the phase and the * terminator after it.
  std::string Phase(const std::string& name = "gt") const {
    return name + " 2 " + variables + "\n  " + proportions + "\n  " + model + "\n  " +
           sitefractions + "\n  " + endmembers + "\n";
  }
  std::string Text() const { return "% garnet\n" + Phase() + "*\n"; }
};

TEST(Solutionphase, GarnetIsReadIntoItsRecord) {
  Section run;
  // The same garnet on a single line: the chunks need no line breaks between them.
  run.Read("gt 2 x(gt) 0.5 p(py) 1 1 1 1 -1 x p(alm) 1 1 0 1 1 x sf W(py,alm) 2.5 0 0 2 "
           "xMgX 1 1 1 1 -1 x xFeX 1 1 0 1 1 x py 1 1 xMgX 3 alm 1 1 xFeX 3\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  // Np counts every phase, Np0 the pure ones and Npss the solution phases, and this text holds
  // only the garnet.
  EXPECT_EQ(Np, 1);
  EXPECT_EQ(Np0, 0);
  EXPECT_EQ(Npss, 1);
  EXPECT_EQ(Fluidtype, 0);
  const Solutionphaserecord& r = Ss(1);
  EXPECT_EQ(r.phname, "gt");
  EXPECT_EQ(r.nem, 2);
  EXPECT_EQ(r.nvar, 1);
  EXPECT_FALSE(r.modeiso);
  EXPECT_EQ(r.vars[1].vname, "x(gt)");
  EXPECT_EQ(Shortvarnames[1], "x");
  EXPECT_EQ(r.vars[1].guess, 0.5f);
  EXPECT_EQ(r.vars[1].sd, 0.0f);
  EXPECT_EQ(r.model, 1);
  EXPECT_EQ(r.nw, 1);
  EXPECT_EQ(r.wa[1], 2.5f);
  EXPECT_EQ(r.wb[1], 0.0f);
  EXPECT_EQ(r.wc[1], 0.0f);
  // No sd was written, so the default flag is set. The expected 9 equals the product of the two
  // multiplicities, 3 × 3, as in the Multiplicity suite.
  EXPECT_TRUE(r.wsddefault[1]);
  EXPECT_EQ(r.wsd[1], 9.0f);
  // The single W of 2.5 is non-zero, so nonzero[1] ties W 1 to end-members 1 and 2.
  EXPECT_EQ(r.nnonzero, 1);
  EXPECT_EQ(r.nonzero[1].windex, 1);
  EXPECT_EQ(r.nonzero[1].em1, 1);
  EXPECT_EQ(r.nonzero[1].em2, 2);
  EXPECT_EQ(r.alphaa[1], 1.0f);
  EXPECT_EQ(r.alphab[2], 0.0f);
  EXPECT_EQ(r.nsf, 2);
  EXPECT_EQ(r.sfname[1], "xMgX");
  EXPECT_EQ(r.sfname[2], "xFeX");
  EXPECT_EQ(r.ems[1].emname, "py");
  EXPECT_EQ(r.ems[2].emname, "alm");
  for (int e = 1; e <= 2; ++e) {
    EXPECT_EQ(r.ems[e].tmfconst, 1.0f);
    EXPECT_FALSE(r.ems[e].tmffrac);
    EXPECT_EQ(r.ems[e].ntmf, 1);
    // Each end-member is one site fraction cubed: tmf[1] points at site fraction e with power 3/1,
    // and the multiplicity of 3 matches that power.
    EXPECT_EQ(r.ems[e].tmf[1].sfindex, e);
    EXPECT_EQ(r.ems[e].tmf[1].pownum, 3);
    EXPECT_EQ(r.ems[e].tmf[1].powden, 1);
    EXPECT_EQ(r.ems[e].multiplicity, 3);
    EXPECT_FALSE(r.ems[e].excluded);
    EXPECT_EQ(r.ems[e].checkdiv, 0);
  }
  Arr<double, 1, 14> x;
  x[1] = 0.25;
  // At x = 0.25, p(py) = 1 − x = 0.75 and xFeX = x = 0.25, and every derivative by x is −1 or 1.
  EXPECT_DOUBLE_EQ(Substerm(r.prop[1], x, 1), 0.75);
  EXPECT_DOUBLE_EQ(Substerm(r.sfexpr[2], x, 1), 0.25);
  EXPECT_DOUBLE_EQ(Substerm(r.dpdx[1][1], x, 1), -1.0);
  EXPECT_DOUBLE_EQ(Substerm(r.dpdx[2][1], x, 1), 1.0);
  EXPECT_DOUBLE_EQ(Substerm(r.dsfdx[1][1], x, 1), -1.0);
  EXPECT_DOUBLE_EQ(Substerm(r.dsfdx[2][1], x, 1), 1.0);
  // The limits that follow from the site fractions 1 - x and x.
  EXPECT_EQ(r.vars[1].lower, 0.0f);
  EXPECT_EQ(r.vars[1].upper, 1.0f);
  EXPECT_EQ(r.vars[1].lowerkind, 4);
  EXPECT_EQ(r.vars[1].upperkind, 4);
  EXPECT_EQ(r.vars[1].scale, 1.0f);
  EXPECT_EQ(r.vars[1].offset, 0.0f);
  EXPECT_EQ(r.vars[1].tol, 0.0001f);
  // Both bounds sit on the variable itself, and no constraint row is stored.
  EXPECT_EQ(r.nlimit, 0);
  EXPECT_TRUE(r.sfhandled[1]);
  EXPECT_TRUE(r.sfhandled[2]);
  EXPECT_TRUE(r.allhandled);
}

TEST(Solutionphase, VariableWithSdAndRange) {
  Garnet g;
  // sd has to come before range; the stop case with sd written after range shows what happens
  // otherwise.
  g.variables = "x(gt) 0.5 sd 0.1 range 0 1";
  Section run;
  run.Read(g.Text());
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Ss(1).vars[1].sd, 0.1f);
  EXPECT_EQ(Ss(1).vars[1].lower, 0.0f);
  EXPECT_EQ(Ss(1).vars[1].upper, 1.0f);
  // The range gives the lower limit kind 1. The upper limit keeps kind 4, the value the site
  // fractions gave in the first test.
  EXPECT_EQ(Ss(1).vars[1].lowerkind, 1);
  EXPECT_EQ(Ss(1).vars[1].upperkind, 4);
}

// where is the procedure named in the BOMBED line, and message is the text that follows it.
struct Stopcase {
  const char* what;  // chunk replaced: v, p, m, s, e, or t (whole text)
  const char* chunk;
  const char* where;
  std::string message;
};

void PrintTo(const Stopcase& c, std::ostream* os) {
  *os << kdtest::Testname(std::string(c.what) + "_" + c.chunk);
}

class Solutionphasestop : public ::testing::TestWithParam<Stopcase> {};

TEST_P(Solutionphasestop, StopsTheRun) {
  const Stopcase& c = GetParam();
  Garnet g;
  std::string text;
  // Only the first letter selects the chunk, and t, like any other letter, takes the chunk as the
  // whole datafile text.
  switch (c.what[0]) {
    case 'v': g.variables = c.chunk; break;
    case 'p': g.proportions = c.chunk; break;
    case 'm': g.model = c.chunk; break;
    case 's': g.sitefractions = c.chunk; break;
    case 'e': g.endmembers = c.chunk; break;
    default: text = c.chunk;
  }
  // An empty whole-text chunk falls back to the valid garnet.
  if (text.empty()) text = g.Text();
  Section run;
  run.Read(text);
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_TRUE(run.Bombedwith(c.where, c.message)) << run.Screen();
}

// Bounds shown: 2..14 end-members, 2..14 site-fraction variables and 1..8 tmf terms. Names are
// compared with case, so Ideal and xmgX are refused. With range 0 1 sd 0.1, the word sd is read as
// the first proportion's name and 0.1 as its count of summed terms.
INSTANTIATE_TEST_SUITE_P(
    Reading, Solutionphasestop,
    ::testing::Values(
        Stopcase{"t", "gt 0 x\n*\n", "setup phases", "less than 2 end-members in gt"},
        Stopcase{"t", "gt -2 x\n*\n", "setup phases", "less than 2 end-members in gt"},
        Stopcase{"t", "gt 15 x\n*\n", "setup phases", "too many end-members in gt (max = 14) "},
        Stopcase{"v", "x(gt) 0.5 range 1 0", "read", "lower limit > upper limit (1)"},
        Stopcase{"v", "x(gt) 0.5 range 0 1 sd 0.1", "getinteger",
                 "expecting an integer (1); got: 0.1 - no of sxterms in sd"},
        Stopcase{"m", "Ideal", "setupphases", "not recognised (should be ideal, sf or asf)"},
        Stopcase{"s", "1 xMgX 1 1 1 1 -1 x", "setup phases", "less than 2 sf vars for gt"},
        Stopcase{"s", "15 xMgX 1 1 1 1 -1 x", "setup phases",
                 "too many  sf vars for gt (max = 14) "},
        Stopcase{"e", "py 1 0 alm 1 1 xFeX 3", "setup phases", "too few terms in tmf for py"},
        Stopcase{"e", "py 1 9 xMgX 3", "setup phases", "too many terms in tmf for py (max = 8) "},
        Stopcase{"e", "py 1 1 xmgX 3 alm 1 1 xFeX 3", "setup phases",
                 "xmgX not a sf name: name for 1st sf term in tmf for py"},
        Stopcase{"e", "py 1 1 2 3 alm 1 1 xFeX 3", "setup phases",
                 "2 not a name for 1st sf term in tmf for py"},
        Stopcase{"p", "P(py) 1 1 1 1 -1 x p(alm) 1 1 0 1 1 x", "setupphases",
                 "name in propname, \"P(py)\" does not match py in gt"},
        Stopcase{"m", "sf W(py,gr) 2.5 0 0", "setupphases",
                 "names in  W name, \"W(py,gr)\" do not match \"py\" and \"alm\" in gt"},
        Stopcase{"m", "asf W(py,alm) 2.5 0 0 a(py) 1 0 0 a(gr) 1 0 0", "setupphases",
                 "name in alphaname, \"gr\" does not match \"alm\" in gt"},
        // The context texts that the number and name readers quote.
        Stopcase{"v", "0.5 0.5", "reading", "expecting a name; got: 0.5 - 1st variable name"},
        Stopcase{"v", "x(gt) q", "reading", "expecting a single (1); got: q - guess for x(gt)"},
        Stopcase{"v", "x(gt) 0.5 sd q", "reading", "expecting a single (1); got: q - sd of x(gt)"},
        Stopcase{"v", "x(gt) 0.5 range 0 q", "reading",
                 "expecting a single (1); got: q - upper limit of x(gt)"},
        Stopcase{"p", "p(py) 1 1 1 1 -1 x 3 1 1 0 1 1 x", "reading",
                 "expecting a name; got: 3 - name of 2nd p var"},
        Stopcase{"m", "sf W(py,alm) 1 q 0", "reading",
                 "expecting a single (1); got: q - b in w=a+bT+cP in W(1,2)"},
        Stopcase{"m", "sf W(py,alm) 1 0 0 sd q", "reading",
                 "expecting a single (1); got: q - sd for W(1,2)"},
        Stopcase{"m", "asf W(py,alm) 1 0 0 a(py) q", "reading",
                 "expecting a single (1); got: q - value of a(1)a, in a + bT + cP"},
        Stopcase{"m", "sf 1 0 0", "reading", "expecting a name; got: 1 - W(1,2)"},
        Stopcase{"s", "q", "getinteger", "expecting an integer (1); got: q - no of sf vars for gt"},
        Stopcase{"e", "py q", "reading",
                 "expecting a single (1); got: q - normalisation constant in tmf for py"},
        Stopcase{"e", "py 1 1 xMgX q", "reading",
                 "expecting a rational (4); got: q -  power for 1st sf term in tmf for py"},
        Stopcase{"e", "py 1 1 xMgX 3 0.5 1 1 xFeX 3", "reading",
                 "expecting a name; got: 0.5 - end-member name in gt"},
        Stopcase{"t", "gt 2 x(gt) 0.5 p(py) 1 1 1 1 -1 x p(alm) 1 1 0 1 1 x sf\n*\n", "reading",
                 "unexpected end of input: W(1,2)"}));

TEST(Solutionphase, SixteenthSolutionPhaseStops) {
  Garnet g;
  std::string text;
  // Each Phase call adds one solution phase. The sixteenth exceeds the limit of 15, and Npss has
  // already reached 16 when the run stops.
  for (int i = 1; i <= 16; ++i) text += g.Phase("gt" + std::to_string(i));
  Section run;
  run.Read(text + "*\n");
  EXPECT_EQ(run.status, Statusfatal);
  EXPECT_TRUE(run.Bombedwith("setup phases", "too many ss phases (max = 15) ")) << run.Screen();
  EXPECT_EQ(Npss, 16);
}

struct Wcase {
  const char* model;
  int nnonzero;
  int modelafter;
};

void PrintTo(const Wcase& c, std::ostream* os) { *os << kdtest::Testname(c.model); }

class Nonzeroterms : public ::testing::TestWithParam<Wcase> {};

TEST_P(Nonzeroterms, ThresholdsOfTheTerms) {
  Garnet g;
  g.model = GetParam().model;
  Section run;
  run.Read(g.Text());
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Ss(1).nnonzero, GetParam().nnonzero);
  EXPECT_EQ(Ss(1).model, GetParam().modelafter);
}

// Bracketing values: wa 0.00005 is dropped and 0.0002 is kept, and wb 0.000002 is kept while
// 0.0000005 is dropped. wc 0.00005 is dropped and −0.0002 is kept, so size counts, not sign. With
// no W kept, the model falls back to 0; regular is read as model 1 and vanlaar as model 2.
INSTANTIATE_TEST_SUITE_P(Model, Nonzeroterms,
                         ::testing::Values(Wcase{"ideal", 0, 0}, Wcase{"sf W(py,alm) 0.00005 0 0", 0, 0},
                                           Wcase{"regular W(py,alm) 0.0002 0 0", 1, 1},
                                           Wcase{"sf W(py,alm) 0 0.000002 0", 1, 1},
                                           Wcase{"sf W(py,alm) 0 0.0000005 0.00005", 0, 0},
                                           Wcase{"sf W(py,alm) 0 0 -0.0002", 1, 1},
                                           Wcase{"vanlaar W(py,alm) 1 0 0 a(py) 1 0 0 a(alm) 1 0 0", 1, 2}));

TEST(Solutionphase, AsymmetricTermsAndGivenSd) {
  Garnet g;
  // W(alm-py), written in reverse order with a hyphen, still fills W 1. sd 0.5 clears the default
  // flag, and the a terms are given by bare end-member names.
  g.model = "asf W(alm-py) 2.5 -0.001 0.02 sd 0.5 py 1.2 0.001 0.01 alm 0.8 0 0";
  Section run;
  run.Read(g.Text());
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const Solutionphaserecord& r = Ss(1);
  EXPECT_EQ(r.model, 2);
  EXPECT_EQ(r.wb[1], -0.001f);
  EXPECT_EQ(r.wc[1], 0.02f);
  EXPECT_FALSE(r.wsddefault[1]);
  EXPECT_EQ(r.wsd[1], 0.5f);
  EXPECT_EQ(r.alphaa[1], 1.2f);
  EXPECT_EQ(r.alphab[1], 0.001f);
  EXPECT_EQ(r.alphac[1], 0.01f);
  EXPECT_EQ(r.alphaa[2], 0.8f);
}

struct Powercase {
  const char* power;
  int multiplicity;
};

void PrintTo(const Powercase& c, std::ostream* os) { *os << kdtest::Testname(c.power); }

class Multiplicity : public ::testing::TestWithParam<Powercase> {};

TEST_P(Multiplicity, FromTheLargestPower) {
  Garnet g;
  // py is a product of two site-fraction powers, 1/4 and the parameter, and alm is xFeX squared,
  // so its multiplicity is 2.
  g.endmembers = std::string("py 1 2 xMgX 1/4 xMgX ") + GetParam().power + " alm 1 1 xFeX 2";
  Section run;
  run.Read(g.Text());
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Ss(1).ems[1].multiplicity, GetParam().multiplicity);
  EXPECT_EQ(Ss(1).ems[2].multiplicity, 2);
  // The expected default sd of W(py,alm) is py's multiplicity times alm's 2.
  EXPECT_EQ(Ss(1).wsd[1], static_cast<float>(2 * GetParam().multiplicity));
}

// The multiplicity is the largest power rounded up: 2.5 gives 3. With 1/2, 0 or −2 the largest
// power is at most 1/2, so the result is 1.
INSTANTIATE_TEST_SUITE_P(Endmembers, Multiplicity,
                         ::testing::Values(Powercase{"1/2", 1}, Powercase{"1", 1}, Powercase{"2.5", 3},
                                           Powercase{"3", 3}, Powercase{"0", 1}, Powercase{"-2", 1}));

TEST(Solutionphase, ConstantWrittenAsFraction) {
  Garnet g;
  g.endmembers = "py 1/3 1 xMgX 3 alm 0.3333 1 xFeX 3";
  Section run;
  run.Read(g.Text());
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  // Writing the constant as 1/3 sets tmffrac and stores the float of 1/3. The decimal 0.3333 is
  // stored as written, with the flag clear.
  EXPECT_TRUE(Ss(1).ems[1].tmffrac);
  EXPECT_EQ(Ss(1).ems[1].tmfconst, static_cast<float>(1.0 / 3.0));
  EXPECT_FALSE(Ss(1).ems[2].tmffrac);
  EXPECT_EQ(Ss(1).ems[2].tmfconst, 0.3333f);
}

TEST(Solutionphase, OptionsFollowEachEndMember) {
  Garnet g;
  // DQF takes three numbers after py's site-fraction terms, and exclude after alm's. alm's dqfa
  // stays 0 because no DQF is written for it.
  g.endmembers = "py 1 1 xMgX 3 DQF 1.5 0.001 0.02 alm 1 1 xFeX 3 exclude";
  Section run;
  run.Read(g.Text());
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(Ss(1).ems[1].dqfa, 1.5f);
  EXPECT_EQ(Ss(1).ems[1].dqfc, 0.02f);
  EXPECT_FALSE(Ss(1).ems[1].excluded);
  EXPECT_EQ(Ss(1).ems[2].dqfa, 0.0f);
  EXPECT_TRUE(Ss(1).ems[2].excluded);
}

TEST(Solutionphase, NameFormsThatMatchUnderStrictSyntax) {
  // Accepted forms: p names in braces, in brackets or bare. W names in either order, separated by
  // a comma, a hyphen or a dot, or run together. a terms with a(...) or bare.
  const char* forms[][2] = {
      {"p{py} 1 1 1 1 -1 x p[alm] 1 1 0 1 1 x", "asf W(alm-py) 1 0 0 a(py) 1 0 0 alm 1 0 0"},
      {"py 1 1 1 1 -1 x alm 1 1 0 1 1 x", "sf w[alm.py] 1 0 0"},
      {"py 1 1 1 1 -1 x alm 1 1 0 1 1 x", "sf Wpyalm 1 0 0"},
      {"py 1 1 1 1 -1 x alm 1 1 0 1 1 x", "sf W{py-alm} 1 0 0"}};
  for (const auto& form : forms) {
    Garnet g;
    g.proportions = form[0];
    g.model = form[1];
    Section run;
    run.Read(g.Text());
    EXPECT_FALSE(run.Stopped()) << form[0] << " / " << form[1] << "\n" << run.Screen();
  }
}

TEST(Solutionphase, NamesAreNotComparedWithoutStrictSyntax) {
  Garnet g;
  g.proportions = "P(py) 1 1 1 1 -1 x p(gr) 1 1 0 1 1 x";
  g.model = "asf W(py,gr) 2.5 0 0 a(q) 1 0 0 a(gr) 1 0 0";
  Section run;
  // With strict syntax off, the mismatched names P(py), W(py,gr) and a(q) do not stop the run.
  Controlio.strictsyntax = false;
  run.Read(g.Text());
  EXPECT_FALSE(run.Stopped()) << run.Screen();
}

TEST(Solutionphase, ShortNamesOfVariables) {
  // Short names: the part before ( or [, except that p(...) gives what is inside. A trailing M1 is
  // cut from xFeM1. The result is empty when the name starts with ( or when p( is left open.
  const char* cases[][2] = {{"x(gt)", "x"}, {"p(phl)", "phl"}, {"Q1[M1]", "Q1"}, {"xFeM1", "xFe"},
                            {"Q[1]", "Q"},  {"(x)", ""},       {"p(", ""},       {"y", "y"},
                            {"p[phl]", "p"}};
  for (const auto& c : cases) EXPECT_EQ(Shortvarname(c[0]), c[1]) << c[0];
}

TEST(Solutionphase, SameShortNameMeansTheFirstVariable) {
  // xFeM1 and xFeM2 are both xFe: the expressions reach the second by number.
  Section run;
  // Both variables have the short name xFe, so xFe resolves to variable 1. Variable 2 has to be
  // given by its number, as in "-1 2" and "1 1 0 1 1 2".
  run.Read("ol 3 xFeM1 0.3 xFeM2 0.2\n"
           " p(q) 1 1 1 2 -1 xFe -1 2\n p(ky) 1 1 0 1 1 xFe\n p(sill) 1 1 0 1 1 2\n ideal\n"
           " 3 xa 1 1 1 2 -1 xFe -1 2 xb 1 1 0 1 1 1 xc 1 1 0 1 1 2\n"
           " q 1 1 xa 1 ky 1 1 xb 1 sill 1 1 xc 1\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  const Solutionphaserecord& r = Ss(1);
  EXPECT_EQ(r.prop[2].sxterms[1].xterms[1].vindex[1], 1);
  EXPECT_EQ(r.prop[3].sxterms[1].xterms[1].vindex[1], 2);
  // The ideal model keeps no non-zero W, but nw is still 3, the number of end-member pairs.
  EXPECT_EQ(r.model, 0);
  EXPECT_EQ(r.nnonzero, 0);
  EXPECT_EQ(r.nw, 3);
  // The site fraction 1 - x1 - x2 becomes the one constraint row.
  ASSERT_EQ(r.nlimit, 1);
  // The row holds the entries for x1 and x2, followed by the constant 1.
  EXPECT_EQ(r.limnum[1][1], -1);
  EXPECT_EQ(r.limnum[1][2], -1);
  EXPECT_EQ(r.limnum[1][3], 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.limden[1][k], 1);
  for (int v = 1; v <= 2; ++v) {
    EXPECT_EQ(r.vars[v].lower, 0.0f);
    EXPECT_EQ(r.vars[v].lowerkind, 4);
    EXPECT_EQ(r.vars[v].upper, 1.0f);
    // Each upper limit of 1 has kind 1 here, unlike the kind 4 that the garnet's site fractions 1
    // − x and x gave.
    EXPECT_EQ(r.vars[v].upperkind, 1);
  }
}

// A datafile as a user writes one: pure phases, a quaternary garnet, an
// asymmetric ternary feldspar and the H2O-CO2 fluid, with the script after it.
const char* const Realistic = R"(% phases of a calc-pelite: K-Na-Ca-Fe-Mg-Mn-Al-Si-H2O-CO2
% ============================================================
q  ky  sill  and
mu  0.8  0.05     % white mica at fixed activity
cc
wol 1 wo
  DQF 1.5 0.001 0

% ------------------------------------------------------------
% garnet: x = Fe/(Fe+Mg), z = Ca, m = Mn on the X site
g 4
  x(g)   0.85  range 0 1
  z(g)   0.10
  m(g)   0.05

  p(py)    1  2   1 1 -1 x     1 2 -1 z -1 m
  p(alm)   1  2   0 1  1 x     1 2 -1 z -1 m
  p(gr)    1  1   0 1  1 z
  p(spss)  1  1   0 1  1 m

  sf
  W(py,alm)     2.5  0  0.01  sd 0.3
  W(py,gr)     31    0  0
  W(py,spss)    5.4  0  0
  W(alm,gr)     5.2  0  0
  W(alm,spss)   0    0  0
  W(gr,spss)    0    0  0

  4
  xMgX   1  2   1 1 -1 x     1 2 -1 z -1 m
  xFeX   1  2   0 1  1 x     1 2 -1 z -1 m
  xCaX   1  1   0 1  1 z
  xMnX   1  1   0 1  1 m

  py     1  1  xMgX 3     check 0 0 0
  alm    1  1  xFeX 3     check 1 0 0
  gr     1  1  xCaX 3     check 0 1 0
  spss   1  1  xMnX 3     check 0 0 1

% ------------------------------------------------------------
% ternary feldspar, asymmetric formalism
pl 3
  ca(pl)  0.30
  k(pl)   0.05  sd 0.01

  p(ab)   1 1   1 2 -1 ca -1 k
  p(an)   1 1   0 1  1 ca
  p(san)  1 1   0 1  1 k

  asf
  W(ab,an)    3.1   0        0
  W(ab,san)  25.1  -0.0108   0.343
  W(an,san)  40     0        0      sd 4
  a(ab)   0.674 0 0
  a(an)   0.55  0 0
  a(san)  1     0 0

  3
  xNaA  1 1   1 2 -1 ca -1 k
  xCaA  1 1   0 1  1 ca
  xKA   1 1   0 1  1 k

  ab    1  1  xNaA 1   check 0 0
  an    1  1  xCaA 1   check 1 0
  san   1  1  xKA  1   check 0 1

% ------------------------------------------------------------
fluid 2
  x(CO2)  0.1
  p(H2O)  1 1 1 1 -1 x
  p(CO2)  1 1 0 1 1 x
  vanlaar
  W(H2O,CO2) 10 0 0
  a(H2O) 1 0 0
  a(CO2) 1 0 0
  2
  xH2O 1 1 1 1 -1 x
  xCO2 1 1 0 1 1 x
  H2O  1 1 xH2O 1
  CO2  1 1 xCO2 1

*
% script
calcmode 1
)";

TEST(Solutionphase, RealisticDatafileReadsWithoutAStop) {
  Section run;
  Calcmode = Calcphasediagram;
  run.Read(Realistic);
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  EXPECT_EQ(run.Screen().find("inconsistent"), std::string::npos) << run.Screen();
  // Ten phases: seven pure ones (q, ky, sill, and, mu, cc, wol), then g, pl and fluid.
  EXPECT_EQ(Np, 10);
  EXPECT_EQ(Np0, 7);
  EXPECT_EQ(Npss, 3);
  EXPECT_EQ(Fluidtype, 3);

  const Solutionphaserecord& g = Ss(1);
  EXPECT_EQ(g.phname, "g");
  EXPECT_EQ(g.nem, 4);
  EXPECT_EQ(g.nw, 6);
  EXPECT_EQ(g.model, 1);
  // Of the six garnet W values, W(alm,spss) and W(gr,spss) are 0, which leaves four. The fourth
  // kept is W 4 = W(alm,gr), between end-members 2 and 3.
  EXPECT_EQ(g.nnonzero, 4);
  EXPECT_EQ(g.nonzero[4].windex, 4);
  EXPECT_EQ(g.nonzero[4].em1, 2);
  EXPECT_EQ(g.nonzero[4].em2, 3);
  EXPECT_EQ(g.wsd[1], 0.3f);
  EXPECT_EQ(g.wsd[2], 81.0f);
  EXPECT_EQ(g.ems[3].checkdiv, 1);
  EXPECT_EQ(g.ems[3].checkx[2], 1);
  // x(g) has its own range and gets lower kind 1. z(g) has none, and its upper limit of 1 has kind
  // 1, as in the olivine test.
  EXPECT_EQ(g.vars[1].lowerkind, 1);
  EXPECT_EQ(g.vars[1].upperkind, 4);
  EXPECT_EQ(g.vars[2].lowerkind, 4);
  EXPECT_EQ(g.vars[2].upper, 1.0f);
  EXPECT_EQ(g.vars[2].upperkind, 1);
  EXPECT_EQ(g.nlimit, 1);
  EXPECT_TRUE(g.allhandled);
  // At x 0.8, z 0.1 and m 0.05: p(alm) = x(1 − z − m) = 0.8 × 0.85, and its derivative by z is −x
  // = −0.8. xMgX = (1 − x)(1 − z − m) has a derivative by x of −0.85.
  Arr<double, 1, 14> x;
  x[1] = 0.8;
  x[2] = 0.1;
  x[3] = 0.05;
  EXPECT_NEAR(Substerm(g.prop[2], x, 1), 0.8 * 0.85, 1e-12);
  EXPECT_NEAR(Substerm(g.dpdx[2][2], x, 1), -0.8, 1e-12);
  EXPECT_NEAR(Substerm(g.dsfdx[1][1], x, 1), -0.85, 1e-12);

  const Solutionphaserecord& pl = Ss(2);
  EXPECT_EQ(pl.model, 2);
  EXPECT_EQ(pl.nnonzero, 3);
  EXPECT_EQ(pl.vars[2].sd, 0.01f);
  // W(ab,an) has no sd, and with multiplicities of 1 its default is 1. W(an,san) has sd 4 written.
  EXPECT_EQ(pl.wsd[1], 1.0f);
  EXPECT_EQ(pl.wsd[3], 4.0f);
  EXPECT_EQ(pl.alphaa[1], 0.674f);
  EXPECT_EQ(pl.wc[2], 0.343f);
  EXPECT_EQ(pl.nlimit, 1);

  EXPECT_EQ(Ss(3).phname, "fluid");
  EXPECT_EQ(Ss(3).wa[1], 1.0f);
  // mu, written with activity 0.8, is the fifth pure phase. wol is the seventh and takes the
  // end-member wo named after it.
  EXPECT_EQ((*Prec0)[5].activity, 0.8f);
  EXPECT_EQ((*Prec0)[7].emname, "wo");
}

}  // namespace
}  // namespace kd
