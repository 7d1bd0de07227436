// The front end of a phase-diagram calculation: the trace level, kept from
// the script, replaced, or asked for; and the activities the calculation
// starts from, with the list of the non-unit ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "control/controltest.h"
#include "control/setup.h"
#include "dataset/readthermo.h"
#include "io/ioglobal.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "phasediagrams/nlecalcs.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Returned;

const char* const Heading =
    "non-unit activities :\n"
    "     name        a\n";

struct Activitycase {
  const char* what;
  std::vector<float> pure;  // activities of the pure phases
  int32_t variance;
  Yesnoask defsdaparams;
  const char* answers;
  std::string before;  // on the screen before the table
  std::string table;   // on the screen and in the main output
  bool explained;      // the user's own default uncertainties asked for
};

class Startingactivities : public ::testing::TestWithParam<Activitycase> {};

TEST_P(Startingactivities, OrderAndTheNonUnitList) {
  const Activitycase& c = GetParam();
  kdtest::Tempfolder folder;
  kdtest::Dialogue dialogue(c.answers);
  Resetendmembers();
  Out.Bind("kdo.txt");
  Out.Create();
  Whatsopen = Toscreen | Tomain;
  // A garnet of two end-members and a plagioclase of three, then the pure
  // phases, each with an sd of its own.
  for (int32_t nem : {2, 3}) (*Prec1)[++Npss].nem = nem;
  const char* const names[4] = {"q", "andalusite1", "H2O", "ky"};
  for (float a : c.pure) {
    Purephaserecord& r = (*Prec0)[++Np0];
    r.phname = names[Np0 - 1];
    r.activity = a;
    r.sdactivity = 0.01f * static_cast<float>(Np0);
  }
  Np = Np0 + Npss;
  Ncv = 5 + Np0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    Nsite[i] = 1;
    Activity[i] = -1;
    Sdactivity[i] = -1;
  }
  Variance = c.variance;
  Controlg.defsdaparams = c.defsdaparams;
  EXPECT_EQ(kdtest::Stopstatus([] { Checka(); }), Returned) << dialogue.Screen();
  Out.Close();
  const bool nonunit = !c.table.empty();
  EXPECT_EQ(Nonunita, nonunit);
  EXPECT_EQ(kdtest::Readfile("kdo.txt"), c.table);
  const std::string screen = dialogue.Screen();
  const bool explained = screen.find("Redefining default uncertainties") != std::string::npos;
  EXPECT_EQ(explained, c.explained) << screen;
  if (explained) {
    ASSERT_GE(screen.size(), c.table.size());
    EXPECT_EQ(screen.substr(screen.size() - c.table.size()), c.table);
  } else {
    EXPECT_EQ(screen, c.before + c.table);
  }
  for (int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(Activity[i], 1.0) << i;
    EXPECT_EQ(Sdactivity[i], 0.0) << i;
  }
  for (int32_t p = 1; p <= Np0; ++p) {
    const float a = c.pure[static_cast<std::size_t>(p - 1)];
    EXPECT_EQ(Activity[5 + p], static_cast<double>(a)) << p;
    // The default uncertainties, made only for a list, take a unit
    // activity's sd to 0.
    const float given = 0.01f * static_cast<float>(p);
    if (!nonunit)
      EXPECT_EQ(Sdactivity[5 + p], static_cast<double>(given)) << p;
    else if (a == 1.0f)
      EXPECT_EQ(Sdactivity[5 + p], 0.0) << p;
    else
      EXPECT_GE(Sdactivity[5 + p], static_cast<double>(given)) << p;
  }
}

// 0.99999 as a single is a little below the double 0.99999; 0.999995 as a
// single is above it.
INSTANTIATE_TEST_SUITE_P(
    Activities, Startingactivities,
    ::testing::Values(
        Activitycase{"all unit", {1.0f, 1.0f}, 2, Yes, "", "", "", false},
        Activitycase{"0.99999 as a single", {1.0f, 0.99999f}, 2, Yes, "", "",
                     std::string(Heading) + "andalusite1     1.00\n", false},
        Activitycase{"0.999995 as a single", {1.0f, 0.999995f}, 2, Yes, "", "", "", false},
        Activitycase{"univariant", {0.5f, 1.0f, 0.25f, 0.123456f}, 1, Ask, "yes\n",
                     "standard default uncertainties on activities ? "
                     "reactions etc not given as non-unit activity phases are present\n\n",
                     std::string(Heading) + "        q    0.500\n      H2O    0.250\n       ky    0.123\n", false},
        Activitycase{"the user's own default uncertainties", {0.5f}, 2, Ask, "no\n0.3 0.01 0.05\n", "",
                     std::string(Heading) + "        q    0.500\n", true}),
    [](const ::testing::TestParamInfo<Activitycase>& info) { return kdtest::Testname(info.param.what); });

const char* const Dataset =
    "3 entries\n"
    "q 3 1 1 10 2 0\n"
    " -910.84 0.0415 2.2688 0.1107 -5.189e-6 0 -1.1283 6.5e-6 750 1 847 0.00495 0.1188\n"
    "ky 8 1 1 3 2 10 5 0\n"
    " -2593.11 0.0835 4.414 0.2794 -7.124e-6 -2055.6 -2.2894 4.04e-5 1590 0\n"
    "and 8 1 1 3 2 10 5 0\n"
    " -2588.75 0.0927 5.153 0.2773 -6.588e-6 -1914.1 -2.2656 4.11e-5 1334 0\n"
    "0.09 0 0\n"
    "0.49 0\n"
    "0.5184\n"
    "three end-members\n";

// The front end of a first calculation in a folder of its own: the dataset
// and a datafile of three pure phases whose script sets the trace level, and
// only the screen open.
struct Frontend {
  kdtest::Tempfolder folder;
  kdtest::Console console;

  Frontend(const std::string& level, const std::string& answers) : console(answers) {
    Resetkdglobal();
    Resetendmembers();
    Resetreadthermo();
    Resetcontrolrecords();
    Overallsetup();
    Localsetup();
    Whatsopen = Toscreen;
    Bigloop = 1;
    Littleloop = 1;
    Calcmode = Calcphasediagram;
    Controlio.pdatasuffix = "t";
    Controlio.datafilename = "kdd.txt";
    Controlio.datasuffix = "t";
    kdtest::Writefile("kddst.txt", Dataset);
    kdtest::Writefile("kddt.txt", "ky\nand\nq\n*\ninfolevel " + level + "\n*\n");
  }
};

struct Levelcase {
  const char* what;
  const char* script;
  const char* answers;  // to the questions of the chain
  int32_t level;
  const char* asked;    // the questions put, in order
};

class Tracelevel : public ::testing::TestWithParam<Levelcase> {};

TEST_P(Tracelevel, KeptReplacedOrAsked) {
  const Levelcase& c = GetParam();
  // The kill word at the choice of phases ends the run.
  Frontend run(c.script, std::string(c.answers) + "kill\n");
  EXPECT_EQ(kdtest::Stopstatus([] { Nlecalcs(); }), 0) << run.console.Screen();
  EXPECT_EQ(Control1.infolevel, c.level);
  // The chain stands between the names of the output files and the choice
  // of phases.
  const std::string screen = run.console.Screen();
  const std::string header = "other (eg plotvex) output is in the file, \"kddr.txt\"\n";
  const std::size_t from = screen.find(header);
  const std::size_t to = screen.find("choose from: ");
  ASSERT_NE(from, std::string::npos) << screen;
  ASSERT_NE(to, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(from + header.size(), to - from - header.size()), c.asked) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Tracelevel,
    ::testing::Values(
        Levelcase{"one kept", "1", "", 1, ""},
        Levelcase{"four kept", "4", "", 4, ""},
        Levelcase{"zero", "0", "", 1, ""},
        Levelcase{"five", "5", "", 1, ""},
        Levelcase{"minus two", "-2", "", 1, ""},
        Levelcase{"asked, no", "-1", "no\n", 1, "debug diagnostics ? "},
        Levelcase{"asked, yes then no", "-1", "yes\nno\n", 2,
                  "debug diagnostics ? more detailed debug diagnostics ? "},
        Levelcase{"asked, yes twice then no", "-1", "\ny\nn\n", 3,
                  "debug diagnostics ? more detailed debug diagnostics ? EVEN more detailed debug diagnostics ? "},
        Levelcase{"asked, yes every time", "-1", "yes\nyes\nyes\n", 4,
                  "debug diagnostics ? more detailed debug diagnostics ? EVEN more detailed debug diagnostics ? "}),
    [](const ::testing::TestParamInfo<Levelcase>& info) { return kdtest::Testname(info.param.what); });

}  // namespace
}  // namespace kd
