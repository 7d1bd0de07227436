// Excluded tie lines: pairs of names turned into excluded phase sets.
#include "choices/tielines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "io/bitsets.h"
#include "model/phasemarks.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Choices;

// Places 1 gt, 2 bi (solution phases), 3 q, 4 ky, 5 sill, 6 H2O; q and H2O in excess.
void Phases() {
  Addsolution("gt", {"py", "alm"});
  Addsolution("bi", {"phl", "ann"});
  Addpure("q");
  Addpure("ky");
  Addpure("sill");
  Addpure("H2O");
  Pinex[3] = Pinex[6] = true;
}

// The members of each excluded set, as "1+4 5".
std::string Sets() {
  std::string s;
  for (int32_t k = 1; k <= Npex; ++k) {
    if (k > 1) s += " ";
    std::string set;
    for (int32_t i = 0; i <= 30; ++i)
      if (Btst(Pexa[k], i)) set += (set.empty() ? "" : "+") + std::to_string(i);
    s += set;
  }
  return s;
}

struct Pairscase {
  const char* what;
  std::string answer;
  std::string sets;
  std::string messages;  // what follows the question
};

class Pairs : public ::testing::TestWithParam<Pairscase> {};

TEST_P(Pairs, TypedAnswer) {
  const Pairscase& p = GetParam();
  Choices c(p.answer + "\n");
  Phases();
  Npex = 9;
  Pexa[1] = 12345;
  Readpetl();
  EXPECT_EQ(Sets(), p.sets);
  EXPECT_EQ(c.Screen(), "excluded tie lines : pairs of names : " + p.messages);
  EXPECT_EQ(c.Main(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Readpetl, Pairs,
    ::testing::Values(
        Pairscase{"empty", "", "", ""},
        Pairscase{"one_word", "gt", "", ""},
        Pairscase{"two_free", "gt ky", "1+4", ""},
        // The fifth word has no partner and is passed over.
        Pairscase{"five_words", "gt ky bi sill gt", "1+4 2+5", ""},
        Pairscase{"excess_first", "q sill", "5", ""},
        Pairscase{"excess_second", "sill q", "5", ""},
        Pairscase{"both_excess", "q H2O gt bi", "1+2", "not allowed : both phases are in excess\n"},
        Pairscase{"unknown", "gt xx", "", "dont recognise gt and/or xx\n"},
        Pairscase{"unknown_first", "Gt q", "", "dont recognise Gt and/or q\n"},
        // A free phase with itself is no tie line.
        Pairscase{"same_free", "gt gt ky sill", "4+5", "dont recognise gt and/or gt\n"},
        Pairscase{"same_excess", "q q", "", "not allowed : both phases are in excess\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Readpetl, ScriptPairAsksNothing) {
  Choices c("gt bi\n");
  Phases();
  Control1.setetl = Yes;
  Control1.etlname1 = "ky";
  Control1.etlname2 = "bi";
  Readpetl();
  EXPECT_EQ(Sets(), "2+4");
  EXPECT_EQ(c.Screen(), "");
}

TEST(Readpetl, ScriptPairNotRecognised) {
  Choices c;
  Phases();
  Control1.etlname1 = "ky";
  Readpetl();
  EXPECT_EQ(Sets(), "");
  EXPECT_EQ(c.Screen(), "dont recognise ky and/or \n");
}

// A phase place above 30 cannot be held in a phase set: a clear stop.
TEST(Readpetl, PlaceAbove30Stops) {
  Choices c("p1 p31\n\n");
  for (int32_t i = 1; i <= 31; ++i) Addpure("p" + std::to_string(i));
  EXPECT_EQ(kdtest::Stopstatus([] { Readpetl(); }), Statusfatal);
  EXPECT_NE(c.Screen().find(" BOMBED in BSet : out of range\n"), std::string::npos) << c.Screen();
}

}  // namespace
}  // namespace kd
