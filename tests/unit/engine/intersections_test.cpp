/*
 * Tests how intersections are found and stored. Calci records a set of three or more reactions
 * whose end-members all lie inside a tried set, and keeps the union of their end-members.
 * Calcphasesi refuses a pick that holds a recorded intersection, an excluded end-member or an
 * excluded assemblage. The intersection blocks are allocated and released in a fixed order, with
 * heap accounting. Meetset registers names, reactions and blocks in that order so that Calci has
 * Ir and Ibit to fill.
 */
#include "engine/intersections.h"

#include <gtest/gtest.h>

#include <string>

#include "enginetest.h"
#include "io/bitsets.h"
#include "io/ioglobal.h"
#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"

namespace kd {
namespace {

using kdtest::Searchset;

// Sets the flag at each letter's place, so "abde" raises the places of a, b, d and e.
Endmemberflags Flags(const std::string& letters) {
  Endmemberflags f;
  for (char ch : letters) f[Searchset::Place(std::string(1, ch).c_str())] = true;
  return f;
}

// End-members a..e with the reactions ab, ac, bc, de.
struct Meetset : Searchset {
  // Names come first so that Letterset can resolve "ab" and the other reactions; Rbit is filled
  // from index 1 by the pre-increment.
  Meetset() {
    for (const char* n : {"a", "b", "c", "d", "e"}) Next(n);
    for (const char* s : {"ab", "ac", "bc", "de"}) {
      Rbit[++Nrbit] = Searchset::Letterset(s);
      ++Nr;
    }
    Newintersectionblocks();
  }
};

TEST(Calci, RecordsThreeOrMoreReactionsOnly) {
  Meetset w;
  // Only two reactions fit inside abde, one short of the three needed.
  Calci(Flags("abde"));  // ab and de only
  EXPECT_EQ(Nint, 0);
  // ab, ac and bc all fit inside abcd: one intersection, of reactions 1, 2 and 3.
  Calci(Flags("abcd"));
  ASSERT_EQ(Nint, 1);
  EXPECT_EQ(Nir[1], 3);
  for (int32_t m = 1; m <= 3; ++m) EXPECT_EQ((*Ir)[1][m], m);
  // The union of the reactions' sets, smaller than the set tried.
  EXPECT_TRUE((*Ibit)[1] == Searchset::Letterset("abc"));
}

TEST(Calcphasesi, RefusesRecordedIntersectionsAndExclusionsNotReactions) {
  struct Case {
    const char* what;
    const char* picked;
    const char* exem;
    const char* exa;
    bool skip;
  };
  const Case cases[] = {
      {"holds a recorded intersection", "abce", "", "", true},
      {"holds reactions only", "abde", "", "", false},
      {"holds an excluded end-member", "abde", "d", "", true},
      {"holds an excluded assemblage", "abde", "", "be", true},
  };
  for (const Case& c : cases) {
    Meetset w;
    // The abc intersection is recorded before each case, so "abce" contains it.
    Calci(Flags("abcd"));
    for (const char* p = c.exem; *p; ++p) Exem[++Nex1] = Searchset::Place(std::string(1, *p).c_str());
    if (*c.exa) Exa[++Nex] = Searchset::Letterset(c.exa);
    Rankc = 2;
    Endmemberflags usable = Flags("abcde"), chosen;
    // The picks among the usable ones, by their count.
    Indexarray comb;
    Setupchoose(comb, 4);
    int32_t k = 0;
    for (const char* p = c.picked; *p; ++p) comb[++k] = Searchset::Place(std::string(1, *p).c_str());
    // skip starts opposite to the expected value, so a pass shows that Calcphasesi wrote it.
    bool skip = !c.skip;
    Calcphasesi(comb, usable, chosen, skip);
    EXPECT_EQ(skip, c.skip) << c.what;
    // chosen takes the picked places whether the pick is refused or not.
    EXPECT_TRUE(chosen == Flags(c.picked)) << c.what;
  }
}

TEST(Intersectionblocks, AllocatedAndReleasedWithTheirAccount) {
  Searchset w;
  Controlio.monitorheap = true;
  // Zeroing the total makes the 43200 the two blocks' own share, which disposal returns to 0.
  Memoryinfo.heaptotal = 0;
  Newintersectionblocks();
  EXPECT_TRUE(Ir && Ibit);
  EXPECT_EQ(Memoryinfo.heaptotal, 43200);
  Disposeintersectionblocks();
  EXPECT_FALSE(Ir || Ibit);
  EXPECT_EQ(Memoryinfo.heaptotal, 0);
  const std::string screen = w.console.Screen();
  const std::size_t ir = screen.find("allocated space for ir\n"), ibit = screen.find("allocated space for ibit\n");
  const std::size_t outibit = screen.find("disposed of space for ibit\n"), outir = screen.find("disposed of space for ir\n");
  EXPECT_LT(ir, ibit);
  EXPECT_LT(ibit, outibit);
  EXPECT_LT(outibit, outir);
  // npos is the largest size_t, so the ordering checks above would pass with a missing last
  // message; this checks it was written.
  EXPECT_NE(outir, std::string::npos);
}

}  // namespace
}  // namespace kd
