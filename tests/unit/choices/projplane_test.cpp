// The projection plane: the number of free apices, the script when it fits,
// the oxide list and the apices typed one by one, the log block read back by
// the script reader, the pure phases in excess as further apices, the table.
#include "choices/projplane.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "choices/bulk.h"
#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Bulk;
using kdtest::Readscript1;
using kdtest::Scriptblock;
using kdtest::Setcomposition;

// The line that opens the plane's block in the log; Scriptblock uses it to cut that block out.
const std::string Planeblock = "% [script to enter the projection plane info]";
const std::string Rule = Scriptrule;
const std::string Asked =
    "\nspecify apices:\n"
    "    0: by oxide list (when each apex just an oxide)\n"
    "    1: apex by apex (when some apices are composite)\n"
    "code : ";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The plane over SiO2, Al2O3 and MgO with nothing in excess: three free apices.
struct Plane : Bulk {
  explicit Plane(const std::string& answers, const std::string& script = "")
      : Bulk({"SiO2", "Al2O3", "MgO"}, answers) {
    // An empty script skips the script reader, so the test asks every question itself.
    if (!script.empty()) Readscript1(script);
    Control1.project = Yes;
  }
};

// The rows of the free apices as text: "name: v v v; ...".
std::string Rows(int32_t apices, int32_t columns) {
  std::string s;
  for (int32_t i = 1; i <= apices; ++i) {
    s += Projnames[i].str() + ":";
    for (int32_t k = 1; k <= columns; ++k) {
      char buf[32];
      // %g prints each value in its shortest form, so 0.5 stays "0.5" and 1.0 prints as "1".
      std::snprintf(buf, sizeof buf, " %g", static_cast<double>(Projplane[i][k]));
      s += buf;
    }
    s += i < apices ? "; " : "";
  }
  return s;
}

// Places run over all phases with solutions first, so a pure phase's place is Npss plus its index.
void Inexcess(int32_t place) {
  Pinex[place] = true;
  ++Npinex;
}

// ---------------------------------------------------------------------------
// How many free apices there are.

TEST(Readprojplane, FreeApicesLeftByExcessPhasesAndBufferedFluid) {
  // With the fluid buffered, the plane is stated in SiO2, Al2O3 and MgO only. The answer "1 2 3"
  // fills the three free apices, and q, in excess, is appended as a fourth apex taken from its
  // composition, 1 0 0.
  Bulk b({"SiO2", "Al2O3", "MgO", "H2O", "CO2"}, "0\n1 2 3\n");
  Control1.exbuff = Yes;
  Addsolution("gt", {"py", "alm"});
  Addpure("q");
  Setcomposition((*Prec0)[1].comp, {1, 0, 0, 0, 0});
  Inexcess(2);
  Readprojplane();
  EXPECT_EQ(b.Screen().substr(0, b.Screen().find("\nspecify")),
            "projection plane has 3 apices\n"
            "compositions of the 3 apices are needed in terms of: SiO2 Al2O3 MgO \n");
  EXPECT_EQ(Nprojplane, 4);
  EXPECT_EQ(Ienprojplane, 1);
  EXPECT_EQ(Rows(4, 3), "SiO2: 1 0 0; Al2O3: 0 1 0; MgO: 0 0 1; q: 1 0 0");
}

// A solution phase in excess leaves the components to the plane and the phases
// in excess; the excess pure phases become apices but are not tabled.
TEST(Readprojplane, SolutionInExcessAndPurePhasesAppended) {
  Bulk b({"SiO2", "Al2O3", "FeO", "MgO", "H2O"}, "0\n1 3 4\n");
  Addsolution("fluid", {"H2O"});
  Addsolution("bi", {"phl", "ann"});
  Addpure("q");
  Addpure("ky");
  Setcomposition((*Prec0)[1].comp, {1, 0, 0, 0, 0});
  Setcomposition((*Prec0)[2].comp, {2, 2, 0, 0, 0});
  // Compdiv[1] of 2 halves q's SiO2 amount, so q's row is 1/2 = 0.5. The typed "1 3 4" picks SiO2,
  // FeO and MgO, and only these three free apices appear in the main-output table.
  Compdiv[1] = 2;
  Inexcess(1);
  Inexcess(3);
  Readprojplane();
  EXPECT_EQ(b.Screen().substr(0, b.Screen().find("\nspecify")),
            "projection plane has 3 apices, leaving SiO2 Al2O3 FeO MgO H2O \n"
            "to be represented by fluid q and the projection plane\n"
            "compositions of the 3 apices are needed in terms of: SiO2 Al2O3 FeO MgO H2O \n");
  EXPECT_EQ(Nprojplane, 4);
  EXPECT_EQ(Ienprojplane, 1);
  EXPECT_EQ(Rows(4, 5), "SiO2: 1 0 0 0 0; FeO: 0 0 1 0 0; MgO: 0 0 0 1 0; q: 0.5 0 0 0 0");
  EXPECT_EQ(b.Main(),
            "projection plane \n"
            "          SiO2   Al2O3     FeO     MgO     H2O\n"
            "SiO2     1.000       0       0       0       0\n"
            "FeO          0       0   1.000       0       0\n"
            "MgO          0       0       0   1.000       0\n");
}

struct Stopcase {
  const char* what;
  int32_t components;
  int32_t pureinexcess;
  std::string bombed;
};

class Planestops : public ::testing::TestWithParam<Stopcase> {};

// The components are added by hand, and the given number of pure phases are put in excess. Three
// components with three in excess leave no plane; nine free components are "too big"; nine with
// five in excess are "system too big".
TEST_P(Planestops, TooFewOrTooManyApices) {
  const Stopcase& s = GetParam();
  const char* const names[] = {"SiO2", "TiO2", "Al2O3", "FeO", "MgO", "MnO", "CaO", "Na2O", "K2O", "O"};
  Bulk b({}, "0\n1 2 3 4\n\n");
  for (int32_t c = 0; c < s.components; ++c) {
    Compname[++Nuv] = names[c];
    Compdiv[Nuv] = 1;
  }
  for (int32_t j = 1; j <= s.pureinexcess; ++j) {
    Addpure("p" + std::to_string(j));
    Inexcess(Npss + j);
  }
  EXPECT_EQ(kdtest::Stopstatus(Readprojplane), Statusfatal);
  EXPECT_TRUE(Contains(b.Screen(), "\n\n" + kdtest::Bombed("readprojplane", s.bombed) + "\n")) << b.Screen();
}

INSTANTIATE_TEST_SUITE_P(Readprojplane, Planestops,
                         ::testing::Values(Stopcase{"none", 3, 3, "no projection plane"},
                                           Stopcase{"ninefree", 9, 0, "too big"},
                                           Stopcase{"ninewithexcess", 9, 5, "system too big"}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The script.

struct Scriptcase {
  const char* what;
  std::string script;
  std::string answers;
  bool used;
  std::string rows;
};

class Planescript : public ::testing::TestWithParam<Scriptcase> {};

// The script's plane is used only when it fits the three free apices. Otherwise the question is
// asked and the typed plane is logged, so the log block is empty exactly when the script was used.
TEST_P(Planescript, UsedOnlyWhenItFits) {
  const Scriptcase& s = GetParam();
  Plane p(s.answers, s.script);
  Readprojplane();
  const std::string screen = p.Screen();
  EXPECT_EQ(Contains(screen, "specify apices:"), !s.used) << screen;
  EXPECT_EQ(Contains(screen, "projection plane (from script) \n"), s.used) << screen;
  EXPECT_EQ(Scriptblock(p.Log(), Planeblock).empty(), s.used);
  EXPECT_EQ(Rows(3, 3), s.rows);
  EXPECT_EQ(Nprojplane, 3);
}

// "ox 3 1 2" names component positions, giving MgO, SiO2 and Al2O3, and 2.2 is taken as position
// 2. With ask, an empty reply uses the script and "no" falls back to the question. Lines with too
// few values, fewer lines than apices, or "no" also fall back.
INSTANTIATE_TEST_SUITE_P(
    Readprojplane, Planescript,
    ::testing::Values(
        Scriptcase{"oxidelist", "setproject yes ox 3 1 2\n", "", true, "MgO: 0 0 1; SiO2: 1 0 0; Al2O3: 0 1 0"},
        Scriptcase{"oxidelistaskedyes", "setproject ask ox 3 1 2.2\n", "\n", true, "MgO: 0 0 1; SiO2: 1 0 0; Al2O3: 0 1 0"},
        Scriptcase{"oxidelistaskedno", "setproject ask ox 3 1 2\n", "no\n1\nA 1 1 0\nB 0 0 1\nC 0 1 1\n", false,
                   "A: 1 1 0; B: 0 0 1; C: 0 1 1"},
        // A position beyond the components: asked for, from cleared rows.
        Scriptcase{"oxidelistbeyond", "setproject ox 3 4 2\n", "1\nA 1 1 0\nB 0 0 1\nC 0 1 1\n", false,
                   "A: 1 1 0; B: 0 0 1; C: 0 1 1"},
        Scriptcase{"oxidelistshort", "setproject ox 3 1\n", "0\n2 3 1\n", false, "Al2O3: 0 1 0; MgO: 0 0 1; SiO2: 1 0 0"},
        Scriptcase{"twolines", "setproject A 1 1 0\nsetproject B 0 0 1\n", "0\n2 3 1\n", false,
                   "Al2O3: 0 1 0; MgO: 0 0 1; SiO2: 1 0 0"},
        Scriptcase{"threelines", "setproject A 1 1 0\nsetproject B 0 0 1\nsetproject ask C 0 1 1\n", "yes\n", true,
                   "A: 1 1 0; B: 0 0 1; C: 0 1 1"},
        Scriptcase{"threelinesshort", "setproject A 1 1\nsetproject B 0 0\nsetproject C 0 1\n", "0\n2 3 1\n", false,
                   "Al2O3: 0 1 0; MgO: 0 0 1; SiO2: 1 0 0"},
        Scriptcase{"no", "setproject no ox 3 1 2\n", "0\n2 3 1\n", false, "Al2O3: 0 1 0; MgO: 0 0 1; SiO2: 1 0 0"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The apices typed.

struct Failcase {
  const char* what;
  std::string answers;
  std::string shown;
};

class Failedlist : public ::testing::TestWithParam<Failcase> {};

// A failed oxide list switches projection off and does nothing more.
TEST_P(Failedlist, NoProjection) {
  const Failcase& f = GetParam();
  Plane p(f.answers);
  Addpure("q");
  Inexcess(1);
  // A fourth component, FeO, is added to the three of the plane, with q in excess; the prompt then
  // asks for 3 indices.
  Nuv = 4;
  Compname[4] = "FeO";
  Compdiv[4] = 1;
  Readprojplane();
  EXPECT_TRUE(Contains(p.Screen(), Asked + f.shown)) << p.Screen();
  EXPECT_EQ(Control1.project, No);
  EXPECT_EQ(Nprojplane, 3);
  EXPECT_EQ(Ienprojplane, 1);
  EXPECT_EQ(p.Main(), "");
  EXPECT_EQ(Scriptblock(p.Log(), Planeblock), "");
}

// Two indices are asked for once more, then given up. A non-integer, an index past the four
// components, or 0 gives up at once with "not all integers". The unknown code 5 is taken as 0, so
// "4" is read as a one-index list.
INSTANTIATE_TEST_SUITE_P(
    Readprojplane, Failedlist,
    ::testing::Values(
        Failcase{"twicetwo", "0\n1 2\n1 3\n",
                 "oxide list (3 indices) : 3 needed: try again : still not correct: no projection will be undertaken\n"},
        Failcase{"notinteger", "0\n1 2.5 3\n", "oxide list (3 indices) : not all integers: no projection will be undertaken\n"},
        Failcase{"beyond", "0\n1 2 5\n", "oxide list (3 indices) : not all integers: no projection will be undertaken\n"},
        Failcase{"zero", "0\n0 2 3\n", "oxide list (3 indices) : not all integers: no projection will be undertaken\n"},
        Failcase{"codetakenas0", "5\n4\n1 x 3\n",
                 "oxide list (3 indices) : 3 needed: try again : not all integers: no projection will be undertaken\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// Apex by apex: a component's name, a name with its amounts, a name alone.
TEST(Readprojplane, ApexByApexLoggedAndTabled) {
  // MgO takes its unit row and the 5 after it has no effect. sp gives its three amounts on one
  // line. mix alone asks for its composition: 0.25 fills the first amount, and the next line fills
  // the other two.
  Plane p("1\nMgO 5\nsp 1 0 2\nmix\n0.25\n0 2.00004\n");
  Readprojplane();
  // The table prints values to three decimals, so 2.00004 shows as 2.000. In the log, whole values
  // print bare, and only the last line carries ask, which makes the script read back from the
  // block ask before it is used.
  EXPECT_EQ(p.Screen(),
            "projection plane has 3 apices\n"
            "compositions of the 3 apices are needed in terms of: SiO2 Al2O3 MgO \n" +
                Asked + " apex name :  apex name :  apex name : apex composition :   : " +
                "[script for entering the projection plane info in log file]\n"
                "projection plane \n"
                "          SiO2   Al2O3     MgO\n"
                "MgO          0       0   1.000\n"
                "sp       1.000       0   2.000\n"
                "mix      0.250       0   2.000\n");
  // The heading: "%", 21 blanks, the names right-justified in 6 columns.
  EXPECT_EQ(Scriptblock(p.Log(), Planeblock), Planeblock + "\n" + Rule + "\n%" + std::string(21, ' ') +
                                                  "  SiO2 Al2O3   MgO"
                                                  "\nsetproject     MgO        0     0     1"
                                                  "\nsetproject     sp         1     0     2"
                                                  "\nsetproject ask mix    0.250     0     2\n" +
                                                  Rule + "\n");
  EXPECT_EQ(Control1.project, Yes);
}

struct Shortcutcase {
  const char* what;
  std::string line;
  std::string bombed;
};

class Shortcut : public ::testing::TestWithParam<Shortcutcase> {};

// An apex line whose amount is a word, or one that overflows a float as 1e999 does, stops the run
// at once.
TEST_P(Shortcut, WordsThatAreNoNumbersStop) {
  const Shortcutcase& s = GetParam();
  Plane p("1\n" + s.line + "\n\n");
  EXPECT_EQ(kdtest::Stopstatus(Readprojplane), Statusfatal);
  EXPECT_TRUE(Contains(p.Screen(), kdtest::Bombed("readprojplane", s.bombed))) << p.Screen();
}

INSTANTIATE_TEST_SUITE_P(Readprojplane, Shortcut,
                         ::testing::Values(Shortcutcase{"word", "sp 1 much 2", "short-cutting A"},
                                           Shortcutcase{"overflow", "sp 1 1e999 2", "short-cutting B"}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The log block, pasted into a datafile script, gives the same plane.

struct Roundtripcase {
  const char* what;
  std::vector<const char*> components;
  std::string answers;
};

class Planeroundtrip : public ::testing::TestWithParam<Roundtripcase> {};

// The plane is read once from answers, its rows and log block are kept, then it is cleared, read
// back as a script and read again. One yes should then give the same rows.
TEST_P(Planeroundtrip, LogBlockReadBack) {
  const Roundtripcase& r = GetParam();
  Bulk b(r.components, r.answers + "\n");  // then yes to using the script
  Readprojplane();
  const int32_t n = Nprojplane;
  const std::string rows = Rows(n, Nuvleft);
  const std::string block = Scriptblock(b.Log(), Planeblock);
  ASSERT_FALSE(block.empty());
  Whatsopen = Toscreen;  // the log is closed now
  // The plane arrays are cleared so that the second read can only match by taking its values from
  // the script.
  Projplane = {};
  Projnames = {};
  b.dialogue.Clearscreen();
  Readscript1(block);
  EXPECT_EQ(b.Screen(), "");  // no script problems
  EXPECT_EQ(Control1.setproject, Ask);
  Readprojplane();
  EXPECT_EQ(b.Screen().substr(0, b.Screen().find("projection plane has")),
            "use projection plane specified in datafile ? ");
  EXPECT_TRUE(Contains(b.Screen(), "projection plane (from script) \n")) << b.Screen();
  EXPECT_EQ(Nprojplane, n);
  EXPECT_EQ(Rows(n, Nuvleft), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Readprojplane, Planeroundtrip,
    ::testing::Values(Roundtripcase{"oxidelist", {"SiO2", "Al2O3", "MgO"}, "0\n3 1 2\n"},
                      Roundtripcase{"apexbyapex", {"SiO2", "Al2O3", "MgO"}, "1\nMgO\nsp 1 0 2\nmix 0.25 0.5 0.125\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// One free apex is logged as a single line, which the next run reads as an
// oxide list: with two bulk components it holds two numbers for one apex, so
// it does not fit and the apex is asked for again.
TEST(Readprojplane, OneFreeApexLoggedAsAnOxideList) {
  // The answers are: code 1; en 1 1 as the only free apex; an empty reply to the script question
  // on the second read; then 0 and 2 as the oxide list.
  Bulk b({"SiO2", "MgO"}, "1\nen 1 1\n\n0\n2\n");
  Addpure("q");
  Setcomposition((*Prec0)[1].comp, {1, 0});
  Inexcess(1);
  Readprojplane();
  const std::string block = Scriptblock(b.Log(), Planeblock);
  EXPECT_TRUE(Contains(block, "\nsetproject ask en         1     1\n")) << block;
  Whatsopen = Toscreen;
  b.dialogue.Clearscreen();
  Readscript1(block);
  EXPECT_EQ(b.Screen(), "");
  EXPECT_EQ(Control1.projlines, 1);
  EXPECT_EQ(Control1.projcount, 2);
  Readprojplane();
  EXPECT_TRUE(Contains(b.Screen(), "use projection plane specified in datafile ? projection plane has 1 apices\n"))
      << b.Screen();
  EXPECT_TRUE(Contains(b.Screen(), "specify apices:")) << b.Screen();
  EXPECT_EQ(Rows(2, 2), "MgO: 0 1; q: 1 0");
}

}  // namespace
}  // namespace kd
