// The table mode's grid dialogue and the numbers of its tables, and what the
// front end of the reactions between end-members leaves for the calculation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dataset/dstest.h"
#include "dataset/extractem.h"
#include "dataset/menuentries.h"
#include "dataset/tablegrids.h"
#include "dataset/writetable.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Entry;

// Example values, compositions as elements with their oxygen.
std::string Aluminosilicates() {
  const std::vector<Entry> entries = {
      {"q", 1, "1 1 10 2", "-910.84 0.0415 2.2688 0.1107 -5.189e-6 0 -1.1283 6.5e-6 750", "1 847 0.00495 0.1188"},
      {"ky", 1, "3 2 1 1 10 5", "-2593.11 0.0835 4.414 0.2794 -7.124e-6 -2055.6 -2.2894 4.04e-5 1590"},
      {"sill", 1, "3 2 1 1 10 5", "-2585.86 0.0955 4.986 0.2802 -6.9e-6 -1375.7 -2.3994 2.21e-5 1320",
       "1 2200 0.004 0.035"},
      {"and", 1, "3 2 1 1 10 5", "-2588.75 0.0927 5.153 0.2773 -6.588e-6 -1914.1 -2.2656 4.11e-5 1334"},
      {"H2O", 1, "11 2 10 1", "-241.81 0.1888 0 0.0401 8.656001e-6 487.5 -0.2512 0 0"},
  };
  return kdtest::Datasettext(entries);
}

// The working end-members of the table mode for the phases of a datafile.
struct Tablerun : kdtest::Run {
  explicit Tablerun(const std::string& datafile) : Run(Aluminosilicates(), "\n") {
    Read(datafile);
    Calcmode = Calctable;
    ranextract = kdtest::Stopstatus([] { Extractem(); });
  }
  int ranextract = -2;
  // Runs a section with the typed answers; gives the screen it wrote.
  template <class F>
  std::string Section(const std::string& answers, F&& f) {
    console.Clearscreen();
    console.Type(answers);
    EXPECT_EQ(kdtest::Stopstatus(f), kdtest::Returned);
    return console.Screen();
  }
};

// The numbers of the row that stands skiplines lines below the line holding
// title, the row's first number (its pressure or number) left out.
std::vector<double> Rowafter(const std::string& screen, const std::string& title, int skiplines) {
  std::size_t at = screen.find(title);
  EXPECT_NE(at, std::string::npos) << screen;
  if (at == std::string::npos) return {};
  at = screen.find('\n', at);
  for (int i = 0; i < skiplines; ++i) at = screen.find('\n', at + 1);
  const std::string line = screen.substr(at + 1, screen.find('\n', at + 1) - at - 1);
  std::istringstream words(line);
  std::vector<double> values;
  std::string w;
  words >> w;
  while (words >> w) values.push_back(std::strtod(w.c_str(), nullptr));
  return values;
}

struct Gridcase {
  const char* answers;
  int32_t nt;
  std::vector<float> t;
  int32_t np;
  std::vector<float> p;
  const char* shows;
};

class Getptgridcases : public testing::TestWithParam<Gridcase> {};

TEST_P(Getptgridcases, Fillsthegrid) {
  const Gridcase& c = GetParam();
  Ptgrid grid;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Getptgrid(grid); }, c.answers);
  ASSERT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(grid.nt, c.nt);
  EXPECT_EQ(grid.np, c.np);
  for (std::size_t i = 0; i < c.t.size(); ++i) EXPECT_EQ(grid.t[static_cast<long>(i) + 1], c.t[i]) << i;
  for (std::size_t i = 0; i < c.p.size(); ++i) EXPECT_EQ(grid.p[static_cast<long>(i) + 1], c.p[i]) << i;
  EXPECT_NE(out.screen.find(c.shows), std::string::npos) << out.screen;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Getptgridcases,
    testing::Values(
        // A start of 0 is 298 K and 0.001 kbar.
        Gridcase{"0\n100\n2\n0\n1\n2\n", 3, {298, 373, 473}, 3, {0.001f, 1, 2},
                 "start T(\xA1" "C) : T increment : number of increments : start P (kbar) : P increment : "
                 "number of increments : "},
        // An increment of 0 asks no count.
        Gridcase{"500\n0\n5\n0\n", 1, {773}, 1, {5}, "T increment : start P (kbar) : P increment : "},
        // A negative count leaves an axis without values.
        Gridcase{"25.5\n-10\n-3\n2\n0.5\n1\n", -2, {}, 2, {2, 2.5f}, "number of increments"},
        // The grid holds 50 values: 50 increments are refused, 49 taken.
        Gridcase{"0\n10\n50\n49\n1\n0\n", 50, {298, 283, 293}, 1, {1},
                 "number of increments : too many increments (max = 49) \nnumber of increments : "},
        Gridcase{"100\n1\n1000\n2\n1\n0\n", 3, {373, 374, 375}, 1, {1},
                 "too many increments (max = 49) \nnumber of increments : start P"}));

TEST(Getptgrid, Fortyninincrementsreachthelastvalue) {
  Ptgrid grid;
  const kdtest::Outcome out = kdtest::Runconsole([&] { Getptgrid(grid); }, "0\n10\n49\n0\n1\n49\n");
  ASSERT_FALSE(out.ended) << out.screen;
  EXPECT_EQ(grid.t[50], 490.0f + 273.0f);
  EXPECT_EQ(grid.p[50], 49.0f);
  EXPECT_EQ(grid.p[1], 0.001f);
}

// The equations of state divide by T and P: a grid that reaches 0 K or 0 kbar
// anywhere is refused and its axis asked for again.
TEST(Getptgrid, GridsReachingZeroKelvinOrZeroKbarAreAskedAgain) {
  struct Case {
    const char* answers;
    const char* refusal;
    float t1, p1;
  } cases[] = {
      {"-273\n0\n500\n0\n2\n0\n", "every T must be above -273\xA1" "C : try again\nstart T", 773, 2},
      {"-300\n0\n500\n0\n2\n0\n", "every T must be above -273\xA1" "C : try again\nstart T", 773, 2},
      {"100\n-200\n2\n500\n0\n2\n0\n", "every T must be above -273", 773, 2},
      {"500\n0\n1\n-1\n1\n2\n0\n", "every P must be above 0 kbar : try again\nstart P", 773, 2},
      {"500\n0\n-2\n0\n2\n0\n", "every P must be above 0 kbar : try again\nstart P", 773, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Ptgrid grid;
    const kdtest::Outcome out = kdtest::Runconsole([&] { Getptgrid(grid); }, c.answers);
    ASSERT_FALSE(out.ended) << out.screen;
    EXPECT_NE(out.screen.find(c.refusal), std::string::npos) << out.screen;
    EXPECT_EQ(grid.nt, 1);
    EXPECT_EQ(grid.np, 1);
    EXPECT_EQ(grid.t[1], c.t1);
    EXPECT_EQ(grid.p[1], c.p1);
  }
}

// G, V, RT ln f and V of the fluids at 2 kbar and 500 C, from
// tests/reference/tablemode.py.
TEST(Writetable, Tablevaluesagreewiththereference) {
  Tablerun run("ky sill H2O\n*\n");
  ASSERT_EQ(run.ranextract, kdtest::Returned) << run.Screen();
  const std::string grid = "500\n0\n2\n0\n";
  std::string g = run.Section("yes\n" + grid, [] {
    Ptgrid pt;
    Writegtables(pt);
  });
  EXPECT_NEAR(Rowafter(g, "G(ky)", 2).at(0), -2688.2115445772415, 0.0051);
  EXPECT_NEAR(Rowafter(g, "G(sill)", 2).at(0), -2689.1615115736822, 0.0051);
  std::string v = run.Section("yes\n" + grid, [] {
    Ptgrid pt;
    Writevtables(pt);
  });
  EXPECT_NEAR(Rowafter(v, "V(ky)", 2).at(0), 4.4550652644375077, 0.000051);
  EXPECT_NEAR(Rowafter(v, "V(sill)", 2).at(0), 5.0175004880202323, 0.000051);
  std::string f = run.Section("yes\n" + grid + grid, [] {
    Ptgrid pt;
    Writefugacitytables(pt);
  });
  EXPECT_NEAR(Rowafter(f, "RT ln f(H2O)", 2).at(0), 42.380633646514937, 0.00051);
  EXPECT_NEAR(Rowafter(f, "RT ln f(CO2)", 2).at(0), 52.84698662461615, 0.00051);
  std::string fv = run.Section("yes\n" + grid + grid, [] {
    Ptgrid pt;
    Writefluidvolumetables(pt);
  });
  EXPECT_NEAR(Rowafter(fv, "V(H2O)", 2).at(0), 2.5858159681314028, 0.00051);
  EXPECT_NEAR(Rowafter(fv, "V(CO2)", 2).at(0), 5.8460528308269417, 0.00051);
}

// ky = sill linearised at 5 kbar, 500 C, and its error at 4 kbar, 400 C, from
// tests/reference/tablemode.py.
TEST(Writetable, Linearisedreactionagreeswiththereference) {
  Tablerun run("ky sill\n*\n");
  ASSERT_EQ(run.ranextract, kdtest::Returned) << run.Screen();
  const std::string s = run.Section("yes\n5\n500\n1\n400\n0\n4\n0\n0\n", [] {
    Ptgrid pt;
    Writelinearised(pt);
  });
  ASSERT_EQ(Nr, 1);
  ASSERT_EQ((*R)[1][1], 1);
  ASSERT_EQ((*R)[1][2], -1);
  EXPECT_EQ(Fixedt, 773.0);
  EXPECT_EQ(Fixedp, 5.0);
  const std::vector<double> abc = Rowafter(s, "         a         b         c", 0);
  ASSERT_EQ(abc.size(), 3u) << s;
  EXPECT_NEAR(abc[0], -7.2078530268699978, 0.00051);
  EXPECT_NEAR(abc[1], 0.011993958819402906, 0.0000051);
  EXPECT_NEAR(abc[2], -0.55918782709341031, 0.00051);
  // The error row of 4 kbar: one value at 400 C (reference -0.0020137,
  // dG -1.3746837); then the lists.
  EXPECT_NE(s.find("    4.00   -0.00\n\n\n{    4.00};\n{  673.00};\n{   -1.3747},\n"), std::string::npos) << s;
}

TEST(Writetable, Noreactionsendsthesection) {
  Tablerun run("ky q\n*\n");
  ASSERT_EQ(run.ranextract, kdtest::Returned) << run.Screen();
  const std::string s = run.Section("yes\n", [] {
    Ptgrid pt;
    Writelinearised(pt);
  });
  EXPECT_EQ(Nr, 0);
  EXPECT_NE(s.find("\nNo reactions...\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("PT about"), std::string::npos);
}

// Menu 3 with quartz in excess: quartz and its SiO2 go last, the SiO2 row
// taking the end-member's name.
TEST(Readdiagramdata, Quartzinexcess) {
  kdtest::Run run(Aluminosilicates(), "\nq\n");
  ASSERT_EQ(run.datasetstatus, kdtest::Returned) << run.Screen();
  kdtest::Writefile("kddt.txt", "q ky sill and\n*\n");
  Calcmode = Calcreactions;
  Bigloop = 1;
  Littleloop = 1;
  ASSERT_EQ(kdtest::Stopstatus([] { Readdiagramdata(); }), kdtest::Returned) << run.Screen();
  EXPECT_NE(run.Screen().find("\nq  ky  sill  and  \nin excess: names : "), std::string::npos) << run.Screen();
  ASSERT_EQ(Ncv, 4);
  EXPECT_EQ(Nne, 3);
  EXPECT_EQ(Ne, 1);
  EXPECT_EQ(Nuv, 2);
  EXPECT_EQ(Nu, 1);
  const char* names[] = {"ky", "sill", "and", "q"};
  for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(Name[k], names[k - 1]) << k;
  EXPECT_EQ(Compname[1], "Al2O3");
  EXPECT_EQ(Compname[2], "q");
  const int32_t c[2][4] = {{1, 1, 1, 0}, {1, 1, 1, 1}};
  for (int32_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(Compdiv[i], 1);
    for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ((*C)[i][k], c[i - 1][k - 1]) << i << " " << k;
  }
  EXPECT_EQ((*Td)[4][1], -910.84f);
  EXPECT_EQ(Smax[4], 0.00495f);
  EXPECT_EQ(Diagrammode, 0);
  EXPECT_EQ(Fluidtype, 0);
}

}  // namespace
}  // namespace kd
