/*
 * Tests the word parsers: platform::Readreal, the class codes of Whatisstring, the Str2real,
 * Str2int and Str2rat converters and their messages, Strings2reals and Strings2integers over a
 * Namelist, Real2rational, and the Get readers that stop the run. The Parse fixture also inherits
 * the string console, sets Whatsopen to Toscreen before each test and resets the globals after it.
 * Its Stopline runs a call that must stop and returns the single fatal line that call wrote, so
 * tests compare whole report lines.
 */
#include "io/parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "io/ioglobal.h"
#include "io/platform.h"
#include "support/kdtest.h"

namespace kd {
namespace {

class Parse : public ::testing::Test, public kdtest::Console {
 protected:
  void SetUp() override { Whatsopen = Toscreen; }
  // The reset keeps Whatsopen and other global state from carrying into the next test.
  void TearDown() override { Resetioglobal(); }

  // Runs f, which must stop the run, and gives the fatal-error line it wrote.
  template <class F>
  std::string Stopline(F f) {
    // Earlier output is dropped so the search finds only this call's report.
    Clearscreen();
    const int status = kdtest::Stopstatus(f);
    // A call that returns yields a marker text that no expected line equals, so the comparison
    // fails readably.
    if (status == kdtest::Returned) return "(did not stop)";
    EXPECT_EQ(status, Statusfatal);
    const std::string s = Screen();
    std::size_t from = s.find(" BOMBED in ");
    if (from == std::string::npos) return "(no report)";
    // The line runs from " BOMBED in " up to, not including, the next newline.
    return s.substr(from, s.find('\n', from) - from);
  }
};

// Words start at index 1, so a start of 0 makes the parsers begin with the first word.
Namelist Words(std::initializer_list<const char*> list) {
  Namelist words;
  long k = 1;
  for (const char* w : list) words[k++] = w;
  return words;
}

// end: the index just past the run of number characters; a failed read leaves
// 0, or an infinity of the number's sign when only its size is at fault.
TEST(Readreal, PlainDecimalOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
    // Only plain decimals are read: inf and nan fail, "0x10" succeeds as 0 with end 1 after the
    // leading zero, a plus sign is taken, and blanks alone fail with end past them, 3 for three
    // blanks.
    std::size_t end;
  } cases[] = {
      {"1.5", true, 1.5, 3},      {"  \t-2e3", true, -2000, 7}, {"1.5x", true, 1.5, 3},
      {"+4", true, 4, 2},         {"1E+2", true, 100, 4},        {"-.5e-2", true, -0.005, 6},
      {"007", true, 7, 3},        {"1e-999", true, 0, 6},        {"", false, 0, 0},
      {"   ", false, 0, 3},       {"abc", false, 0, 1},          {"1e", false, 0, 2},
      {"1-2", false, 0, 3},       {"1.5.2", false, 0, 5},        {"e5", false, 0, 2},
      {"inf", false, 0, 1},       {"nan", false, 0, 1},          {"0x10", true, 0, 1},
      {"1e999", false, HUGE_VAL, 5}, {"-1e999 5", false, -HUGE_VAL, 6},
      {"\xCA" "5", false, 0, 2},  {"--5", false, 0, 3},
  };
  for (const Case& c : cases) {
    double value = -1;
    std::size_t end = 99;
    EXPECT_EQ(platform::Readreal(c.text, value, end), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    EXPECT_EQ(end, c.end) << c.text;
    double alone = -1;
    // The two-argument form must match the three-argument one in success and value.
    EXPECT_EQ(platform::Readreal(c.text, alone), c.ok) << c.text;
    EXPECT_EQ(alone, value) << c.text;
  }
}

// Codes: 0 for empty or blank, 1 for an integer, 2 for a decimal with digits on both sides of any
// point and a complete exponent, 3 for integer/unsigned integer, 4 otherwise, so +12, .5, 5. and
// 3/-4 are 4; text after a blank is ignored, as " 42 " and "2 x" are 1.
TEST(Whatisstring, ClassTable) {
  struct Case {
    const char* word;
    int32_t kind;
  } cases[] = {
      {"12", 1},    {"-12", 1},    {"+12", 4},    {"1.5", 2},   {"-0.25", 2},  {"1e5", 2},
      {"1.5E-3", 2}, {"3/4", 3},   {"-3/4", 3},   {".5", 4},    {"5.", 4},     {"1.e5", 4},
      {"1e", 4},    {"1e-", 4},    {"3/", 4},     {"3/-4", 4},  {"1.5/2", 4},  {"1/2/3", 4},
      {"12a", 4},   {"-", 4},      {"", 0},       {"   ", 0},   {"\t\xCA", 0}, {"7", 1},
      {"x", 4},     {" 42 ", 1},   {"007", 1},    {"1e+5", 2},  {"1e5e", 4},   {"--5", 4},
      {"-.5", 4},   {"1.5e-3x", 4}, {"2 x", 1},   {"3/ 4", 4},  {"1E-5", 2},   {"1.25e", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(Whatisstring(c.word), c.kind) << "[" << c.word << "]";
  // Classes 1 and 3 count as numbers, 0 and 4 do not.
  EXPECT_TRUE(Isnumber(1));
  EXPECT_TRUE(Isnumber(3));
  EXPECT_FALSE(Isnumber(0));
  EXPECT_FALSE(Isnumber(4));
}

// A number followed by other characters is accepted; a failure sets value to 0, with no message
// for an empty or blank word and "<word> not a single: replace with" otherwise.
TEST(Str2real, ValuesAndMessages) {
  struct Case {
    const char* word;
    bool ok;
    double value;
    const char* msg;
  } cases[] = {
      {"1.5", true, 1.5, ""},
      {"1.5x", true, 1.5, ""},
      {"-3", true, -3, ""},
      {"1e30", true, 1e30, ""},
      {"", false, 0, ""},
      {"  ", false, 0, ""},
      {"abc", false, 0, "abc not a single: replace with"},
      {"1..2", false, 0, "1..2 not a single: replace with"},
  };
  for (const Case& c : cases) {
    double value = 99;
    Str255 msg = "old";
    EXPECT_EQ(Str2real(c.word, value, msg), c.ok) << c.word;
    EXPECT_EQ(value, c.value) << c.word;
    EXPECT_EQ(msg.str(), c.msg) << c.word;
  }
}

// With shortint only -126 to 126 pass; a fraction is reported as not an integer before any size
// check, so 127.5 says "not an integer", while a value within about 1e-9 of a whole number, such
// as 1.000000001, is taken as that number.
TEST(Str2int, LimitsAndMessageOrder) {
  struct Case {
    const char* word;
    bool shortint;
    bool ok;
    int32_t value;
    const char* msg;
  } cases[] = {
      {"126", true, true, 126, ""},
      {"-126", true, true, -126, ""},
      {"127", true, false, 0, "127 too large for a shortint: replace with"},
      {"-127", true, false, 0, "-127 too large for a shortint: replace with"},
      {"127", false, true, 127, ""},
      {"2147483646", false, true, 2147483646, ""},
      {"2147483647", false, false, 0, "2147483647 too large: replace with"},
      {"2147483647", true, false, 0, "2147483647 too large: replace with"},
      {"1e30", false, false, 0, "1e30 too large: replace with"},
      {"1e2", true, true, 100, ""},
      {"1.000000001", false, true, 1, ""},
      {"2.000000001", false, true, 2, ""},
      {"1.0001", false, false, 0, "1.0001 not an integer: replace with"},
      {"2.5", false, false, 0, "2.5 not an integer: replace with"},
      {"127.5", true, false, 0, "127.5 not an integer: replace with"},
      {"-2.5", false, false, 0, "-2.5 not an integer: replace with"},
      {"abc", false, false, 0, "abc not an integer: replace with"},
      {"0", true, true, 0, ""},
      {"1e-50", true, true, 0, ""},
      {"", false, false, 0, ""},
      {"-7", true, true, -7, ""},
  };
  for (const Case& c : cases) {
    int32_t value = 99;
    Str255 msg = "old";
    EXPECT_EQ(Str2int(c.word, value, c.shortint, msg), c.ok) << c.word;
    EXPECT_EQ(value, c.value) << c.word;
    EXPECT_EQ(msg.str(), c.msg) << c.word;
  }
}

// The pair is kept as written, unreduced (6/8); a zero on either side fails after storing both,
// and a shortint overflow fails before storing either, leaving num 0 and den -1. The message is
// empty exactly when the call succeeds.
TEST(Str2rat, PairsAsWritten) {
  struct Case {
    const char* word;
    bool shortint;
    bool ok;
    int32_t num, den;
  } cases[] = {
      {"3/4", true, true, 3, 4},   {"-3/4", true, true, -3, 4},     {"6/8", true, true, 6, 8},
      {"0/5", true, false, 0, 5},  {"3/0", true, false, 3, 0},      {"200/3", true, false, 0, -1},
      {"200/3", false, true, 200, 3},
  };
  for (const Case& c : cases) {
    int32_t num = 0, den = -1;
    Str255 msg;
    EXPECT_EQ(Str2rat(c.word, num, den, c.shortint, msg), c.ok) << c.word;
    EXPECT_EQ(num, c.num) << c.word;
    EXPECT_EQ(den, c.den) << c.word;
    EXPECT_EQ(msg.empty(), c.ok) << c.word;
  }
  int32_t num = 0, den = 0;
  Str255 msg;
  Str2rat("0/5", num, den, true, msg);
  EXPECT_EQ(msg.str(), "zero in rational");
}

// A positive n asks for exactly n numbers after start, a negative n for at least -n with the count
// given back, and 0 takes every number that follows; rationals become their quotient, so 3/4 gives
// 0.75.
TEST(Strings2reals, RunsOfNumbers) {
  Arr<float, 1, 50> values;
  Namelist words = Words({"1", "2.5", "3/4", "x"});
  int32_t n = -2;
  EXPECT_TRUE(Strings2reals(words, 4, 0, values, n));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(values[1], 1.0f);
  EXPECT_EQ(values[2], 2.5f);
  EXPECT_EQ(values[3], 0.75f);

  words = Words({"1", "x"});
  n = 2;
  EXPECT_FALSE(Strings2reals(words, 2, 0, values, n));

  // Exactly n, starting after a keyword; words after the n-th are not looked at.
  words = Words({"key", "0.1", "-2", "junk"});
  n = 2;
  EXPECT_TRUE(Strings2reals(words, 4, 1, values, n));
  EXPECT_EQ(values[1], 0.1f);
  EXPECT_EQ(values[2], -2.0f);

  // Too few words after start.
  words = Words({"key", "1"});
  n = 2;
  EXPECT_FALSE(Strings2reals(words, 2, 1, values, n));

  // At least 3 asked, 2 found: fails, n still the count.
  words = Words({"1", "2", "x"});
  n = -3;
  EXPECT_FALSE(Strings2reals(words, 3, 0, values, n));
  EXPECT_EQ(n, 2);

  // n = 0 takes what follows, also nothing.
  words = Words({"key"});
  n = 0;
  EXPECT_TRUE(Strings2reals(words, 1, 1, values, n));
  EXPECT_EQ(n, 0);

  // A numeric class that does not convert: 3/0 is class 3 but no rational.
  words = Words({"1", "3/0"});
  n = 2;
  EXPECT_FALSE(Strings2reals(words, 2, 0, values, n));
  // Numbers before the failing word are already stored.
  EXPECT_EQ(values[1], 1.0f);
}

// With n = 0 the run ends after 40 values even though 50 numbers follow.
TEST(Strings2reals, OpenRunStopsAtWordForty) {
  Namelist words;
  for (long k = 1; k <= 50; ++k) words[k] = "1";
  Arr<float, 1, 50> values;
  int32_t n = 0;
  EXPECT_TRUE(Strings2reals(words, 50, 0, values, n));
  EXPECT_EQ(n, 40);
}

// Decimals count as non-integers, and 127 fails as it does for a shortint in Str2int.
TEST(Strings2integers, IntegersOnly) {
  Arr<int32_t, 1, 50> values;
  Namelist words = Words({"3", "-4", "126"});
  int32_t n = 0;
  EXPECT_TRUE(Strings2integers(words, 3, 0, values, n));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(values[2], -4);
  EXPECT_EQ(values[3], 126);

  words = Words({"3", "2.5"});
  n = 0;
  EXPECT_TRUE(Strings2integers(words, 2, 0, values, n));
  EXPECT_EQ(n, 1);

  words = Words({"3", "2.5"});
  n = 2;
  EXPECT_FALSE(Strings2integers(words, 2, 0, values, n));

  words = Words({"5", "127"});
  n = 2;
  EXPECT_FALSE(Strings2integers(words, 2, 0, values, n));
  EXPECT_EQ(values[1], 5);

  // n = 0 needs at least one word after start.
  words = Words({"key"});
  n = 0;
  EXPECT_FALSE(Strings2integers(words, 1, 1, values, n));
}

// The fraction stops at the first convergent close enough: 0.3333 gives 1/3 but 0.333 gives
// 333/1000, 2.9996 gives 3/1, 0.0005 gives 0/1, and the sign goes on the numerator.
TEST(Real2rational, ContinuedFractions) {
  struct Case {
    double x;
    int64_t num, den;
  } cases[] = {
      {0.5, 1, 2},         {1.75, 7, 4},    {-0.75, -3, 4}, {0.3333, 1, 3},
      {0.333, 333, 1000},  {12.345, 2469, 200}, {2.9996, 3, 1}, {0.0005, 0, 1},
      {-2.5, -5, 2},       {4.0, 4, 1},     {-3.0, -3, 1},  {0.1234567, 10, 81},
  };
  for (const Case& c : cases) {
    int64_t num = 0, den = 0;
    Real2rational(c.x, num, den);
    EXPECT_EQ(num, c.num) << c.x;
    EXPECT_EQ(den, c.den) << c.x;
  }
}

// Only a positive denominator and a quotient within 0.01 of x are required, not a particular pair.
TEST(Real2rational, NeverOverflows) {
  // A value whose expansion does not settle in 20 steps keeps a fraction close to it.
  const double xs[] = {3.14159265358979, 0.7071067811865476, 1e-3 + 1e-12, 1234567.891};
  for (double x : xs) {
    int64_t num = 0, den = 0;
    Real2rational(x, num, den);
    ASSERT_GT(den, 0) << x;
    EXPECT_NEAR(static_cast<double>(num) / static_cast<double>(den), x, 0.01) << x;
  }
}

TEST_F(Parse, GettersConvert) {
  EXPECT_EQ(Getinteger(1, "12", "ctx"), 12);
  EXPECT_EQ(Getreal(1, "3", "ctx"), 3.0);
  EXPECT_EQ(Getreal(2, "0.1", "ctx"), static_cast<double>(0.1f));
  EXPECT_EQ(Getreal(3, "1/3", "ctx"), static_cast<double>(static_cast<float>(1.0 / 3.0)));
  EXPECT_EQ(Getreal(3, "300/1", "ctx"), 300.0);  // no shortint limit here
  int32_t num = 0, den = 0;
  Getrational(1, "5", num, den, true, "ctx");
  EXPECT_EQ(num, 5);
  EXPECT_EQ(den, 1);
  Getrational(2, "0.75", num, den, true, "ctx");
  EXPECT_EQ(num, 3);
  EXPECT_EQ(den, 4);
  Getrational(2, "0.333", num, den, false, "ctx");
  EXPECT_EQ(num, 333);
  EXPECT_EQ(den, 1000);
  Getrational(3, "-2/6", num, den, true, "ctx");
  EXPECT_EQ(num, -2);
  EXPECT_EQ(den, 6);
}

// A wrong class or a failed conversion stops the run with a line naming the expected type, a
// bracketed code, the word and the context; 0.333 as a shortint rational gives 333/1000 and stops
// in li2si instead.
TEST_F(Parse, GettersStop) {
  int32_t num = 0, den = 0;
  struct Case {
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {[] { Getinteger(4, "abc", "no of sites"); },
       " BOMBED in getinteger : expecting an integer (1); got: abc - no of sites"},
      {[] { Getinteger(1, "127", "no of sites"); },
       " BOMBED in getinteger : expecting an integer (2); got: 127 - no of sites"},
      {[] { Getreal(4, "x1", "H"); }, " BOMBED in reading : expecting a single (1); got: x1 - H"},
      {[] { Getreal(3, "1/0", "H"); }, " BOMBED in reading : expecting a single (3); got: 1/0 - H"},
      {[&] { Getrational(1, "2.5", num, den, true, "p"); },
       " BOMBED in reading : expecting a rational (1); got: 2.5 - p"},
      {[&] { Getrational(3, "0/2", num, den, true, "p"); },
       " BOMBED in reading : expecting a rational (3); got: 0/2 - p"},
      {[&] { Getrational(0, "", num, den, true, "p"); },
       " BOMBED in reading : expecting a rational (4); got:  - p"},
      {[&] { Getrational(2, "0.333", num, den, true, "p"); },
       " BOMBED in li2si : longint -> shortint conversion failed"},
  };
  for (const Case& c : cases) EXPECT_EQ(Stopline(c.call), c.line);
}

}  // namespace
}  // namespace kd
