#include "engine/subsets.h"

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

// Written as the bits of the members, since the tables are made before a
// test's console fills the powers of two that Bset2 uses.
Phaseset2 Setof(std::initializer_list<int32_t> members) {
  Phaseset2 s;
  for (int32_t m : members) {
    if (m <= 30)
      s.word1 |= int64_t{1} << m;
    else
      s.word2 |= int64_t{1} << (m - 30);
  }
  return s;
}

Endmemberflags Flags(std::initializer_list<int32_t> members) {
  Endmemberflags f;
  for (int32_t m : members) f[m] = true;
  return f;
}

std::string Chosennames(const Endmemberflags& chosen) {
  std::string s;
  for (int32_t j = 1; j <= Ncv; ++j)
    if (chosen[j]) s += Name[j].str() + " ";
  return s;
}

// The example's end-members: q 1, ky 2, and 3, sill 4, cc 5, wo 6, per 7,
// br 8, mu 9, san 10, mic 11, H2O 12, CO2 13; components SiO2 1, Al2O3 2,
// MgO 3, CaO 4, K2O 5, H2O 6, CO2 7.
TEST(Calcoxidesre, UsableEndMembersLieInsideTheSubset) {
  struct Case {
    std::vector<int32_t> components;
    std::string usable;
  };
  const Case cases[] = {
      {{1}, "q "},
      {{2}, ""},
      {{1, 2}, "q ky and sill "},
      {{1, 2, 5}, "q ky and sill san mic "},
      {{4, 7}, "cc CO2 "},
      {{3, 6}, "per br H2O "},
  };
  for (const Case& c : cases) {
    Searchset w;
    Searchset::Example();
    Indexarray comb;
    int32_t k = 0;
    for (int32_t i : c.components) comb[++k] = i;
    Componentflags components;
    Endmemberflags usable;
    int32_t nmax = -1;
    Calcoxidesre(comb, k, components, usable, nmax);
    EXPECT_EQ(Chosennames(usable), c.usable);
    int32_t count = 0;
    for (char ch : c.usable) count += ch == ' ';
    EXPECT_EQ(nmax, count);
    for (int32_t i = 1; i <= Nu; ++i) {
      bool in = false;
      for (int32_t x : c.components) in = in || x == i;
      EXPECT_EQ(components[i], in) << i;
    }
  }
}

TEST(Calcoxidesre, ExcludedEndMembersAreNotUsableAndThoseInExcessAlwaysAre) {
  Searchset w;
  Searchset::Example();
  // H2O and CO2 taken as the end-members in excess.
  Nne = 11;
  Exem[1] = 3;  // and
  Nex1 = 1;
  Indexarray comb;
  comb[1] = 1;
  comb[2] = 2;
  Componentflags components;
  Endmemberflags usable;
  int32_t nmax = 0;
  Calcoxidesre(comb, 2, components, usable, nmax);
  EXPECT_EQ(Chosennames(usable), "q ky sill H2O CO2 ");
  EXPECT_EQ(nmax, 3);
}

TEST(Calcrankc, RankOfTheUsableCompositions) {
  Searchset w;
  Searchset::Example();
  Endmemberflags all;
  for (int32_t j = 1; j <= Nne; ++j) all[j] = true;
  EXPECT_EQ(Calcrankc(all), 7);
  Endmemberflags polymorphs = Flags({2, 3, 4});
  EXPECT_EQ(Calcrankc(polymorphs), 1);
  Endmemberflags feldspars = Flags({1, 2, 10, 11});
  EXPECT_EQ(Calcrankc(feldspars), 3);
  // Nothing usable right after all of it: an empty matrix.
  ASSERT_EQ(Calcrankc(all), 7);
  Endmemberflags none;
  EXPECT_EQ(Calcrankc(none), 0);
}

TEST(Calcphasesre, PicksByCountingTheUsableOnesAndRefusesInOrder) {
  struct Case {
    const char* what;
    std::vector<int32_t> exem;
    std::vector<Phaseset2> exa;
    std::vector<Phaseset2> rbit;
    bool skip;
  };
  // Usable: q 1, ky 2, sill 4, san 10; the combination (2, 3, 4) of them
  // picks ky, sill and san.
  const Case cases[] = {
      {"clean", {}, {}, {}, false},
      {"excluded end-member", {4}, {}, {}, true},
      {"excluded end-member elsewhere", {3}, {}, {}, false},
      {"excluded assemblage inside", {}, {Setof({2, 10})}, {}, true},
      {"excluded assemblage not inside", {}, {Setof({1, 2})}, {}, false},
      {"earlier reaction inside", {}, {}, {Setof({2, 4})}, true},
      {"earlier reaction not inside", {}, {}, {Setof({2, 3})}, false},
  };
  for (const Case& c : cases) {
    Searchset w;
    Searchset::Example();
    for (int32_t e : c.exem) Exem[++Nex1] = e;
    for (const Phaseset2& s : c.exa) Exa[++Nex] = s;
    for (const Phaseset2& s : c.rbit) Rbit[++Nrbit] = s;
    Rankc = 2;
    Indexarray comb;
    Setupchoose(comb, 3);
    comb[1] = 2;
    comb[2] = 3;
    comb[3] = 4;
    Componentflags components;
    Endmemberflags usable = Flags({1, 2, 4, 10}), chosen;
    bool skip = !c.skip;
    Calcphasesre(comb, components, usable, chosen, skip);
    EXPECT_EQ(Chosennames(chosen), "ky sill san ") << c.what;
    EXPECT_EQ(skip, c.skip) << c.what;
  }
}

// End-members a, b, c, d with the rows of R given; each row is tried as
// reaction Nr and taken away again when dependent, as Calcr does.
TEST(Newindr, EchelonRowsOfTheIndependentReactions) {
  Searchset w;
  for (const char* n : {"a", "b", "c", "d"}) Searchset::Next(n);
  Calcmode = Calcphasediagram;
  struct Step {
    std::vector<int32_t> row;
    bool independent;
    std::vector<int64_t> echelon;  // the row stored, when independent
    int32_t pivot;
  };
  const Step steps[] = {
      {{-2, 2, 0, 0}, true, {-1, 1, 0, 0}, 1},
      {{1, -1, 0, 0}, false, {}, 0},   // a multiple
      {{-1, 0, 1, 0}, true, {0, 1, -1, 0}, 2},
      {{0, -1, 1, 0}, false, {}, 0},   // the difference of the two
      {{2, 0, 0, -4}, true, {0, 0, -1, 2}, 3},
      {{-3, 1, 2, 0}, false, {}, 0},   // a combination
  };
  for (const Step& s : steps) {
    ++Nr;
    for (int32_t j = 1; j <= 4; ++j) (*R)[Nr][j] = s.row[j - 1];
    const Rrirblock before = *Rrir;
    const auto krr = Krr;
    const bool independent = Newindr();
    ASSERT_EQ(independent, s.independent) << Nr;
    if (!independent) {
      EXPECT_TRUE(*Rrir == before);
      EXPECT_TRUE(Krr == krr);
      --Nr;
      continue;
    }
    EXPECT_EQ(Krr[Nr], s.pivot);
    for (int32_t j = 1; j <= 4; ++j) EXPECT_EQ((*Rrir)[Nr][j], s.echelon[j - 1]) << Nr << " " << j;
  }
  EXPECT_EQ(Nr, 3);
}

// Reactions p1 = p(i) of polymorphs p1..p(n): each is independent of those
// before; the mode's limit stops the run before the row past it is stored.
TEST(Newindr, TooManyIndependentReactionsStopTheRun) {
  struct Case {
    int32_t mode, limit;
  };
  for (const Case& c : {Case{1, 20}, Case{3, 30}}) {
    Searchset w("\n");
    for (int32_t i = 1; i <= c.limit + 2; ++i) Searchset::Next(("p" + std::to_string(i)).c_str());
    Calcmode = c.mode;
    for (int32_t r = 1; r <= c.limit; ++r) {
      Nr = r;
      (*R)[r][1] = -1;
      (*R)[r][r + 1] = 1;
      ASSERT_TRUE(Newindr());
    }
    Nr = c.limit + 1;
    (*R)[Nr][1] = -1;
    (*R)[Nr][Nr + 1] = 1;
    const int status = kdtest::Stopstatus([] { Newindr(); });
    EXPECT_EQ(status, Statusfatal);
    EXPECT_NE(w.console.Screen().find(kdtest::Bombed("newindr", "too many independent reactions") + "\n"),
              std::string::npos);
    EXPECT_EQ(w.console.Screen().find("This shouldn't"), std::string::npos);
    if (Nr <= Maxrrir) {
      EXPECT_EQ(Krr[Nr], 0);
    }
  }
}

// End-members a..f; Nu 2 components. The usable ones, the sets in Rbit, the
// rows of R (which end-members they use) and the counts decide what a subset
// is still to give.
TEST(Calclnir, ReactionsWantedFromASubset) {
  struct Case {
    const char* what;
    int32_t k, nmax, rankc, onir;
    std::vector<int32_t> usable;
    std::vector<Phaseset2> rbit;
    std::vector<std::vector<int32_t>> reactions;  // rows 1..Nr
    int32_t slnr, lnir;
    bool searched;
  };
  const Case cases[] = {
      {"nothing found yet", 1, 3, 1, 4, {1, 2, 3}, {}, {}, 0, 2, true},
      {"all found before", 1, 3, 1, 4, {1, 2, 3}, {Setof({1, 2}), Setof({1, 3})}, {{1, 2}, {1, 3}}, 2, 2, false},
      {"the full set wants what is missing", 2, 5, 2, 4, {1, 2, 3, 4, 5}, {Setof({1, 2}), Setof({1, 3})},
       {{1, 2}, {1, 3}}, 2, 3, true},
      {"one missing, an end-member outside unused", 1, 3, 1, 2, {1, 2, 3}, {Setof({1, 2})}, {{1, 2}}, 1, 1,
       false},
      {"two missing, a free one inside", 1, 3, 1, 3, {1, 2, 3}, {Setof({1, 2})}, {{1, 2}}, 1, 2, true},
      {"two missing, none free inside", 1, 4, 1, 4, {1, 2, 3, 4}, {Setof({1, 2}), Setof({3, 4})},
       {{1, 2}, {3, 4}}, 2, 2, false},
      // The sets of rejected reactions stay in Rbit: the first Nr entries are
      // counted, whatever became of them.
      {"rejected sets counted", 1, 3, 1, 6, {1, 2, 3}, {Setof({1, 2}), Setof({2, 3}), Setof({1, 3})},
       {{1, 2}, {1, 3}}, 2, 2, false},
  };
  for (const Case& c : cases) {
    Searchset w;
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) Searchset::Next(n);
    Nu = 2;
    Nmax = c.nmax;
    Rankc = c.rankc;
    Onir = c.onir;
    for (const Phaseset2& s : c.rbit) Rbit[++Nrbit] = s;
    for (const auto& row : c.reactions) {
      ++Nr;
      for (int32_t j : row) (*R)[Nr][j] = 1;
    }
    Endmemberflags usable;
    for (int32_t j : c.usable) usable[j] = true;
    const bool searched = Calclnir(usable, c.k);
    EXPECT_EQ(searched, c.searched) << c.what;
    EXPECT_EQ(Slnr, c.slnr) << c.what;
    EXPECT_EQ(Lnr, c.slnr) << c.what;
    EXPECT_EQ(Lnir, c.lnir) << c.what;
  }
}

}  // namespace
}  // namespace kd
