/*
 * Tests reading numbers, characters and the rest of a line from a text file through Textcursor.
 * The fixture writes the given text to text.txt inside a temporary folder, binds the Textfile to
 * it and opens it for reading, so Open must run before a Textcursor is built on f. TearDown closes
 * the file after each test.
 */
#include "dataset/textcursor.h"

#include <gtest/gtest.h>

#include <string>

#include "io/arr.h"
#include "support/kdtest.h"

namespace kd {
namespace {

struct Cursor : ::testing::Test {
  kdtest::Tempfolder folder;
  platform::Textfile f;
  void Open(const std::string& text) {
    kdtest::Writefile("text.txt", text);
    f.Bind("text.txt");
    ASSERT_TRUE(f.Openread());
  }
  void TearDown() override { f.Close(); }
};

TEST_F(Cursor, NumbersAcrossLinesAndSeparators) {
  // Tab, CR LF and a blank line all act as separators, and "+4.5e-1" must come back as exactly
  // 0.45f.
  Open("  12\t-3\r\n\n  +4.5e-1 7 1.25\n");
  Textcursor c(f);
  EXPECT_EQ(c.Readint(), 12);
  EXPECT_EQ(c.Readint(), -3);
  EXPECT_EQ(c.Readsingle(), 0.45f);
  EXPECT_EQ(c.Readdouble(), 7.0);
  EXPECT_EQ(c.Readdouble(), 1.25);
}

TEST_F(Cursor, NumbersOnALineOfAnyLength) {
  std::string line;
  // 300 numbers on one line make 1692 characters before the line end (9 of four, 90 of five, 201
  // of six characters).
  for (int i = 1; i <= 300; ++i) line += std::to_string(i) + ".5 ";
  Open(line + "\nafter\n");
  Textcursor c(f);
  for (int i = 1; i <= 300; ++i) ASSERT_EQ(c.Readdouble(), i + 0.5) << i;
  std::string rest;
  // Only the space and line end left after the last number remain, so Readln moves the cursor onto
  // "after".
  c.Readln();
  ASSERT_TRUE(c.Readrest(rest));
  EXPECT_EQ(rest, "after");
}

TEST_F(Cursor, CharactersAndLineEnds) {
  Open("ab\ncd\nef\ngh\n");
  Textcursor c(f);
  EXPECT_EQ(c.Readchar(), 'a');
  EXPECT_EQ(c.Readchar(), 'b');
  // Once a line's characters are used up, Readchar returns its line end as a single space.
  EXPECT_EQ(c.Readchar(), ' ');  // the line end
  EXPECT_EQ(c.Readchar(), 'c');
  c.Readln();  // rest of "cd"
  c.Readln();  // the whole of "ef"
  std::string rest;
  EXPECT_TRUE(c.Readrest(rest));
  EXPECT_EQ(rest, "gh");
  // At end of file Readrest reports false.
  EXPECT_FALSE(c.Readrest(rest));
}

TEST_F(Cursor, MalformedNumberOrEndOfFileIsARunTimeError) {
  struct Case {
    const char* text;
    bool real;
  } cases[] = {{"x1", false}, {"-", true}, {".", true}, {"", false}, {" \n \n", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Open(k.text);
    Textcursor c(f);
    const int status = kdtest::Stopstatus([&] {
      if (k.real)
        c.Readsingle();
      else
        c.Readint();
    });
    EXPECT_EQ(status, 42);
  }
}

}  // namespace
}  // namespace kd
