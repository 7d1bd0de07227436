#include "engine/calcre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "engine/windowtests.h"
#include "enginetest.h"
#include "io/bitsets.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "numerics/intmath.h"

namespace kd {
namespace {

using kdtest::Searchset;

std::vector<std::string> Reactions() {
  std::vector<std::string> v;
  for (int32_t r = 1; r <= Nr; ++r) v.push_back(Searchset::Reactiontext(r, true));
  return v;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// What every reaction of the list must be: balanced over every component,
// whole numbers without a common divisor, the fluid (when it takes part) on
// the product side, and, where the list keeps one set per reaction, that set
// its end-members, each set once.
void Expectsound(bool onesetperreaction) {
  for (int32_t r = 1; r <= Nr; ++r) {
    for (int32_t c = 1; c <= Nuv; ++c) {
      int64_t s = 0;
      for (int32_t j = 1; j <= Ncv; ++j) s += int64_t{(*C)[c][j]} * (*R)[r][j];
      EXPECT_EQ(s, 0) << "reaction " << r << " component " << c;
    }
    int64_t g = 0;
    for (int32_t j = 1; j <= Ncv; ++j) g = Gcd(g, (*R)[r][j]);
    EXPECT_EQ(g, 1) << "reaction " << r;
    int32_t f = 0;
    if (H2opos > 0) f += (*R)[r][H2opos];
    if (Co2pos > 0) f += (*R)[r][Co2pos];
    EXPECT_GE(f, 0) << "reaction " << r;
  }
  if (!onesetperreaction) return;
  EXPECT_EQ(Nrbit, Nr);
  for (int32_t r = 1; r <= Nr; ++r) {
    Phaseset2 support;
    for (int32_t j = 1; j <= Nne; ++j)
      if ((*R)[r][j] != 0) Bset2(support, j);
    EXPECT_TRUE(support == Rbit[r]) << "reaction " << r;
    for (int32_t q = 1; q < r; ++q) EXPECT_FALSE(Rbit[q] == Rbit[r]) << q << " and " << r;
  }
}

// tests/reference/generation_reactions.py
const std::vector<std::string> Examplereactions = {
    "ky -1 and 1",
    "ky -1 sill 1",
    "and -1 sill 1",
    "san -1 mic 1",
    "per 1 br -1 H2O 1",
    "q -1 cc -1 wo 1 CO2 1",
    "q -1 ky 1 mu -1 san 1 H2O 1",
    "q -1 ky 1 mu -1 mic 1 H2O 1",
    "q -1 and 1 mu -1 san 1 H2O 1",
    "q -1 and 1 mu -1 mic 1 H2O 1",
    "q -1 sill 1 mu -1 san 1 H2O 1",
    "q -1 sill 1 mu -1 mic 1 H2O 1",
    "q -1 ky 1 per -1 br 1 mu -1 san 1",
    "q -1 ky 1 per -1 br 1 mu -1 mic 1",
    "q -1 and 1 per -1 br 1 mu -1 san 1",
    "q -1 and 1 per -1 br 1 mu -1 mic 1",
    "q -1 sill 1 per -1 br 1 mu -1 san 1",
    "q -1 sill 1 per -1 br 1 mu -1 mic 1",
    "ky -1 cc -1 wo 1 mu 1 san -1 H2O -1 CO2 1",
    "ky -1 cc -1 wo 1 mu 1 mic -1 H2O -1 CO2 1",
    "and -1 cc -1 wo 1 mu 1 san -1 H2O -1 CO2 1",
    "and -1 cc -1 wo 1 mu 1 mic -1 H2O -1 CO2 1",
    "sill -1 cc -1 wo 1 mu 1 san -1 H2O -1 CO2 1",
    "sill -1 cc -1 wo 1 mu 1 mic -1 H2O -1 CO2 1",
    "ky -1 cc -1 wo 1 per 1 br -1 mu 1 san -1 CO2 1",
    "ky -1 cc -1 wo 1 per 1 br -1 mu 1 mic -1 CO2 1",
    "and -1 cc -1 wo 1 per 1 br -1 mu 1 san -1 CO2 1",
    "and -1 cc -1 wo 1 per 1 br -1 mu 1 mic -1 CO2 1",
    "sill -1 cc -1 wo 1 per 1 br -1 mu 1 san -1 CO2 1",
    "sill -1 cc -1 wo 1 per 1 br -1 mu 1 mic -1 CO2 1",
};

void Polymorphs(bool withquartz) {
  Searchset::Components({{"SiO2", 1}, {"Al2O3", 2}});
  if (withquartz) Searchset::Composition(Searchset::Add(kdtest::Quartz), {1, 0});
  Searchset::Composition(Searchset::Add(kdtest::Kyanite), {1, 2});
  Searchset::Composition(Searchset::Add(kdtest::Andalusite), {1, 2});
  Searchset::Composition(Searchset::Add(kdtest::Sillimanite), {1, 2});
}

void Brucite() {
  Searchset::Components({{"MgO", 1}, {"H2O", 1}});
  Searchset::Composition(Searchset::Add(kdtest::Periclase), {1, 0});
  Searchset::Composition(Searchset::Add(kdtest::Brucite), {1, 1});
  Searchset::Composition(Searchset::Add(kdtest::Water), {0, 1});
  H2opos = 3;
}

TEST(Calcre, EveryReactionAmongTheEndMembers) {
  struct Case {
    const char* what;
    void (*build)();
    std::vector<std::string> reactions;
  };
  const Case cases[] = {
      {"polymorphs and quartz", [] { Polymorphs(true); }, {"ky -1 and 1", "ky -1 sill 1", "and -1 sill 1"}},
      {"MgO-H2O", Brucite, {"per 1 br -1 H2O 1"}},
      {"the example", Searchset::Example, Examplereactions},
      // Those of the reference that involve en.
      {"en in excess", Searchset::Projected, {"per -2 q -2 en 1", "per -2 fo 2 en -1", "q -1 fo -1 en 1"}},
  };
  for (const Case& c : cases) {
    Searchset w;
    c.build();
    Calcmode = Calctable;
    Doallreactions = true;
    bool ok = false;
    Calcre(ok);
    EXPECT_TRUE(ok) << c.what;
    EXPECT_EQ(Sorted(Reactions()), Sorted(c.reactions)) << c.what;
    Expectsound(true);
    EXPECT_EQ(w.console.Screen(), "\nno of reactions = " + std::to_string(c.reactions.size()) + "\n") << c.what;
    for (int32_t r = 1; r <= Nr; ++r) EXPECT_EQ((*Rlines)[r].str().find(std::to_string(r) + ")  "), 0u);
  }
}

TEST(Calcre, NoReactionPossible) {
  Searchset w;
  Searchset::Components({{"SiO2", 1}, {"MgO", 1}});
  Searchset::Composition(Searchset::Next("q"), {1, 0});
  Searchset::Composition(Searchset::Next("per"), {0, 1});
  Calcmode = Calctable;
  bool ok = false;
  Calcre(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Nr, 0);
  EXPECT_EQ(w.console.Screen(), "\nno of reactions = 0, no of intersections = 0\n");
}

TEST(Calcre, NoComponents) {
  Searchset w;
  Searchset::Next("q");
  Calcmode = Calctable;
  Nr = 5;
  Nrbit = 5;
  bool ok = false;
  Calcre(ok);
  EXPECT_FALSE(ok);  // left as it was
  EXPECT_EQ(Nr, 0);
  EXPECT_EQ(Nrbit, 0);
  EXPECT_EQ(w.console.Screen(),
            "\nno reactions in a system with no components?!\nshould not have got to here...\n");
}

// 18 polymorphs have 153 reactions; nothing is excluded, so the list stays
// full at 150.
TEST(Calcre, FullReactionList) {
  struct Case {
    bool doall;
    const char* screen;
  };
  const Case cases[] = {
      {false,
       "\n\n*** INCOMPLETE set of reactions and intersections ***\n"
       "\nno of reactions = 150, no of intersections = 0\n"},
      {true, "\n\n*** INCOMPLETE set of reactions ***\n\nno of reactions = 150\n"},
  };
  for (const Case& c : cases) {
    Searchset w;
    Searchset::Components({{"SiO2", 1}});
    for (int32_t i = 1; i <= 18; ++i)
      Searchset::Composition(Searchset::Next(("p" + std::to_string(i)).c_str()), {1});
    Calcmode = Calctable;
    Doallreactions = c.doall;
    bool ok = true;
    Calcre(ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Overnr);
    EXPECT_EQ(Nr, 150);
    EXPECT_EQ(w.console.Screen(), c.screen);
  }
}

// Worked by hand: SiO2-Al2O3 gives ky = and and ky = sill, MgO-H2O br, the
// feldspars in SiO2-Al2O3-K2O, SiO2-CaO-CO2 the decarbonation, and the full
// set the muscovite breakdown; six, the end-members less the rank.
TEST(Calcre, SolverModeGivesAnIndependentSetOfTheFullRank) {
  Searchset w;
  Searchset::Example();
  const int32_t sites[] = {3, 8, 8, 8, 5, 5, 2, 5, 21, 13, 13, 3, 3};
  for (int32_t j = 1; j <= 13; ++j) Nsite[j] = sites[j - 1];
  Calcmode = Calcphasediagram;
  bool ok = false;
  Calcre(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Onir, 6);
  const std::vector<std::string> expected = {
      "ky -1 and 1", "ky -1 sill 1", "per 1 br -1 H2O 1", "san -1 mic 1", "q -1 cc -1 wo 1 CO2 1",
      "q -1 ky 1 mu -1 san 1 H2O 1"};
  EXPECT_EQ(Reactions(), expected);
  Expectsound(false);
  EXPECT_EQ(Searchset::Reactionrank(), Onir);
  // Half the site-weighted coefficient sums.
  const int32_t rnsite[] = {8, 8, 5, 13, 8, 24};
  for (int32_t r = 1; r <= 6; ++r) EXPECT_EQ(Rnsite[r], rnsite[r - 1]) << r;
  for (int32_t r = 1; r <= 6; ++r) EXPECT_EQ(Alnk[r], 0.0);
  EXPECT_EQ(w.console.Screen(), "");  // incnler no
}

TEST(Calcre, SolverModeWithoutReactions) {
  Searchset w;
  Searchset::Components({{"SiO2", 1}});
  Searchset::Composition(Searchset::Next("q"), {1});
  Calcmode = Calcphasediagram;
  bool ok = true;
  Calcre(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(w.console.Screen(), "\n** no reactions\n");
}

TEST(Calcre, SolverModeTextsAndLists) {
  Searchset w;
  kdtest::Tempfolder folder;
  Logfile.Bind("log.txt");
  Logfile.Create();
  Ofile.Bind("plot.txt");
  Ofile.Create();
  Whatsopen = Toscreen | Tolog | Toplot;
  Polymorphs(false);
  Calcmode = Calcphasediagram;
  Control1.incnler = Yes;
  Control1.smath = Yes;
  bool ok = false;
  Calcre(ok);
  Logfile.Close();
  Ofile.Close();
  EXPECT_EQ(w.console.Screen(), "\n");
  EXPECT_EQ(kdtest::Readfile("log.txt"), "\n1)  and = ky\n2)  sill = ky\n");
  EXPECT_EQ(kdtest::Readfile("plot.txt"),
            "\n\n"
            "name = {\"ky\",\"and\",\"sill\"};\n\n"
            "(*   ky  and sill   *)\n\n"
            "re = {{  1,  -1,   0},\n"
            "      {  1,   0,  -1}};\n\n");
}

// Made-up components A, B, C: a1..a10 of A, b of B, x of AB, c of C, y1 and
// y2 of AC; the assemblage b + x excluded by an earlier search, so x = a + b
// cannot be found. The subset A-B still expects it and balances only sets of
// two a's (all dependent on a1 = a2, ..., a1 = a10); its 31st set, the one of
// a7 = a9, is its last, and the search goes on to A-C with y1 = a1 + c.
TEST(Calcre, SolverModeBalancesAtMost31SetsOfAPartialSubset) {
  Searchset w;
  Searchset::Components({{"A", 1}, {"B", 1}, {"C", 1}});
  for (int32_t i = 1; i <= 10; ++i)
    Searchset::Composition(Searchset::Next(("a" + std::to_string(i)).c_str()), {1, 0, 0});
  Searchset::Composition(Searchset::Next("b"), {0, 1, 0});
  Searchset::Composition(Searchset::Next("x"), {1, 1, 0});
  Searchset::Composition(Searchset::Next("c"), {0, 0, 1});
  Searchset::Composition(Searchset::Next("y1"), {1, 0, 1});
  Searchset::Composition(Searchset::Next("y2"), {1, 0, 1});
  Bset2(Exa[1], Searchset::Place("b"));
  Bset2(Exa[1], Searchset::Place("x"));
  Nex = 1;
  Calcmode = Calcphasediagram;
  bool ok = true;
  Calcre(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Onir, 12);
  EXPECT_EQ(Nr, 11);
  ASSERT_GE(Nrbit, 42);
  EXPECT_EQ(Searchset::Setnames(Rbit[10]), "a2 a4 ");
  EXPECT_EQ(Searchset::Setnames(Rbit[40]), "a7 a9 ");
  EXPECT_EQ(Searchset::Setnames(Rbit[41]), "a1 c y1 ");
  EXPECT_EQ(Searchset::Setnames(Rbit[42]), "a1 c y2 ");
}

struct Averagept : Searchset {
  Averagept() {
    Calcmode = Calcaveragept;
    Avmode = Averagingpt;
    Rehelp = false;
  }
};

// tests/reference/generation_reactions.py: along P at 773 K the polymorph
// reactions cross 2-6 kbar with a = 0.00095 (ky = and), 0.0158 (ky = sill)
// and 0.0401 (and = sill); the allowance is Dangle x 0.0698.
TEST(Calcre, AveragePtIndependentStraightReactions) {
  struct Case {
    float dangle;
    bool rehelp;
    const char* screen;
    int32_t nr, nrbit;
    bool ok;
  };
  const Case cases[] = {
      {1.0f, false, "reactions : \n|XX\n\nan independent set of reactions has been calculated\n", 2, 2, true},
      {0.1f, false, "reactions : \n|X::\n\nan INCOMPLETE independent set of reactions has been calculated\n", 1, 3,
       false},
      {1.0f, true,
       "reactions : \n   SiO2 Al2O3 - max 2 (2), q ky and sill  in this system\nXX\n"
       "\nan independent set of reactions has been calculated\n",
       2, 2, true},
  };
  for (const Case& c : cases) {
    Averagept w;
    Polymorphs(true);
    Rehelp = c.rehelp;
    Dangle = c.dangle;
    Fixedt = 773;
    Searchset::Window(673, 873, 2, 6);
    bool ok = !c.ok;
    Calcre(ok);
    EXPECT_TRUE(Justcheckone);
    EXPECT_EQ(ok, c.ok) << c.dangle;
    EXPECT_EQ(Nr, c.nr) << c.dangle;
    EXPECT_EQ(Nrbit, c.nrbit) << c.dangle;
    EXPECT_EQ(Incomplete, c.nr < 2) << c.dangle;
    EXPECT_EQ(w.console.Screen(), c.screen);
    EXPECT_EQ(Reactions()[0], "ky -1 and 1");
    EXPECT_EQ(Searchset::Reactionrank(), Nr);
    EXPECT_EQ(Onir, 2);
  }
}

// Every end-member excluded after a calculation with all of them: the rank of
// no compositions is 0, so no reaction is independent, whatever the rank
// before.
TEST(Calcre, AveragePtWithEveryEndMemberExcludedAfterAFullSet) {
  Averagept w;
  Polymorphs(true);
  Dangle = 1.0f;
  Fixedt = 773;
  Searchset::Window(673, 873, 2, 6);
  bool ok = false;
  Calcre(ok);
  ASSERT_EQ(Onir, 2);
  for (int32_t j = 1; j <= Nne; ++j) Exem[++Nex1] = j;
  Calcre(ok);
  EXPECT_EQ(Rankc, 0);
  EXPECT_EQ(Onir, 0);
  EXPECT_EQ(Nr, 0);
  EXPECT_FALSE(Incomplete);
}

// Brucite at 923 K crosses 1-3 kbar but bends by a = 0.836, more than even
// the widest allowance, 10 x 0.0349.
TEST(Calcre, AveragePtBentReaction) {
  Averagept w;
  Brucite();
  Fluidtype = Fluidh2o;
  Fixedxh2o = 1;
  Dangle = 10;
  Fixedt = 923;
  Searchset::Window(873, 973, 1, 3);
  bool ok = true;
  Calcre(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Nr, 0);
  EXPECT_TRUE(Incomplete);
  EXPECT_EQ(w.console.Screen(), "reactions : \n|:\n\nno reactions\n");
}

TEST(Calcre, AveragePtTestsAlongOneLineWhenTheWindowHasCollapsed) {
  struct Case {
    int32_t avmode;
    double fixedt, fixedp;
    bool one;
  };
  const Case cases[] = {
      {0, 773.05, 4, true}, {0, 773.2, 4, false}, {1, 800, 2.005, true},
      {1, 800, 2.02, false}, {2, 800, 4, true},
  };
  for (const Case& c : cases) {
    Averagept w;
    Searchset::Components({{"SiO2", 1}});
    Searchset::Composition(Searchset::Next("q"), {1});
    Avmode = c.avmode;
    Fixedt = c.fixedt;
    Fixedp = c.fixedp;
    Searchset::Window(773, 873, 2, 6);
    bool ok;
    Calcre(ok);
    EXPECT_EQ(Justcheckone, c.one) << c.avmode << " " << c.fixedt << " " << c.fixedp;
  }
}

// 29 polymorphs whose dG never changes sign (H differs by 1 kJ per step, V
// by 0.01 kJ/kbar): 406 pairs, none crossing.
TEST(Calcre, NotMuchProgressAskedOnceAtTheFourHundredthSet) {
  struct Case {
    const char* answer;
    int32_t balanced;
    bool ok;
  };
  for (const Case& c : {Case{"n\n", 406, false}, Case{"\n", 400, true}, Case{"y\n", 400, true}}) {
    Averagept w;
    w.console.Type(c.answer);
    Searchset::Components({{"SiO2", 1}});
    for (int32_t i = 1; i <= 29; ++i)
      Searchset::Composition(
          Searchset::Add(("p" + std::to_string(i)).c_str(), {static_cast<float>(i), 0.01f, 1.0f + 0.01f * i}), {1});
    Dangle = 1;
    Fixedt = 800;
    Searchset::Window(700, 900, 1, 2);
    bool ok = !c.ok;
    Calcre(ok);
    EXPECT_EQ(ok, c.ok) << c.answer;
    EXPECT_EQ(Nr, 0);
    EXPECT_EQ(Nrbit, c.balanced) << c.answer;
    const std::string screen = w.console.Screen();
    const std::size_t at = screen.find("not much progress : exitt ? ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(screen.find("not much progress", at + 1), std::string::npos);
    // 399 marks before the question (with line breaks after marks 68, 148, ...).
    EXPECT_EQ(std::count(screen.begin(), screen.begin() + static_cast<long>(at), '0'), 400);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '0'), c.balanced);
  }
}

// The end-member diagrams on the Al2SiO5 polymorphs, with dG at the window
// corners from tests/reference/generation_reactions.py.
struct Diagram : Searchset {
  explicit Diagram(const std::string& answers = "") : Searchset(answers) {
    Calcmode = Calcreactions;
    Diagrammode = Diagrampt;
    Doallreactions = false;
    Newintersectionblocks();
  }
};

TEST(Calcre, DiagramAroundTheTriplePoint) {
  Diagram w;
  Polymorphs(false);
  Searchset::Window(673, 873, 2, 6);
  bool ok = false;
  Calcre(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Reactions(), (std::vector<std::string>{"ky -1 and 1", "ky -1 sill 1", "and -1 sill 1"}));
  ASSERT_EQ(Nint, 1);
  EXPECT_EQ(Nir[1], 3);
  for (int32_t m = 1; m <= 3; ++m) EXPECT_EQ((*Ir)[1][m], m);
  EXPECT_EQ(Searchset::Setnames((*Ibit)[1]), "ky and sill ");
  EXPECT_EQ(w.console.Screen(),
            "\ncalculating reactions/intersections ...\nXXX\nno excluded assemblages\n"
            "\nno of reactions = 3, no of intersections = 1\n");
  EXPECT_EQ((*Rlines)[1], "1)  and = ky");
}

// 873-1073 K, 1-3 kbar: andalusite is stable, kyanite nowhere; and = sill
// crosses.
TEST(Calcre, DiagramLearnsAnExcludedEndMember) {
  struct Case {
    int32_t mode;
    bool doall;
    const char* screen;
    const char* excluded;
  };
  const Case cases[] = {
      {2, false,
       "\ncalculating reactions/intersections ...\n+X\nexcluded assemblages | ky |\n"
       "\nno of reactions = 1, no of intersections = 0\n",
       "ky"},
      // Every reaction is kept that crosses, the others only dropped.
      {2, true, "\ncalculating reactions/intersections ...\n++X\n\n\nno of reactions = 1\n", ""},
      // The end-member stage learns whatever Doallreactions says.
      {4, true, "calculating reactions for phases involving one end-member\n+X\nexcluded assemblages | ky |\n"
                "\nno of reactions = 1\n",
       "ky"},
  };
  for (const Case& c : cases) {
    Diagram w;
    Polymorphs(false);
    Calcmode = c.mode;
    Variance = 1;
    Doallreactions = c.doall;
    Searchset::Window(873, 1073, 1, 3);
    bool ok = false;
    Calcre(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Reactions(), std::vector<std::string>{"and -1 sill 1"});
    EXPECT_EQ((*Rlines)[1], "1)  sill = and");
    EXPECT_EQ(w.console.Screen(), c.screen) << c.mode << c.doall;
    std::string excluded;
    for (int32_t i = 1; i <= Nex1; ++i) excluded += Name[Exem[i]].str();
    EXPECT_EQ(excluded, c.excluded);
    EXPECT_EQ(Nex, 0);
  }
}

TEST(Calcre, EndMemberStageNamesWhatItCalculates) {
  struct Case {
    int32_t variance;
    const char* first;
  };
  const Case cases[] = {
      {0, "calculating intersections for phases involving one end-member\n"},
      {1, "calculating reactions for phases involving one end-member\n"},
      {2, ""},
  };
  for (const Case& c : cases) {
    Diagram w;
    Polymorphs(false);
    Calcmode = Calcendmemberstage;
    Variance = c.variance;
    Searchset::Window(673, 873, 2, 6);
    bool ok;
    Calcre(ok);
    EXPECT_EQ(w.console.Screen(), std::string(c.first) + "XXX\nno excluded assemblages\n"
                                  "\nno of reactions = 3, no of intersections = 1\n");
  }
}

// 673-773 K, 1-2 kbar with sill first: ky = sill crosses and is kept, then
// and = sill teaches that sill is never stable, and ky = and that ky is not;
// the final Reduce takes ky = sill out again.
TEST(Calcre, DiagramRemovesAReactionKeptBeforeAnExclusion) {
  Diagram w;
  Searchset::Components({{"SiO2", 1}, {"Al2O3", 2}});
  Searchset::Composition(Searchset::Add(kdtest::Sillimanite), {1, 2});
  Searchset::Composition(Searchset::Add(kdtest::Kyanite), {1, 2});
  Searchset::Composition(Searchset::Add(kdtest::Andalusite), {1, 2});
  Searchset::Window(673, 773, 1, 2);
  bool ok = false;
  Calcre(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Nr, 0);
  EXPECT_EQ(Nrbit, 0);
  EXPECT_EQ(w.console.Screen(),
            "\ncalculating reactions/intersections ...\nX++\nexcluded assemblages | sill | ky |\n"
            "\nno of reactions = 0, no of intersections = 0\n");
}

// ky - sill typed as an excluded tie line: that reaction is never balanced,
// and the triple point, which holds it, is not an intersection.
TEST(Calcre, DiagramWithExcludedTieLines) {
  Diagram w("y\nky sill\n\n");
  Polymorphs(false);
  Control3.setetl = Ask;
  Searchset::Window(673, 873, 2, 6);
  bool ok = false;
  Calcre(ok);
  EXPECT_EQ(Control3.setetl, Yes);
  EXPECT_EQ(Netl, 1);
  EXPECT_EQ(Reactions(), (std::vector<std::string>{"ky -1 and 1", "and -1 sill 1"}));
  EXPECT_EQ(Nint, 0);
  const std::string screen = w.console.Screen();
  EXPECT_NE(screen.find("do you want to exclude any tie lines ? "), std::string::npos);
  EXPECT_NE(screen.find("\ncalculating reactions/intersections ...\nXX\nexcluded assemblages | ky sill |\n"
                        "\nno of reactions = 2, no of intersections = 0\n"),
            std::string::npos)
      << screen;
}

// Twelve made-up polymorphs whose curves all cross at 800 K: 66 reactions,
// and every three of them meet, 220 intersections for a list of 200.
TEST(Calcre, FullIntersectionList) {
  Diagram w;
  Searchset::Components({{"SiO2", 1}});
  for (int32_t i = 1; i <= 12; ++i) {
    const float s = 0.01f * static_cast<float>(i);
    Searchset::Composition(Searchset::Add(("p" + std::to_string(i)).c_str(), {800 * s, s, 1.0f}), {1});
  }
  Searchset::Window(700, 900, 1, 2);
  bool ok = true;
  Calcre(ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Overni);
  EXPECT_EQ(Nr, 66);
  EXPECT_EQ(Nint, 200);
  EXPECT_EQ(w.console.Screen(), "\ncalculating reactions/intersections ...\n" + std::string(66, 'X') +
                                    "\nno excluded assemblages\n"
                                    "\n\n*** INCOMPLETE set of  intersections ***\n"
                                    "\nno of reactions = 66, no of intersections = 200\n");
}

// The example in a window of its own: whatever is learnt, what is left must
// hold together.
TEST(Calcre, DiagramOfTheExampleHoldsTogether) {
  Diagram w;
  Searchset::Example();
  Fluidtype = Fluidpure;
  Fixedxco2 = 0.3;
  Fixedxh2o = 0.7;
  Searchset::Window(673, 973, 2, 8);
  bool ok = false;
  Calcre(ok);
  EXPECT_TRUE(ok);
  ASSERT_GT(Nr, 0);
  Expectsound(true);
  for (int32_t r = 1; r <= Nr; ++r) {
    Cornerflags corner;
    EXPECT_TRUE(Inptxwindow(r, corner)) << r;
    for (int32_t i = 1; i <= Nex1; ++i) EXPECT_FALSE(Btst2(Rbit[r], Exem[i])) << r;
    for (int32_t i = 1; i <= Nex; ++i) EXPECT_FALSE(Bsubset2(Exa[i], Rbit[r])) << r;
    EXPECT_EQ((*Rlines)[r].str().find(std::to_string(r) + ")  "), 0u);
  }
  for (int32_t i = 1; i <= Nint; ++i) {
    EXPECT_GE(Nir[i], 3);
    Phaseset2 all;
    for (int32_t m = 1; m <= Nir[i]; ++m) {
      const int32_t r = (*Ir)[i][m];
      EXPECT_TRUE(r >= 1 && r <= Nr);
      if (m > 1) {
        EXPECT_LT((*Ir)[i][m - 1], r);
      }
      all.word1 |= Rbit[r].word1;
      all.word2 |= Rbit[r].word2;
    }
    EXPECT_TRUE(all == (*Ibit)[i]) << i;
    for (int32_t q = 1; q < i; ++q) EXPECT_FALSE((*Ibit)[q] == (*Ibit)[i]);
  }
}

// Two excluded end-members and four assemblages of three: the line is broken
// after the third assemblage, where the count of names passes nine. The report
// leaves the line of progress marks at once and has no empty line inside.
TEST(Writeexclusions, BrokenAfterMoreThanNineNames) {
  Searchset w;
  for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"}) Searchset::Next(n);
  Exem[++Nex1] = 1;
  Exem[++Nex1] = 2;
  for (const char* s : {"cde", "fgh", "ijk", "lmn"}) {
    ++Nex;
    for (const char* p = s; *p; ++p) Bset2(Exa[Nex], Searchset::Place(std::string(1, *p).c_str()));
  }
  Writeexclusions();
  EXPECT_EQ(w.console.Screen(),
            "\nexcluded assemblages | a | b | c d e | f g h | i j k |\n"
            "                     | l m n |\n");
}

TEST(Writeexclusions, EmptyLineWhenNothingIsExcluded) {
  for (bool doall : {true, false}) {
    Searchset w;
    Doallreactions = doall;
    Writeexclusions();
    EXPECT_EQ(w.console.Screen(), doall ? "\n\n" : "\nno excluded assemblages\n");
  }
}

}  // namespace
}  // namespace kd
