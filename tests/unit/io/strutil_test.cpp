/*
 * Checks string helpers that work on 1-based positions and fixed-capacity strings: finding and
 * trimming blank margins, comparing and looking up names, cutting to capacity, and splicing a
 * suffix into a file name before its first dot. Besides space, tab and the byte \xCA count as
 * blanks. A dot at either end of a name stops the run fatally.
 */
#include "io/strutil.h"

#include <gtest/gtest.h>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Stopstatus;

TEST(Stringbounds, Cases) {
  struct Case {
    const char* s;
    // Stringbounds gives the 1-based positions of the first and last non-blank characters, and 0
    // for both when there are none.
    int32_t first, last;
  } cases[] = {
      {"", 0, 0},          {" ", 0, 0},           {"a", 1, 1},
      {"\ta\xCA", 2, 2},   {"  ab c  ", 3, 6},    {"\t\xCA \t", 0, 0},
  };
  for (const Case& c : cases) {
    int32_t first = -1, last = -1;
    Stringbounds(c.s, first, last);
    EXPECT_EQ(first, c.first) << "[" << c.s << "]";
    EXPECT_EQ(last, c.last) << "[" << c.s << "]";
  }
}

TEST(Trimstring, Cases) {
  EXPECT_EQ(Trimstring("\t\xCA\t\xCA"), "");
  EXPECT_EQ(Trimstring(""), "");
  EXPECT_EQ(Trimstring(" \tab c\xCA "), "ab c");
  EXPECT_EQ(Trimstring("x"), "x");
}

TEST(Samestring, Cases) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"  abc", "abc\t", true}, {"", "   ", true},   {"", "", true},
      {"ab", "AB", false},      {"a b", "a  b", false}, {"   ", "a", false},
      {"a", "", false},         {"abc", "abd", false}, {"\xCA" "ab", "ab ", true},
  };
  // Samestring trims only the ends, so case and inner spacing still count; both argument orders
  // are checked.
  for (const Case& c : cases) {
    EXPECT_EQ(Samestring(c.a, c.b), c.same) << "[" << c.a << "] [" << c.b << "]";
    EXPECT_EQ(Samestring(c.b, c.a), c.same) << "[" << c.b << "] [" << c.a << "]";
  }
}

TEST(Matchstring, Cases) {
  Namelist list;
  list[1] = "q";
  list[2] = "ab";
  list[3] = "mu";
  list[4] = "ab";
  list[50] = "last";
  int32_t index = -1;
  // Matchstring looks at entries 1 to n and sets index to the first equal one, or to 0; an n of 0
  // or below finds nothing.
  EXPECT_FALSE(Matchstring("q", list, 0, index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(Matchstring("ab", list, 4, index));
  EXPECT_EQ(index, 2);  // the first of two equal entries
  // The key is not trimmed, so 'ab ' misses.
  EXPECT_FALSE(Matchstring("ab ", list, 4, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(Matchstring("MU", list, 4, index));
  EXPECT_FALSE(Matchstring("mu", list, 2, index));  // beyond n
  EXPECT_TRUE(Matchstring("mu", list, 3, index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(Matchstring("last", list, 50, index));
  EXPECT_EQ(index, 50);
  EXPECT_FALSE(Matchstring("q", list, -2, index));
  EXPECT_EQ(index, 0);
}

TEST(Makestrings, CutToCapacity) {
  const Str255 twenty = "abcdefghijklmnopqrst";
  // Each Make function cuts to its own capacity, 14, 5, 20 or 63 characters, and a shorter text
  // passes unchanged.
  EXPECT_EQ(Makesstring(twenty), "abcdefghijklmn");
  EXPECT_EQ(Makestr5(twenty), "abcde");
  EXPECT_EQ(Makestr20(twenty), "abcdefghijklmnopqrst");
  EXPECT_EQ(Makestr20(Str255(std::string(30, 'z'))).length(), 20);
  EXPECT_EQ(Makestr63(twenty), "abcdefghijklmnopqrst");
  EXPECT_EQ(Makestr63(Str255(std::string(100, 'y'))), std::string(63, 'y'));
  EXPECT_EQ(Makestr5("ab"), "ab");
}

TEST(Blankstring, Cases) {
  EXPECT_EQ(Blankstring(0), "");
  EXPECT_EQ(Blankstring(-3), "");
  EXPECT_EQ(Blankstring(3), "   ");
  // Blankstring gives at most 255 blanks, and zero or a negative count gives an empty string.
  EXPECT_EQ(Blankstring(300), std::string(255, ' '));
}

TEST(Finddot, Cases) {
  Console console;
  // Finddot gives the 1-based position of the first dot, or 0 when there is none.
  EXPECT_EQ(Finddot(""), 0);
  EXPECT_EQ(Finddot("kdd"), 0);
  EXPECT_EQ(Finddot("kdd.txt"), 4);
  EXPECT_EQ(Finddot("a.b.c"), 2);
  EXPECT_EQ(Finddot("a.b."), 2);  // only the first dot counts
}

TEST(Finddot, DotAtEitherEndStops) {
  // A dot as the first or last character stops the run; '..a' starts with one.
  for (const char* name : {".txt", "kdd.", ".", "..a"}) {
    Console console;
    Whatsopen = Toscreen;
    EXPECT_EQ(Stopstatus([&] { Finddot(name); }), Statusfatal) << name;
    EXPECT_NE(console.out.str().find(" BOMBED in finddot : dot at beginning or end of name\n"),
              std::string::npos)
        << name;
  }
}

TEST(Checktxt, Cases) {
  Console console;
  struct Case {
    const char* name;
    bool txt;
  } cases[] = {
      {"a.txt", true},  {"a.TXT", false}, {"kdd", false},       {"a.tx", false},
      {"a.b.txt", true}, {"a.txt.b", false}, {"a.dat", false}, {"ab.xtxt", false},
  };
  // The name must end in '.txt', with case counted.
  for (const Case& c : cases) EXPECT_EQ(Checktxt(c.name), c.txt) << c.name;
  // '.txt' starts with a dot, so the Finddot check stops the run.
  EXPECT_EQ(Stopstatus([] { Checktxt(".txt"); }), Statusfatal);
}

TEST(Insertsuffix, Cases) {
  struct Case {
    const char* name;
    const char* suffix;
    const char* result;
    bool notice;
  } cases[] = {
      {"kdd.txt", "mp", "kddmp.txt", false},
      {"kdd.txt", "", "kdd.txt", false},
      {"kdd", "mp", "kdd", false},
      {"kdd.txt", "abcdefghijkl", "kddabcdefg.txt", true},
      {"kdd.txt", "1234567", "kdd1234567.txt", false},  // exactly 14
      {"abcdefghij.txt", "x", "abcdefghij.txt", false},  // 14 already
      {"abcdefghi.txt", "xy", "abcdefghix.txt", true},   // 13 + 2
      {"a.b.c", "s", "as.b.c", false},
  };
  for (const Case& c : cases) {
    Console console;
    EXPECT_EQ(Insertsuffix(c.name, c.suffix), c.result) << c.name << " " << c.suffix;
    EXPECT_EQ(console.out.str(), c.notice ? "\xA5\xA5 too-long filename has been shortened\n" : "")
        << c.name << " " << c.suffix;
  }
}

TEST(Insertsuffix, DotAtEndStops) {
  Console console;
  // A dot at the end stops the run before any splicing.
  EXPECT_EQ(Stopstatus([] { Insertsuffix("kdd.", "mp"); }), Statusfatal);
}

}  // namespace
}  // namespace kd
