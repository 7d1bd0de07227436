/*
 * Tests for the PT window dialogue Doptwindow and for the two setups built on it, Univariantsetup
 * and Diagramwindowsetup. Answers are fed through kdtest::Dialogue, and the tests check the exact
 * screen text and the global bounds Tlow, Thigh, Plow and Phigh. Temperatures are typed in Celsius
 * and held in kelvin; pressures are held in kbar. The script words Controlg.setTwindow and
 * setPwindow (0 given, 1 not given, 2 ask) decide whether Doptwindow echoes a datafile window,
 * asks whether to use it, or asks for numbers. Stopstatus catches the fatal stop that follows too
 * many bad answers.
 */
#include "control/ptwindow.h"

#include <gtest/gtest.h>

#include "control/controltest.h"

namespace kd {
namespace {

using kdtest::Dialogue;
using kdtest::Stopstatus;

// One row of the joint question: its answer lines and the window expected afterwards, in kelvin,
// so 650 typed gives 923.
struct Jointcase {
  const char* name;
  const char* answers;
  double tlow, thigh, plow, phigh;
};

class Jointquestion : public ::testing::TestWithParam<Jointcase> {};

TEST_P(Jointquestion, SetsBothWindows) {
  const Jointcase& c = GetParam();
  Dialogue d(c.answers);
  Doptwindow("window for the calculation", "", "", false);
  EXPECT_DOUBLE_EQ(Tlow, c.tlow);
  EXPECT_DOUBLE_EQ(Thigh, c.thigh);
  EXPECT_DOUBLE_EQ(Plow, c.plow);
  EXPECT_DOUBLE_EQ(Phigh, c.phigh);
}

// An empty answer gives the default window, and two numbers give a point window. Five numbers use
// only the first four, and answers of one or three numbers are asked again until a usable one
// comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Jointquestion,
    ::testing::Values(Jointcase{"defaults", "\n", 473, 1273, 0.1f, 20},
                      Jointcase{"point", "650 8\n", 923, 923, 8, 8},
                      Jointcase{"fivenumbers", "400 700 2 9 11\n", 673, 973, 2, 9},
                      Jointcase{"rejectedthenpoint", "5\n1 2 3\n650 8\n", 923, 923, 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Doptwindow, JointQuestionDialogue) {
  // The one-number answer prints its count message and the question again; the four numbers that
  // follow are then taken.
  Dialogue d("5\n400 700 2 9\n");
  Doptwindow("window for the calculation", "", "", false);
  EXPECT_EQ(d.Screen(),
            "\nspecification of PT window:\nwindow for the calculation\nT low,high, P low,high : "
            "1 number input (0, 2 or 4 numbers expected): try again\nT low,high, P low,high : ");
}

TEST(Doptwindow, SixRejectedAnswersStop) {
  // Six one-number answers use up every try, so the run stops fatally with the BOMBED line and the
  // empty seventh line is never used as a window.
  Dialogue d("1\n1\n1\n1\n1\n1\n\n");
  EXPECT_EQ(Stopstatus([] { Doptwindow("w", "", "", false); }), Statusfatal);
  EXPECT_NE(d.Screen().find("try again\n\n\n BOMBED in PT window : no sensible input\n"), std::string::npos)
      << d.Screen();
}

TEST(Doptwindow, SeparateQuestionsInTheGivenOrder) {
  // With the last argument true the P question comes first, each after its own text. From "2 5 9"
  // the first two numbers are taken, and the single 450 becomes the point window 723 K.
  Dialogue d("2 5 9\n450\n");
  Doptwindow("", "pressure text", "temperature text", true);
  EXPECT_EQ(d.Screen(),
            "\nspecification of PT window:\npressure text\nP window: P low,high : "
            "temperature text\nT window: T low,high : ");
  EXPECT_DOUBLE_EQ(Plow, 2);
  EXPECT_DOUBLE_EQ(Phigh, 5);
  EXPECT_DOUBLE_EQ(Tlow, 723);
  EXPECT_DOUBLE_EQ(Thigh, 723);
}

TEST(Doptwindow, ScriptWindowsEchoed) {
  struct Case {
    double tlow, thigh, plow, phigh;
    const char* echo;
  };
  // A range in both shows both, a point in both shows "at fixed" for each, and a point in one
  // shows that one as fixed beside the other's range. Tprecision 0 and Pprecision 1 set the
  // digits, so 2 shows as 2.0 and 400 as 400.
  for (Case c : {Case{673, 973, 2, 9, "PT window: 2.0 <=> 9.0 kbar; 400 <=> 700\xA1" "C (from script)\n"},
                 Case{923, 923, 8, 8, "at fixed P = 8.0 kbar and T = 650\xA1" "C (from script)\n"},
                 Case{673, 973, 8, 8, "T window: 400 <=> 700\xA1" "C at fixed P = 8.0 kbar (from script)\n"},
                 Case{923, 923, 2, 9, "P window: 2.0 <=> 9.0 kbar at fixed T = 650\xA1" "C (from script)\n"}}) {
    Dialogue d("");
    Tprecision = 0;
    Pprecision = 1;
    Controlg.setTwindow = 0;
    Controlg.setPwindow = 0;
    Tlow = c.tlow;
    Thigh = c.thigh;
    Plow = c.plow;
    Phigh = c.phigh;
    Doptwindow("w", "", "", false);
    EXPECT_EQ(d.Screen(), std::string("\nspecification of PT window:\n") + c.echo);
  }
}

TEST(Doptwindow, ScriptTemperatureWindowOnAsk) {
  {
    // Answering yes keeps and echoes the script T window and sets setTwindow to 0; setPwindow ends
    // at 1, so only the P window is then asked for.
    Dialogue d("yes\n1 5\n");
    Tprecision = 0;
    Pprecision = 1;
    Controlg.setTwindow = 2;
    Tlow = 673;
    Thigh = 973;
    Doptwindow("w", "", "", false);
    EXPECT_EQ(d.Screen(),
              "\nspecification of PT window:\nuse T window given in datafile ? "
              "T window: 400 <=> 700\xA1" "C (from script)\nP window: P low,high : ");
    EXPECT_EQ(Controlg.setTwindow, 0);
    EXPECT_EQ(Controlg.setPwindow, 1);
  }
  {
    // Answering no drops the datafile window and falls back to the caller's text and the joint
    // question.
    Dialogue d("no\n\n");
    Controlg.setTwindow = 2;
    Doptwindow("w", "", "", false);
    EXPECT_EQ(d.Screen(),
              "\nspecification of PT window:\nuse T window given in datafile ? w\nT low,high, P low,high : ");
  }
}

// One row of script words: the setTwindow and setPwindow words before and after the call, the
// answers, and the screen text that follows the heading.
struct Scriptwordcase {
  const char* name;
  Yesnoask t, p;
  const char* answers;
  const char* screen;  // after the heading
  Yesnoask tafter, pafter;
};

class Scriptwords : public ::testing::TestWithParam<Scriptwordcase> {};

TEST_P(Scriptwords, ResolvedEchoedAndAskedFor) {
  const Scriptwordcase& c = GetParam();
  Dialogue d(c.answers);
  Tprecision = 0;
  Pprecision = 1;
  Controlg.setTwindow = c.t;
  Controlg.setPwindow = c.p;
  Tlow = 673;
  Thigh = 973;
  Plow = 2;
  Phigh = 9;
  Doptwindow("w", "", "", false);
  EXPECT_EQ(d.Screen(), std::string("\nspecification of PT window:\n") + c.screen);
  EXPECT_EQ(Controlg.setTwindow, c.tafter);
  EXPECT_EQ(Controlg.setPwindow, c.pafter);
}

// Yes to both ends with no question. A no marks that window 1 and falls back to asking, jointly if
// both were asked about. A window already given (0) is echoed and only the other is asked for, and
// with setTwindow 1 the P question alone is put, after which T is always asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scriptwords,
    ::testing::Values(
        Scriptwordcase{"bothaskyes", 2, 2, "yes\n",
                       "use PT window given in datafile ? PT window: 2.0 <=> 9.0 kbar; 400 <=> 700\xA1" "C (from script)\n",
                       0, 0},
        Scriptwordcase{"bothaskno", 2, 2, "no\n\n", "use PT window given in datafile ? w\nT low,high, P low,high : ",
                       1, 1},
        Scriptwordcase{"tsetpask", 0, 2, "no\n\n",
                       "T window set; use P window given in datafile ? T window: 400 <=> 700\xA1" "C (from script)\n"
                       "P window: P low,high : ",
                       0, 1},
        Scriptwordcase{"taskpset", 2, 0, "no\n\n",
                       "P window set; use T window given in datafile ? P window : 2.0 <=> 9.0 kbar (from script)\n"
                       "T window: T low,high : ",
                       1, 0},
        Scriptwordcase{"tnonepask", 1, 2, "yes\n\n",
                       "use P window given in datafile ? P window : 2.0 <=> 9.0 kbar (from script)\n"
                       "T window: T low,high : ",
                       1, 0},
        Scriptwordcase{"tnonepset", 1, 0, "\n", "P window : 2.0 <=> 9.0 kbar (from script)\nT window: T low,high : ", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Doptwindow, RejectedAnswersOfBothKindsThenStop) {
  // One- and three-number answers alternate, each rejected with its own count message, until the
  // sixth try is spent and the BOMBED text follows.
  Dialogue d("1\n1 2 3\n1\n1\n1\n1 2 3\n\n");
  EXPECT_EQ(Stopstatus([] { Doptwindow("w", "", "", false); }), Statusfatal);
  const std::string one = "1 number input (0, 2 or 4 numbers expected): try again\n";
  const std::string three = "3 numbers input (0, 2 or 4 numbers expected): try again\n";
  const std::string q = "T low,high, P low,high : ";
  EXPECT_EQ(d.Screen().substr(0, d.Screen().find("\n\n BOMBED")),
            "\nspecification of PT window:\nw\n" + q + one + q + three + q + one + q + one + q + one + q + three);
}

TEST(Doptwindow, SixthAnswerMayStillBeUsable) {
  // Five rejected answers still leave a sixth try, and a valid point window there is accepted: 650
  // gives 923 K.
  Dialogue d("1\n1\n1\n1\n1\n650 8\n");
  Doptwindow("w", "", "", false);
  EXPECT_DOUBLE_EQ(Tlow, 923);
  EXPECT_DOUBLE_EQ(Phigh, 8);
}

TEST(Doptwindow, EmptySeparateAnswersGiveTheDefaultWindow) {
  Dialogue d("\n\n");
  // The defaults here are already in kelvin and replace whatever the bounds held, 3 in this test,
  // when both separate answers are empty.
  Controlg.defTlow = 500;
  Controlg.defThigh = 900;
  Controlg.defPlow = 1;
  Controlg.defPhigh = 12;
  Tlow = Thigh = Plow = Phigh = 3;
  Doptwindow("", "", "", false);
  EXPECT_EQ(d.Screen(), "\nspecification of PT window:\nT window: T low,high : P window: P low,high : ");
  EXPECT_DOUBLE_EQ(Tlow, 500);
  EXPECT_DOUBLE_EQ(Thigh, 900);
  EXPECT_DOUBLE_EQ(Plow, 1);
  EXPECT_DOUBLE_EQ(Phigh, 12);
}

// 273 is added to the typed single in single precision, in both questions.
TEST(Doptwindow, KelvinFormedInSinglePrecision) {
  // The expected value is summed in float as the code does, and the assertion makes sure it
  // differs from the double sum so the test can tell the two apart.
  const double kelvin = static_cast<float>(0.1f + 273.0f);
  ASSERT_NE(kelvin, 273.0 + static_cast<double>(0.1f));
  {
    Dialogue d("0.1 0.1 5 6\n");
    Doptwindow("w", "", "", false);
    EXPECT_EQ(Tlow, kelvin);
    EXPECT_EQ(Thigh, kelvin);
  }
  {
    Dialogue d("0.1\n5\n");
    Doptwindow("", "", "", false);
    EXPECT_EQ(Tlow, kelvin);
    EXPECT_EQ(Thigh, kelvin);
  }
}

// calctatp 0 solves T (Calcvariable 1) and anything else solves P. Only the solved variable's
// window must be a true range, and in the rows shown a nonzero Lnapos lets a point window pass.
TEST(Univariantsetup, WindowsCheckedByTheSolvedVariable) {
  struct Case {
    Yesnoask calctatp;
    int32_t lnapos;
    double tlow, thigh, plow, phigh;
    const char* screen;
  };
  // Only the second row complains: P is solved there and 5-5 is a point, so the answer 2 9 is read
  // in its place.
  for (Case c : {Case{0, 1, 673, 673, 5, 5, ""},
                 Case{1, 0, 673, 973, 5, 5, "P(low) must be less than P(high) : try again"},
                 Case{1, 0, 673, 673, 5, 9, ""}, Case{1, 2, 673, 673, 5, 5, ""}}) {
    Dialogue d("2 9\n");
    Controlg.calctatp = c.calctatp;
    Lnapos = c.lnapos;
    Tlow = c.tlow;
    Thigh = c.thigh;
    Plow = c.plow;
    Phigh = c.phigh;
    Univariantsetup();
    EXPECT_EQ(Calcvariable, c.calctatp == 0 ? 1 : 0);
    EXPECT_EQ(Othervariable, c.calctatp == 0 ? 0 : 1);
    if (*c.screen == '\0') EXPECT_EQ(d.Screen(), "");
    else EXPECT_NE(d.Screen().find(c.screen), std::string::npos) << d.Screen();
  }
}

TEST(Univariantsetup, StrictWindowOfTheSolvedVariable) {
  // The point T window 673-673 is refused for the solved T; the answer 400 700 gives 673-973 K,
  // while P keeps 5.
  Dialogue d("400 700\n");
  Controlg.calctatp = 0;
  Tlow = Thigh = 673;
  Plow = Phigh = 5;
  Univariantsetup();
  EXPECT_EQ(Calcvariable, 1);
  EXPECT_EQ(Othervariable, 0);
  EXPECT_NE(d.Screen().find("T(low) must be less than T(high) : try again"), std::string::npos) << d.Screen();
  EXPECT_DOUBLE_EQ(Tlow, 673);
  EXPECT_DOUBLE_EQ(Thigh, 973);
  EXPECT_DOUBLE_EQ(Plow, 5);
}

TEST(Diagramwindowsetup, PureWaterFluidGivesAZeroCo2Window) {
  // The answers are yes to T at P, P window 5 5, T window 400 700 and an empty interval. A pure
  // H2O fluid pins the CO2 window at 0 and Fixedxh2o at 1, and Fixedt is (673+973)/2 = 823.
  Dialogue d("yes\n5 5\n400 700\n\n");
  Fluidtype = Fluidh2o;
  H2opos = 1;
  Diagramwindowsetup(true);
  EXPECT_DOUBLE_EQ(Fixedp, 5);
  EXPECT_DOUBLE_EQ(Fixedt, 823);
  EXPECT_EQ(Nlp, 1);
  EXPECT_EQ(Nlt, 1);
  EXPECT_EQ(Xco2low, 0);
  EXPECT_EQ(Xco2high, 0);
  EXPECT_DOUBLE_EQ(Fixedxh2o, 1);
}

// Pressure at given temperature: the temperature list is built over the window,
// the pressure list holds the middle of its window.
TEST(Diagramwindowsetup, PressureAtTemperatureDialogue) {
  // The answers are no to T at P, T window 400 700, P window 2 9 and T interval 100. The T list
  // holds 400, 500, 600 and 700 (Nlt 4), and the single pressure is (2+9)/2 = 5.5.
  Dialogue d("no\n400 700\n2 9\n100\n");
  Tprecision = 0;
  Pprecision = 1;
  Diagramwindowsetup(true);
  EXPECT_EQ(d.Screen(),
            "calculate T at P (rather than P at T) ? \nspecification of PT window:\n"
            "T range over which P of reactions to be calculated\nT window: T low,high : "
            "P window within which reactions expected to lie\nP window: P low,high : "
            "T window : 400 <-> 700\xA1" "C :T interval : ");
  EXPECT_EQ(Calcvariable, 0);
  EXPECT_EQ(Nlt, 4);
  EXPECT_EQ(Nlp, 1);
  EXPECT_EQ(Lp[1], 5.5f);
  EXPECT_DOUBLE_EQ(Fixedt, 823);
  EXPECT_EQ(Nlx, 0);
  EXPECT_EQ(Nllna, 0);
}

}  // namespace
}  // namespace kd
