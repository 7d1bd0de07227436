#include "control/ptwindow.h"

#include <gtest/gtest.h>

#include "dialoguetest.h"

namespace kd {
namespace {

using controltest::Dialogue;
using controltest::Stopstatus;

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

INSTANTIATE_TEST_SUITE_P(
    Cases, Jointquestion,
    ::testing::Values(Jointcase{"defaults", "\n", 473, 1273, 0.1f, 20},
                      Jointcase{"point", "650 8\n", 923, 923, 8, 8},
                      Jointcase{"fivenumbers", "400 700 2 9 11\n", 673, 973, 2, 9},
                      Jointcase{"rejectedthenpoint", "5\n1 2 3\n650 8\n", 923, 923, 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Doptwindow, JointQuestionDialogue) {
  Dialogue d("5\n400 700 2 9\n");
  Doptwindow("window for the calculation", "", "", false);
  EXPECT_EQ(d.Screen(),
            "\nspecification of PT window:\nwindow for the calculation\nT low,high, P low,high : "
            "1 number input (0, 2 or 4 numbers expected): try again\nT low,high, P low,high : ");
}

TEST(Doptwindow, SixRejectedAnswersStop) {
  Dialogue d("1\n1\n1\n1\n1\n1\n\n");
  EXPECT_EQ(Stopstatus([] { Doptwindow("w", "", "", false); }), 0);
  EXPECT_NE(d.Screen().find("try again\n\n\n BOMBED in PT window : no sensible input\n"), std::string::npos)
      << d.Screen();
}

TEST(Doptwindow, SeparateQuestionsInTheGivenOrder) {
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
  for (Case c : {Case{673, 973, 2, 9, "PT window: 2.0 <=> 9.0 kbar; 400 <=> 700\xA1" "C (from script)\n"},
                 Case{923, 923, 8, 8, "at fixed P = 8.0 kbar and T = 650\xA1" "C (from script)\n"},
                 Case{673, 973, 8, 8, "T window: 400 <=> 700\xA1" "C at fixed P = 8.0 kbar (from script)\n"}}) {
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
    Dialogue d("no\n\n");
    Controlg.setTwindow = 2;
    Doptwindow("w", "", "", false);
    EXPECT_EQ(d.Screen(),
              "\nspecification of PT window:\nuse T window given in datafile ? w\nT low,high, P low,high : ");
  }
}

TEST(Univariantsetup, StrictWindowOfTheSolvedVariable) {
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
  Dialogue d("yes\n5 5\n400 700\n\n");
  Fluidtype = 1;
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

}  // namespace
}  // namespace kd
