/*
 * Checks the shared input/output globals: the preference defaults that Resetioglobal puts in
 * Controlio, the fixed capacities of several global strings, the start values of flags, counters,
 * file handles and the Bitv and Nth tables, and that a reset closes an open file and points output
 * back at std::cout.
 */
#include "io/ioglobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/kdtest.h"

namespace kd {
namespace {

TEST(Ioglobal, PreferenceDefaults) {
  // Reset first, because Controlio and the other globals live for the whole process and an earlier
  // test may have changed them.
  Resetioglobal();
  const Controliorecord& c = Controlio;
  EXPECT_EQ(c.version, "");
  EXPECT_FALSE(c.memorysniff);
  EXPECT_FALSE(c.monitorheap);
  EXPECT_FALSE(c.debugit);
  EXPECT_TRUE(c.autoexit);
  EXPECT_EQ(c.filecreator, "R*ch");
  EXPECT_EQ(c.datafilename, "kdd.txt");
  EXPECT_EQ(c.outfilename, "kdo.txt");
  EXPECT_EQ(c.logfilename, "kdlog.txt");
  EXPECT_EQ(c.plotfilename, "kddr.txt");
  EXPECT_EQ(c.psfilename, "kdps.txt");
  EXPECT_TRUE(c.makelog);
  EXPECT_FALSE(c.makeps);
  EXPECT_TRUE(c.makeo);
  EXPECT_TRUE(c.dontwrap);
  EXPECT_EQ(c.pdatasuffix, "");
  EXPECT_EQ(c.datasuffix, "");
  EXPECT_EQ(c.pagelength, 0);
  EXPECT_EQ(c.pagewidth, 150);
  EXPECT_EQ(c.calcmode, -1);
  EXPECT_EQ(c.lsqdsmode, -1);
  EXPECT_TRUE(c.textdataset);
  EXPECT_TRUE(c.newmessages);
  EXPECT_TRUE(c.strictsyntax);
}

// Defaultcontrolio restores each preference this test changed but leaves version alone, so a
// version set at startup survives a return to defaults.
TEST(Ioglobal, DefaultsKeepTheVersion) {
  Resetioglobal();
  Controlio.version = "KORVANDELL 3.25";
  Controlio.makeps = true;
  Controlio.pagewidth = 80;
  Controlio.datasuffix = "mp";
  Defaultcontrolio(Controlio);
  EXPECT_EQ(Controlio.version, "KORVANDELL 3.25");
  EXPECT_FALSE(Controlio.makeps);
  EXPECT_EQ(Controlio.pagewidth, 150);
  EXPECT_EQ(Controlio.datasuffix, "");
}

// Each lambda assigns a text to one global and returns the text that global then holds;
// kdtest::Expectcapacity receives that function and the expected capacity.
TEST(Ioglobal, StringsKeepWhatFitsTheirCapacity) {
  Resetioglobal();
  struct Case {
    const char* string;
    std::function<std::string(const std::string&)> store;
    int capacity;
  };
  // Only Nth[1] is written here; OrdinalWords checks that every entry up to 50 fits in 5
  // characters.
  const std::vector<Case> cases = {
      {"filecreator", [](const std::string& t) { return (Controlio.filecreator = t).str(); }, 4},
      {"datasuffix", [](const std::string& t) { return (Controlio.datasuffix = t).str(); }, 14},
      {"Wstr", [](const std::string& t) { return (Wstr = t).str(); }, 255},
      {"Whenstring", [](const std::string& t) { return (Whenstring = t).str(); }, 255},
      {"Applspec", [](const std::string& t) { return (Applspec = t).str(); }, 255},
      {"Pdatafilename", [](const std::string& t) { return (Pdatafilename = t).str(); }, 14},
      {"Nth", [](const std::string& t) { return (Nth[1] = t).str(); }, 5},
  };
  for (const Case& c : cases) {
    // All cases run in one test, so the trace names the global in any failure.
    SCOPED_TRACE(c.string);
    kdtest::Expectcapacity(c.store, c.capacity);
  }
}

TEST(Ioglobal, StartValues) {
  Resetioglobal();
  EXPECT_EQ(Whatsopen, 0);
  EXPECT_FALSE(Dataopen);
  EXPECT_TRUE(Wstr.empty() && Pstr.empty() && Ostr.empty() && Whenstring.empty());
  EXPECT_EQ(Memoryinfo.greateststack, 0);
  EXPECT_EQ(Memoryinfo.smallestmaxblock, 0);
  EXPECT_EQ(Memoryinfo.heaptotal, 0);
  // Every file handle must be closed after a reset, not only Out.
  for (platform::Textfile* f : {&Out, &Logfile, &Psfile, &Ofile, &Data}) EXPECT_FALSE(f->Isopen());
  // Bitv[k] must equal 2 to the power k for k from 0 to 30, e.g. Bitv[3] is 8.
  for (int k = 0; k <= 30; ++k) EXPECT_EQ(Bitv[k], int64_t{1} << k) << k;
}

TEST(Ioglobal, OrdinalWords) {
  Resetioglobal();
  std::set<std::string> seen;
  // Entries 1 to 50 must be non-empty and at most 5 characters; the set then proves all 50 texts
  // differ.
  for (int k = 1; k <= 50; ++k) {
    EXPECT_FALSE(Nth[k].empty()) << k;
    EXPECT_LE(Nth[k].length(), 5) << k;
    seen.insert(Nth[k].str());
  }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(Nth[1], "1st");
  EXPECT_EQ(Nth[22], "22nd");
  EXPECT_EQ(Nth[50], "50th");
}

// Out is written while a Console redirects output; the reset must close it, zero Whatsopen and
// Memoryinfo, and make platform::Output() std::cout again.
TEST(Ioglobal, ResetClosesFilesAndRestoresTheConsole) {
  kdtest::Tempfolder folder;
  {
    kdtest::Console console;
    Out.Bind("kdo.txt");
    Out.Create();
    Out.Write("line\n");
    Whatsopen = Toscreen | Tomain;
    Memoryinfo.heaptotal = 99;
    Resetioglobal();
    EXPECT_FALSE(Out.Isopen());
    EXPECT_EQ(Whatsopen, 0);
    EXPECT_EQ(Memoryinfo.heaptotal, 0);
    EXPECT_EQ(&platform::Output(), &std::cout);
  }
  // The file is read after the Console scope ends and must still hold the line written before the
  // reset.
  EXPECT_EQ(kdtest::Readfile("kdo.txt"), "line\n");
}

}  // namespace
}  // namespace kd
