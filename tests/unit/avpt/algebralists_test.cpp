// Reference values: tests/reference/avpt_lists.py.
#include "avpt/algebralists.h"

#include <gtest/gtest.h>

#include <string>

#include "avpttest.h"
#include "engine/reactiondg.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Linearrock;

// The end-member block that Specialtables writes: two blank lines, then a Transpose list with one
// row per end-member giving its name, ln a and sd(ln a), then a blank line.
const char* const Endmemberlist =
    "\n"
    "\n"
    "{name,lna,sdlna}=Transpose[{\n"
    "  {     A,   -0.223,    0.063},\n"
    "  {     B,   -0.511,    0.083},\n"
    "  {     C,   -0.105,    0.033},\n"
    "  {     D,   -0.693,    0.100},\n"
    "  {     E,   -0.357,    0.071},\n"
    "  {     F,   -0.916,    0.150}}];\n"
    "\n";

// The block written right after the end-member one: the reaction matrix r (one row per reaction,
// one column per end-member A..F), each reaction's a, b, c, lnK and sdlnK, then cova, whose
// entries are the same as the enthalpy covariances Calccov is expected to give.
const char* const Otherlists =
    "r = {\n"
    "  { -1,   1,   0,   0,   0,   0},\n"
    "  { -1,   0,  -1,   1,   0,   0},\n"
    "  {  0,  -1,  -1,   0,   1,   0},\n"
    "  { -1,   0,  -2,   0,   0,   1}};\n"
    "\n"
    "{a,b,c,lnK,sdlnK}=Transpose[{\n"
    "  {  -2.60,   0.01000,   -0.500,   -0.288,    0.104},\n"
    "  {  -4.80,   0.01500,   -0.600,   -0.365,    0.123},\n"
    "  { -10.70,   0.01500,   -0.400,    0.260,    0.115},\n"
    "  {  -6.80,   0.02000,   -0.700,   -0.482,    0.176}}];\n"
    "\n"
    "cova = {\n"
    "  {    1.6400,     1.0000,    -0.6400,     1.0000},\n"
    "  {    1.0000,     2.8000,     0.3600,     1.7200},\n"
    "  {   -0.6400,     0.3600,     2.0000,     0.7200},\n"
    "  {    1.0000,     1.7200,     0.7200,     4.6900}};\n";

// The linear rock at 800 K and 10.5 kbar with the log and the
// plotting-program file open.
struct Listrock : Linearrock {
  kdtest::Tempfolder folder;
  Listrock() {
    // Calclnklist runs after the fixed point and the open files are in place, so Specialtables
    // finds lnK ready for the rows of the list.
    Averagepat({800});
    Logfile.Bind("kdlog.txt");
    Logfile.Create();
    Ofile.Bind("kddr.txt");
    Ofile.Create();
    // Screen, log and plot are all marked open; which file gets the lists then depends only on
    // Controlio.makeo.
    Whatsopen = Toscreen | Tolog | Toplot;
    Calclnklist();
  }
  // The test bodies close both files before reading them, so these closes can run a second time on
  // files already closed.
  ~Listrock() {
    Logfile.Close();
    Ofile.Close();
  }
};

TEST(Specialtables, ToThePlottingProgramFileOrElseToTheLog) {
  // A fresh rock for each makeo value, so each pass starts with newly created, empty files.
  for (const bool makeo : {true, false}) {
    Listrock rock;
    Controlio.makeo = makeo;
    Specialtables();
    // Closing before reading makes sure everything written is in the files when Readfile looks.
    Logfile.Close();
    Ofile.Close();
    const std::string lists = std::string(Endmemberlist) + Otherlists;
    // With makeo the whole text goes to kddr.txt and the log stays empty; without it the same text
    // goes to the log; the screen gets nothing either way.
    EXPECT_EQ(kdtest::Readfile("kddr.txt"), makeo ? lists : "") << makeo;
    EXPECT_EQ(kdtest::Readfile("kdlog.txt"), makeo ? "" : lists) << makeo;
    EXPECT_EQ(rock.console.Screen(), "") << makeo;
  }
}

TEST(Specialtables, AFluidEndMemberShowsTheLnOfItsMoleFraction) {
  const struct {
    double xh2o;
    const char* row;
  } cases[] = {
      {0.25, "  {     C,   -1.386,        0},\n"},
      {0.0, "  {     C,        0,        0},\n"},  // no fluid: no fluid term
  };
  for (const auto& c : cases) {
    Listrock rock;
    // Position 3 is C, so C becomes the fluid end-member: its row shows ln of the fixed mole
    // fraction with sd 0 (ln 0.25 = -1.386), and with no fluid both numbers are 0.
    H2opos = 3;
    Fixedxh2o = c.xh2o;
    Specialtables();
    Ofile.Close();
    const std::string file = kdtest::Readfile("kddr.txt");
    // The row is looked for between the B row and the start of the D row, so it must also stay in
    // C's place.
    EXPECT_NE(file.find("  {     B,   -0.511,    0.083},\n" + std::string(c.row) + "  {     D,"), std::string::npos)
        << c.xh2o << "\n"
        << file;
  }
}

}  // namespace
}  // namespace kd
