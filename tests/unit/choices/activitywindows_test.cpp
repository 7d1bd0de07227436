// Activity and log-activity windows: the window asked for, its checks, the
// base of the logarithms, the list, the single value and the fixed fluid.
#include "choices/activitywindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "choices/choicestest.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Choices;
using kdtest::Returned;
using kdtest::Stopstatus;

// Copies Llna, indexed from 1 to Nllna, into one vector so the whole list can be compared.
std::vector<float> Listed() {
  std::vector<float> values;
  for (int32_t j = 1; j <= Nllna; ++j) values.push_back(Llna[j]);
  return values;
}

TEST(Reada, WindowFromHalfToOne) {
  Choices c("0.5 1\n0.25\n");
  // Logconv and Lnanotln start from other values, so the test shows Reada sets both.
  Logconv = Logconv10;
  Lnanotln = false;
  Reada();
  EXPECT_EQ(c.Screen(), "activity: low, high : activity window : 0.5 <-> 1.0 : \nactivity interval : ");
  EXPECT_EQ(Alow, 0.5);
  EXPECT_EQ(Ahigh, 1.0);
  EXPECT_EQ(Lnalow, std::log(0.5));
  EXPECT_EQ(Lnahigh, 0.0);
  // Fixedlna is the middle of the two log ends: (ln 0.5 + ln 1)/2.
  EXPECT_EQ(Fixedlna, std::log(0.5) / 2);
  EXPECT_EQ(Logconv, 1.0);
  EXPECT_TRUE(Lnanotln);
  // The list is the list builder's, stepped in activities.
  const std::vector<float> listed = Listed();
  // The interval 0.25 gives the three activities 0.5, 0.75 and 1.
  const std::vector<double> expected = {std::log(0.5), std::log(0.75), 0.0};
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t j = 0; j < listed.size(); ++j) EXPECT_NEAR(listed[j], expected[j], 1e-6);
}

TEST(Reada, TwoNumbersOverTwoLines) {
  // Low and high may come on separate lines; equal ends skip the interval question and leave a
  // one-value list.
  Choices c("0.2\n0.2\n");
  Reada();
  EXPECT_EQ(c.Screen(), "activity: low, high :   : ");
  EXPECT_EQ(Lnalow, std::log(static_cast<double>(0.2f)));
  EXPECT_EQ(Lnahigh, Lnalow);
  EXPECT_EQ(Fixedlna, Lnalow);
  EXPECT_EQ(Listed(), std::vector<float>{std::log(0.2f)});
}

// An activity must have a logarithm: 0 and below are refused like a disordered
// window, within the same five checks.
TEST(Reada, WindowsRefused) {
  struct Case {
    const char* what;
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {"low 0", "0 1\n", "a(low) must be greater than 0 : try again\n"},
      {"both negative", "-1 -0.5\n", "a(low) must be greater than 0 : try again\n"},
      {"reversed", "1 0.5\n", "a(low) must be less than or equal to a(high) : try again\n"},
      {"reversed through 0", "0.5 -1\n", "a(low) must be less than or equal to a(high) : try again\n"},
  };
  for (const Case& k : cases) {
    // Each refused window is followed by the shorter prompt and the accepted 0.3 0.3. The check on
    // low above 0 comes first, so -1 -0.5 gets that message, while 0.5 -1 gets the order message.
    Choices c(k.typed + "0.3 0.3\n");
    Reada();
    EXPECT_EQ(c.Screen(), "activity: low, high : " + k.message + "activity low,high : ") << k.what;
    EXPECT_EQ(Lnalow, std::log(static_cast<double>(0.3f))) << k.what;
    EXPECT_TRUE(std::isfinite(Fixedlna)) << k.what;
  }
}

TEST(Reada, FiveRefusalsStop) {
  const std::string wrong = "0 1\n1 0.5\n-2 -1\n0 0\n";
  for (const char* fifth : {"0.1 0.1\n", "0 0.1\n"}) {
    Choices c(wrong + fifth);
    // After four refusals, 0.1 0.1 is still accepted; 0 0.1 is the fifth refusal and stops with
    // too many tries.
    const bool stops = std::string(fifth) == "0 0.1\n";
    EXPECT_EQ(Stopstatus([] { Reada(); }) != Returned, stops) << c.Screen();
    EXPECT_EQ(c.Screen().find(Bombed("*OK", "too many tries")) != std::string::npos, stops);
  }
}

TEST(Readlna, BaseTenOrNatural) {
  struct Case {
    const char* answer;
    double logconv;
    std::string line;
    std::string window;
  };
  const Case cases[] = {
      {"\n", static_cast<double>(2.3026f), "all logs are to the base 10\n", "log a"},
      {"y\n", static_cast<double>(2.3026f), "all logs are to the base 10\n", "log a"},
      {"n\n", 1.0, "all logs are to the base e (ie natural logs)\n", "ln a"},
  };
  for (const Case& k : cases) {
    Choices c("-2 0\n" + std::string(k.answer) + "0.5\n");
    // Lnanotln and Logconv start from other values so both are seen being set. An empty answer
    // means base 10, whose factor is stored as the float 2.3026.
    Lnanotln = true;
    Logconv = 5;
    Readlna();
    EXPECT_EQ(c.Screen(), "log activity: low, high : are these logs to the base 10 ? " + k.line + k.window +
                              " window : -2.0 <-> 0 : \n" + k.window + " interval : ");
    EXPECT_EQ(c.Main(), k.line);
    EXPECT_EQ(Logconv, k.logconv);
    EXPECT_FALSE(Lnanotln);
    EXPECT_EQ(Lnalow, -2.0);
    EXPECT_EQ(Lnahigh, 0.0);
    // In the units typed, whatever the base.
    EXPECT_EQ(Fixedlna, -1.0);
    // The interval 0.5 steps from -2 to 0 in five values, in the units typed.
    EXPECT_EQ(Listed(), (std::vector<float>{-2, -1.5, -1, -0.5, 0}));
  }
}

TEST(Readlna, EqualEndsAndAReversedWindow) {
  // 0 -2 is refused and -1 -1 accepted; equal ends skip the interval question, but the base is
  // still asked.
  Choices c("0 -2\n-1 -1\nn\n");
  Readlna();
  EXPECT_EQ(c.Screen(),
            "log activity: low, high : log a(low) must be less than or equal to log a(high) : try again\n"
            "log a low,high : are these logs to the base 10 ? all logs are to the base e (ie natural logs)\n");
  EXPECT_EQ(Fixedlna, -1.0);
  EXPECT_EQ(Listed(), std::vector<float>{-1});
}

// A fluid end-member whose activity is set makes the fluid all of itself; the
// other fluid fraction is left as it was.
TEST(Activitywindows, FluidEndmember) {
  struct Case {
    const char* name;
    double xco2, xh2o;
  };
  // Only the exact names CO2 and H2O set a fraction to 1; O2 and the lower-case co2 leave both
  // fractions as they were, for both readers.
  const Case cases[] = {{"CO2", 1.0, 0.25}, {"H2O", 0.75, 1.0}, {"O2", 0.75, 0.25}, {"co2", 0.75, 0.25}};
  for (void (*read)() : {Reada, Readlna}) {
    for (const Case& k : cases) {
      Choices c(read == Reada ? "0.5 0.5\n" : "-1 -1\nn\n");
      Lnaname = k.name;
      Fixedxco2 = 0.75;
      Fixedxh2o = 0.25;
      read();
      EXPECT_EQ(Fixedxco2, k.xco2) << k.name;
      EXPECT_EQ(Fixedxh2o, k.xh2o) << k.name;
    }
  }
}

}  // namespace
}  // namespace kd
