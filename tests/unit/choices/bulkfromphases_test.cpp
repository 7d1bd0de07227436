// Bulk compositions from end-members and phases: the offer lists, the names
// and numbers typed, the mixtures and the compositions of solution phases at
// typed variable values. Numbers are those printed by
// tests/reference/bulk_compositions.py, or worked by hand where said.
#include "choices/bulkfromphases.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "choices/bulk.h"
#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Bulk;
using kdtest::Setcomposition;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The proportion constant + slope x of the phase's first variable.
Sfexpression Linear(int32_t constant, int32_t slope) {
  Sfexpression e;
  e.nsxterms = 1;
  Sxterm& term = e.sxterms[1];
  term.factor = 1.0f;
  term.nxterms = 1;
  Xterm& factor = term.xterms[1];
  factor.constnum = constant;
  factor.constden = 1;
  factor.nterms = 1;
  factor.multnum[1] = slope;
  factor.multden[1] = 1;
  factor.vindex[1] = 1;
  return e;
}

// A pure phase of the given composition; its end-member has its name.
void Pure(const std::string& name, std::initializer_list<int32_t> comp) {
  Addpure(name);
  Setcomposition((*Prec0)[Np0].comp, comp);
}

// A binary solution phase of one variable x: end-member 1 in proportion 1 - x,
// end-member 2 in proportion x.
void Binary(const std::string& name, const char* em1, std::initializer_list<int32_t> comp1, const char* em2,
            std::initializer_list<int32_t> comp2) {
  Addsolution(name, {em1, em2});
  Solutionphaserecord& phase = (*Prec1)[Npss];
  Setcomposition(phase.ems[1].comp, comp1);
  Setcomposition(phase.ems[2].comp, comp2);
  phase.nvar = 1;
  phase.vars[1].vname = "x(" + name + ")";
  phase.prop[1] = Linear(1, -1);
  phase.prop[2] = Linear(0, 1);
}

template <class Values>
void Expectamounts(const Values& got, const std::vector<double>& want, const std::string& what) {
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_FLOAT_EQ(static_cast<float>(got[static_cast<long>(k) + 1]), static_cast<float>(want[k]))
        << what << " entry " << k + 1;
}

// ---------------------------------------------------------------------------
// The offer lists.

// The first line holds the heading and 14 names, every later one 15; an
// end-member whose bulk amounts add up to nothing is not offered.
TEST(Endmemberline, SixteenNamesOnTwoLines) {
  Bulk b({"SiO2", "MgO"}, "q\n1\nq\n1\n");
  const char* const names[] = {"q", "ky", "sill", "and", "py", "alm", "gr", "cc",
                               "wo", "per", "br", "mu", "san", "mic", "ab", "an"};
  Pure("none", {1, -1});
  for (const char* name : names) Pure(name, {1, 0});
  Setter();
  Bulkvector first, second;
  Endmemberline(first, second);
  EXPECT_EQ(b.Screen().substr(0, b.Screen().find("which")),
            "\nrelevant end-members : q ky sill and py alm gr cc wo per br mu san mic \n"
            "ab an \n"
            "\n");
}

// Under external buffering, end-members of H2O and CO2 alone are not offered,
// and the note about the solids is shown; the end points are mixtures of what
// is offered, the second built from one end-member.
TEST(Readcomps, EndPointsFromEndMembers) {
  Bulk b({"SiO2", "MgO", "H2O", "CO2"}, "2\nen fo\n1 1\nbr\n2\n4\n");
  Control1.exbuff = Yes;
  Binary("opx", "en", {1, 1, 0, 0}, "mgts", {1, 0, 0, 0});
  Pure("fo", {1, 2, 0, 0});
  Pure("H2O", {0, 0, 1, 0});
  Pure("mag", {0, 1, 0, 1});
  Pure("br", {0, 1, 1, 0});
  Readcomps();
  EXPECT_TRUE(Contains(b.Screen(),
                       "code : \n(for external buffering, the CO2 and H2O in solids will be ignored)\n\n"
                       "\ncomponents to be specified : SiO2 MgO \n"
                       "\nrelevant end-members : en mgts fo mag br \n"
                       "\n"
                       "which mineral end-members to define first point : "
                       "\nusing : en fo \n"
                       "proportions (the resulting composition will be normalised to a 100) : "
                       "\n"
                       "which mineral end-members to define second point : "
                       "\nusing : br \n"
                       "proportions (the resulting composition will be normalised to a 100) : "
                       "how many increments (max = 100) : "))
      << b.Screen();
  EXPECT_EQ(Ncomp, 5);
  Expectamounts(Comp1, {41.666664123535156, 58.33333206176758}, "Comp1");
  Expectamounts(Comp2, {0, 100}, "Comp2");
}

struct Phaseoffercase {
  const char* what;
  Yesnoask exbuff;
  std::string offered;
};

class Phaseoffer : public ::testing::TestWithParam<Phaseoffercase> {};

// The buffered fluid is never offered; a phase that brings no bulk component,
// or whose amounts add up to nothing, is not either.
TEST_P(Phaseoffer, FluidOnlyWithoutExternalBuffering) {
  const Phaseoffercase& p = GetParam();
  Bulk b({"SiO2", "MgO", "H2O", "CO2"}, "q\n1\n");
  Control1.exbuff = p.exbuff;
  Binary("fluid", "H2O", {0, 0, 1, 0}, "CO2", {0, 0, 0, 1});
  Fluidpos = 1;
  Binary("ol", "fo", {1, 2, 0, 0}, "mgfo", {1, 2, 0, 0});
  Pure("q", {1, 0, 0, 0});
  Pure("odd", {1, -1, 0, 0});
  Pure("cc", {0, 0, 0, 1});
  Setter();
  Bulkvector one;
  Phasemix(one);
  EXPECT_EQ(b.Screen().substr(0, b.Screen().find("which")), "\nrelevant phases : " + p.offered + "\n\n");
}

INSTANTIATE_TEST_SUITE_P(Phasemix, Phaseoffer,
                         ::testing::Values(Phaseoffercase{"buffered", Yes, "ol q "},
                                           Phaseoffercase{"notbuffered", No, "fluid ol q cc "}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// Names and numbers typed.

struct Namecase {
  const char* what;
  std::string answers;  // the words, then what the questions that follow get
  std::string shown;    // the screen from the first word on
  std::vector<double> composition;
};

class Names : public ::testing::TestWithParam<Namecase> {};

// End-members en (1 SiO2 + 1 MgO) and fo (1 SiO2 + 2 MgO) offered in this order.
TEST_P(Names, NumbersStandForOfferedNames) {
  const Namecase& n = GetParam();
  Bulk b({"SiO2", "MgO"}, n.answers);
  Pure("en", {1, 1});
  Pure("fo", {1, 2});
  Setter();
  Bulkoffer offer;
  offer.count = 2;
  offer.names[1] = "en";
  offer.names[2] = "fo";
  offer.place[1] = 1;
  offer.place[2] = 2;
  Namelist words;
  int32_t nwords = 0;
  Promptstrings("which", words, nwords);
  Bulkvector composition;
  Makepb(offer, words, nwords, composition);
  EXPECT_EQ(b.Screen(), "which : " + n.shown);
  Expectamounts(composition, n.composition, "composition");
}

const std::string Proportions = "proportions (the resulting composition will be normalised to a 100) : ";

INSTANTIATE_TEST_SUITE_P(
    Makepb, Names,
    ::testing::Values(
        Namecase{"mixture", "en fo\n1 1\n", "\nusing : en fo \n" + Proportions, {41.666664123535156, 58.33333206176758}},
        Namecase{"numbers", "1 2\n1\n1\n", "\nusing : en fo \n" + Proportions + "  : ", {41.666664123535156, 58.33333206176758}},
        Namecase{"nametwice", "en 1 fo\n1 2 1\n", "\nusing : en en fo \n" + Proportions, {45.833335876464844, 54.16666793823242}},
        Namecase{"zeroreplaced", "0 fo\nen\n1 1\n",
                 "0 not recognised\nreplace with : \nusing : en fo \n" + Proportions, {41.666664123535156, 58.33333206176758}},
        Namecase{"beyondcountignored", "fo 3\n\n1\n",
                 "3 not recognised\nreplace with : unknown name - ignored\n\nusing : fo \n" + Proportions, {33.333335876464844, 66.66667175292969}},
        Namecase{"replacedbadly", "fa fs\n\nen\n2\n",
                 "fa not recognised\nreplace with : unknown name - ignored\n"
                 "fs not recognised\nreplace with : \nusing : en \n" + Proportions,
                 {50, 50}},
        Namecase{"proportionsofnothing", "en fo\n0 0\n-1 0\n0 3\n",
                 "\nusing : en fo \n" + Proportions + "proportions must add up to more than 0 - try again\n" + Proportions +
                     "proportions must add up to more than 0 - try again\n" + Proportions,
                 {33.333335876464844, 66.66667175292969}}),
    [](const auto& info) { return std::string(info.param.what); });

struct Stopcase {
  const char* what;
  std::string answers;
  std::string bombed;
};

class Namestops : public ::testing::TestWithParam<Stopcase> {};

TEST_P(Namestops, NothingChosenOrNumberTooLarge) {
  const Stopcase& s = GetParam();
  Bulk b({"SiO2", "MgO"}, s.answers);
  Pure("en", {1, 1});
  Pure("fo", {1, 2});
  Setter();
  Bulkvector first, second, one;
  const bool phases = std::string(s.what).rfind("phases", 0) == 0;
  EXPECT_EQ(kdtest::Stopstatus([&] {
              if (phases)
                Phasemix(one);
              else
                Endmemberline(first, second);
            }),
            Statusfatal);
  EXPECT_TRUE(Contains(b.Screen(), s.bombed)) << b.Screen();
}

INSTANTIATE_TEST_SUITE_P(
    Readcomps, Namestops,
    ::testing::Values(
        Stopcase{"endmembersnone", "fa\n\n\n", kdtest::Bombed("readcomps", "insufficient end-members to specify composition")},
        Stopcase{"endmembersnumber", "en 127\n\n",
                 kdtest::Bombed("getinteger", "expecting an integer (2); got: 127 - end-member")},
        Stopcase{"phasesnone", "gt\nsp\n\n", kdtest::Bombed("readcomps", "insufficient phases to specify composition")},
        Stopcase{"phasesnumber", "-200\n\n", kdtest::Bombed("getinteger", "expecting an integer (2); got: -200 - phase")}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// Mixtures of phases.

// An empty answer takes every phase offered, in order; the garnet is asked
// for its variable and mixed per unit of its bulk amounts.
TEST(Readcomps, OneCompositionFromPhases) {
  Bulk b({"SiO2", "Al2O3", "FeO", "MgO"}, "3\n\n0.25\n1 1\n");
  Binary("gt", "py", {3, 1, 0, 3}, "alm", {3, 1, 3, 0});
  Pure("q", {1, 0, 0, 0});
  Readcomps();
  EXPECT_TRUE(Contains(b.Screen(),
                       "\ncomponents to be specified : SiO2 Al2O3 FeO MgO \n"
                       "\nrelevant phases : gt q \n\n"
                       "which phases to define composition (divariant = 4 phases) : "
                       "\nusing : gt q \n"
                       "specifying compositions of (solid) solutions:\n"
                       "for gt \n"
                       "value for x(gt) : "
                       "\n"
                       "proportions (the resulting composition will be normalised to 100) : "
                       "[script for entering the bulk composition info in log file]\n"))
      << b.Screen();
  EXPECT_FALSE(Contains(b.Screen(), "(for external buffering"));
  EXPECT_EQ(Ncomp, 1);
  Expectamounts(Comp1, {71.42857360839844, 7.142857551574707, 5.357142925262451, 16.071428298950195}, "Comp1");
}

// A solution phase named twice is asked for twice; values that leave it
// without bulk amounts are asked for again. By hand: brucite at x = 1/2 holds
// 1/2 MgO (its water is buffered), at x = 1 one MgO; each scaled to 1 MgO and
// mixed with one quartz: 1 SiO2 and 2 MgO, scaled to 100.
TEST(Makepc, SolutionAskedPerEntryAndAgainWithoutBulk) {
  Bulk b({"SiO2", "MgO", "H2O", "CO2"}, "br q br\n0\n0.5\n1\n1 1 1\n");
  Control1.exbuff = Yes;
  Binary("br", "w", {0, 0, 1, 0}, "br", {0, 1, 1, 0});
  Pure("q", {1, 0, 0, 0});
  Setter();
  Bulkvector one;
  Phasemix(one);
  EXPECT_TRUE(Contains(b.Screen(),
                       "\nusing : br q br \n"
                       "specifying compositions of (solid) solutions:\n"
                       "for br \nvalue for x(br) : "
                       "br has no bulk amount at these values - try again\n"
                       "for br \nvalue for x(br) : "
                       "for br \nvalue for x(br) : "
                       "\nproportions (the resulting composition will be normalised to 100) : "))
      << b.Screen();
  Expectamounts(one, {100.0 / 3.0, 200.0 / 3.0}, "composition");
}

// The composition of a solution phase at given variable values: the true
// amounts (integer over divisor), components that are not bulk components left
// out. By hand: x = 0.25 gives 0.75 py + 0.25 alm.
TEST(Makeph, ProportionsOfTheEndMembersAtTheValues) {
  Bulk b({"SiO2", "H2O", "Al2O3", "FeO", "MgO"});
  Compdiv[1] = 2;
  Binary("gt", "py", {6, 4, 1, 0, 3}, "alm", {6, 0, 1, 3, 0});
  Lnapos = 1;
  Lnacol = 2;
  Setter();
  Arr<double, 1, Maxvars> x;
  x[1] = 0.25;
  Bulkvector composition;
  composition.Fill(9.0f);
  Makeph(1, x, composition);
  Expectamounts(composition, {3.0, 1.0, 0.75, 2.25, 0, 0}, "composition");
}

}  // namespace
}  // namespace kd
