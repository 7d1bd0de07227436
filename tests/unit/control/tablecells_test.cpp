/*
 * Checks the cell writers for the temperature, pressure and x(CO2) columns of a table, each
 * appending one value to a line that here starts with "|" so any leading spaces show. Values
 * inside the window print with the set precision, and values outside it get a one-character
 * marker. A width of zero gives the shortest form, and a negative width pads on the right.
 */
#include "control/tablecells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/channels.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

class Tablecells : public ::testing::Test {
 protected:
  void SetUp() override {
    Resetioglobal();
    Resetchannels();
    Resetkdglobal();
    Tlow = 673;    // 400 C
    Thigh = 1073;  // 800 C
    Plow = 0.001;
    Phigh = 12;
    Xco2low = 0.1;
    Xco2high = 0.9;
    Tprecision = 0;
    Pprecision = 1;
  }
  void TearDown() override { Resetkdglobal(); }
};

std::string Cellt(float t, int32_t width) {
  Str255 line = "|";
  Writet(t, width, line);
  return line.str();
}

std::string Cellp(float p, int32_t width) {
  Str255 line = "|";
  Writep(p, width, line);
  return line.str();
}

std::string Cellx(float x, int32_t width) {
  Str255 line = "|";
  Writexco2(x, 0, width, line);
  return line.str();
}

TEST_F(Tablecells, TemperatureMarks) {
  struct Case { float t; int32_t width; const char* cell; };
  // Traced from the cases: below Tlow prints "-", above Thigh "+", 1e20 and beyond "*", and -1e21
  // a blank of the given width; 550.5 at precision 0 rounds to 551, and 300 at width 8 is still
  // "-".
  for (auto c : std::vector<Case>{{400, 6, "|   400"},     {800, 6, "|   800"},   {399.9f, 6, "|     -"},
                                  {800.1f, 6, "|     +"},   {1e21f, 6, "|     *"}, {1e20f, 6, "|     *"},
                                  {-1e21f, 6, "|      "},   {-1e21f, 0, "|"},    {300, 8, "|       -"},
                                  {550.5f, 0, "|551"},      {550.4f, -5, "|550  "}, {-1e21f, -3, "|   "}})
    EXPECT_EQ(Cellt(c.t, c.width), c.cell) << c.t;
  // Far outside the window the markers do not depend on it.
  Tlow = 323;
  Thigh = 3000;
  EXPECT_EQ(Cellt(1e21f, 2), "| *");
  EXPECT_EQ(Cellt(-1e21f, 2), "|  ");
}

TEST_F(Tablecells, TemperatureDecimals) {
  Tprecision = 1;
  EXPECT_EQ(Cellt(550.46f, 7), "|  550.5");
  Tprecision = 2;
  EXPECT_EQ(Cellt(400, 0), "|400.00");
}

TEST_F(Tablecells, PressureDecimalsFollowTheSize) {
  struct Case { float p; int32_t precision; const char* cell; };
  // The cases show one more decimal for each tenfold step below 1: at Pprecision 1, 5 gives 5.0,
  // 0.5 gives 0.50 and 0.005 gives 0.0050, while Pprecision 0 still gives 12.0.
  for (auto c : std::vector<Case>{{5, 1, "|5.0"},        {0.5f, 1, "|0.50"}, {0.05f, 1, "|0.050"},
                                  {0.005f, 1, "|0.0050"}, {5, 3, "|5.000"}, {0.5f, 3, "|0.500"},
                                  {12, 0, "|12.0"}})
  {
    Pprecision = c.precision;
    EXPECT_EQ(Cellp(c.p, 0), c.cell) << c.p;
  }
}

TEST_F(Tablecells, PressureMarks) {
  struct Case { float p; int32_t width; const char* cell; };
  for (auto c : std::vector<Case>{{12.1f, 5, "|    +"}, {0.0005f, 5, "|    -"}, {2e20f, 5, "|    *"},
                                  {-1e21f, 5, "|     "}, {-1e21f, 0, "| "},     {12, 6, "|  12.0"}})
    EXPECT_EQ(Cellp(c.p, c.width), c.cell) << c.p;
}

TEST_F(Tablecells, CarbonDioxideFractions) {
  struct Case { float x; int32_t width; const char* cell; };
  // Fractions print with only the decimals they need, 0.125 taking three, and values outside the
  // 0.1 to 0.9 window get the same markers as temperatures.
  for (auto c : std::vector<Case>{{0.5f, 0, "|0.5"},   {0.25f, 0, "|0.25"}, {0.125f, 6, "| 0.125"},
                                  {0.1f, 0, "|0.1"},   {0.9f, 0, "|0.9"},   {0.05f, 3, "|  -"},
                                  {0.95f, 3, "|  +"},  {1e20f, 3, "|  *"},  {-1e21f, 0, "| "},
                                  {-1e21f, 3, "|   "}})
    EXPECT_EQ(Cellx(c.x, c.width), c.cell) << c.x;
}

}  // namespace
}  // namespace kd
