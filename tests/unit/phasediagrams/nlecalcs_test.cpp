// The activities a phase-diagram calculation starts from, with the list of
// the non-unit ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "control/controltest.h"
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

}  // namespace
}  // namespace kd
