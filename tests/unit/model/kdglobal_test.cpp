#include "model/kdglobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

TEST(Kdglobal, ListsHoldTheirLastEntryAndStopPastIt) {
  struct Case {
    const char* list;
    std::function<bool(long)> keeps;
    long last;
  };
  const std::vector<Case> cases = {
      {"Name", [](long i) { return (Name[i] = "q") == "q"; }, 50},
      {"Munames", [](long i) { return (Munames[i] = "H2O") == "H2O"; }, 50},
      {"Xname", [](long i) { return (Xname[i] = "x(g)") == "x(g)"; }, 42},
      {"Projnames", [](long i) { return (Projnames[i] = "ky") == "ky"; }, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    kdtest::Expectlastentry(c.keeps, c.last);
  }
}

TEST(Kdglobal, StringsKeepWhatFitsTheirCapacity) {
  struct Case {
    const char* string;
    std::function<std::string(const std::string&)> store;
    int capacity;
  };
  const std::vector<Case> cases = {
      {"Compname", [](const std::string& t) { return (Compname[1] = t).str(); }, 5},
      {"Elname", [](const std::string& t) { return (Elname[1] = t).str(); }, 5},
      {"Datafilenamesuffix", [](const std::string& t) { return (Datafilenamesuffix = t).str(); }, 14},
      {"Lnaname", [](const std::string& t) { return (Lnaname = t).str(); }, 14},
      {"Runname", [](const std::string& t) { return (Runname = t).str(); }, 255},
      {"When1", [](const std::string& t) { return (When1 = t).str(); }, 255},
      {"Pseudostring", [](const std::string& t) { return (Pseudostring = t).str(); }, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.string);
    kdtest::Expectcapacity(c.store, c.capacity);
  }
}

TEST(Kdglobal, ResetReleasesTheBlocksAndClearsTheState) {
  C = std::make_unique<Cblock>();
  Calcmode = 3;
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
  EXPECT_EQ(Macheps, 0x1p-53);
  Resetkdglobal();
}

}  // namespace
}  // namespace kd
