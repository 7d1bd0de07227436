// The choice of phases: phases the script ignores, the offer and the answers,
// the passes that bring the end-members within 50, and the fluid kind.
#include "choices/phases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Choices;

// The kept phases by place, as "gt bi | q ky".
std::string Kept() {
  std::string s;
  for (int32_t i = 1; i <= Npss; ++i) s += (*Prec1)[i].phname.str() + " ";
  s += "|";
  for (int32_t i = 1; i <= Np0; ++i) s += " " + (*Prec0)[i].phname.str();
  return s;
}

// Places 1 gt, 2 bi, 3 fluid; 4 q, 5 ky, 6 H2O, 7 sill.
void Phases() {
  Addsolution("gt", {"py", "alm", "gr"});
  Addsolution("bi", {"phl", "ann"});
  Addsolution("fluid", {"H2O", "CO2"});
  Addpure("q");
  Addpure("ky");
  Addpure("H2O");
  Addpure("sill");
}

// Each offered name is followed by two blanks.
const std::string Offer = "choose from: gt  bi  fluid  q  ky  H2O  sill  \n";

// script sets control fields before Whichphases runs. kept is the expected Kept() text, and
// between is any script line written between the offer and the question.
struct Answercase {
  const char* what;
  std::function<void()> script;
  std::string answers;
  std::string kept;
  std::string between;  // what stands between the offer and the question
};

class Answers : public ::testing::TestWithParam<Answercase> {};

// Besides the kept phases, this checks that Np is the sum of Npss and Np0, and that the screen
// starts with the offer, then any script line, then the question.
TEST_P(Answers, KeptPhases) {
  const Answercase& a = GetParam();
  Choices c(a.answers);
  Phases();
  a.script();
  Whichphases();
  EXPECT_EQ(Kept(), a.kept);
  EXPECT_EQ(Np, Npss + Np0);
  const std::string asked = Offer + a.between + "which phases : ";
  EXPECT_EQ(c.Screen().substr(0, asked.size()), asked);
}

// "all" keeps every phase whatever follows it. "omit" with no names keeps every phase. "0mit",
// with a zero, works as omit.
INSTANTIATE_TEST_SUITE_P(
    Whichphases, Answers,
    ::testing::Values(
        Answercase{"empty", [] {}, "\n", "gt bi fluid | q ky H2O sill", ""},
        Answercase{"all", [] {}, "all q\n", "gt bi fluid | q ky H2O sill", ""},
        Answercase{"omit_alone", [] {}, "omit\n", "gt bi fluid | q ky H2O sill", ""},
        Answercase{"omit", [] {}, "omit q bi\n", "gt fluid | ky H2O sill", ""},
        Answercase{"zero_mit", [] {}, "0mit sill\n", "gt bi fluid | q ky H2O", ""},
        // One name keeps that phase alone; the case counts.
        Answercase{"one_name", [] {}, "ky\n", "| ky", ""},
        Answercase{"case_counts", [] {}, "Ky\nky\n", "| ky", ""},
        // The phases of "setexcess" and the first fluid phase are kept with
        // the phases named; the fixed potentials are only shown.
        Answercase{"script_phases",
                   [] {
                     Control1.setexcess = Yes;
                     Control1.nexcess = 2;
                     Control1.excessnames[1] = "xx";
                     Control1.excessnames[2] = "sill";
                     Control1.fluidexcess = Yes;
                     Munames[1] = "MgO";
                     Nmunames = 1;
                   },
                   "gt q\n", "gt | q H2O sill", "sill  H2O  MgO  - automatically included (from script)\n"},
        // Only yes counts here: ask is resolved with the phases in excess.
        Answercase{"script_ask",
                   [] {
                     Control1.setexcess = Ask;
                     Control1.nexcess = 1;
                     Control1.excessnames[1] = "sill";
                     Control1.fluidexcess = Ask;
                   },
                   "gt q\n", "gt | q", ""},
        // Unknown names replaced by empty answers: only the script's phases stay.
        Answercase{"unknown_names",
                   [] {
                     Control1.setexcess = Yes;
                     Control1.nexcess = 1;
                     Control1.excessnames[1] = "ky";
                   },
                   "xx yy\n\n\n", "| ky", "ky  - automatically included (from script)\n"},
        Answercase{"allphases_no", [] { Control1.allphases = No; }, "q\n", "| q", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// With omit on, the script removes only the last phase for each name listed. The second ky, with
// end-member and, goes while the first stays; gt and sill go, and xx matches nothing. Ncv is 2,
// one end-member for each kept pure phase, and the ignored line is also written to the main
// output.
TEST(Whichphases, ScriptIgnoresTheLastPhaseOfEachName) {
  Choices c("\n");
  Addsolution("gt", {"py", "alm"});
  Addpure("q");
  Addpure("ky", "ky");
  Addpure("sill");
  Addpure("ky", "and");
  Control1.omit = Yes;
  Control1.nomit = 4;
  Control1.omitnames[1] = "ky";
  Control1.omitnames[2] = "xx";
  Control1.omitnames[3] = "gt";
  Control1.omitnames[4] = "sill";
  Whichphases();
  EXPECT_EQ(Kept(), "| q ky");
  EXPECT_EQ((*Prec0)[2].emname, "ky");
  EXPECT_EQ(Ncv, 2);
  const std::string line = "phases ignored this run: ky gt sill  (from script)\n";
  EXPECT_EQ(c.Screen(), "\n" + line + "choose from: q  ky  \nwhich phases : ");
  EXPECT_EQ(c.Main(), "\n" + line);
}

// Names that match nothing leave every phase in place, and Q does not match q because case counts.
// With Ask, the omit list is not applied, so even "q" is kept.
TEST(Whichphases, IgnoredNamesThatMatchNothing) {
  for (Yesnoask choice : {Yes, Ask}) {
    Choices c("\n");
    Addpure("q");
    Addpure("ky");
    Control1.omit = choice;
    Control1.nomit = 2;
    Control1.omitnames[1] = choice == Yes ? "xx" : "q";
    Control1.omitnames[2] = "Q";
    Whichphases();
    EXPECT_EQ(Kept(), "| q ky") << choice;
    EXPECT_EQ(c.Screen(), "choose from: q  ky  \nwhich phases : ") << choice;
  }
}

// allphases set to Yes keeps everything without asking. Ncv is 11: 3 + 2 + 2 end-members from the
// solutions plus 4 pure phases.
TEST(Whichphases, AllphasesFromScript) {
  Choices c;
  Phases();
  Control1.allphases = Yes;
  Whichphases();
  EXPECT_EQ(Kept(), "gt bi fluid | q ky H2O sill");
  EXPECT_EQ(Ncv, 11);
  EXPECT_EQ(c.Screen(), "\nall phases will be used (from script)\n");
}

// Solution phases of 14 end-members each, and single pure phases.
void Large(int32_t nsolution, int32_t npure) {
  for (int32_t s = 1; s <= nsolution; ++s) {
    // The records are written directly, so that each phase's end-member names are distinct, and Np
    // is set by hand once all phases are added.
    Solutionphaserecord& r = (*Prec1)[++Npss];
    r.phname = "ss" + std::to_string(s);
    r.nem = Maxem;
    for (int32_t k = 1; k <= Maxem; ++k) r.ems[k].emname = "e" + std::to_string(s) + "_" + std::to_string(k);
  }
  for (int32_t p = 1; p <= npure; ++p) Addpure("p" + std::to_string(p));
  Np = Npss + Np0;
}

// 4 × 14 + 1 gives 57 end-members, 7 over the limit of 50, so allphases gives way to the question.
// Omitting ss4 removes 14, leaving 43.
TEST(Whichphases, AllphasesWithTooManyEndMembersAsksAfterAll) {
  Choices c("omit ss4\n");
  Large(4, 1);
  Control1.allphases = Yes;
  Whichphases();
  EXPECT_EQ(Ncv, 43);
  EXPECT_EQ(Kept(), "ss1 ss2 ss3 | p1");
  EXPECT_EQ(c.Screen(),
            "\ntoo many end-members: 57 (max = 50) \n"
            "omit phases to reduce the no of end-members by 7\n"
            "choose from: ss1  ss2  ss3  ss4  p1  \n"
            "which phases : ");
}

// 60 end-members at the start. Each pass omits one pure phase, which lowers the count by one, and
// the next offer lists only the kept phases. After the fourth pass the count is still 56, and
// whichphases bombs.
TEST(Whichphases, FourPassesThenTheStop) {
  Choices c("omit p1\nomit p2\nomit p3\nomit p4\n\n");
  Large(4, 4);
  EXPECT_EQ(kdtest::Stopstatus([] { Whichphases(); }), Statusfatal);
  const std::string screen = c.Screen();
  std::string expected = "\ntoo many end-members: 60 (max = 50) \nomit phases to reduce the no of end-members by 10\n";
  std::string offer = "ss1  ss2  ss3  ss4  ";
  for (int32_t pass = 1; pass <= 4; ++pass) {
    std::string pures;
    for (int32_t p = pass; p <= 4; ++p) pures += "p" + std::to_string(p) + "  ";
    expected += "choose from: " + offer + pures + "\nwhich phases : \nSTILL too many end-members in the phases: " +
                std::to_string(60 - pass) + " (max = 50) \nomit additional phases...\n";
  }
  expected += "\n\n BOMBED in whichphases : too many end-members (max = 50) \n";
  EXPECT_EQ(screen.substr(0, expected.size()), expected);
}

// Omitting p1 leaves 59, still too many, so a second pass offers only the kept phases, without p1.
// Omitting ss1 then brings the count to 45 minus the 2 already gone, which is 43.
TEST(Whichphases, SecondPassOffersOnlyTheKeptPhases) {
  Choices c("omit p1\nomit ss1\n");
  Large(4, 2);
  Whichphases();
  EXPECT_EQ(Ncv, 43);
  EXPECT_EQ(Kept(), "ss2 ss3 ss4 | p2");
  EXPECT_NE(c.Screen().find("choose from: ss1  ss2  ss3  ss4  p2  \n"), std::string::npos) << c.Screen();
}

struct Fluidcase {
  int32_t fluidtype;
  std::string answer;
  int32_t after;
};

// The cases show Fluidtype returning to 0 when a phase it relies on is omitted: 1 without H2O, 3
// without fluid. Omitting the other phase leaves 1 and 3 unchanged, and 4 stays when H2O is
// omitted. 2 falls to 0 when q is omitted, and 6 and 7 fall to 0 even with every phase kept.
TEST(Whichphases, FluidKindWithoutItsPhase) {
  const std::vector<Fluidcase> cases = {
      {1, "omit H2O", 0}, {1, "omit fluid", 1}, {2, "omit q", 0},  {3, "omit fluid", 0},
      {3, "omit H2O", 3}, {4, "omit H2O", 4},   {6, "", 0},         {7, "", 0},
      {0, "", 0}};
  for (const Fluidcase& f : cases) {
    Choices c(f.answer + "\n");
    Phases();
    Fluidtype = f.fluidtype;
    Whichphases();
    EXPECT_EQ(Fluidtype, f.after) << f.fluidtype << " " << f.answer;
  }
}

}  // namespace
}  // namespace kd
