/*
 * Unit tests for the lookups that find named end-members, components and phases in the working
 * lists, and for Nameinlist's interactive name replacement. Each test opens a kdtest::Dialogue to
 * script the screen input and fills the global 1-based name arrays directly. It then calls
 * Positions, Positionsc, Positionsp, Posi or Nameinlist and checks the global positions they set.
 * In every case a position of 0 means the name was not found.
 */
#include "control/positions.h"

#include <gtest/gtest.h>

#include "control/controltest.h"

namespace kd {
namespace {

using kdtest::Dialogue;

// Fills Name from 1 upward in the order given and sets Ncv to the count, so the first name sits at
// position 1 and 0 is free to mean absent.
void Workingendmembers(std::initializer_list<const char*> names) {
  Ncv = 0;
  for (const char* n : names) Name[++Ncv] = n;
}

TEST(Positions, FindsSpecialEndmembersExactly) {
  Dialogue d;
  Workingendmembers({"q", "H2O", "CO2"});
  Positions();
  EXPECT_EQ(H2opos, 2);
  EXPECT_EQ(Co2pos, 3);
  EXPECT_EQ(Aqsipos, 0);
  EXPECT_EQ(Crdpos, 0);
  EXPECT_EQ(Fcrdpos, 0);
  EXPECT_EQ(Lnapos, 0);

  // Matching is exact and case-sensitive: "h2o" and "H2O " with its trailing space both miss, so
  // H2opos is 0. Lnapos follows Lnaname to the "crd" entry at 3, the same slot as Crdpos.
  Workingendmembers({"h2o", "H2O ", "crd", "fcrd", "aqSi"});
  Lnaname = "crd";
  Positions();
  EXPECT_EQ(H2opos, 0);
  EXPECT_EQ(Crdpos, 3);
  EXPECT_EQ(Fcrdpos, 4);
  EXPECT_EQ(Aqsipos, 5);
  EXPECT_EQ(Lnapos, 3);
}

TEST(Positions, ExcludedEndmemberCountsAsAbsent) {
  Dialogue d;
  Workingendmembers({"q", "H2O", "CO2"});
  // Listing end-member 2 in Exem, with Nex1 as the count, makes Posi report H2O as absent while
  // CO2 keeps position 3.
  Exem[1] = 2;
  Nex1 = 1;
  EXPECT_EQ(Posi("H2O"), 0);
  EXPECT_EQ(Posi("CO2"), 3);
}

TEST(Positions, ComponentsAndPhases) {
  Dialogue d;
  Prec0 = std::make_unique<Prec0block>();
  Prec1 = std::make_unique<Prec1block>();
  Nuv = 3;
  Compname[1] = "SiO2";
  Compname[2] = "CO2";
  Compname[3] = "H2O";
  Npss = 2;
  (*Prec1)[1].phname = "g";
  (*Prec1)[2].phname = "fluid";
  Np0 = 2;
  (*Prec0)[1].phname = "q";
  (*Prec0)[2].phname = "H2O";
  Lnacol = 7;
  Lnaname = "H2O";
  Lnapos = 0;
  Positionsc();
  EXPECT_EQ(H2ocol, 3);
  EXPECT_EQ(Co2col, 2);
  EXPECT_EQ(Lnacol, 7);  // left alone without an end-member of fixed activity
  EXPECT_EQ(Fluidpos, 2);
  // Once Lnapos points at an end-member, Positionsc moves Lnacol to the component column of
  // Lnaname, which is H2O at 3.
  Lnapos = 1;
  Positionsc();
  EXPECT_EQ(Lnacol, 3);
  // Positionsp then gives Lnaposp the index of H2O in the Prec0 phase list, 2.
  Positionsp();
  EXPECT_EQ(Lnaposp, 2);
}

TEST(Nameinlist, ReplacesAnUnknownNameOnce) {
  Namelist list;
  list[1] = "q";
  list[2] = "ky";
  struct Case {
    const char* answer;
    bool found;
    const char* name;
    int32_t index;
    bool message;
  };
  // A known answer is taken with its list index, an unknown one is rejected with the still-bad
  // message and index 0, and an empty answer keeps "sil" without that message. Every case first
  // prints the replace prompt.
  for (Case c : {Case{"ky\n", true, "ky", 2, false}, Case{"zz\n", false, "zz", 0, true},
                 Case{"\n", false, "sil", 0, false}}) {
    Dialogue d(c.answer);
    Np = 2;
    Str14 name = "sil";
    int32_t index = 9;
    EXPECT_EQ(Nameinlist(name, list, false, index), c.found);
    EXPECT_EQ(name.str(), c.name);
    EXPECT_EQ(index, c.index);
    EXPECT_NE(d.Screen().find("bad name : replace sil with  : "), std::string::npos);
    EXPECT_EQ(d.Screen().find(" still a bad name: name ignored\n") != std::string::npos, c.message);
  }
  Dialogue d("");
  Np = 2;
  Str14 name = "sil";
  int32_t index = 9;
  // With the last argument true the lookup prints nothing and reads nothing; a miss only sets the
  // index to 0.
  EXPECT_FALSE(Nameinlist(name, list, true, index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(d.Screen(), "");
}

}  // namespace
}  // namespace kd
