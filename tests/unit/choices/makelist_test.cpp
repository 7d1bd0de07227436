/*
 * Tests the menu-4 list, Domakelist, against small generated datasets in a temporary folder. The
 * fixture resets the shared global stores, sends output to the screen only and writes an
 * old-layout dataset file. Each test types one answer to the system question and compares the
 * screen after that question with a table built from the same padding helpers. The cases cover the
 * component prompt, columns chosen by oxide, element or code, the full list on an empty or unknown
 * answer, batching with repeated headings, and the fatal stop on a large code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "choices/makelist.h"
#include "control/setup.h"
#include "dataset/readthermo.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "support/kdtest.h"

namespace kd {
namespace {

// Menu 4 in a fresh folder on the dataset "kddst.txt", with the screen only.
struct Makelist : ::testing::Test, kdtest::Console {
  kdtest::Tempfolder folder;

  // Each store is reset before Overallsetup so every test starts from the same globals. The run is
  // then set to write to the screen only, with no log and no o-file, in list mode with a single
  // big and little loop.
  void SetUp() override {
    Resetkdglobal();
    Resetendmembers();
    Resetreadthermo();
    Overallsetup();
    Whatsopen = Toscreen;
    Controlio.pdatasuffix = "t";
    Controlio.makelog = false;
    Controlio.makeo = false;
    Bigloop = 1;
    Littleloop = 1;
    Calcmode = Calclist;
  }
  // Resets again after the test so that settings made here do not carry into the next test.
  void TearDown() override {
    Resetendmembers();
    Resetkdglobal();
    Resetioglobal();
  }

  // An old-layout dataset: one entry per composition (name, oxide pairs).
  void Write(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The body is the entry count, then two lines per entry (the name, a 1, the pairs given, a
    // closing 0, then a fixed row of ten numbers), then a triangle of zeros and a title line; for
    // two entries the triangle rows are "0 0 " and "0 ".
    std::string body = std::to_string(entries.size()) + "\n";
    for (const auto& [name, oxides] : entries) body += name + " 1 " + oxides + " 0\n 1 2 3 4 5 6 7 8 9 0\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (std::size_t j = i; j < entries.size(); ++j) body += "0 ";
      body += "\n";
    }
    body += "test set\n";
    kdtest::Writefile("kddst.txt", body);
  }

  // What the list wrote after the question.
  std::string Run(const std::string& answer) {
    // If the question never appears, the expectation fails and the whole screen is returned, so
    // the failure output shows what was written instead.
    Type(answer + "\n");
    Domakelist();
    std::string s = Screen();
    std::string q = "which system? : ";
    std::size_t at = s.find(q);
    EXPECT_NE(at, std::string::npos) << s;
    return at == std::string::npos ? s : s.substr(at + q.size());
  }
};

// Pads a name to the 8-character name column; callers keep names at 8 characters or fewer, because
// a longer name makes the fill count wrap.
std::string Name8(const std::string& n) { return n + std::string(8 - n.size(), ' '); }
// Right-justifies a value or heading in a 7-character column; Col("Si") is five blanks followed by
// "Si".
std::string Col(const std::string& t) { return std::string(7 - t.size(), ' ') + t; }

TEST_F(Makelist, ShowsTheComponentsAndAsks) {
  Write({{"q", "1 1"}});
  Type("\n");
  Domakelist();
  EXPECT_NE(Screen().find("\ncomponents:SiO2 TiO2 Al2O3 FeO MgO MnO CaO Na2O K2O O H2O CO2 Cl2O O2- \n"
                           "which system? : "),
            std::string::npos)
      << Screen();
}

TEST_F(Makelist, ChosenSystemAndItsColumns) {
  Write({{"q", "1 1"}, {"ky", "1 1 3 2"}, {"per", "5 1"}, {"mu", "1 3 3 3 9 1 11 2"}, {"h", "11 1.995 1 1.98"}});
  // The answer picks out the columns Si, Al, K and H, in that order; code 11 is H, the eleventh
  // entry of the full element list in the next test. per is not listed because its only column,
  // Mg, is not among those chosen.
  std::string head = "\n        " + Col("Si") + Col("Al") + Col("K") + Col("H") + "\n";
  // Whole values print without a decimal point, while h's Si amount of 1.98 prints as "2.0".
  std::string want = head + Name8("q") + Col("1") + Col("0") + Col("0") + Col("0") + "\n" +
                     Name8("ky") + Col("1") + Col("2") + Col("0") + Col("0") + "\n" +
                     Name8("mu") + Col("3") + Col("3") + Col("1") + Col("2") + "\n" +
                     Name8("h") + Col("2.0") + Col("0") + Col("0") + Col("2") + "\n";
  // Oxide names, element symbols and codes mixed, with unknown words.
  EXPECT_EQ(Run("SiO2 Al K2O 11 bogus 99 0"), want);
}

TEST_F(Makelist, EmptyOrUnknownAnswerListsEverything) {
  // An empty line and a line of words that match nothing both give all 16 element columns.
  for (const std::string answer : {"", "xx yy"}) {
    SCOPED_TRACE(answer);
    Clearscreen();
    Write({{"q", "1 1"}, {"per", "5 1"}});
    std::string head = "\n        ";
    const char* el[] = {"Si", "Ti", "Al", "Fe", "Mg", "Mn", "Ca", "Na", "K", "O", "H", "C", "Cl", "e", "Ni", "Zr"};
    for (const char* e : el) head += Col(e);
    std::string q = Name8("q") + Col("1"), per = Name8("per") + Col("0");
    // q has 1 only in the first column, Si, and per has 1 only in the fifth column, Mg, so every
    // other column is 0.
    for (int k = 2; k <= 16; ++k) {
      q += Col("0");
      per += Col(k == 5 ? "1" : "0");
    }
    EXPECT_EQ(Run(answer), head + "\n" + q + "\n" + per + "\n");
  }
}

// 41 entries are read in batches of 25, so the second batch holds the last 16. Because e30 lies
// outside the system, only 40 rows are listed, and the heading is written again after 31 of them.
TEST_F(Makelist, BatchesOf25AndHeadingsEvery31) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int k = 1; k <= 41; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "e%02d", k);
    entries.push_back({name, k == 30 ? "5 1" : "1 1"});  // e30 lies outside the system
  }
  Write(entries);
  std::string head = "\n        " + Col("Si") + "\n";
  std::string want = head;
  int listed = 0;
  for (int k = 1; k <= 41; ++k) {
    if (k == 30) continue;
    // listed counts the rows already expected. With e30 skipped, the second heading goes before
    // the 32nd listed row, which is e33.
    if (listed == 31) want += head;
    ++listed;
    char name[8];
    std::snprintf(name, sizeof name, "e%02d", k);
    want += Name8(name) + Col("1") + "\n";
  }
  EXPECT_EQ(Run("1"), want);
  EXPECT_EQ(Ncv, 16);  // the last batch stays in the working arrays
  EXPECT_EQ(Name[16].str(), "e41     ");
}

// The second batch lists oxygen, so its columns are oxides, not elements: the
// heading is written again where the names change.
TEST_F(Makelist, HeadingFollowsAChangeOfComponentNames) {
  std::vector<std::pair<std::string, std::string>> entries;
  // a26 falls alone in the second batch and is the only entry that uses code 10, so that batch's
  // first column heading changes from Fe to FeO.
  for (int k = 1; k <= 26; ++k) entries.push_back({"a" + std::to_string(k), k == 26 ? "4 3 10 4" : "4 1"});
  Write(entries);
  std::string want = "\n        " + Col("Fe") + Col("O") + "\n";
  for (int k = 1; k <= 25; ++k) want += Name8("a" + std::to_string(k)) + Col("1") + Col("0") + "\n";
  want += "\n        " + Col("FeO") + Col("O") + "\n" + Name8("a26") + Col("3") + Col("1") + "\n";
  EXPECT_EQ(Run("Fe O"), want);
}

// A code of 127 is not ignored the way 99 is in the earlier test. It makes getinteger bomb, and
// the run ends with the fatal status.
TEST_F(Makelist, LargeCodeStopsTheRun) {
  Write({{"q", "1 1"}});
  Type("127\n");
  EXPECT_EQ(kdtest::Stopstatus(Domakelist), Statusfatal);
  EXPECT_NE(Screen().find(" BOMBED in getinteger : expecting an integer (2); got: 127 - compname\n"),
            std::string::npos)
      << Screen();
}

}  // namespace
}  // namespace kd
