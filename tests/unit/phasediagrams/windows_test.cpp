// The conditions of a calculation set from phase records written by hand: the
// pure phase of the fixed activity, the fluid fixed when no fluid isopleth is
// set, and the chemical potentials carried as pseudo-phases.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "control/controltest.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "phasediagrams/windows.h"
#include "support/kdtest.h"

namespace kd {
namespace {

using kdtest::Returned;

// Pure phases of the names given, each with activity 0.5 and sd 0.1 until
// one is chosen.
void Purephases(const std::vector<const char*>& names) {
  for (const char* name : names) {
    Purephaserecord& r = (*Prec0)[++Np0];
    r.phname = name;
    r.emname = name;
    r.activity = 0.5f;
    r.sdactivity = 0.1f;
  }
  Np = Np0;
}

const char* const Offer =
    "possible end-members to be used in log a\n"
    "q  H2O  \n";
const char* const Askname = "name of end-member to be used in log a : ";
const char* const Notrecognised =
    "\n\n BOMBED in setup ln a : name not recognised\n\n\nhit return to exit program\n";

struct Lnacase {
  const char* what;
  int32_t npure;           // pure phases: q, H2O, ky, the first npure of them
  const char* scriptname;  // from the script (seta yes there); null: asked
  const char* answers;
  int32_t fluidtype;
  int32_t chosen;      // the pure phase set to activity 1, 0 none
  int32_t fluidafter;  // Fluidtype afterwards
  int status;
  std::string screen;
};

class Fixedactivity : public ::testing::TestWithParam<Lnacase> {};

TEST_P(Fixedactivity, ChoiceAndDialogue) {
  const Lnacase& c = GetParam();
  kdtest::Dialogue dialogue(c.answers);
  const std::vector<const char*> names = {"q", "H2O", "ky"};
  Purephases(std::vector<const char*>(names.begin(), names.begin() + c.npure));
  Control1.seta = Yes;
  if (c.scriptname != nullptr) Lnaname = c.scriptname;
  Fluidtype = c.fluidtype;
  EXPECT_EQ(kdtest::Stopstatus([] { Setuplna(); }), c.status);
  EXPECT_EQ(dialogue.Screen(), c.screen);
  EXPECT_EQ(Fluidtype, c.fluidafter);
  if (c.status != kdtest::Returned) return;
  const std::string chosen = c.chosen > 0 ? names[static_cast<std::size_t>(c.chosen - 1)] : "";
  EXPECT_EQ(Lnaname.str(), chosen);
  EXPECT_EQ(Lnanamep.str(), chosen);
  for (int32_t p = 1; p <= Np0; ++p) {
    EXPECT_EQ((*Prec0)[p].activity, p == c.chosen ? 1.0f : 0.5f) << p;
    EXPECT_EQ((*Prec0)[p].sdactivity, p == c.chosen ? 0.0f : 0.1f) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, Fixedactivity,
    ::testing::Values(
        Lnacase{"no pure phase", 0, nullptr, "", 0, 0, 0, Returned, "no end-members available to be used in log a\n"},
        Lnacase{"the only one taken", 1, nullptr, "yes\n", 0, 1, 0, Returned, "only one possible end-member; use q ? "},
        Lnacase{"the only one refused", 1, nullptr, "no\n", 0, 0, 0, Returned, "only one possible end-member; use q ? "},
        Lnacase{"the only one whatever the script says", 1, "xyz", "", 0, 1, 0, Returned, ""},
        // The number of a phase chooses it without a word; pure water is no
        // longer the fluid.
        Lnacase{"a number in range", 2, nullptr, "2\n", 1, 2, 0, Returned, std::string(Offer) + Askname},
        Lnacase{"a name", 2, nullptr, "H2O\n", 3, 2, 3, Returned, std::string(Offer) + Askname},
        Lnacase{"a number past the end", 2, nullptr, "3\nq\n", 1, 1, 1, Returned,
                std::string(Offer) + Askname + "bad name : replace ??? with  : "},
        Lnacase{"a negative number", 2, nullptr, "-1\nq\n", 1, 1, 1, Returned,
                std::string(Offer) + Askname + "bad name : replace ??? with  : "},
        Lnacase{"a number replaced by another bad name", 2, nullptr, "0\nky\n", 1, 0, 1, Statusfatal,
                std::string(Offer) + Askname + "bad name : replace ??? with  : " + Notrecognised},
        // Only a whole number is read as a number.
        Lnacase{"a real", 2, nullptr, "2.0\nq\n", 1, 1, 1, Returned,
                std::string(Offer) + Askname + "bad name : replace 2.0 with  : "},
        Lnacase{"an unknown name", 2, nullptr, "sill\nH2O\n", 1, 2, 0, Returned,
                std::string(Offer) + Askname + "bad name : replace sill with  : "},
        Lnacase{"a number the integer reader refuses", 2, nullptr, "123456789012\nq\n", 1, 0, 1, Statusfatal,
                std::string(Offer) + Askname +
                    "\n\n BOMBED in getinteger : expecting an integer (2); got: 123456789012 - ln a name\n\n\n"
                    "hit return to exit program\n"},
        Lnacase{"a script name", 3, "H2O", "", 1, 2, 0, Returned, "end-member name for log a = H2O (from script)\n"},
        // A number in the script is a name like any other.
        Lnacase{"a number in the script", 2, "2", "q\n", 1, 1, 1, Returned,
                std::string(Offer) + "bad name, 2, for log a in script : replace with : "},
        Lnacase{"a bad script name replaced by another", 2, "ky", "sill\n", 1, 0, 1, Statusfatal,
                std::string(Offer) + "bad name, ky, for log a in script : replace with : " + Notrecognised}),
    [](const ::testing::TestParamInfo<Lnacase>& info) { return kdtest::Testname(info.param.what); });

// The fluid composition of a calculation without a fluid isopleth, from the
// kind of fluid, the fixed-activity phase and the fluid end-members present.
// An invariant window from the script, so that nothing is asked.
struct Fluidcase {
  const char* what;
  int32_t fluidtype;
  const char* lnaname;
  int32_t h2opos, co2pos;  // working places of H2O and CO2, 0 absent
  bool fluidphase;         // a solution phase "fluid" (second of two)
  bool isopleth;           // its first variable set as an isopleth
  double xco2, xh2o;       // -1: the stop
};

class Fixedfluid : public ::testing::TestWithParam<Fluidcase> {};

TEST_P(Fixedfluid, CompositionOrStop) {
  const Fluidcase& c = GetParam();
  kdtest::Dialogue dialogue;
  Controlg.setTwindow = Yes;
  Controlg.setPwindow = Yes;
  Tlow = 773;
  Thigh = 1073;
  Plow = 5;
  Phigh = 10;
  Variance = 0;
  Fluidtype = c.fluidtype;
  Lnaname = c.lnaname;
  H2opos = c.h2opos;
  Co2pos = c.co2pos;
  Npss = 2;
  (*Prec1)[1].phname = "melt";
  (*Prec1)[2].phname = c.fluidphase ? "fluid" : "fl";
  for (int32_t m = 1; m <= 2; ++m) {
    (*Prec1)[m].nvar = 1;
    (*Prec1)[m].vars[1].isoset = c.isopleth;
  }
  // What an isopleth step would have left.
  Nlx = 3;
  Fixedxco2 = 0.4;
  Fixedxh2o = 0.6;
  const int status = kdtest::Stopstatus([] { Windowsetup(); });
  EXPECT_EQ(Fluidpos, c.fluidphase ? 2 : 0);
  const std::string screen = dialogue.Screen();
  const std::size_t stop = screen.find("\nlooks as though");
  if (c.xco2 < 0) {
    EXPECT_EQ(status, Statusfatal);
    ASSERT_NE(stop, std::string::npos) << screen;
    EXPECT_EQ(screen.substr(stop),
              "\nlooks as though you have H2O and CO2 as separate phases.\n"
              "H2O and CO2 must be combined up into one fluid phase now.\n"
              "\n\n BOMBED in windowsetup : fluid setup\n\n\nhit return to exit program\n");
    return;
  }
  EXPECT_EQ(status, Returned) << screen;
  EXPECT_EQ(stop, std::string::npos) << screen;
  const bool untouched = c.fluidphase && c.isopleth;
  EXPECT_EQ(Nlx, untouched ? 3 : 0);
  EXPECT_EQ(Fixedxco2, c.xco2);
  EXPECT_EQ(Fixedxh2o, c.xh2o);
  if (untouched) return;
  EXPECT_EQ(Xco2low, c.xco2);
  EXPECT_EQ(Xco2high, c.xco2);
  EXPECT_EQ(Xh2olow, c.xh2o);
  EXPECT_EQ(Xh2ohigh, c.xh2o);
}

INSTANTIATE_TEST_SUITE_P(
    Fluids, Fixedfluid,
    ::testing::Values(
        Fluidcase{"H2O and CO2 as separate phases", 4, "", 3, 4, false, false, -1, -1},
        Fluidcase{"H2O and CO2 as separate phases beside a fluid phase unset", 4, "", 3, 4, true, false, -1, -1},
        // Only the fluid phase's own isopleth counts.
        Fluidcase{"H2O and CO2 as separate phases beside another isopleth", 4, "", 3, 4, false, true, -1, -1},
        Fluidcase{"only H2O", 1, "", 3, 0, false, false, 0, 1},
        Fluidcase{"only CO2", 2, "", 0, 4, false, false, 1, 0},
        Fluidcase{"neither", 0, "", 0, 0, false, false, 0, 0},
        Fluidcase{"CO2 of fixed activity beside H2O", 0, "CO2", 3, 4, false, false, 1, 0},
        Fluidcase{"H2O of fixed activity beside CO2", 0, "H2O", 3, 4, false, false, 0, 1},
        Fluidcase{"an H2O-CO2 fluid phase", 3, "", 3, 4, true, false, 0, 0},
        Fluidcase{"an aqueous phase", 6, "H2O", 3, 4, false, false, 0, 0},
        Fluidcase{"a fluid phase on an isopleth", 4, "", 3, 4, true, true, 0.4, 0.6}),
    [](const ::testing::TestParamInfo<Fluidcase>& info) { return kdtest::Testname(info.param.what); });

// Fixed chemical potentials as the script gives them: names with values,
// counted once each, over the components Al2O3, SiO2 and MgO (divisor 2),
// beside n pure phases of kyanite's composition.
struct Musystem {
  kdtest::Dialogue dialogue;

  Musystem(int32_t npure, const std::vector<std::pair<const char*, double>>& fixed) {
    Resetphasemarks();
    const char* const components[3] = {"Al2O3", "SiO2", "MgO"};
    for (int32_t c = 1; c <= 3; ++c) {
      Compname[c] = components[c - 1];
      Compdiv[c] = c == 3 ? 2 : 1;
    }
    Nuv = 3;
    for (int32_t p = 1; p <= npure; ++p) {
      Purephaserecord& r = (*Prec0)[++Np0];
      r.phname = "ky" + std::to_string(p);
      r.emname = r.phname;
      r.comp[1] = 1;
      r.comp[2] = 1;
    }
    Np = Np0;
    Ncv = Np0;
    for (const auto& [name, mu] : fixed) {
      Munames[++Nmunames] = name;
      Fixedmus[Nmunames] = mu;
    }
    Control1.setmu = Yes;
    Nmu = Nmunames;
  }
};

const char* const Cowsfed = "\nThe cows are fed and ready to fly!\n\n";

struct Mucase {
  const char* what;
  std::vector<std::pair<const char*, double>> fixed;
  std::vector<std::pair<int32_t, double>> made;  // component and potential of each pseudo-phase, in order
  std::vector<const char*> names;                // the names kept, in order
};

class Fixedmu : public ::testing::TestWithParam<Mucase> {};

TEST_P(Fixedmu, PseudophasesCountedAndNamesKept) {
  const Mucase& c = GetParam();
  Musystem system(2, c.fixed);
  Npinex = 1;
  Npmbp = 1;
  EXPECT_EQ(kdtest::Stopstatus([] { Setupmu(); }), Returned) << system.dialogue.Screen();
  EXPECT_EQ(system.dialogue.Screen(), Cowsfed);
  const int32_t n = static_cast<int32_t>(c.made.size());
  EXPECT_EQ(Nmunames, n);
  EXPECT_EQ(Nmu, n);
  EXPECT_EQ(Np0, 2 + n);
  EXPECT_EQ(Np, 2 + n);
  EXPECT_EQ(Ncv, 2 + n);
  EXPECT_EQ(Npinex, 1 + n);
  EXPECT_EQ(Npmbp, 1 + n);
  EXPECT_EQ(Nmuloops, 0);
  for (int32_t i = 1; i <= n; ++i) {
    const auto [k, mu] = c.made[static_cast<std::size_t>(i - 1)];
    const char* name = c.names[static_cast<std::size_t>(i - 1)];
    SCOPED_TRACE(name);
    EXPECT_EQ(Munames[i].str(), name);
    EXPECT_EQ(Fixedmus[i], mu);
    EXPECT_EQ(Muposs[i], k);
    const Purephaserecord& r = (*Prec0)[2 + i];
    EXPECT_EQ(r.phname.str(), name);
    EXPECT_EQ(r.emname.str(), name);
    for (int32_t j = 1; j <= Nuv; ++j) EXPECT_EQ(r.comp[j], j == k ? Compdiv[k] : 0) << j;
    EXPECT_EQ(r.td[1], static_cast<float>(mu));
    for (int32_t j = 2; j <= 13; ++j) EXPECT_EQ(r.td[j], 0.0f) << j;
    EXPECT_EQ(r.activity, 1.0f);
    EXPECT_EQ(r.nmake, 0);
    EXPECT_TRUE(Pinex[2 + i]);
    EXPECT_TRUE(Pmbp[2 + i]);
  }
  EXPECT_FALSE(Pinex[3 + n]);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Fixedmu,
    ::testing::Values(
        Mucase{"each a component", {{"SiO2", -900.5}, {"MgO", -600}}, {{2, -900.5}, {3, -600}}, {"SiO2", "MgO"}},
        Mucase{"a name that is no component", {{"FeO", -250}, {"MgO", -600}}, {{3, -600}}, {"MgO"}},
        Mucase{"no name a component", {{"FeO", -250}, {"H2O", -300}}, {}, {}},
        // The first of a repeated name is the one made.
        Mucase{"a component named twice",
               {{"SiO2", -900.5}, {"FeO", -250}, {"SiO2", -910}, {"MgO", -600}},
               {{2, -900.5}, {3, -600}},
               {"SiO2", "MgO"}},
        Mucase{"one component three times", {{"MgO", -600}, {"MgO", -601}, {"MgO", -602}}, {{3, -600}}, {"MgO"}}),
    [](const ::testing::TestParamInfo<Mucase>& info) { return kdtest::Testname(info.param.what); });

// Fifteen phases in all: a repeat takes no place among them.
struct Mulimitcase {
  const char* what;
  int32_t npure;
  std::vector<const char*> names;
  bool stops;
};

class Fixedmulimit : public ::testing::TestWithParam<Mulimitcase> {};

TEST_P(Fixedmulimit, FifteenPhasesInAll) {
  const Mulimitcase& c = GetParam();
  std::vector<std::pair<const char*, double>> fixed;
  for (const char* name : c.names) fixed.emplace_back(name, -500.0);
  Musystem system(c.npure, fixed);
  const int status = kdtest::Stopstatus([] { Setupmu(); });
  if (!c.stops) {
    EXPECT_EQ(status, Returned);
    EXPECT_EQ(Np, 15);
    EXPECT_EQ(system.dialogue.Screen(), Cowsfed);
    return;
  }
  EXPECT_EQ(status, Statusfatal);
  EXPECT_EQ(system.dialogue.Screen(),
            "\n\n BOMBED in setupmu : with mu 'phase', max no of phases exceeded\n\n\nhit return to exit program\n");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Fixedmulimit,
    ::testing::Values(Mulimitcase{"fifteen", 13, {"SiO2", "MgO"}, false},
                      Mulimitcase{"sixteen", 14, {"SiO2", "MgO"}, true},
                      Mulimitcase{"fifteen with a repeat", 14, {"SiO2", "SiO2"}, false},
                      Mulimitcase{"fifteen with a repeat between", 13, {"SiO2", "SiO2", "MgO", "MgO"}, false}),
    [](const ::testing::TestParamInfo<Mulimitcase>& info) { return kdtest::Testname(info.param.what); });

// A fixed chemical potential of a component that a pure phase already is.
TEST(Fixedmu, SameAsAPurePhaseStops) {
  Musystem system(2, {{"FeO", -250}, {"SiO2", -900}});
  Purephaserecord& q = (*Prec0)[2];
  q.phname = "q";
  q.comp = {};
  q.comp[2] = 1;
  const int status = kdtest::Stopstatus([] { Setupmu(); });
  EXPECT_EQ(status, Statusfatal);
  EXPECT_EQ(system.dialogue.Screen(),
            "i = 2, j = 3, k = 2, ii = 2\n"
            "np00 = 2, nuv = 3\n"
            "\n\n BOMBED in setupmu : SiO2 is same as q\n\n\nhit return to exit program\n");
}

// Axes behind the fixed potentials: the count holds the pseudo-phases made,
// a repeated name still passed over. The y axis is the outer loop (the
// question answered no), its window asked first.
TEST(Fixedmu, AxesFollowTheFixedPotentialsMade) {
  Musystem system(2, {{"SiO2", -900}, {"SiO2", -910}});
  Control1.setmuaxes = Yes;
  Muaxisx = "MgO";
  Muaxisy = "Al2O3";
  Muzerox = 10;
  Muzeroy = -5;
  Nmu = Nmu + 2;
  // Al2O3 from -1500 to -1400 by 50; MgO at -600 alone.
  system.dialogue.Type("no\n-1500 -1400\n50\n-600\n");
  EXPECT_EQ(kdtest::Stopstatus([] { Setupmu(); }), Returned) << system.dialogue.Screen();
  const std::string screen = system.dialogue.Screen();
  EXPECT_EQ(screen.find("outer loop on mu(MgO) ? mu(Al2O3): low, high : "), 0u) << screen;
  EXPECT_NE(screen.find("mu(MgO): low, high : "), std::string::npos) << screen;
  EXPECT_EQ(Nmunames, 1);
  EXPECT_EQ(Nmu, 3);
  EXPECT_EQ(Np0, 5);
  EXPECT_EQ(Np, 5);
  EXPECT_EQ(Ncv, 5);
  EXPECT_EQ(Nmuloops, 2);
  EXPECT_EQ(Omupos, 1);
  EXPECT_EQ(Mupos, 3);
  ASSERT_EQ(Onlmu, 3);
  EXPECT_EQ(Olmu[1], -1505.0f);
  EXPECT_EQ(Olmu[3], -1405.0f);
  ASSERT_EQ(Nlmu, 1);
  EXPECT_EQ(Lmu[1], -590.0f);
  const char* const names[3] = {"SiO2", "Al2O3", "MgO"};
  const int32_t components[3] = {2, 1, 3};
  const float potentials[3] = {-900.0f, -1505.0f, -590.0f};
  for (int32_t i = 0; i < 3; ++i) {
    const Purephaserecord& r = (*Prec0)[3 + i];
    EXPECT_EQ(r.phname.str(), names[i]);
    EXPECT_EQ(r.comp[components[i]], Compdiv[components[i]]) << names[i];
    EXPECT_EQ(r.td[1], potentials[i]) << names[i];
    EXPECT_TRUE(Pinex[3 + i]);
    EXPECT_TRUE(Pmbp[3 + i]);
  }
}

}  // namespace
}  // namespace kd
