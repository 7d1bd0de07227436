/*
 * Tests the exclusion routines of the reaction search. Readetl reads excluded tie lines from typed
 * answers. Buildexa learns an exclusion from a reaction that misses the window. Reduce drops
 * reactions and intersections that meet the exclusions, and there are tests of the mark and
 * system-note writers. Each case builds a fresh Searchset so the global lists start empty, lays
 * out end-members by hand, calls the routine, and compares the global lists (Exa/Nex, Exem/Nex1,
 * R, Rbit, Ir, Ibit) with strings of names built by the local helpers.
 */
#include "engine/exclusions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginetest.h"
#include "io/bitsets.h"
#include "model/endmembers.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Searchset;

// Sets written as the names of their members, in working order.
std::string Setnames(const Phaseset2& s) {
  // Unlike Searchset::Setnames, names are joined with no blank, so "kyand" is the set {ky, and};
  // only members 1..Nne are scanned, so end-members in excess never show.
  std::string t;
  for (int32_t j = 1; j <= Nne; ++j)
    if (Btst2(s, j)) t += Name[j].str();
  return t;
}

// Every held excluded assemblage Exa[1..Nex] as a name string, in list order.
std::vector<std::string> Assemblages() {
  std::vector<std::string> v;
  for (int32_t i = 1; i <= Nex; ++i) v.push_back(Setnames(Exa[i]));
  return v;
}

// The excluded end-members Exem[1..Nex1] joined in order, repeats kept.
std::string Endmembers() {
  std::string t;
  for (int32_t i = 1; i <= Nex1; ++i) t += Name[Exem[i]].str();
  return t;
}

// ky, and, sill, q ordinary; H2O and CO2 in excess.
void Tieset() {
  // Next sets Nne to Ncv on each call, so Nne is brought back to 4 afterwards, leaving H2O and CO2
  // (places 5 and 6) in excess.
  for (const char* n : {"ky", "and", "sill", "q", "H2O", "CO2"}) Searchset::Next(n);
  Nne = 4;
}

// Names are read in pairs, and a blank line ends the input. Two ordinary names make an assemblage,
// while an ordinary name paired with one in excess lands in the end-member list. For example, "H2O
// ky\nq CO2\n\n" shows three prompts and excludes ky and q.
TEST(Readetl, PairsOfNamesRoundByRound) {
  struct Case {
    const char* answers;
    std::vector<std::string> assemblages;
    const char* endmembers;
    int32_t rounds;     // prompts shown
    const char* note;   // a message that must appear, or ""
  };
  const Case cases[] = {
      {"\n", {}, "", 1, ""},
      {"ky\n", {}, "", 1, ""},
      {"ky and q sill\n\n", {"kyand", "sillq"}, "", 2, ""},
      {"ky and q\n", {"kyand"}, "", 1, ""},
      {"H2O ky\nq CO2\n\n", {}, "kyq", 3, ""},
      {"H2O CO2\n\n", {}, "", 2, "not allowed : both phases are in excess\n"},
      {"ky xx\n\n", {}, "", 2, "dont recognise ky and/or xx\n"},
      // No check for repeats.
      {"ky and\nand ky\n\n", {"kyand", "kyand"}, "", 3, ""},
  };
  for (const Case& c : cases) {
    Searchset w(c.answers);
    Tieset();
    Readetl();
    EXPECT_EQ(Assemblages(), c.assemblages) << c.answers;
    EXPECT_EQ(Endmembers(), c.endmembers) << c.answers;
    EXPECT_EQ(Netl, Nex) << c.answers;
    const std::string screen = w.console.Screen();
    EXPECT_EQ(screen.find("excluded tie lines : pairs of names : "), 0u) << screen;
    int32_t more = 0;
    // Each search starts one past the last hit, so every "more pairs" prompt is counted once; the
    // first prompt has different text and is checked separately.
    for (std::size_t at = screen.find("more pairs : "); at != std::string::npos;
         at = screen.find("more pairs : ", at + 1))
      ++more;
    EXPECT_EQ(more, c.rounds - 1) << c.answers;
    if (*c.note) {
      EXPECT_NE(screen.find(c.note), std::string::npos) << screen;
    }
  }
}

TEST(Readetl, CapacitiesStopTheRun) {
  struct Case {
    const char* line;
    int32_t lines;
    const char* message;
  };
  const Case cases[] = {
      {"ky and\n", 61, "too many exclusions A (max = 60) "},
      {"H2O ky\n", 51, "too many exclusions B (max = 50) "},
      {"ky CO2\n", 51, "too many exclusions C (max = 50) "},
  };
  // One line more than the capacity is typed. The trailing blank line would end the input if the
  // run did not stop first. The kind of pair picks the list: ordinary-ordinary fills A,
  // excess-first fills B, and excess-second fills C.
  for (const Case& c : cases) {
    std::string answers;
    for (int32_t i = 0; i < c.lines; ++i) answers += c.line;
    Searchset w(answers + "\n");
    Tieset();
    EXPECT_EQ(kdtest::Stopstatus([] { Readetl(); }), Statusfatal);
    EXPECT_NE(w.console.Screen().find(kdtest::Bombed("read etl", c.message) + "\n"), std::string::npos)
        << w.console.Screen();
  }
}

// End-members a..e, x in excess; the reaction just stored as Nr 1 misses the
// window.
TEST(Buildexa, WhatAReactionMissingTheWindowTeaches) {
  // These cases show that with corner[1] set the negative side is taken, and otherwise the
  // positive side is taken. A side with a single ordinary member is excluded as an end-member,
  // while a larger side becomes an assemblage. The mark is '+' when something new is held and '-'
  // otherwise.
  struct Case {
    const char* what;
    std::vector<int32_t> nu;  // a, b, c, d, e, x
    bool corner1;
    std::vector<std::string> before;
    const char* exembefore;
    std::vector<std::string> after;
    const char* exemafter;
    char mark;
  };
  // In the full case the 60th entry is overwritten, so only replaced[59] differs.
  const std::vector<std::string> sixty(60, "ae");
  std::vector<std::string> replaced = sixty;
  replaced[59] = "cd";
  const Case cases[] = {
      {"one reactant, unstable below zero", {-1, 1, 0, 0, 0, 0}, true, {"ac", "bc", "ad"}, "", {"bc"}, "a", '+'},
      {"one product, unstable above zero", {-1, 1, 0, 0, 0, 0}, false, {"ac", "bc"}, "", {"ac"}, "b", '+'},
      {"end-member excluded already", {-1, 1, 0, 0, 0, 0}, false, {"bc", "ad"}, "b", {"ad"}, "b", '-'},
      {"the first assemblage", {-1, -1, 1, 1, 0, 0}, false, {}, "", {"cd"}, "", '+'},
      {"inside one held", {-1, -1, 1, 1, 0, 0}, false, {"ab", "cde"}, "", {"ab", "cde"}, "", '-'},
      {"the same as one held", {-1, -1, 1, 1, 0, 0}, false, {"cd"}, "", {"cd"}, "", '-'},
      {"holding some held", {1, 1, 1, 1, -1, 0}, false, {"ab", "be", "cd"}, "", {"be", "abcd"}, "", '+'},
      {"unrelated", {-1, -1, 1, 1, 0, 0}, false, {"ab"}, "", {"ab", "cd"}, "", '+'},
      {"list full", {-1, -1, 1, 1, 0, 0}, false, sixty, "", replaced, "", '+'},
      {"excess end-members only", {-1, -1, 0, 0, 0, 2}, false, {}, "", {}, "", '-'},
      {"excess end-members only, some held", {-1, -1, 0, 0, 0, 2}, false, {"ab"}, "", {"ab"}, "", '-'},
  };
  for (const Case& c : cases) {
    Searchset w;
    for (const char* n : {"a", "b", "c", "d", "e", "x"}) Searchset::Next(n);
    Nne = 5;
    for (const std::string& s : c.before) Exa[++Nex] = Searchset::Letterset(s);
    for (const char* p = c.exembefore; *p; ++p) Exem[++Nex1] = Searchset::Place(std::string(1, *p).c_str());
    // These values stand for a reaction just stored; the test expects Buildexa to withdraw it,
    // bringing both counts back to 0.
    Nr = 1;
    Nrbit = 1;
    Int64vector nu;
    for (int32_t j = 1; j <= 6; ++j) nu[j] = c.nu[j - 1];
    Cornerflags corner;
    corner[1] = c.corner1;
    // Starting at 20 checks that exactly one mark is written.
    Nsym = 20;
    Buildexa(nu, corner);
    EXPECT_EQ(Nr, 0) << c.what;
    EXPECT_EQ(Nrbit, 0) << c.what;
    EXPECT_EQ(Assemblages(), c.after) << c.what;
    EXPECT_EQ(Endmembers(), c.exemafter) << c.what;
    EXPECT_EQ(w.console.Screen(), std::string(1, c.mark)) << c.what;
    EXPECT_EQ(Nsym, 21) << c.what;
  }
}

// The same exclusion typed again and again can fill the list of excluded
// end-members with repeats.
TEST(Buildexa, FullListOfExcludedEndMembersStops) {
  // Exem holds 50 copies of a; with corner[1] set, b (the only negative member) would be the 51st
  // entry.
  Searchset w("\n");
  for (const char* n : {"a", "b"}) Searchset::Next(n);
  for (int32_t i = 1; i <= 50; ++i) Exem[i] = 1;
  Nex1 = 50;
  Nr = Nrbit = 1;
  Int64vector nu;
  nu[1] = 1;
  nu[2] = -1;
  Cornerflags corner;
  corner[1] = true;
  EXPECT_EQ(kdtest::Stopstatus([&] { Buildexa(nu, corner); }), Statusfatal);
  EXPECT_NE(w.console.Screen().find(kdtest::Bombed("buildexa", "too many excluded end-members (max = 50) ")),
            std::string::npos)
      << w.console.Screen();
}

// Reactions 1..7 of end-members a..f, each written first = the rest; c is an
// excluded end-member and ef an excluded assemblage, so 2, 3 and 4 go.
struct Reduceset : Searchset {
  // Row k gets -1 for the first letter of its set and +1 for the rest. Alnk and Rlines are set to
  // k so the tests can see they are left alone. Each intersection's Ibit is the union of its
  // reactions' sets.
  Reduceset() {
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) Next(n);
    const char* sets[] = {"ab", "bc", "cd", "def", "af", "ae", "bf"};
    for (const char* s : sets) {
      ++Nr;
      Rbit[++Nrbit] = Searchset::Letterset(s);
      for (const char* p = s; *p; ++p) (*R)[Nr][Place(std::string(1, *p).c_str())] = p == s ? -1 : 1;
      Alnk[Nr] = Nr;
      (*Rlines)[Nr] = "line " + std::to_string(Nr);
    }
    Exem[++Nex1] = Place("c");
    Exa[++Nex] = Searchset::Letterset("ef");
    Newintersectionblocks();
    const std::vector<std::vector<int32_t>> meet = {{1, 2, 3}, {1, 5, 6}, {3, 5, 6}, {5, 6, 7}};
    for (const auto& m : meet) {
      ++Nint;
      Nir[Nint] = static_cast<int32_t>(m.size());
      for (std::size_t t = 0; t < m.size(); ++t) (*Ir)[Nint][static_cast<long>(t) + 1] = m[t];
      Phaseset2 all;
      for (int32_t r : m) {
        all.word1 |= Rbit[r].word1;
        all.word2 |= Rbit[r].word2;
      }
      (*Ibit)[Nint] = all;
    }
  }
};

// Reactions 2 and 3 hold c and reaction 4 holds e and f, so 1, 5, 6 and 7 become 1..4. Only
// intersections whose reactions all stay survive, renumbered: {1,5,6} becomes {1,2,3} and {5,6,7}
// becomes {2,3,4}, both covering abef.
TEST(Reduce, RemovesRenumbersAndKeepsTheIntersectionsWhoseReactionsStay) {
  Reduceset w;
  Nsym = 44;
  Reduce(false);
  EXPECT_EQ(Nsym, 0);
  ASSERT_EQ(Nr, 4);
  EXPECT_EQ(Nrbit, 4);
  const char* kept[] = {"ab", "af", "ae", "bf"};
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(Setnames(Rbit[r]), kept[r - 1]) << r;
  EXPECT_EQ((*R)[2][1], -1);  // af
  EXPECT_EQ((*R)[2][6], 1);
  EXPECT_EQ((*R)[4][2], -1);  // bf
  // Alnk and the texts stay where they were.
  for (int32_t r = 1; r <= 7; ++r) {
    EXPECT_EQ(Alnk[r], r);
    EXPECT_EQ((*Rlines)[r], "line " + std::to_string(r));
  }
  ASSERT_EQ(Nint, 2);
  const int32_t first[] = {1, 2, 3}, second[] = {2, 3, 4};
  for (int32_t t = 1; t <= 3; ++t) {
    EXPECT_EQ((*Ir)[1][t], first[t - 1]);
    EXPECT_EQ((*Ir)[2][t], second[t - 1]);
  }
  EXPECT_EQ(Nir[1], 3);
  EXPECT_EQ(Setnames((*Ibit)[1]), "abef");
  EXPECT_EQ(Setnames((*Ibit)[2]), "abef");
}

// The longest remade text, "1)  a = b", has 9 characters, which gives the expected 11; row 5 is
// beyond the new Nr and keeps its old text.
TEST(Reduce, FinalRemakesTheTexts) {
  Reduceset w;
  Indentr = 30;
  Reduce(true);
  const char* lines[] = {"1)  a = b", "2)  a = f", "3)  a = e", "4)  b = f"};
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ((*Rlines)[r], lines[r - 1]);
  EXPECT_EQ((*Rlines)[5], "line 5");
  // Reset, grown to the longest line and one past it, then one more.
  EXPECT_EQ(Indentr, 11);
}

// With both lists emptied, row 3 of Ir still names reaction 3, showing no renumbering took place.
TEST(Reduce, NothingExcludedMovesNothing) {
  Reduceset w;
  Nex = Nex1 = 0;
  Reduce(false);
  EXPECT_EQ(Nr, 7);
  EXPECT_EQ(Nint, 4);
  EXPECT_EQ((*Ir)[3][1], 3);
}

// From 78 the marks X and + fill places 79 and 80, so the third mark starts a new line and Nsym
// ends at 81. With Nsym at -1 the mark is written with no break.
TEST(Writemark, BreaksTheLineAtEveryEightiethMark) {
  Searchset w;
  Nsym = 78;
  Writemark('X');
  Writemark('+');
  Writemark('-');
  EXPECT_EQ(w.console.Screen(), "X+\n-");
  EXPECT_EQ(Nsym, 81);
  w.console.Clearscreen();
  Nsym = -1;
  Writemark('|');
  EXPECT_EQ(w.console.Screen(), "|");
}

// Without Rehelp only the mark '|' is written and Nsym goes from 12 to 13. With Rehelp, q and sill
// are usable in SiO2-Al2O3 but absent from row 1 of R, so they are named. Once reaction 2 uses
// them the note says no new phases, and Nsym is left at -1.
TEST(Writesysteminfo, NoteOfAComponentSubset) {
  struct Case {
    bool rehelp;
    bool allused;
    const char* screen;
    int32_t nsym;
  };
  const Case cases[] = {
      {false, false, "|", 13},
      {true, false, "\n   SiO2 Al2O3 - max 2 (5), q sill  in this system\n", -1},
      {true, true, "\n   SiO2 Al2O3 - max 2 (4), no new phases in this system\n", -1},
  };
  for (const Case& c : cases) {
    Searchset w;
    Searchset::Example();
    Rehelp = c.rehelp;
    Onir = 6;
    Lnir = 3;
    Slnr = 1;
    Nsym = 12;
    Searchset::Reaction(1, {{"ky", -1}, {"and", 1}});
    if (c.allused) Searchset::Reaction(2, {{"q", -1}, {"sill", 1}});
    Componentflags components;
    components[1] = components[2] = true;
    Endmemberflags usable;
    for (const char* n : {"q", "ky", "and", "sill"}) usable[Searchset::Place(n)] = true;
    Done = false;
    Writesysteminfo(components, usable);
    EXPECT_TRUE(Done);
    EXPECT_EQ(w.console.Screen(), c.screen);
    EXPECT_EQ(Nsym, c.nsym);
  }
}

}  // namespace
}  // namespace kd
