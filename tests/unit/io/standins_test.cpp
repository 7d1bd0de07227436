/*
 * Checks small helpers: Heapfunc stops the run fatally with a heap message and takes one typed
 * line, several calls give fixed results and print nothing, and Dec2hex writes a number as eight
 * upper-case hex digits.
 */
#include "io/standins.h"

#include <gtest/gtest.h>

#include <string>

#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Console;
using kdtest::Stopstatus;

// The Whatsopen value under which the fatal messages reach the console.
constexpr int64_t Screen = 1;

TEST(Standins, Heapfunc) {
  Console console("a\nb\n");
  Whatsopen = Screen;
  EXPECT_EQ(Stopstatus([] { Heapfunc(1000); }), Statusfatal);
  EXPECT_EQ(console.out.str(),
            "\nBOMBED in setup: not enough room on heap\nhit return to exit program\n");
  // Heapfunc read only the line that answered its hit-return prompt, leaving b for later reads.
  std::string rest;
  std::getline(console.in, rest);
  EXPECT_EQ(rest, "b");
}

TEST(Standins, Trivial) {
  Console console;
  EXPECT_EQ(Heapresult(), 0);
  EXPECT_TRUE(Trapavailable(0));
  EXPECT_TRUE(Trapavailable(-5));
  Checkresource();
  Settextrect(0, 0, 10, 10);
  Setdrawingrect(1, 2, 3, 4);
  EXPECT_EQ(Hex2dec("FF"), 0);
  EXPECT_EQ(Hex2dec(""), 0);
  EXPECT_EQ(console.out.str(), "");
}

TEST(Standins, Dec2hex) {
  Console console;
  struct Case {
    int64_t n;
    const char* hex;
  } cases[] = {
      {0, "00000000"},           {255, "000000FF"},         {0xABCDEF, "00ABCDEF"},
      {0xFFFFFFFFLL, "FFFFFFFF"}, {0x123456789LL, "23456789"}, {10, "0000000A"},
  };
  // 0x123456789 keeps only its low eight digits, so the result is always eight characters.
  for (const Case& c : cases) EXPECT_EQ(Dec2hex(c.n), c.hex) << c.n;
  Whatsopen = Screen;
  // A negative number stops the run.
  EXPECT_EQ(Stopstatus([] { Dec2hex(-1); }), Statusfatal);
  EXPECT_NE(console.out.str().find(" BOMBED in dec2hex : negative\n"), std::string::npos);
}

}  // namespace
}  // namespace kd
