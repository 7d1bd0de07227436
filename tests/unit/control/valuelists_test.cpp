#include "control/valuelists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialoguetest.h"

namespace kd {
namespace {

using controltest::Dialogue;
using controltest::Stopstatus;

std::vector<float> Values(const Valuelist& list, int32_t n) {
  std::vector<float> v;
  for (int32_t i = 1; i <= n; ++i) v.push_back(list[i]);
  return v;
}

struct Tcase {
  const char* name;
  double low, high;
  const char* answers;
  std::vector<float> expected;  // empty: only the count is checked
  int32_t count;
  int32_t tprecision, pprecision;
  const char* screen;           // a piece the screen must hold
};

class Temperaturelist : public ::testing::TestWithParam<Tcase> {};

TEST_P(Temperaturelist, BuildsListAndPrecisions) {
  const Tcase& c = GetParam();
  Dialogue d(c.answers);
  Tlow = c.low;
  Thigh = c.high;
  Listt();
  EXPECT_EQ(Nlt, c.count);
  if (!c.expected.empty()) {
    EXPECT_EQ(Values(Lt, Nlt), c.expected);
  }
  EXPECT_EQ(Tprecision, c.tprecision);
  EXPECT_EQ(Pprecision, c.pprecision);
  EXPECT_NE(d.Screen().find(c.screen), std::string::npos) << d.Screen();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Temperaturelist,
    ::testing::Values(
        Tcase{"hundreds", 673, 973, "100\n", {673, 773, 873, 973}, 4, 0, 1,
              "T window : 400 <-> 700\xA1" "C :T interval : "},
        Tcase{"appendshigh", 673, 973, "70\n", {673, 743, 813, 883, 953, 973}, 6, 0, 1, "T interval"},
        Tcase{"toosmallthenfits", 673, 973, "2\n3\n", {}, 101, 0, 1,
              "T interval too small : max of 101 temperatures\ntry again: T interval : "},
        Tcase{"toolarge", 673, 973, "400\n300\n", {673, 973}, 2, 0, 1,
              "T interval too large : max T(high) - T(low) = 300\ntry again: T interval : "},
        Tcase{"negative", 673, 973, "-10\n100\n", {}, 4, 0, 1,
              "T interval : T interval must be positive - try again: T interval : "},
        Tcase{"zero", 673, 973, "0\n100\n", {}, 4, 0, 1, "T interval too small : max of 101 temperatures"},
        Tcase{"fraction", 673, 973, "12.5\n", {}, 25, 1, 2, "T interval"},
        Tcase{"singlepoint", 673, 673, "", {673}, 1, 1, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Temperaturelist, SinglePointAsksNothing) {
  Dialogue d("");
  Tlow = Thigh = 673;
  Listt();
  EXPECT_EQ(d.Screen(), "");
}

TEST(Temperaturelist, ScriptIntervalOnlyInReactionAndPhaseDiagramModes) {
  {
    Dialogue d("");
    Calcmode = 2;
    Controlg.setTinterval = 0;
    Controlg.Tinterval = 100;
    Tlow = 673;
    Thigh = 973;
    Listt();
    EXPECT_EQ(Nlt, 4);
    EXPECT_EQ(d.Screen(), "T window : 400 <-> 700\xA1" "C :T interval = 100 (from script)\n");
  }
  {
    Dialogue d("50\n");
    Calcmode = 1;
    Controlg.setTinterval = 0;
    Controlg.Tinterval = 100;
    Tlow = 673;
    Thigh = 973;
    Listt();
    EXPECT_EQ(Nlt, 7);
    EXPECT_NE(d.Screen().find("T interval : "), std::string::npos);
  }
}

TEST(Pressurelist, FollowsTemperaturePrecision) {
  Dialogue d("12.5\n1\n");
  Tlow = 673;
  Thigh = 973;
  Plow = 1;
  Phigh = 10;
  Listt();
  Listp();
  EXPECT_EQ(Nlp, 10);
  EXPECT_EQ(Pprecision, 1);
  EXPECT_EQ(Tprecision, 0);
  EXPECT_NE(d.Screen().find("P window :1 <-> 10 kbar :P interval : "), std::string::npos) << d.Screen();
}

TEST(Pressurelist, RejectionsAndSinglePoint) {
  {
    Dialogue d("-1\n20\n2\n");
    Plow = 2;
    Phigh = 10;
    Listp();
    EXPECT_EQ(Values(Lp, Nlp), (std::vector<float>{2, 4, 6, 8, 10}));
    EXPECT_NE(d.Screen().find("P interval must be positive - try again: P interval : "), std::string::npos);
    EXPECT_NE(d.Screen().find("P interval too large : max P(high) - P(low) = 8.0\n"), std::string::npos)
        << d.Screen();
  }
  {
    Dialogue d("");
    Plow = Phigh = 5;
    Variance = 2;
    Tprecision = 3;
    Listp();
    EXPECT_EQ(Nlp, 1);
    EXPECT_EQ(Tprecision, 3);
  }
}

// Values accumulated in single precision can fall short of the window's end
// by more than the end tolerance where the double-precision count says they
// reach it: the list must still never pass its capacity.
TEST(Pressurelist, NeverHoldsMoreThanItsCapacity) {
  Dialogue d("0.1\n1\n");
  Plow = 100;
  Phigh = 110;
  Listp();
  EXPECT_LE(Nlp, 101);
  EXPECT_NEAR(Lp[Nlp], 110, 1e-3);
}

TEST(Co2list, OffersDefaultsInsideTheWindow) {
  Dialogue d("\n");
  Xco2low = 0.1f;
  Xco2high = 0.9f;
  Listxco2();
  EXPECT_EQ(Values(Lxco2, Nlx), (std::vector<float>{0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 0.9f}));
  EXPECT_FLOAT_EQ(Lxh2o[1], 0.9f);
  EXPECT_NE(d.Screen().find("0.1 0.2 0.4 0.6 0.8 0.9  : use these x(CO2) ? "), std::string::npos) << d.Screen();
}

TEST(Co2list, TypedValuesKeepOnlyAscendingOnesInsideTheWindow) {
  Dialogue d("no\n0.5 0.3 0.7\n");
  Xco2low = 0.1f;
  Xco2high = 0.9f;
  Listxco2();
  EXPECT_EQ(Values(Lxco2, Nlx), (std::vector<float>{0.1f, 0.5f, 0.7f, 0.9f}));
  EXPECT_EQ(Xco2precision, 1);
}

TEST(Co2list, AsksDirectlyForNarrowOrOpenWindows) {
  for (double low : {0.3, 0.0001}) {
    Dialogue d("\n");
    Xco2low = low;
    Xco2high = 0.5;
    Listxco2();
    EXPECT_NE(d.Screen().find("x(CO2) in ascending order : "), std::string::npos);
    EXPECT_EQ(Nlx, 2);
  }
}

TEST(Activitylist, HoldsLogarithms) {
  Dialogue d("0.25\n");
  Alow = 0.2;
  Ahigh = 1;
  Lista();
  ASSERT_EQ(Nllna, 5);
  EXPECT_FLOAT_EQ(Llna[1], std::log(0.2f));
  EXPECT_NEAR(Llna[2], std::log(0.45), 1e-6);
  EXPECT_NEAR(Llna[4], std::log(0.95), 1e-6);
  EXPECT_EQ(Llna[5], 0.0f);
  EXPECT_EQ(Lnaprecision, 2);
}

TEST(Otherlists, RejectZeroAndNegativeAsTooSmall) {
  Dialogue d("-1\n0\n10\n");
  Mulow = -100;
  Muhigh = -50;
  Listmu();
  EXPECT_EQ(Nlmu, 6);
  std::string screen = d.Screen();
  std::size_t first = screen.find("\xB5 interval too small : max of 101 values\ntry again: \xB5 interval : ");
  ASSERT_NE(first, std::string::npos) << screen;
  EXPECT_NE(screen.find("too small", first + 5), std::string::npos);
}

TEST(Otherlists, UnknownCalculatedVariableIsAnInternalError) {
  struct Builder {
    void (*build)();
    const char* where;
  };
  for (Builder b : {Builder{Listxco2, "listxco2"}, Builder{Lista, "rstable"}, Builder{Listlna, "listlna"},
                    Builder{Listmu, "listmu"}}) {
    Dialogue d("0.1\n");
    Calcvariable = 2;
    Xco2low = 0.0001;
    Xco2high = 0.5;
    Alow = 0.2;
    Ahigh = 1;
    Lnalow = -2;
    Lnahigh = 0;
    Mulow = -10;
    Muhigh = 0;
    EXPECT_EQ(Stopstatus(b.build), 0);
    EXPECT_NE(d.Screen().find(std::string(" BOMBED in ") + b.where + " : unknown calcvariable"), std::string::npos)
        << d.Screen();
  }
}

}  // namespace
}  // namespace kd
