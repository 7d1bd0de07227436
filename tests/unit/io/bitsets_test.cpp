/*
 * Checks the one-word and two-word phase sets. Phaseset keeps members 0..30 as bits of one int64,
 * and Bset, Btst, Band, Bor and Bsubset add, test, intersect, join and compare them. Phaseset2
 * holds members 0..60, with 0..30 in word1 and 31..60 in word2 at bit member-30. An out-of-range
 * member stops the run with a fatal status and a BOMBED report, and the set is left unchanged.
 */
#include "io/bitsets.h"

#include <gtest/gtest.h>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Stopstatus;

// Builds a set by repeated Bset, so an out-of-range member would stop the test here.
Phaseset Setof(std::initializer_list<int32_t> members) {
  Phaseset s = 0;
  for (int32_t m : members) Bset(s, m);
  return s;
}

TEST(Bset, AddsMembers) {
  Console console;
  Phaseset s = 0;
  Bset(s, 30);
  EXPECT_EQ(s, int64_t{1} << 30);
  s = 0;
  Bset(s, 4);
  // Bset ORs the bit in, so adding 4 a second time still leaves 16.
  Bset(s, 4);
  EXPECT_EQ(s, 16);
  Bset(s, 0);
  EXPECT_EQ(s, 17);
}

TEST(Bset, OutOfRangeStopsAndLeavesSet) {
  // 31 is the first member past the one-word range and -1 the first below it.
  for (int32_t i : {31, -1, 100}) {
    Console console;
    // Marks only the screen open, so the report reaches the captured console.out.
    Whatsopen = Toscreen;
    Phaseset s = 5;
    EXPECT_EQ(Stopstatus([&] { Bset(s, i); }), Statusfatal) << i;
    EXPECT_EQ(s, 5);
    EXPECT_NE(console.out.str().find(" BOMBED in BSet : out of range\n"), std::string::npos);
  }
}

TEST(Btst, Members) {
  Console console;
  const Phaseset s = Setof({0, 3, 30});
  // Every member from 0 to 30 is checked, not only the three that were set.
  for (int32_t i = 0; i <= 30; ++i) EXPECT_EQ(Btst(s, i), i == 0 || i == 3 || i == 30) << i;
}

TEST(Band, Bor) {
  Console console;
  EXPECT_EQ(Band(Setof({1, 2, 3}), Setof({2, 3, 4})), Setof({2, 3}));
  EXPECT_EQ(Bor(Setof({1, 2}), Setof({2, 30})), Setof({1, 2, 30}));
  EXPECT_EQ(Band(Setof({1}), Setof({2})), 0);
}

TEST(Bsubset, Cases) {
  Console console;
  struct Case {
    Phaseset a, b;
    bool subset;
  } cases[] = {
      {0, 0, true},
      {0, Setof({5}), true},
      {Setof({5}), 0, false},
      {Setof({1, 3}), Setof({1, 2, 3}), true},
      {Setof({4}), Setof({1, 2}), false},  // decided by value: 16 > 6
      {Setof({1, 2}), Setof({4}), false},  // smaller in value, not a subset
      {Setof({2, 30}), Setof({2, 30}), true},
      {Setof({0}), Setof({1, 30}), false},
  };
  // Bsubset(a, b) holds when every member of a is in b, so the empty set is a subset of any set.
  for (const Case& c : cases) EXPECT_EQ(Bsubset(c.a, c.b), c.subset) << c.a << " " << c.b;
}

TEST(Bset2, WordsAndBits) {
  Console console;
  struct Case {
    int32_t member;
    int64_t word1, word2;
  } cases[] = {
      {0, 1, 0},
      {30, int64_t{1} << 30, 0},
      {31, 0, 2},
      {60, 0, int64_t{1} << 30},
  };
  // Member 31 lands on bit 1 of word2 (value 2) and 60 on bit 30, since word2 stores member m at
  // bit m-30.
  for (const Case& c : cases) {
    Phaseset2 s;
    Bset2(s, c.member);
    EXPECT_EQ(s.word1, c.word1) << c.member;
    EXPECT_EQ(s.word2, c.word2) << c.member;
    // Across all of 0..60, only the one member set tests true.
    for (int32_t i = 0; i <= 60; ++i) EXPECT_EQ(Btst2(s, i), i == c.member) << c.member << " " << i;
  }
}

TEST(Bset2, OutOfRangeStops) {
  for (int32_t i : {61, -1}) {
    Console console;
    Whatsopen = Toscreen;
    Phaseset2 s;
    EXPECT_EQ(Stopstatus([&] { Bset2(s, i); }), Statusfatal) << i;
    // A refused member leaves both words at zero.
    EXPECT_EQ(s, Phaseset2{});
    EXPECT_NE(console.out.str().find(" BOMBED in BSet : out of range\n"), std::string::npos);
  }
}

TEST(Btst2, ReadsBitOneOfWordTwoForMember31) {
  Console console;
  Phaseset2 s;
  s.word2 = 2;
  EXPECT_TRUE(Btst2(s, 31));
  EXPECT_FALSE(Btst2(s, 1));
  EXPECT_FALSE(Btst2(s, 30));
}

TEST(Bclear2, Empties) {
  Console console;
  Phaseset2 s;
  Bset2(s, 3);
  Bset2(s, 45);
  // Bclear2 zeroes both words whatever members they held.
  Bclear2(s);
  EXPECT_EQ(s.word1, 0);
  EXPECT_EQ(s.word2, 0);
}

TEST(Bsubset2, Cases) {
  Console console;
  auto set2 = [](std::initializer_list<int32_t> members) {
    Phaseset2 s;
    for (int32_t m : members) Bset2(s, m);
    return s;
  };
  struct Case {
    Phaseset2 a, b;
    bool subset;
  } cases[] = {
      {set2({}), set2({}), true},
      {set2({}), set2({40}), true},
      {set2({40}), set2({}), false},
      {set2({40, 50}), set2({1, 2, 40, 50, 60}), true},  // word 1 of b holds anything
      {set2({40, 50}), set2({40}), false},
      {set2({3, 40}), set2({3, 4, 40}), true},
      {set2({3, 40}), set2({4, 40}), false},
      {set2({30}), set2({31}), false},
      {set2({1, 60}), set2({1, 60}), true},
  };
  // Each word is compared on its own: {30} is bit 30 of word1 and {31} is bit 1 of word2, so
  // neither contains the other.
  for (const Case& c : cases) EXPECT_EQ(Bsubset2(c.a, c.b), c.subset);
}

}  // namespace
}  // namespace kd
