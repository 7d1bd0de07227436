/*
 * Checks the list builders that turn a window and a step into the values a calculation walks
 * through: Listt and Listp for temperature and pressure, Lista, Listlna and Listmu for the other
 * conditions, and Listxco2 for x(CO2). Each one asks for an interval at the console, where
 * Dialogue supplies the typed answers and records the screen. It refuses intervals that are not
 * positive, wider than the window, or that would need more than 101 values. It then steps from the
 * low end, appends the high end where the steps stop short of it, and sets the print precision of
 * its own condition and of the other axis. The lists are 1-based, with their counts kept in
 * separate globals.
 */
#include "control/listbuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/controltest.h"

namespace kd {
namespace {

using kdtest::Dialogue;
using kdtest::Stopstatus;

// Copies the first n entries into a vector so a whole list can be compared in one check.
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
        Tcase{"singlepoint", 673, 673, "", {673}, 1, 1, 1, ""},
        Tcase{"withinendtolerance", 673, 973.005, "100\n", {673, 773, 873, 973}, 4, 4, 4,
              "T window : 400 <-> 700.0050\xA1" "C : T interval : "}),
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
    // Calcreactions takes the script interval when setTinterval is 0 and echoes it; the
    // Calcaveragept block below has the same settings but asks, and 50 over the 300 window gives 7
    // values.
    Calcmode = Calcreactions;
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
    Calcmode = Calcaveragept;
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
  // Listt's step of 12.5 would leave Pprecision at 2, as the fraction case shows; the pressure
  // list with step 1 then sets Pprecision to 1 and Tprecision to 0.
  Listt();
  Listp();
  EXPECT_EQ(Nlp, 10);
  EXPECT_EQ(Pprecision, 1);
  EXPECT_EQ(Tprecision, 0);
  EXPECT_NE(d.Screen().find("P window :1 <-> 10 kbar :P interval : "), std::string::npos) << d.Screen();
}

TEST(Pressurelist, RejectionsAndSinglePoint) {
  {
    // Answers -1 and 20 are refused, 20 being wider than the 8 window, then 2 gives 2, 4, 6, 8 and
    // 10.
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
    // A single pressure asks nothing and leaves Tprecision as it was.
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
  // 0.1 is refused here, although 100 steps of 0.1 span the window exactly; step 1 then gives 11
  // values ending at 110.
  Dialogue d("0.1\n1\n");
  Plow = 100;
  Phigh = 110;
  Listp();
  EXPECT_LE(Nlp, 101);
  EXPECT_NEAR(Lp[Nlp], 110, 1e-3);
  EXPECT_EQ(Nlp, 11);
  EXPECT_NE(d.Screen().find("P interval too small : max of 101 pressures\ntry again: P interval : "),
            std::string::npos)
      << d.Screen();
}

TEST(Pressurelist, EndToleranceDecidesTheAppendedEnd) {
  // Stepping by 1 from 1 reaches 3: an end 0.00005 beyond that counts as reached, so the list
  // stops at 3 with three values, while an end 0.0005 beyond is appended as a fourth value.
  for (double high : {3.00005, 3.0005}) {
    Dialogue d("1\n");
    Plow = 1;
    Phigh = high;
    Listp();
    EXPECT_EQ(Nlp, high < 3.0001 ? 3 : 4) << high;
    EXPECT_EQ(Lp[Nlp], high < 3.0001 ? 3.0f : static_cast<float>(high));
  }
}

// Each value is the stored single value before it plus the interval, rounded
// to single: the steps drift from low + k d.
TEST(Pressurelist, ValuesAccumulatedInSinglePrecision) {
  Dialogue d("0.1\n");
  Plow = 10;
  Phigh = 11;
  Listp();
  ASSERT_EQ(Nlp, 11);
  float v = 10;
  for (int32_t i = 2; i <= 11; ++i) {
    v = static_cast<float>(static_cast<double>(v) + 0.1);
    EXPECT_EQ(Lp[i], v) << i;
  }
  // The sixth value misses 10.5, and the eleventh lands above 11, so the window's end is not
  // appended and the count stays 11.
  EXPECT_NE(Lp[6], 10.5f);
  EXPECT_GT(Lp[11], 11.0f);  // past the window's end: nothing appended
}

// The count of steps in double precision decides first: an interval whose
// steps need the window's end appended beyond the capacity is refused even
// where the single-precision values happen to reach that end.
TEST(Otherlists, DoublePrecisionCountRefusesOneValueTooMany) {
  // 0.99999 over the 100 window gives 100 whole steps that stop 0.001 short, so the end would be
  // appended as a 102nd value, and the step is refused; step 1 then gives 101 values ending at
  // -900.
  Dialogue d("0.99999\n1\n");
  Mulow = -1000;
  Muhigh = -900;
  Listmu();
  EXPECT_EQ(Nlmu, 101);
  EXPECT_EQ(Lmu[101], -900.0f);
  EXPECT_NE(d.Screen().find("\xB5 interval : \xB5 interval too small : max of 101 values\n"), std::string::npos)
      << d.Screen();
}

TEST(Temperaturelist, WindowWithDecimals) {
  Dialogue d("50\n");
  Tlow = 673.5;
  Thigh = 973.25;
  Listt();
  // Window ends with decimals print with their own decimals; one more step of 50 would reach
  // 973.5, past 973.25, so 973.25 is appended after 923.5, and the precisions become 2 and 3.
  EXPECT_EQ(d.Screen(), "T window : 400.5 <-> 700.25\xA1" "C : T interval : ");
  EXPECT_EQ(Values(Lt, Nlt), (std::vector<float>{673.5, 723.5, 773.5, 823.5, 873.5, 923.5, 973.25}));
  EXPECT_EQ(Tprecision, 2);
  EXPECT_EQ(Pprecision, 3);
}

TEST(Pressurelist, WindowWithDecimals) {
  Dialogue d("0.25\n");
  Plow = 0.5;
  Phigh = 2.25;
  Listp();
  EXPECT_EQ(d.Screen(), "P window :0.5 <-> 2.25kbar : P interval : ");
  EXPECT_EQ(Nlp, 8);
  EXPECT_EQ(Pprecision, 2);
  EXPECT_EQ(Tprecision, 1);
}

TEST(Scriptintervals, EchoedOnTheWindowLine) {
  struct Case {
    void (*build)();
    double t;             // the script's T or P interval
    const char* answers;
    const char* screen;
    int32_t count;
  };
  // Phase-diagram mode takes both script intervals when their set flags are 0; an interval too
  // small or too large is echoed, refused, and then asked for, and pressure intervals print with
  // one decimal, as 0.5 and 4.0.
  for (Case c : {Case{Listt, 12.5, "", "T window : 400 <-> 700\xA1" "C :T interval = 12.5 (from script)\n", 25},
                 Case{Listt, 2, "100\n",
                      "T window : 400 <-> 700\xA1" "C :T interval = 2 (from script)\n"
                      "T interval too small : max of 101 temperatures\ntry again: T interval : ",
                      4},
                 Case{Listp, 0.5, "", "P window :1 <-> 3 kbar :P interval = 0.5 (from script)\n", 5},
                 Case{Listp, 4, "1\n", "P window :1 <-> 3 kbar :P interval = 4.0 (from script)\n"
                                       "P interval too large : max P(high) - P(low) = 2.0\ntry again: P interval : ",
                      3}}) {
    Dialogue d(c.answers);
    Calcmode = Calcphasediagram;
    Controlg.setTinterval = Controlg.setPinterval = 0;
    Controlg.Tinterval = Controlg.Pinterval = static_cast<float>(c.t);
    Tlow = 673;
    Thigh = 973;
    Plow = 1;
    Phigh = 3;
    c.build();
    EXPECT_EQ(c.build == Listt ? Nlt : Nlp, c.count);
    EXPECT_EQ(d.Screen(), c.screen);
  }
}

TEST(Scriptintervals, AskedWhereTheScriptSaysAsk) {
  Dialogue d("yes\n");
  Calcmode = Calcreactions;
  // setPinterval 2 asks whether to use the script's interval; "yes" takes 1, giving 1, 2 and 3.
  Controlg.setPinterval = 2;
  Controlg.Pinterval = 1;
  Plow = 1;
  Phigh = 3;
  Listp();
  EXPECT_EQ(d.Screen(),
            "use the P interval in the datafile script ? P window :1 <-> 3 kbar :P interval = 1.0 (from script)\n");
  EXPECT_EQ(Nlp, 3);
}

struct Othercase {
  const char* name;
  void (*build)();
  double low, high;
  int32_t logconv, calcvariable;
  const char* answers;
  const char* screen;
  std::vector<float> expected;
  int32_t precision;  // of the list's condition
};

class Otherlistdialogue : public ::testing::TestWithParam<Othercase> {};

TEST_P(Otherlistdialogue, WindowRejectionAndList) {
  const Othercase& c = GetParam();
  Dialogue d(c.answers);
  Logconv = c.logconv;
  Calcvariable = c.calcvariable;
  // Both precisions start at 7, so the check below proves the builder resets the other axis:
  // Pprecision to 1 when Calcvariable is 0, otherwise Tprecision to 0.
  Tprecision = Pprecision = 7;
  Alow = Lnalow = Mulow = c.low;
  Ahigh = Lnahigh = Muhigh = c.high;
  c.build();
  EXPECT_EQ(d.Screen(), c.screen);
  bool mu = c.build == Listmu;
  std::vector<float> got = Values(mu ? Lmu : Llna, mu ? Nlmu : Nllna);
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << i;
  EXPECT_EQ(mu ? Muprecision : Lnaprecision, c.precision);
  EXPECT_EQ(c.calcvariable == 0 ? Pprecision : Tprecision, c.calcvariable == 0 ? 1 : 0);
}

// Worked cases: activity 0.2 to 1 with step 0.4 stores the logs of 0.2 and 0.6, then exactly 0 for
// the end; Logconv 1 titles the window "ln a" and 0 titles it "log a"; the precision follows the
// step, 0.125 giving 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Otherlistdialogue,
    ::testing::Values(
        Othercase{"activity", Lista, 0.2, 1, 1, 0, "1\n0.4\n",
                  "activity window : 0.2 <-> 1.0 : \nactivity interval : activity interval too large : \n"
                  "   max a(high) - a(low) =0.8\ntry again: activity interval : ",
                  {std::log(0.2f), static_cast<float>(std::log(0.6)), 0.0f},
                  2},
        Othercase{"activitytoosmall", Lista, 0.5, 1, 1, 0, "-0.25\n0.25\n",
                  "activity window : 0.5 <-> 1.0 : \nactivity interval : activity interval too small : max of 101 values\n"
                  "try again: activity interval : ",
                  {std::log(0.5f), static_cast<float>(std::log(0.75)), 0.0f},
                  2},
        Othercase{"lna", Listlna, -2, 0, 1, 1, "5\n0.5\n",
                  "ln a window : -2.0 <-> 0 : \nln a interval : interval too large : \n   max = 2.0\n"
                  "try again: interval : ",
                  {-2, -1.5, -1, -0.5, 0},
                  2},
        Othercase{"loga", Listlna, -1, -0.25, 0, 0, "0\n0.125\n",
                  "log a window : -1.0 <-> -0.25 : \nlog a interval : interval too small : max of 101 values\n"
                  "try again: interval : ",
                  {-1, -0.875, -0.75, -0.625, -0.5, -0.375, -0.25},
                  3},
        Othercase{"mu", Listmu, -100, -50, 1, 1, "60\n12.5\n",
                  "\xB5 window : -100.0 <-> -50.0 : \n\xB5 interval : \xB5 interval too large : "
                  "max \xB5(high) - \xB5(low) =50.0\ntry again: \xB5 interval : ",
                  {-100, -87.5, -75, -62.5, -50},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Otherlists, SinglePointAsksNothingAndKeepsTheCalculatedPrecision) {
  struct Case {
    void (*build)();
    double low, high;
    float value;
    int32_t precision;
  };
  // The mu window's high end -20.0005 lies within the end tolerance of -20, so the list holds only
  // -20; the single activity is stored as log 0.5.
  for (Case c : {Case{Lista, 0.5, 0.5, std::log(0.5f), 2}, Case{Listlna, -1.125, -1.125, -1.125f, 3},
                 Case{Listmu, -20, -20.0005, -20, 1}}) {
    Dialogue d("");
    Calcvariable = 2;  // not looked at for a single value
    Alow = Lnalow = Mulow = c.low;
    Ahigh = Lnahigh = Muhigh = c.high;
    c.build();
    bool mu = c.build == Listmu;
    EXPECT_EQ(mu ? Nlmu : Nllna, 1);
    EXPECT_FLOAT_EQ(mu ? Lmu[1] : Llna[1], c.value);
    EXPECT_EQ(mu ? Muprecision : Lnaprecision, c.precision);
    EXPECT_EQ(d.Screen(), "");
  }
}

TEST(Co2list, OffersDefaultsInsideTheWindow) {
  Dialogue d("\n");
  Xco2low = 0.1f;
  Xco2high = 0.9f;
  Listxco2();
  // The offered defaults inside 0.1 to 0.9 are 0.2, 0.4, 0.6 and 0.8, with the two window ends
  // added, and an empty answer accepts them; Lxh2o holds 1 minus each x(CO2), so its first value
  // is 0.9.
  EXPECT_EQ(Values(Lxco2, Nlx), (std::vector<float>{0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 0.9f}));
  EXPECT_FLOAT_EQ(Lxh2o[1], 0.9f);
  EXPECT_NE(d.Screen().find("0.1 0.2 0.4 0.6 0.8 0.9  : use these x(CO2) ? "), std::string::npos) << d.Screen();
}

TEST(Co2list, OfferedListWithItsPrecision) {
  struct Case {
    float low, high;
    const char* screen;
    std::vector<float> expected;
    int32_t precision;
  };
  for (Case c : {Case{0.01f, 0.99f,
                      "x(CO2) window : 0.01 <-> 0.99\n"
                      "0.01 0.05 0.1 0.2 0.4 0.6 0.8 0.9 0.95 0.99  : use these x(CO2) ? ",
                      {0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 0.95f, 0.99f},
                      2},
                 Case{0.15f, 0.85f,
                      "x(CO2) window : 0.15 <-> 0.85\n0.15 0.2 0.4 0.6 0.8 0.85  : use these x(CO2) ? ",
                      {0.15f, 0.2f, 0.4f, 0.6f, 0.8f, 0.85f},
                      2}}) {
    Dialogue d("y\n");
    Calcvariable = Solvedt;
    Tprecision = 5;
    Xco2low = c.low;
    Xco2high = c.high;
    Listxco2();
    EXPECT_EQ(d.Screen(), c.screen);
    EXPECT_EQ(Values(Lxco2, Nlx), c.expected);
    EXPECT_EQ(Lxh2o[Nlx], 1.0f - c.expected.back());
    EXPECT_EQ(Xco2precision, c.precision);
    // With Calcvariable Solvedt, Tprecision is reset from 5 to 0.
    EXPECT_EQ(Tprecision, 0);
  }
}

TEST(Co2list, TypedValuesKeepOnlyAscendingOnesInsideTheWindow) {
  // "no" lets values be typed: 0.3 is dropped because it is below the 0.5 before it, and the
  // window ends are added.
  Dialogue d("no\n0.5 0.3 0.7\n");
  Xco2low = 0.1f;
  Xco2high = 0.9f;
  Listxco2();
  EXPECT_EQ(Values(Lxco2, Nlx), (std::vector<float>{0.1f, 0.5f, 0.7f, 0.9f}));
  EXPECT_EQ(Xco2precision, 1);
}

TEST(Co2list, AsksDirectlyForNarrowOrOpenWindows) {
  // Both windows skip the offered list and ask for values directly; an empty answer leaves only
  // the two ends.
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
  // Step 0.25 from 0.2 gives 0.2, 0.45, 0.7 and 0.95, then the end 1, all stored as logarithms, so
  // the last is exactly 0.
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
  // Both -1 and 0 bring the too-small message, so it appears twice before 10 gives 6 values.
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
    // Calcvariable 2 is unknown to these builders: each stops with a fatal status and a message
    // naming where it stopped, Lista's under "rstable".
    Calcvariable = 2;
    Xco2low = 0.0001;
    Xco2high = 0.5;
    Alow = 0.2;
    Ahigh = 1;
    Lnalow = -2;
    Lnahigh = 0;
    Mulow = -10;
    Muhigh = 0;
    EXPECT_EQ(Stopstatus(b.build), Statusfatal);
    EXPECT_NE(d.Screen().find(std::string(" BOMBED in ") + b.where + " : unknown calcvariable"), std::string::npos)
        << d.Screen();
  }
}

}  // namespace
}  // namespace kd
