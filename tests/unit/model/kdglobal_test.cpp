/*
 * Checks the global state of the model. It covers name lists sized to the entries they name,
 * fixed-capacity strings, Resetkdglobal and the machine epsilon from Findmacheps. Each list case
 * gives a lambda that writes one entry and reports whether the value stuck, plus the last index
 * the list must hold; each string case gives a lambda that stores a text and reads it back. The
 * shared helpers Expectlastentry and Expectcapacity do the probing at and past those limits.
 */
#include "model/kdglobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/capacities.h"
#include "model/solvervars.h"
#include "support/kdtest.h"

namespace kd {
namespace {

// Each list of names covers every entry of what it names, and an index past
// that stops the run instead of writing beyond the list.
TEST(Kdglobal, NameListsCoverWhatTheyNameAndStopPastIt) {
  struct Case {
    const char* list;
    std::function<bool(long)> keeps;
    long last;
  };
  // Each last index is taken from the bound it names (Activity's upper bound, Maxworkem,
  // Xvector::hi, Maxapices), so the cases follow those constants if they change.
  const std::vector<Case> cases = {
      {"Name, one for each working end-member's activity", [](long i) { return (Name[i] = "q") == "q"; },
       decltype(Activity)::hi},
      {"Munames, one for each end-member a chemical potential may stand for",
       [](long i) { return (Munames[i] = "H2O") == "H2O"; }, Maxworkem},
      {"Xname, one for each solver variable", [](long i) { return (Xname[i] = "x(g)") == "x(g)"; }, Xvector::hi},
      {"Projnames, one for each apex of the projection plane", [](long i) { return (Projnames[i] = "ky") == "ky"; },
       Maxapices},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    kdtest::Expectlastentry(c.keeps, c.last);
  }
}

// Each string keeps whole the longest text it is given in a run, and cuts
// what is longer instead of overrunning.
TEST(Kdglobal, StringsKeepTheirLongestTextsAndCutTheRest) {
  // endmember and line are exactly Maxname and Maxlinelength characters long, the longest texts
  // those strings must keep whole.
  const std::string endmember(Maxname, 'n');
  const std::string line(Maxlinelength, 'l');
  struct Case {
    const char* string;
    std::function<std::string(const std::string&)> store;
    std::vector<std::string> kept;  // texts that must be kept whole
    int capacity;
  };
  // store reads the string back with str() after the assignment, so a cut text comes back shorter
  // than the one given. Compname and Elname are both probed at index 1 against the capacity
  // Maxoxname.
  const std::vector<Case> cases = {
      {"Compname, the oxide names", [](const std::string& t) { return (Compname[1] = t).str(); },
       {"SiO2", "Al2O3", "Cl2O", "ZrO2"}, Maxoxname},
      {"Elname, the element names", [](const std::string& t) { return (Elname[1] = t).str(); }, {"Si", "Cl", "e"},
       Maxoxname},
      {"Datafilenamesuffix, a suffix as long as a name",
       [](const std::string& t) { return (Datafilenamesuffix = t).str(); }, {endmember}, Maxname},
      {"Lnaname, any end-member name", [](const std::string& t) { return (Lnaname = t).str(); }, {endmember}, Maxname},
      {"Runname, a whole line", [](const std::string& t) { return (Runname = t).str(); }, {line}, Maxlinelength},
      {"When1, the dataset's whole identification line", [](const std::string& t) { return (When1 = t).str(); },
       {line}, Maxlinelength},
      {"Pseudostring, the marks of the 101 places of a summary line",
       [](const std::string& t) { return (Pseudostring = t).str(); }, {std::string(101, '+')}, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.string);
    for (const std::string& text : c.kept) EXPECT_EQ(c.store(text), text);
    kdtest::Expectcapacity(c.store, c.capacity);
  }
}

TEST(Kdglobal, ResetReleasesTheBlocksAndClearsTheState) {
  // A block, the calculation mode, a loop counter, a real and one name are all set, so that each
  // of them shows whether Resetkdglobal cleared it.
  C = std::make_unique<Cblock>();
  Calcmode = Calcphasediagram;
  Bigloop = 2;
  Tlow = 800;
  Name[3] = "q";
  Resetkdglobal();
  EXPECT_FALSE(C);
  EXPECT_EQ(Calcmode, 0);
  EXPECT_EQ(Bigloop, 0);
  EXPECT_EQ(Tlow, 0.0);
  EXPECT_TRUE(Name[3].empty());
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

TEST(Kdglobal, MachepsIsTwoToTheMinus53) {
  Findmacheps();
  // 0x1p-53 is half the gap between 1.0 and the next larger double, and the value must match
  // exactly.
  EXPECT_EQ(Macheps, 0x1p-53);
  // Resetting afterwards keeps this Macheps from carrying over into later tests.
  Resetkdglobal();
}

}  // namespace
}  // namespace kd
