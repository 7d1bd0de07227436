/*
 * Checks the activity report and the choice between a Schreinemakers analysis and all reactions.
 * Activityset is a Curveset with the given end-members, activities and typed console answers, and
 * the H2O, CO2 and axis positions looked up by name. Each test sets the globals it needs
 * (Activity, Sdactivity, Control3, Doallreactions), calls the global routine, and compares what
 * reached the console screen.
 */
#include "ptx/menuentries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Curveset;

// An end-member's name, its activity and its sd; the report prints sd/a as sd(ln a), so a 0.5 with
// sd 0.05 shows 0.10000 and 0.99899 with sd 0.01 shows 0.01001.
struct Member {
  const char* name;
  double a, sd;
};

// Working end-members with their activities; H2O, CO2 and the activity on
// an axis (ax) at their places.
struct Activityset : Curveset {
  // The answers are typed into the console before anything runs, so a routine that asks reads them
  // in order.
  explicit Activityset(const std::vector<Member>& members, const std::string& answers = "")
      : Curveset() {
    console.Type(answers);
    for (const Member& m : members) {
      // Activities go in at whatever index Next gives for the name, so tests never depend on
      // end-member order.
      const int32_t i = Next(m.name);
      Activity[i] = m.a;
      Sdactivity[i] = m.sd;
    }
    H2opos = Place("H2O");
    Co2pos = Place("CO2");
    Lnapos = Place("ax");
  }
};

// Up to three end-members away from unity are listed one per row. From four on, the report
// switches to a table of every end-member but H2O and CO2, including those at unity (and, 1.00)
// and the axis.
TEST(Activityreport, ShortListUpToThreeBlocksFromFour) {
  struct Case {
    const char* label;
    std::vector<Member> members;
    const char* screen;
  };
  const Case cases[] = {
      {"0.999 counts as unity; H2O, CO2 and the axis are never reported",
       {{"ky", 0.999, 0.01}, {"H2O", 0.5, 0.1}, {"CO2", 0.5, 0.1}, {"ax", 0.2, 0.1}},
       "\nUnit activities\n"},
      {"just below 0.999",
       {{"ky", 0.99899, 0.01}, {"H2O", 1, 0}},
       "\nUnit activities except :\n"
       "     name        a sd(ln a)\n"
       "       ky    0.999  0.01001\n"},
      {"three",
       {{"ky", 0.5, 0.05}, {"and", 1, 0}, {"sill", 0.8, 0.08}, {"br", 0.9, 0.09}},
       "\nUnit activities except :\n"
       "     name        a sd(ln a)\n"
       "       ky    0.500  0.10000\n"
       "     sill    0.800  0.10000\n"
       "       br    0.900  0.10000\n"},
      {"four: every end-member but the fluid's",
       {{"ky", 0.5, 0.05}, {"H2O", 1, 0}, {"and", 1, 0}, {"sill", 0.8, 0.08}, {"br", 0.9, 0.09},
        {"ax", 0.3, 0}, {"per", 0.7, 0.14}, {"CO2", 1, 0}},
       "\n"
       "                 ky      and     sill       br       ax      per\n"
       "a             0.500     1.00    0.800    0.900    0.300    0.700\n"
       "sd(ln a)    0.10000        0  0.10000  0.10000        0  0.20000\n"},
  };
  // A fresh Activityset per case, so no activity or screen text carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Activityset set(c.members);
    Activityreport();
    EXPECT_EQ(set.console.Screen(), c.screen);
  }
}

// Seventeen reported end-members split into table blocks of at most eight columns: e1..e8,
// e9..e16, then e17 alone.
TEST(Activityreport, SeventeenEndMembersInBlocksOfEightEightAndOne) {
  std::vector<std::string> names;
  std::vector<Member> members{{"H2O", 1, 0}};
  for (int i = 1; i <= 17; ++i) names.push_back("e" + std::to_string(i));
  // Each Member keeps a pointer into a string of names, so names is filled completely first and
  // kept alive for the whole test.
  for (const std::string& n : names) members.push_back({n.c_str(), 0.5, 0.05});
  members.push_back({"CO2", 1, 0});
  Activityset set(members);
  Activityreport();
  const std::string a = "    0.500", sd = "  0.10000";
  std::string first = "\n          ", second = "\n          ", third = "\n          ";
  // Every value is 0.5 with sd 0.05, so the rows built for the first block serve the second
  // unchanged.
  std::string rowa1 = "a         ", rowsd1 = "sd(ln a)  ";
  for (int i = 1; i <= 8; ++i) {
    // Names are right-aligned in 9-character columns after a 10-character row label; names[i + 7]
    // gives e9..e16 for the second block.
    first += std::string(9 - names[i - 1].size(), ' ') + names[i - 1];
    second += std::string(9 - names[i + 7].size(), ' ') + names[i + 7];
    rowa1 += a;
    rowsd1 += sd;
  }
  third += "      e17";
  EXPECT_EQ(set.console.Screen(), first + "\n" + rowa1 + "\n" + rowsd1 + "\n" + second + "\n" + rowa1 + "\n" +
                                      rowsd1 + "\n" + third + "\na             0.500\nsd(ln a)    0.10000\n");
}

// Yes and No from the control records set the choice without printing anything; Ask prints the
// question and reads a code. Both 1 and -1 select all reactions, and 0 selects Schreinemakers.
TEST(Chooseanalysis, FromTheScriptOrAsked) {
  const std::string question =
      "\nrequired action:\n"
      " 0: do Schreinemakers (reactions which cannot be stable in the \n"
      "     window not calculated)\n"
      " 1: calculate all reactions within the window regardless of stability\n"
      "code : ";
  struct Case {
    Yesnoask doallr;
    const char* typed;
    bool all;
    std::string screen;
  };
  const Case cases[] = {
      {Yes, "", true, ""},
      {No, "", false, ""},
      {Ask, "0\n", false, question},
      {Ask, "1\n", true, question},
      {Ask, "-1\n", true, question},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Activityset set({}, c.typed);
    Control3.doallr = c.doallr;
    // Preset to the opposite of the expected value, so the check proves Chooseanalysis wrote it.
    Doallreactions = !c.all;
    Chooseanalysis();
    EXPECT_EQ(Doallreactions, c.all);
    EXPECT_EQ(set.console.Screen(), c.screen);
    EXPECT_EQ(Control3.doallr, c.doallr);  // the answer is not kept for the next calculation
  }
}

}  // namespace
}  // namespace kd
