/*
 * Checks a cursor that reads blank-separated whole numbers, reals and single characters from a
 * text file, along with whole-line and rest-of-line reads. The Cursor fixture writes each text to
 * free.txt, binds and opens it, and every case builds a fresh Textcursor on that open file.
 * Malformed words, reads past the end of the file and unreadable files must stop the run with
 * Statusruntime. The report those failures put on the error stream is compared character for
 * character.
 */
#include "io/textcursor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Stopstatus;
using kdtest::Tempfolder;

struct Cursor : ::testing::Test {
  Tempfolder folder;
  platform::Textfile f;
  // Open closes any earlier file first, so a test can reopen free.txt once per case in a loop.
  void Open(const std::string& text) {
    f.Close();
    // Binary mode writes "\r\n", lone "\r" and a missing last line end exactly as given. The
    // temporary stream is flushed and closed at the end of this statement, before Bind opens the
    // file.
    std::ofstream("free.txt", std::ios::binary) << text;
    f.Bind("free.txt");
    // ASSERT_TRUE in a helper returns only from Open; the calling test carries on but is marked as
    // failed.
    ASSERT_TRUE(f.Openread());
  }
  void TearDown() override { f.Close(); }
};

TEST_F(Cursor, NumbersAcrossLinesAndSeparators) {
  // The separators mix a tab, CRLF and a lone CR. The words include a leading plus sign, an
  // exponent, a point with no digit before it (".5"), a point with no digit after it ("5.") and
  // leading zeros ("007").
  Open("  12\t-3\r\n\r  +4.5e-1 7 1.25\n.5 5. 007");
  Textcursor c(f);
  EXPECT_EQ(c.Readint(), 12);
  EXPECT_EQ(c.Readint(), -3);
  // "+4.5e-1" must round to exactly the same float as the literal 0.45f, because the comparison is
  // exact.
  EXPECT_EQ(c.Readsingle(), 0.45f);
  EXPECT_EQ(c.Readdouble(), 7.0);
  EXPECT_EQ(c.Readdouble(), 1.25);
  EXPECT_EQ(c.Readsingle(), 0.5f);
  EXPECT_EQ(c.Readsingle(), 5.0f);
  EXPECT_EQ(c.Readint(), 7);  // the last word ends at the end of the file
}

TEST_F(Cursor, NumbersOnALineOfAnyLength) {
  std::string line;
  // The 3000 words "1.5 " to "3000.5 " make a single line of 19,893 characters.
  for (int i = 1; i <= 3000; ++i) line += std::to_string(i) + ".5 ";
  // Each pass reads the same long line, once followed by a line "after" and once with no line end
  // at all.
  for (const char* end : {"\nafter\n", ""}) {
    SCOPED_TRACE(*end ? "line end" : "no line end at all");
    Open(line + end);
    Textcursor c(f);
    for (int i = 1; i <= 3000; ++i) ASSERT_EQ(c.Readdouble(), i + 0.5) << i;
    std::string rest;
    // Readln drops only what is left of the long line. Readrest then returns "after" and true, or
    // false with rest still empty when no line follows.
    c.Readln();
    EXPECT_EQ(c.Readrest(rest), *end != '\0');
    EXPECT_EQ(rest, *end ? "after" : "");
  }
}

// After the last number of a line only that line's end is dropped; a
// character read at a line end is a blank, and a last line without a line end
// ends as if it had one.
TEST_F(Cursor, CharactersLineEndsAndRestOfLine) {
  Open("1 2\nnext line\nab\ncd\nef\ngh");
  Textcursor c(f);
  EXPECT_EQ(c.Readint(), 1);
  EXPECT_EQ(c.Readint(), 2);
  c.Readln();
  std::string rest;
  EXPECT_TRUE(c.Readrest(rest));
  EXPECT_EQ(rest, "next line");
  EXPECT_EQ(c.Readchar(), 'a');
  EXPECT_EQ(c.Readchar(), 'b');
  EXPECT_EQ(c.Readchar(), ' ');  // the line end
  EXPECT_EQ(c.Readchar(), 'c');
  c.Readln();  // rest of "cd"
  c.Readln();  // the whole of "ef"
  EXPECT_EQ(c.Readchar(), 'g');
  EXPECT_EQ(c.Readchar(), 'h');
  EXPECT_EQ(c.Readchar(), ' ');
  // After 'h' and the blank that stands for the missing last line end, one more Readchar is a read
  // past the end.
  EXPECT_EQ(Stopstatus([&] { c.Readchar(); }), Statusruntime);
  EXPECT_FALSE(c.Readrest(rest));
}

TEST_F(Cursor, LimitsOfTheRanges) {
  const float inf = HUGE_VALF;
  // Each word is read once as a single and once as a double. Out-of-range words are not errors:
  // beyond float range the single is plus or minus infinity while the double keeps the value, and
  // beyond double range the double is plus or minus HUGE_VAL. Words too small for a type become
  // zero.
  struct Case {
    const char* word;
    float single;
    double real;
  } cases[] = {
      {"1e39", inf, 1e39},
      {"-1e39", -inf, -1e39},
      {"1e400", inf, HUGE_VAL},
      {"-1e400", -inf, -HUGE_VAL},
      {"3.4028235e38", FLT_MAX, 3.4028235e38},
      {"3.40282356e38", FLT_MAX, 3.40282356e38},  // below the halfway point to 2^128
      {"3.40282357e38", inf, 3.40282357e38},
      {"1e-50", 0.0f, 1e-50},
      {"1e-400", 0.0f, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.word);
    // The word is written twice on one line, so the same text reaches both Readsingle and
    // Readdouble.
    Open(std::string(k.word) + " " + k.word + "\n");
    Textcursor c(f);
    EXPECT_EQ(c.Readsingle(), k.single);
    EXPECT_EQ(c.Readdouble(), k.real);
  }
  // The ends of the 32-bit range, and "+0" with its sign, must read without error.
  Open("2147483647 -2147483648 +0");
  Textcursor c(f);
  EXPECT_EQ(c.Readint(), 2147483647);
  EXPECT_EQ(c.Readint(), -2147483648);
  EXPECT_EQ(c.Readint(), 0);
}

TEST_F(Cursor, MalformedWordOrEndOfFileIsARunTimeError) {
  // longest is "0." followed by Maxword - 2 zeros, so exactly Maxword characters. Appending "1"
  // makes a word one character over the limit.
  const std::string longest = "0." + std::string(Textcursor::Maxword - 2, '0');
  // When real is false the word is read with Readint, so "1.0" and "1e5", valid reals, must fail
  // as whole numbers. When it is true it is read with Readsingle. "" and " \n \n" meet the end of
  // the file.
  struct Case {
    std::string text;
    bool real;
  } cases[] = {
      {"x1", false},         {"12abc", false}, {"1.0", false},    {"1e5", false},
      {"+", false},          {"2147483648", false}, {"-2147483649", false}, {"", false},
      {" \n \n", true},      {"-", true},      {".", true},       {"1.5x", true},
      {"1.5e", true},        {"1e+", true},    {"inf", true},     {"nan", true},
      {"0x10", true},        {"1,5", true},    {"--1", true},     {"1.2.3", true},
      {longest + "1", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // A number after a malformed word shows that the word itself fails.
    const bool blank = k.text.find_first_not_of(" \n") == std::string::npos;
    Open(blank ? k.text : k.text + " 1\n");
    Textcursor c(f);
    EXPECT_EQ(Stopstatus([&] {
                if (k.real)
                  c.Readsingle();
                else
                  c.Readint();
              }),
              Statusruntime);
  }
  // A word of exactly Maxword characters is accepted and reads as zero.
  Open(longest + "\n");
  EXPECT_EQ(Textcursor(f).Readsingle(), 0.0f);
}

// Reads of one kind until the run stops; the one line on the error stream
// names the file, the line of the word and what was expected.
TEST_F(Cursor, ReportNamesTheFileTheLineAndWhatWasExpected) {
  enum Kind { Int, Real, Char };
  struct Case {
    std::string text;
    Kind kind;
    std::string report;
  } cases[] = {
      {"1 2\n 3 x4\n", Int, "free.txt, line 2: a whole number expected, found \"x4\""},
      {"1.5\n\n 2..5 6", Real, "free.txt, line 3: a number expected, found \"2..5\""},
      {"2147483648", Int,
       "free.txt, line 1: a whole number within the 32-bit range expected, found \"2147483648\""},
      {"7 " + std::string(Textcursor::Maxword + 1, '1'), Real,
       "free.txt, line 1: a number expected, found \"" + std::string(40, '1') + "...\""},
      {"", Int, "free.txt: the file is empty, where a whole number is expected"},
      {"1 2\n3\n  \n", Int, "free.txt: the file ends after line 3, where a whole number is expected"},
      {"ab", Char, "free.txt: the file ends after line 1, where a character is expected"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.substr(0, 20));
    Open(k.text);
    std::ostringstream err;
    // The third stream of Setconsole takes the error output, so the report lands in err.
    platform::Setconsole(nullptr, nullptr, &err);
    Textcursor c(f);
    int status = -1;
    // status stays -1 while reads return normally. The cap of ten reads ends the loop if no read
    // ever stops the run.
    for (int reads = 0; status == -1 && reads < 10; ++reads) {
      status = Stopstatus([&] {
        if (k.kind == Int) c.Readint();
        if (k.kind == Real) c.Readsingle();
        if (k.kind == Char) c.Readchar();
      });
    }
    platform::Setconsole(nullptr, nullptr);
    EXPECT_EQ(status, Statusruntime);
    EXPECT_EQ(err.str(), "run-time error: " + k.report + "\n");
  }
}

TEST_F(Cursor, AFolderCannotBeRead) {
  std::filesystem::create_directory("folder.txt");
  f.Bind("folder.txt");
  // Whether a folder opens for reading depends on the platform; where it does not, the test is
  // skipped.
  if (!f.Openread()) GTEST_SKIP() << "a folder does not open for reading here";
  std::ostringstream err;
  platform::Setconsole(nullptr, nullptr, &err);
  EXPECT_EQ(Stopstatus([&] { Textcursor(f).Readint(); }), Statusruntime);
  platform::Setconsole(nullptr, nullptr);
  // A folder is reported as unreadable rather than as an empty file.
  EXPECT_EQ(err.str(), "run-time error: folder.txt: cannot be read\n");
}

}  // namespace
}  // namespace kd
