/*
 * Tests the number-text conversions. Real2str and Int2str turn floats into text, Num2dec splits a
 * value into sign, exponent and a digit string in a Decimalrecord, Dec2str lays such a record out
 * in fixed or exponent style, and Str2dec parses text back into a record that Dec2num evaluates.
 * Ten, Classreal, Roundtol, Trunctol, Nplaces and the narrowing checks that stop the run are
 * tested too. Most tables pair an input with the exact text expected, so each row is a worked
 * example.
 */
#include "io/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Stopstatus;

// With fixed true, places counts decimals; with fixed false it counts significant digits, e.g.
// 1234.5678 with 4 gives 1235 and 12.34 with 3 gives 12.3.
TEST(Real2str, WorkedExamples) {
  struct Case {
    float x;
    int32_t places;
    // In fixed style 99999 still prints as 99999.00 but 100000 switches to exponent form with one
    // decimal, 1.0e+5; in significant-digit style 12345 with 3 gives 1.23e+4, 0.00012345 stays
    // fixed as 0.000123 and 0.000012345 becomes 1.23e-5.
    bool fixed;
    // In both styles a magnitude of 1e-13 prints as 0 and 2e20 as ?.
    const char* text;
  } cases[] = {
      {3.14159f, 2, true, "3.14"},
      {1234.5678f, 2, true, "1234.57"},
      {0.05f, 2, true, "0.05"},
      {0.001f, 2, true, "0.00"},
      {-0.001f, 2, true, "-0.00"},
      {2.5f, 0, true, "3"},
      {0.25f, 1, true, "0.3"},
      {0.35f, 1, true, "0.3"},  // the single value lies just below 0.35
      {99999.0f, 2, true, "99999.00"},
      {100000.0f, 2, true, "1.0e+5"},
      {123456.7f, 2, true, "1.2e+5"},
      {5.0f, 9, true, "5.00000000e-0"},
      {1234.5678f, 4, false, "1235"},
      {1234.0f, 3, false, "1234"},
      {12345.0f, 3, false, "1.23e+4"},
      {123.4f, 3, false, "123"},
      {12.34f, 3, false, "12.3"},
      {1.5f, 3, false, "1.50"},
      {99.95f, 3, false, "100"},
      {-0.5f, 2, false, "-0.50"},
      {0.0012345f, 3, false, "0.00123"},
      {0.00012345f, 3, false, "0.000123"},
      {0.000012345f, 3, false, "1.23e-5"},
      {9.99996f, 4, false, "10.00"},
      {1000000.0f, 4, false, "1.000e+6"},
      {1e-13f, 3, true, "0"},
      {1e-13f, 3, false, "0"},
      {2e20f, 3, true, "?"},
      {2e20f, 3, false, "?"},
  };
  // The streamed x, places and fixed identify the failing row.
  for (const Case& c : cases)
    EXPECT_EQ(Real2str(c.x, c.places, c.fixed), c.text) << c.x << " " << c.places << " " << c.fixed;
}

// Zero and magnitudes of 1e-13 lose their sign and print 0; infinity, NaN and places counts too
// large for any text give ?.
TEST(Real2str, EdgeCases) {
  struct Case {
    float x;
    // A count below 0 acts like 0, so 3.25 with -2 places gives 3.
    int32_t places;
    bool fixed;
    const char* text;
  } cases[] = {
      {0.0f, 3, true, "0"},
      {0.0f, 3, false, "0"},
      {-1e-13f, 2, true, "0"},
      {-1e-13f, 2, false, "0"},
      {2.0f, 3, true, "2.000"},
      {25.0f, 0, true, "25"},
      {1e10f, 3, false, "1.00e+10"},
      {-12345.0f, 3, false, "-1.23e+4"},
      {-2e20f, 3, true, "?"},
      {std::numeric_limits<float>::infinity(), 2, true, "?"},
      {std::numeric_limits<float>::quiet_NaN(), 2, false, "?"},
      // No decimals or no significant digits: the value is still written.
      {123456.0f, 0, true, "1.e+5"},
      {5.0f, 0, false, "5"},
      {3.25f, -2, true, "3"},
      // Counts far past what any text can show.
      {1.5f, 23, true, "?"},
      {1.5f, 2147483647, true, "?"},
      {0.5f, 2147483647, false, "?"},
      {1e5f, 2147483647, false, "?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Real2str(c.x, c.places, c.fixed), c.text) << c.x << " " << c.places << " " << c.fixed;
}

// Int2str rounds half away from zero (2.5 gives 3, -2.5 gives -3), keeps the sign of a small
// negative (-0.3 gives -0), and gives ? from 2147483648 up, while 2147483520, the largest float
// below it, still prints.
TEST(Int2str, Cases) {
  struct Case {
    float x;
    const char* text;
  } cases[] = {
      {0.0f, "0"},   {2.5f, "3"},     {-2.5f, "-3"},   {-0.3f, "-0"}, {0.4f, "0"},
      {3e9f, "?"},   {42.0f, "42"},   {-1234.4f, "-1234"}, {2147483520.0f, "2147483520"},
      {2e20f, "?"},  {1e-13f, "0"},   {2147483648.0f, "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Int2str(c.x), c.text) << c.x;
}

// The number sits between " (max = " and ") ", with a space at each end.
TEST(Maxstr, Texts) {
  EXPECT_EQ(Maxstr(12), " (max = 12) ");
  EXPECT_EQ(Maxstr(101), " (max = 101) ");
}

// digits counts decimals in Fixedstyle and significant figures in Exponentstyle; the exponent
// scales the digit string, e.g. 1234.5678 fixed to 2 gives 123457 with exponent -2, read as
// 1234.57, and 9.99996 to 4 figures gives 1000 with exponent -2.
TEST(Num2dec, DecimalForms) {
  struct Case {
    int32_t style, digits;
    // Several rows cast x through float, so the digits come from the single-precision value.
    double x;
    int32_t sign, exponent;
    const char* digitstring;
  } cases[] = {
      {Fixedstyle, 2, static_cast<float>(1234.5678), 0, -2, "123457"},
      {Exponentstyle, 3, static_cast<float>(0.0012345), 0, -5, "123"},
      {Fixedstyle, 2, -0.001, 1, -2, "0"},
      {Fixedstyle, 2, 2e20, 0, 0, "                    "},
      {Exponentstyle, 3, 2e20, 0, 0, "                    "},
      {Exponentstyle, 4, static_cast<float>(9.99996), 0, -2, "1000"},
      {Exponentstyle, 3, 5e-13, 0, 0, "0"},
      {Fixedstyle, 2, -5e-13, 0, 0, "0"},
  };
  for (const Case& c : cases) {
    Decimalrecord d;
    Num2dec(c.style, c.digits, c.x, d);
    EXPECT_EQ(d.sign, c.sign) << c.x;
    EXPECT_EQ(d.exponent, c.exponent) << c.x;
    // 2e20 yields a digit string of 20 blanks with zero sign and exponent; Dec2str prints such a
    // blank string as ?.
    EXPECT_EQ(d.digits, c.digitstring) << c.x;
  }
}

// Sign 1 means negative. Fixed style pads with zeros to the decimals asked, e.g. digit 5 with
// exponent -2 and 2 decimals gives 0.05; exponent style puts one digit before the point and adds
// the remaining digit count to the exponent, so 123 with -7 gives 1.23e-5.
TEST(Dec2str, Texts) {
  struct Case {
    int32_t style, digits, sign, exponent;
    const char* digitstring;
    const char* text;
  } cases[] = {
      {Fixedstyle, 2, 0, -2, "5", "0.05"},
      {Fixedstyle, 2, 0, -2, "314", "3.14"},
      {Fixedstyle, 2, 0, -2, "0", "0.00"},
      {Fixedstyle, 2, 1, -2, "0", "-0.00"},
      {Fixedstyle, 0, 0, 0, "25", "25"},
      {Exponentstyle, 3, 0, -7, "123", "1.23e-5"},
      {Exponentstyle, 3, 0, 8, "100", "1.00e+10"},
      {Exponentstyle, 3, 1, -2, "123", "-1.23e-0"},
      {Exponentstyle, 3, 0, 0, "                    ", "?"},
      {Fixedstyle, 25, 0, -25, "1", "0.000000000000000000"},  // cut to 20 characters
  };
  for (const Case& c : cases) {
    Decimalrecord d;
    d.sign = c.sign;
    d.exponent = c.exponent;
    d.digits = c.digitstring;
    // The target holds 20 characters, the bound the last row runs into.
    Str<20> s;
    Dec2str(c.style, c.digits, d, s);
    EXPECT_EQ(s, c.text) << c.digitstring;
  }
}

// Ten works in single precision: Ten(11) is 99999997952, the float nearest 1e11, while Ten(8) is
// exact.
TEST(Ten, SinglePrecisionPowers) {
  EXPECT_EQ(Ten(3), 1000.0);
  EXPECT_EQ(Ten(-3), 1.0 / 1000.0);
  EXPECT_EQ(Ten(0), 1.0);
  EXPECT_EQ(Ten(11), 99999997952.0);
  EXPECT_EQ(Ten(-11), 1.0 / 99999997952.0);
  EXPECT_EQ(Ten(38), static_cast<double>(static_cast<float>(1e6f * 1e32f)));
  EXPECT_EQ(Ten(8), 1e8);
}

// Zero of either sign gives 3; every other tested value gives 4, including a denormal, infinity
// and NaN.
TEST(Classreal, ZeroAndOthers) {
  EXPECT_EQ(Classreal(0.0f), 3);
  EXPECT_EQ(Classreal(-0.0f), 3);
  EXPECT_EQ(Classreal(1.0f), 4);
  EXPECT_EQ(Classreal(1e-40f), 4);
  EXPECT_EQ(Classreal(std::numeric_limits<float>::infinity()), 4);
  EXPECT_EQ(Classreal(std::numeric_limits<float>::quiet_NaN()), 4);
}

TEST(Roundtol, Trunctol) {
  struct Case {
    double x;
    int64_t rounded, truncated;
  } cases[] = {
      {2.5, 3, 2},   {-2.5, -3, -2}, {2.49, 2, 2},   {-2.49, -2, -2}, {0.0, 0, 0},
      {-0.7, -1, 0}, {1e15 + 0.5, 1000000000000001, 1000000000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Roundtol(c.x), c.rounded) << c.x;
    EXPECT_EQ(Trunctol(c.x), c.truncated) << c.x;
  }
}

// The third argument does not change the result when the second is true: 0.125 gives 3, 1.0f/3
// gives 8, 1234.5678 gives 6, and whole numbers and zero give 1.
TEST(Nplaces, Exact) {
  struct Case {
    float x;
    int32_t places;
  } cases[] = {
      {0.0f, 1},    {2.5f, 1},      {0.125f, 3},     {3.0f, 1},        {-7.25f, 2},
      {100.01f, 2}, {1.0f / 3, 8},  {1234.5678f, 6}, {0.00005f, 1},    {1.0f, 1},
      {std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Nplaces(c.x, true, 0), c.places) << c.x;
    EXPECT_EQ(Nplaces(c.x, true, 5), c.places) << c.x;
  }
}

// With false and 2, 0.05 gives 3, 0.005 and 0.01 give 4, and whole numbers such as 7 give 2.
TEST(Nplaces, Approximate) {
  struct Case {
    float x;
    int32_t places;
  } cases[] = {
      {0.0f, 1},  {0.05f, 3}, {0.005f, 4}, {0.01f, 4}, {0.95f, 3},
      {0.2f, 2},  {7.0f, 2},  {-0.05f, 3}, {1.0f, 2},  {-1.0f, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Nplaces(c.x, false, 2), c.places) << c.x;
}

// I2si and Li2si accept -127 to 127 and Li2i accepts down to -2147483647; each failing case below
// is one step past these bounds.
TEST(Narrowing, InRangePasses) {
  Console console;
  EXPECT_EQ(I2si(127), 127);
  EXPECT_EQ(I2si(-127), -127);
  EXPECT_EQ(Li2si(127), 127);
  EXPECT_EQ(Li2si(-127), -127);
  EXPECT_EQ(Li2i(2147483647), 2147483647);
  EXPECT_EQ(Li2i(-2147483647), -2147483647);
}

TEST(Narrowing, OutOfRangeStops) {
  struct Case {
    int which;
    int64_t i;
    const char* line;
  } cases[] = {
      {0, -128, " BOMBED in i2si : longint -> shortint conversion failed\n"},
      {0, 128, " BOMBED in i2si : longint -> shortint conversion failed\n"},
      {1, -128, " BOMBED in li2si : longint -> shortint conversion failed\n"},
      {1, 1000000, " BOMBED in li2si : longint -> shortint conversion failed\n"},
      {2, -2147483648LL, " BOMBED in li2i : longint -> int conversion failed\n"},
      {2, 2147483648LL, " BOMBED in li2i : longint -> int conversion failed\n"},
  };
  for (const Case& c : cases) {
    Console console;
    // Toscreen lets the fatal report reach console.out, which the test then searches.
    Whatsopen = Toscreen;
    // Each call must end the run with Statusfatal instead of returning.
    EXPECT_EQ(Stopstatus([&] {
                if (c.which == 0) I2si(static_cast<int32_t>(c.i));
                if (c.which == 1) Li2si(c.i);
                if (c.which == 2) Li2i(c.i);
              }),
              Statusfatal)
        << c.which << " " << c.i;
    EXPECT_NE(console.out.str().find(c.line), std::string::npos) << c.which << " " << c.i;
  }
}

// Blanks and leading zeros are dropped and the point is folded into the exponent, e.g. "  12.50 "
// gives 1250 with exponent -2; past 20 digits the rest are counted into the exponent, so the
// 24-digit row keeps 20 digits with exponent 4.
TEST(Str2dec, Accepted) {
  struct Case {
    const char* s;
    int32_t sign, exponent;
    const char* digits;
    double value;
  } cases[] = {
      {"  12.50 ", 0, -2, "1250", 12.5},
      {"-0.0025", 1, -4, "25", -0.0025},
      {"3e4", 0, 4, "3", 30000.0},
      {"\t1.5E-3\xCA", 0, -4, "15", 0.0015},
      {"000", 0, 0, "0", 0.0},
      {"7.", 0, 0, "7", 7.0},
      {"123456789012345678901234", 0, 4, "12345678901234567890", 1.2345678901234567890e23},
  };
  for (const Case& c : cases) {
    Decimalrecord d;
    bool ok = false;
    Str2dec(c.s, d, ok);
    ASSERT_TRUE(ok) << c.s;
    EXPECT_EQ(d.sign, c.sign) << c.s;
    EXPECT_EQ(d.exponent, c.exponent) << c.s;
    EXPECT_EQ(d.digits, c.digits) << c.s;
    // Dec2num rebuilds the value, compared within a relative 1e-6.
    EXPECT_NEAR(Dec2num(d), c.value, std::fabs(c.value) * 1e-6) << c.s;
  }
}

// A plus sign, a second point or exponent, an inner blank, trailing letters and texts with no
// digits all fail.
TEST(Str2dec, Rejected) {
  for (const char* s : {"", "   ", "-", "1.2.3", "1e5e6", "1e--5", "1x", "+5", "1 2", "1e5-"}) {
    Decimalrecord d;
    bool ok = true;
    Str2dec(s, d, ok);
    EXPECT_FALSE(ok) << "[" << s << "]";
  }
}

}  // namespace
}  // namespace kd
