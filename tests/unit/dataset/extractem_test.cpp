// The working end-members of the calculations on end-members: the choice of
// phases, the name list, activities with their uncertainties and the arrays in
// phase order.
#include "dataset/extractem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axcoding/phasesection.h"
#include "control/controlrecords.h"
#include "dataset/dstest.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {
namespace {

using kdtest::Entry;

// The nine values of q, reused unchanged by every entry of the sixty-entry dataset further down.
const char* Quartz = "-910.84 0.0415 2.2688 0.1107 -5.189e-6 0 -1.1283 6.5e-6 750";

// Compositions as elements with their oxygen; site counts chosen apart.
std::string Garnetdataset() {
  // Each entry's site count is set apart from the others (q 1, py 3, gr 20, ky 2) so that the test
  // can tell which entry a working end-member takes its count from. q's extra 847 0.00495 0.1188
  // later comes back as Landaut and Smax of q.
  const std::vector<Entry> entries = {
      {"q", 1, "1 1 10 2", Quartz, "1 847 0.00495 0.1188"},
      {"py", 3, "5 3 3 2 1 3 10 12", "-6281.1 0.2665 11.313 0.6335 0 -5196.1 -4.3152 2.37e-5 1743"},
      {"gr", 20, "7 3 3 2 1 3 10 12", "-6643.0 0.255 12.535 0.6260 0 -5779.2 -4.0029 2.2e-5 1720"},
      {"ky", 2, "3 2 1 1 10 5",
       "-2593.11 0.0835 4.414 0.2794 -7.124e-6 -2055.6 -2.2894 4.04e-5 1590"},
      {"fo", 2, "5 2 1 1 10 4", "-2172.6 0.0951 4.366 0.2333 1.494e-6 -603.8 -1.8697 2.85e-5 1285"},
      {"fa", 2, "4 2 1 1 10 4", "-1477.7 0.151 4.631 0.2011 1.733e-5 -1960.6 -0.9009 2.82e-5 1256"},
      {"and", 2, "3 2 1 1 10 5",
       "-2588.75 0.0927 5.153 0.2773 -6.588e-6 -1914.1 -2.2656 4.11e-5 1334"},
      {"sill", 2, "3 2 1 1 10 5",
       "-2585.86 0.0955 4.986 0.2802 -6.9e-6 -1375.7 -2.3994 2.21e-5 1320", "1 2200 0.004 0.035"},
  };
  // q py gr ky fo fa and sill
  const double var[] = {0.09, 1.0, 1.2, 0.49, 0.36, 0.64, 0.5, 0.5};
  // Datasettext asks only for j >= i, so this gives the upper triangle: the variances on the
  // diagonal plus four off-diagonal pairs. The py, fa and fo pairs feed the covariances of the
  // made alm.
  return kdtest::Datasettext(entries, [&](int i, int j) {
    if (i == j) return var[i - 1];
    if (i == 2 && j == 5) return 0.3;  // py fo
    if (i == 2 && j == 6) return 0.1;  // py fa
    if (i == 5 && j == 6) return 0.2;  // fo fa
    if (i == 1 && j == 4) return 0.05; // q ky
    return 0.0;
  });
}

// alm is made from py, fa and fo and keeps the multiplicity 3; gr is excluded.
const char* Garnet =
    "gt 3\n"
    "  x(gt) 0.2 sd 0.001\n"
    "  z(gt) 0.1 sd 0.001\n"
    "  p(py) 1 1 1 2 -1 x -1 z\n"
    "  p(alm) 1 1 0 1 1 x\n"
    "  p(gr) 1 1 0 1 1 z\n"
    "  sf\n"
    "  W(py,alm) 2.5 0 0 sd 0.1\n"
    "  W(py,gr) 30 0 0.1 sd 0.1\n"
    "  W(alm,gr) 1 0 0 sd 0.1\n"
    "  3\n"
    "  xMg 1 1 1 2 -1 x -1 z\n"
    "  xFe 1 1 0 1 1 x\n"
    "  xCa 1 1 0 1 1 z\n"
    "  py 1 1 xMg 3\n"
    "  alm 1 1 xFe 3 make 3 py 1 fa 3/2 fo -3/2\n"
    "  gr 1 1 xCa 3 exclude\n";

// The answers string becomes the console input, so each line answers one question in the order
// Extractem asks it.
struct Phaserun : kdtest::Run {
  explicit Phaserun(const std::string& answers, const std::string& dataset = Garnetdataset())
      : Run(dataset, answers) {}
  // Reads the phase section and takes it apart in mode calcmode.
  int Extract(const std::string& datafile, int32_t calcmode) {
    // The datafile is read before Calcmode is set. A stop while reading returns -2, which is kept
    // apart from the Stopstatus results of Extractem; there, -1 means the run went on to the end.
    Read(datafile);
    if (Stopped()) return -2;
    Calcmode = calcmode;
    return kdtest::Stopstatus([] { Extractem(); });
  }
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
};

// The working names 1..Ncv as strings, so that a whole list can be compared in one assertion.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= Ncv; ++i) names.push_back(Name[i].str());
  return names;
}

// Activities at 5 kbar and 600 C; values from tests/reference/activities.py
// (activities and default sd) and tests/reference/makeem.py (covariances).
TEST(Extractem, GarnetAndPurePhasesInPhaseOrder) {
  // The blank line keeps every phase at "which phases". 5 and 600 answer the P and T questions for
  // ax.
  Phaserun run("\n5\n600\n");
  ASSERT_EQ(run.datasetstatus, -1) << run.Screen();
  // q is a pure phase with the default activity, and ky is given activity 0.9 with sd 0.02. Mode 2
  // is the one that asks P and T for ax.
  ASSERT_EQ(run.Extract(std::string(Garnet) + "q\nky 0.9 0.02\n*\n", 2), -1) << run.Screen();
  EXPECT_TRUE(run.Shows(
      "gt  q  ky  \n\n"
      "(solid) solutions will be taken apart into their constituent end-members\n"
      "\n"
      "gt  q  ky  \n"
      "which phases : \n"
      "activities of end-members in solid solutions are\n"
      "calculated with datafile values of compositional variables\n"
      "P for ax : T for ax : "))
      << run.Screen();
  EXPECT_FALSE(run.Shows("standard default uncertainties"));  // yes by default: not asked

  // gr is excluded and does not appear. alm is kept even though it is made, and the garnet
  // end-members come before the pure phases.
  EXPECT_EQ(Names(), (std::vector<std::string>{"py", "alm", "q", "ky"}));
  EXPECT_EQ(Nne, 4);
  // ky's typed 0.9 is expected at its single-precision value, so the comparison is written against
  // 0.9f.
  const double activity[] = {0.39611324523815422, 0.0073096997118580233, 1, 0.9f};
  // The default of alm counts its own 3 sites, not the 20 of the excluded gr.
  const float sd[] = {0.0594169833f, 0.00427299924f, 0, 0.0899999961f};
  for (int32_t k = 1; k <= 4; ++k) {
    EXPECT_NEAR(Activity[k], activity[k - 1], 1e-12) << k;
    EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[k]), sd[k - 1]) << k;
  }
  // Slot 5, past the four working end-members, keeps activity 1 and sd 0.
  EXPECT_EQ(Activity[5], 1.0);
  EXPECT_EQ(Sdactivity[5], 0.0);
  // alm gets 3 sites, the multiplicity of gt, and not the 2 sites of its constituents fa and fo.
  const int32_t sites[] = {3, 3, 1, 2};
  for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(Nsite[k], sites[k - 1]) << k;

  // Components in the standard order; gr's CaO stays (record order counts
  // excluded end-members) with an empty row in phase order.
  const std::vector<std::string> comps = {"SiO2", "Al2O3", "CaO", "MgO", "FeO"};
  // Rows are components and columns are py, alm, q, ky. alm = py + 3/2 fa - 3/2 fo, so its MgO is
  // 3 - 3/2·2 = 0, its FeO is 3/2·2 = 3 and its SiO2 is 3 + 3/2 - 3/2 = 3.
  const int32_t c[5][4] = {{3, 3, 1, 1}, {1, 1, 0, 1}, {0, 0, 0, 0}, {3, 0, 0, 0}, {0, 3, 0, 0}};
  ASSERT_EQ(Nuv, 5);
  for (int32_t j = 1; j <= 5; ++j) {
    EXPECT_EQ(Compname[j], comps[j - 1]);
    EXPECT_EQ(Compdiv[j], 1);
    for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ((*C)[j][k], c[j - 1][k - 1]) << j << " " << k;
  }

  // Worked from the dataset covariances. Var(alm) = 1 + 2.25·0.64 + 2.25·0.36 + 3·0.1 - 3·0.3 -
  // 4.5·0.2 = 1.75. Cov(py, alm) = 1 + 1.5·0.1 - 1.5·0.3 = 0.7. The q/ky covariance of 0.05 is
  // carried over, and q and ky have no covariance with the garnet.
  const float cov[4][4] = {{1, 0.699999988f, 0, 0},
                           {0.699999988f, 1.75f, 0, 0},
                           {0, 0, 0.0900000036f, 0.0500000007f},
                           {0, 0, 0.0500000007f, 0.49000001f}};
  for (int32_t i = 1; i <= 4; ++i)
    for (int32_t j = 1; j <= 4; ++j) EXPECT_FLOAT_EQ((*Cov)[i][j], cov[i - 1][j - 1]) << i << j;

  // Td rows follow phase order: py is row 1 and q is row 3. Parameter 11 of ky holds its K0 of
  // 1590.
  EXPECT_EQ((*Td)[1][1], -6281.1f);
  EXPECT_EQ((*Td)[3][1], -910.84f);
  EXPECT_EQ(Landaut[3], 847.0f);
  EXPECT_EQ(Smax[3], 0.00495f);
  EXPECT_EQ(Smax[2], -1.0f);
  EXPECT_EQ((*Td)[4][11], 1590.0f);
}

// Mode 0 asks only which phases, so the single blank answer is enough.
TEST(Extractem, TableModeAsksNoActivities) {
  Phaserun run("\n");
  // "quartz 1 q" is a pure phase named quartz whose end-member is q.
  ASSERT_EQ(run.Extract(std::string(Garnet) + "quartz 1 q\nky 0.9 0.02\n*\n", 0), -1)
      << run.Screen();
  EXPECT_FALSE(run.Shows("P for ax")) << run.Screen();
  EXPECT_FALSE(run.Shows("activities of end-members"));
  // Pure phases appear under their phase names.
  EXPECT_EQ(Names(), (std::vector<std::string>{"py", "alm", "quartz", "ky"}));
  // Every one of the 50 slots keeps activity 1 and sd 0, because this mode computes no activities.
  for (int32_t k = 1; k <= 50; ++k) {
    EXPECT_EQ(Activity[k], 1.0) << k;
    EXPECT_EQ(Sdactivity[k], 0.0) << k;
  }
}

// An ideal two-end-member gt followed by three pure phases.
const char* Fourphases =
    "gt 2 x(gt) 0.5 p(py) 1 1 1 1 -1 x p(gr) 1 1 0 1 1 x ideal\n"
    "2 xMg 1 1 1 1 -1 x xCa 1 1 0 1 1 x py 1 1 xMg 3 gr 1 1 xCa 3\n"
    "q\nky\nand\n*\n";

TEST(Extractem, WhichPhases) {
  struct Case {
    const char* answer;
    std::vector<std::string> names;  // working end-members left
  };
  // "0mit" with a zero is taken as omit, just like "omit". A list of several phase names keeps
  // only those phases.
  const Case cases[] = {
      {"", {"py", "gr", "q", "ky", "and"}},
      {"ky", {"py", "gr", "q", "ky", "and"}},         // one word keeps every phase
      {"anything", {"py", "gr", "q", "ky", "and"}},
      {"omit q ky", {"py", "gr", "and"}},
      {"0mit gt", {"q", "ky", "and"}},
      {"gt ky and", {"py", "gr", "ky", "and"}},
      {"omit q xx\n", {"py", "gr", "ky", "and"}},     // xx: asked again, nothing typed
      {"omit q xx\nky", {"py", "gr", "and"}},         // xx replaced by ky
      {"and q", {"q", "and"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh run, so the choice of phases from one case cannot carry into the
    // next.
    Phaserun run(std::string(c.answer) + "\n");
    ASSERT_EQ(run.Extract(Fourphases, 0), -1) << c.answer << "\n" << run.Screen();
    EXPECT_EQ(Names(), c.names) << c.answer;
    // After the choice, the count of phases still equals the solution phases plus the pure ones.
    EXPECT_EQ(Np, Npss + Np0);
    EXPECT_TRUE(run.Shows("\ngt  q  ky  and  \nwhich phases : ")) << run.Screen();
  }
}

TEST(Extractem, QuestionsByMode) {
  struct Case {
    const char* label;
    const char* datafile;
    int32_t calcmode;
    Yesnoask allphases;
    const char* answers;
    const char* shown;     // expected on the screen
    const char* notshown;  // expected not to be
  };
  // With allphases set to Yes, "which phases" is skipped, and the answers start with the P and T
  // for ax. Mode 1 with no solution phase asks "which end-members" instead of "which phases".
  const Case cases[] = {
      {"menu 3 with allphases yes", Fourphases, 2, Yes, "1\n500\n",
       "end-members\n\n\nactivities of end-members", "which phases"},
      {"menu 3 with allphases ask", Fourphases, 2, Ask, "\n1\n500\n", "which phases : ", "which end-members"},
      {"average PT without solution phases", "q\nky\n*\n", 1, Ask, "\n", "which end-members : ",
       "which phases"},
      {"average PT with a solution phase", Fourphases, 1, Ask, "\n1\n500\n", "which phases : ",
       "which end-members"},
  };
  for (const Case& c : cases) {
    Phaserun run(c.answers);
    // The setting is made after the run has set the control defaults and before Extract, so the
    // case value is the one in force.
    Control3.allphases = c.allphases;
    ASSERT_EQ(run.Extract(c.datafile, c.calcmode), -1) << c.label << "\n" << run.Screen();
    EXPECT_TRUE(run.Shows(c.shown)) << c.label << "\n" << run.Screen();
    EXPECT_FALSE(run.Shows(c.notshown)) << c.label << "\n" << run.Screen();
  }
}

TEST(Extractem, DefaultUncertaintiesOnlyBelowOne) {
  {
    // Every activity 1: no question, and the given sd stays.
    Phaserun run("\n");
    Controlg.defsdaparams = Ask;
    ASSERT_EQ(run.Extract("quartz 1 q 1 0.3\nky\n*\n", 1), -1) << run.Screen();
    EXPECT_FALSE(run.Shows("standard default")) << run.Screen();
    EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[1]), 0.3f);
  }
  {
    // The answers go in order: the blank keeps everything, "no" declines the standard defaults,
    // and then three values for sd(s), t and the minimum sd(a)/a.
    Phaserun run("\nno\n0.5 0.02 0.1\n");
    Controlg.defsdaparams = Ask;
    ASSERT_EQ(run.Extract("q\nky 0.5\n*\n", 1), -1) << run.Screen();
    EXPECT_TRUE(run.Shows("standard default uncertainties on activities ? ")) << run.Screen();
    // Declining the standard defaults turns defsdaparams from Ask to No, and the first typed value
    // lands in Sdwp.
    EXPECT_EQ(Controlg.defsdaparams, No);
    EXPECT_EQ(Sdwp, 0.5f);
    // Value from tests/reference/activities.py: a = 0.5 with ky's 2 sites,
    // sd(s) 0.5, t 0.02, min sd(a)/a 0.1.
    EXPECT_FLOAT_EQ(static_cast<float>(Sdactivity[2]), 0.100000009f);
  }
}

// A dataset of 60 entries e1..e60, and a datafile of made phases, each made
// from five entries of its own, followed by direct phases.
std::string Manydataset() {
  // Sixty entries with the same composition and values and no covariances, so only the counts
  // matter.
  std::vector<Entry> entries;
  for (int i = 1; i <= 60; ++i) entries.push_back({"e" + std::to_string(i), 1, "1 1 10 2", Quartz});
  return kdtest::Datasettext(entries);
}
// Phase m uses entries 5m-4 to 5m, each at 1/5. For example m3 is made from e11 to e15.
std::string Manyphases(int made, std::vector<int> direct) {
  std::string s;
  for (int m = 1; m <= made; ++m) {
    s += "m" + std::to_string(m) + " 1 m" + std::to_string(m) + " make 5";
    for (int i = 5 * m - 4; i <= 5 * m; ++i) s += " e" + std::to_string(i) + " 1/5";
    s += "\n";
  }
  for (int d : direct) s += "e" + std::to_string(d) + "\n";
  return s + "*\n";
}

const char* Toomany57 = "\ntoo many end-members: 57 (max = 50)  - you must omit some...\n";
const char* Still57 =
    "\nSTILL too many end-members in the phases: 57 (max = 50) \nomit additional phases...\n";

// Eleven made phases of five constituents each, plus e56 and e57, count as 57 end-members.
// Omitting m1 and m2 leaves 45 + 2 = 47, so there is no second round.
TEST(Extractem, TooManyEndMembersOmitted) {
  Phaserun run("omit m1 m2\n", Manydataset());
  ASSERT_EQ(run.Extract(Manyphases(11, {56, 57}), 0), -1) << run.Screen();
  EXPECT_TRUE(run.Shows(Toomany57)) << run.Screen();
  EXPECT_TRUE(run.Shows("\nm1  m2  m3  m4  m5  m6  m7  m8  m9  m10  m11  \ne56  e57  \nwhich phases"))
      << run.Screen();
  EXPECT_FALSE(run.Shows("STILL"));
  EXPECT_EQ(Ncv, 11);
  // The omitted phases are gone from the names, so the list starts at m3 and ends at e57.
  EXPECT_EQ(Name[1], "m3");
  EXPECT_EQ(Name[11], "e57");
}

TEST(Extractem, RoundsEndAtFiftyOrAfterFour) {
  {
    // Omitting m1, e56 and e57 leaves exactly 50, which is accepted.
    Phaserun run("omit m1 e56 e57\n", Manydataset());
    ASSERT_EQ(run.Extract(Manyphases(11, {56, 57}), 0), -1) << run.Screen();
    EXPECT_FALSE(run.Shows("STILL"));
    EXPECT_EQ(Ncv, 10);
  }
  {
    // The first two blank answers leave 57, omitting m11 brings it to 52, and the last blank
    // answer still leaves 52.
    Phaserun run("\n\nomit m11\n\n", Manydataset());
    EXPECT_EQ(run.Extract(Manyphases(11, {56, 57}), 0), Statusfatal);
    const std::string screen = run.Screen();
    EXPECT_NE(screen.find(Still57), std::string::npos) << screen;
    EXPECT_NE(screen.find("\nSTILL too many end-members in the phases: 52 (max = 50) \n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find(" BOMBED in extractem : too many end-members (max = 50) "),
              std::string::npos)
        << screen;
    // The question is counted on the screen. Four asks come before the fatal stop, so the rounds
    // end after the fourth.
    std::size_t asked = 0;
    for (std::size_t at = screen.find("which phases"); at != std::string::npos;
         at = screen.find("which phases", at + 1))
      ++asked;
    EXPECT_EQ(asked, 4u);
  }
}

// The name list has room for every name the records can need: thirty phases
// each made from the same five entries list 150 constituents.
TEST(Countem, NameListHoldsEveryConstituent) {
  // Thirty phases each list the same five constituents, e1 to e5.
  std::string datafile;
  for (int m = 1; m <= 30; ++m)
    datafile += "m" + std::to_string(m) + " 1 m" + std::to_string(m) +
                " make 5 e1 1/5 e2 1/5 e3 1/5 e4 1/5 e5 1/5\n";
  Phaserun run("", Manydataset());
  run.Read(datafile + "e9\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  Countem(Omitflags{});
  // The count is 150 constituents plus the direct e9. Name[50] is constituent 49, which is at
  // place 4 within its group of five, so it is e4.
  EXPECT_EQ(Ncv, 151);
  EXPECT_EQ(Name[1], "e9");  // direct names first
  EXPECT_EQ(Name[2], "e1");
  EXPECT_EQ(Name[50], "e4");
  // Omitting the first 25 pure records leaves m26 to m30 (25 constituents) plus e9, which is 26
  // names. The remaining records move up so that m26 becomes the first.
  Omitflags omit;
  for (int32_t p = 1; p <= 25; ++p) omit[p] = true;
  Countem(omit);
  EXPECT_EQ(Ncv, 26);
  EXPECT_EQ(Np0, 6);
  EXPECT_EQ((*Prec0)[1].phname, "m26");
}

// Constituents that are direct names are not listed again; constituents are
// not compared with each other.
TEST(Countem, ConstituentsAfterTheDirectNames) {
  Phaserun run("");
  // Direct names py, gr and q come first, then the constituents. alm adds fa and fo, its py being
  // a direct name already. mq adds fa, its q being direct, and mf adds fa. gr is still listed even
  // though it is excluded.
  run.Read(std::string(Garnet) + "q\nmq 1 mq make 2 q 1 fa 1\nmf 1 mf make 1 fa 1\n*\n");
  ASSERT_FALSE(run.Stopped()) << run.Screen();
  Countem(Omitflags{});
  EXPECT_EQ(Names(), (std::vector<std::string>{"py", "gr", "q", "fa", "fo", "fa", "fa"}));
}

TEST(Extractem, StopsBeforeTheArraysOverflow) {
  struct Case {
    const char* label;
    std::string datafile;
    const char* where;
    const char* what;
  };
  std::string manyrecords;
  // Fifteen two-end-member solution phases, then q, then twenty more records, so the names come to
  // one place past the 50 limit.
  for (int p = 1; p <= 15; ++p)
    manyrecords += "s" + std::to_string(p) +
                   " 2 x 0.5 p(ga) 1 1 1 1 -1 x p(gb) 1 1 0 1 1 x ideal\n"
                   "2 xa 1 1 1 1 -1 x xb 1 1 0 1 1 x\n"
                   "ga 1 1 xa 1 make 1 q 1\ngb 1 1 xb 1 make 1 q 1\n";
  manyrecords += "q\n";
  for (int m = 1; m <= 20; ++m) manyrecords += "t" + std::to_string(m) + " 1 4 1 q 1\n";
  const Case cases[] = {
      {"more end-members than places", manyrecords + "*\n", "extractem",
       "too many end-members in the phases: 51 (max = 50) - omit some phases"},
      {"thermo option", "q\nqt 1 6\n*\n", "make emc",
       "no composition or data for qt (thermo option): leave it out"},
  };
  for (const Case& c : cases) {
    Phaserun run("\n");
    EXPECT_EQ(run.Extract(c.datafile, 0), Statusfatal) << c.label << "\n" << run.Screen();
    EXPECT_TRUE(run.Bombedwith(c.where, c.what)) << c.label << "\n" << run.Screen();
  }
}

}  // namespace
}  // namespace kd
