/*
 * Tests the window checks Tok, Pok, Xco2ok, Xh2ook, Aok, Aokpositive, Lnaok and Muok, and the
 * range test Inrange. Each check takes a low and a high end by reference and a strict flag, and
 * runs inside Talk, whose Outcome records the screen text and whether the run ended. A rejected
 * window prints one message and asks again. The typed answers overwrite both ends, with
 * temperatures typed in Celsius. The fifth failed check stops the run. Inrange reads the window
 * globals Tlow, Thigh and the rest, and picks one of them by a kind number from 0 to 3.
 */
#include "control/windowchecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/kdglobal.h"
#include "support/kdtest.h"

namespace kd {
namespace {

// Runs body with the typed answers in input, only the screen open and the
// model at its start.
kdtest::Outcome Talk(const std::function<void()>& body, const std::string& input = "") {
  Resetkdglobal();
  return kdtest::Runconsole(body, input);
}

using Check = void (*)(double&, double&, int32_t);

// A window that a check refuses on its first test. Strict 1 demands low < high, while 0 also
// allows equal ends; message is the single complaint expected and question is the prompt that
// follows it.
struct Rejected {
  const char* what;
  Check check;
  double low, high;
  int32_t strict;
  const char* message;
  const char* question;
};

// The rows also pin the order of the tests. The T row 3500, 3200 is above the upper limit but
// reports order, so order comes first. The T row 300, 3500 reports the upper limit, so that comes
// before the lower one. The limits in kelvin are 50 + 273 = 323 (322 fails) and 2727 + 273 = 3000
// (3001 fails).
TEST(Windowchecks, FirstFailingTestGivesTheOnlyMessage) {
  std::vector<Rejected> cases{
      {"T below", Tok, 322, 1000, 1, "T(low) must be greater than 50 : try again", " T low,high : "},
      {"T above", Tok, 400, 3001, 1, "T(high) must be less than 2727 : try again", " T low,high : "},
      {"T order before upper", Tok, 3500, 3200, 1, "T(low) must be less than T(high) : try again",
       " T low,high : "},
      {"T upper before lower", Tok, 300, 3500, 1, "T(high) must be less than 2727 : try again",
       " T low,high : "},
      {"T equal, strict", Tok, 800, 800, 1, "T(low) must be less than T(high) : try again",
       " T low,high : "},
      {"T reversed, lax", Tok, 800, 700, 0,
       "T(low) must be less than or equal to T(high) : try again", " T low,high : "},
      {"P below", Pok, 0.0005, 10, 1, "P(low) must be greater than 0.001 : try again", "P low,high : "},
      {"P above", Pok, 1, 301, 1, "P(high) must be less than 300 : try again", "P low,high : "},
      {"P equal, strict", Pok, 5, 5, 1, "P(low) must be less than P(high) : try again", "P low,high : "},
      {"P reversed, lax", Pok, 5, 4, 0, "P(low) must be less than or equal to P(high) : try again",
       "P low,high : "},
      {"x(CO2) one", Xco2ok, 0.1, 1, 1, "x(CO2) high must be less than 1 : try again",
       "x(CO2) low,high : "},
      {"x(CO2) zero", Xco2ok, 0, 0.5, 1, "x(CO2) low must be greater than 0 : try again",
       "x(CO2) low,high : "},
      {"x(CO2) order", Xco2ok, 0.5, 0.5, 1, "x(CO2) low must be less than x(CO2) high : try again",
       "x(CO2) low,high : "},
      {"x(CO2) lax order", Xco2ok, 0.5, 0.4, 0,
       "x(CO2) low must be less than or equal to x(CO2) high : try again", "x(CO2) low,high : "},
      {"x(H2O) one", Xh2ook, 0.1, 1, 1, "x(H2O) high must be less than 1 : try again",
       "x(H2O) low,high : "},
      {"x(H2O) zero", Xh2ook, 0, 0.5, 0, "x(H2O) low must be greater than 0 : try again",
       "x(H2O) low,high : "},
      {"x(H2O) order", Xh2ook, 0.6, 0.5, 1, "x(H2O) low must be less than x(H2O) high : try again",
       "x(H2O) low,high : "},
      {"a", Aok, 1, 0.5, 1, "a(low) must be less than a(high) : try again", "activity low,high : "},
      {"a lax", Aok, 1, 0.5, 0, "a(low) must be less than or equal to a(high) : try again",
       "activity low,high : "},
      {"a at 0", Aokpositive, 0, 0.5, 0, "a(low) must be greater than 0 : try again", "activity low,high : "},
      {"a below 0", Aokpositive, -0.5, 0.5, 1, "a(low) must be greater than 0 : try again",
       "activity low,high : "},
      {"a order before sign", Aokpositive, 0, -1, 0,
       "a(low) must be less than or equal to a(high) : try again", "activity low,high : "},
      {"log a", Lnaok, -1, -2, 1, "log a(low) must be less than log a(high) : try again",
       "log a low,high : "},
      {"log a lax", Lnaok, -1, -2, 0,
       "log a(low) must be less than or equal to log a(high) : try again", "log a low,high : "},
      {"mu", Muok, 3, 3, 1, "\xB5(low) must be less than \xB5(high) : try again", "\xB5 low,high : "},
      {"mu lax", Muok, 3, 2, 0, "\xB5(low) must be less than or equal to \xB5(high) : try again",
       "\xB5 low,high : "},
  };
  for (const auto& c : cases) {
    double low = c.low, high = c.high;
    // Answers that every check accepts; the temperature ones are in Celsius.
    std::string answer = c.check == Tok ? "100 700\n" : c.check == Pok ? "1 10\n" : "0.2 0.4\n";
    // The lambda captures low and high by reference so that the check can overwrite them; the
    // answer passes every test, so only one prompt is printed.
    auto d = Talk([&] { c.check(low, high, c.strict); }, answer);
    EXPECT_FALSE(d.ended) << c.what;
    // Typed answers are not echoed, and a passing answer adds nothing after the question.
    EXPECT_EQ(d.screen, std::string(c.message) + "\n" + c.question) << c.what;
  }
}

// A passing window is left as it was and nothing is printed. Aok, Lnaok and Muok take negative
// ends, and with strict 0 the ends may be equal.
TEST(Windowchecks, AcceptedWindowsAskNothing) {
  struct Accepted { Check check; double low, high; int32_t strict; };
  std::vector<Accepted> cases{{Tok, 323, 3000, 1},    {Tok, 800, 800, 0},       {Pok, 0.001, 300, 1},
                              {Pok, 5, 5, 0},         {Xco2ok, 0.001, 0.999, 1}, {Xh2ook, 0.5, 0.5, 0},
                              {Aok, -5, -1, 1},       {Lnaok, -20, 3, 1},        {Muok, -900, -800, 1},
                              {Muok, -900, -900, 0},  {Aokpositive, 1e-6, 1e-6, 0}};
  for (const auto& c : cases) {
    double low = c.low, high = c.high;
    auto d = Talk([&] { c.check(low, high, c.strict); });
    EXPECT_FALSE(d.ended);
    EXPECT_EQ(d.screen, "");
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
}

// 450.5 °C becomes 723.5 K and 700 °C becomes 973 K.
TEST(Windowchecks, TemperatureAnswersAreTypedInCelsius) {
  double low = 100, high = 200;
  auto d = Talk([&] { Tok(low, high, 1); }, "450.5 700\n");
  EXPECT_FALSE(d.ended);
  EXPECT_EQ(low, 450.5 + 273.0);
  EXPECT_EQ(high, 973.0);
  // The offset is added to the single-precision answer in double precision.
  d = Talk([&] { Tok(low = 0, high = 0, 1); }, "0.1 700\n");
  EXPECT_EQ(low, static_cast<double>(0.1f) + 273.0);
}

// Unlike temperature, pressure answers get no offset.
TEST(Windowchecks, PressureAnswersAreTakenAsTyped) {
  double low = 0, high = 400;
  auto d = Talk([&] { Pok(low, high, 1); }, "2 8\n");
  EXPECT_FALSE(d.ended);
  EXPECT_EQ(low, 2.0);
  EXPECT_EQ(high, 8.0);
}

// The trace runs as follows. At 0, 0 strict the ends are equal, so order fails. 0 100 gives 273 <
// 323, which is the lower limit. 10 5 gives 283 > 278, which is order. 100 3000 gives 3273 > 3000,
// which is the upper limit. 100 600 gives 373, 873, which passes on the fifth check.
TEST(Windowchecks, FifthPassingCheckIsAccepted) {
  double low = 0, high = 0;
  auto d = Talk([&] { Tok(low, high, 1); }, "0 100\n10 5\n100 3000\n100 600\n");
  EXPECT_FALSE(d.ended);
  EXPECT_EQ(low, 373.0);
  EXPECT_EQ(high, 873.0);
  EXPECT_EQ(d.screen,
            "T(low) must be less than T(high) : try again\n T low,high : "
            "T(low) must be greater than 50 : try again\n T low,high : "
            "T(low) must be less than T(high) : try again\n T low,high : "
            "T(high) must be less than 2727 : try again\n T low,high : ");
}

// The trace runs as follows. 0.5, 0.2 fails on order. 0 fails the low test and 1 fails the high
// test. 0.3 0.3 is equal under strict. 0.4 0.1 is reversed, which is the fifth failure, so the run
// is bombed with "too many tries". The empty last answer is there for the stop to read, as in the
// unknown-kind test.
TEST(Windowchecks, FiveFailedChecksStopTheRun) {
  double low = 0.5, high = 0.2;
  auto d = Talk([&] { Xco2ok(low, high, 1); }, "0 0.5\n0.2 1\n0.3 0.3\n0.4 0.1\n\n");
  EXPECT_TRUE(d.ended);
  const std::string order = "x(CO2) low must be less than x(CO2) high : try again\n";
  const std::string ask = "x(CO2) low,high : ";
  EXPECT_EQ(d.screen.substr(0, d.screen.find(" BOMBED")),
            order + ask + "x(CO2) low must be greater than 0 : try again\n" + ask +
                "x(CO2) high must be less than 1 : try again\n" + ask + order + ask + order + "\n\n");
  EXPECT_NE(d.screen.find(" BOMBED in *OK : too many tries\n"), std::string::npos);
  // Unlike the unknown Inrange kind, too many tries does not print the "This shouldn't have
  // happened" text.
  EXPECT_EQ(d.screen.find("This shouldn't"), std::string::npos);
  // Rejected windows are not remembered: the last typed values are held.
  EXPECT_EQ(low, static_cast<double>(0.4f));
  EXPECT_EQ(high, static_cast<double>(0.1f));
}

// In Inrange, kind 0 is T, 1 is P, 2 is x(CO2) and 3 is log a. Both ends are included: 473 and
// 1073 pass, 472.9 and 1073.1 fail.
TEST(Inrange, EndsIncluded) {
  Talk([] {});
  Tlow = 473;
  Thigh = 1073;
  Plow = 1;
  Phigh = 10;
  Xco2low = 0.1;
  Xco2high = 0.9;
  Lnalow = -3;
  Lnahigh = 0;
  struct Case { double x; int32_t kind; bool in; };
  for (auto c : std::vector<Case>{{473, 0, true},    {1073, 0, true},   {472.9, 0, false}, {1073.1, 0, false},
                                  {1, 1, true},      {10, 1, true},     {10.01, 1, false}, {0.1, 2, true},
                                  {0.95, 2, false},  {-3, 3, true},     {0, 3, true},      {0.5, 3, false}})
    EXPECT_EQ(Inrange(c.x, c.kind), c.in) << c.x << " kind " << c.kind;
  // A window of zero width holds only its exact value, with no tolerance: 600.0000001 is out.
  Tlow = Thigh = 600;
  EXPECT_TRUE(Inrange(600, 0));
  EXPECT_FALSE(Inrange(600.0000001, 0));
}

// Kind 4 is past the last kind, 3, and stops the run as an internal error.
TEST(Inrange, UnknownKindIsAnInternalError) {
  auto d = Talk([] { Inrange(1, 4); }, "\n");
  EXPECT_TRUE(d.ended);
  EXPECT_NE(d.screen.find(" BOMBED in inrange : unknown type"), std::string::npos);
  EXPECT_NE(d.screen.find("This shouldn't have happened"), std::string::npos);
}

}  // namespace
}  // namespace kd
