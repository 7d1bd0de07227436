// The conditions of a calculation set from phase records written by hand: the
// pure phase of the fixed activity, the fluid fixed when no fluid isopleth is
// set, and the chemical potentials carried as pseudo-phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "control/controlrecords.h"
#include "control/controltest.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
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

}  // namespace
}  // namespace kd
