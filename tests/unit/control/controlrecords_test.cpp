/*
 * Checks the control records' start values and which settings Defaultcontrol clears and which it
 * leaves alone. The first test builds fresh records and compares their member defaults. The second
 * sets model globals and record fields away from their start values, calls Defaultcontrol, checks
 * each one, and resets everything at the end so later tests start clean.
 */
#include "control/controlrecords.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/kdglobal.h"

namespace kd {
namespace {

TEST(Controlrecords, FreshRecordsHoldTheirDefaults) {
  Controlgrecord g;
  EXPECT_EQ(g.defsdaparams, 0);
  EXPECT_EQ(g.setTwindow, 1);
  EXPECT_EQ(g.calctatp, 2);
  EXPECT_EQ(g.calctype, -1);
  EXPECT_EQ(g.defTlow, 473.0f);
  EXPECT_EQ(g.defThigh, 1273.0f);
  EXPECT_EQ(g.defPlow, 0.1f);
  EXPECT_EQ(g.defPhigh, 20.0f);
  Control1record c1;
  EXPECT_EQ(c1.infolevel, 1);
  EXPECT_EQ(c1.modesbynle, 2);
  EXPECT_EQ(c1.setmodeiso, 2);
  EXPECT_EQ(c1.splitbulk, 0);
  EXPECT_EQ(c1.varstart, 2);
  EXPECT_EQ(c1.incax, 0);
  EXPECT_EQ(c1.noeinfo, 0);
  EXPECT_EQ(c1.rbi, 1);
  Control2record c2;
  EXPECT_EQ(c2.dataok, 2);
  EXPECT_EQ(c2.tables, 0);
  EXPECT_EQ(c2.setisr, 1);
  Control3record c3;
  EXPECT_EQ(c3.doallr, 2);
  EXPECT_EQ(c3.nexcess, 0);
}

TEST(Controlrecords, DefaultcontrolResetsAllButTheSurvivors) {
  Resetkdglobal();
  Resetcontrolrecords();
  // The reaction matrix must be allocated before (*R)[1][1] is written below; without it that
  // store would dereference an empty pointer.
  R = std::make_unique<Rblock>();
  Controlg.calctype = 3;
  Controlg.defTlow = 300;
  Control0.printcov = 0;
  Control1.infolevel = 4;
  Control1.excessnames[1] = "q";
  Control1.omitnames[2] = "ky";
  Control1.nexcess = 1;
  Control1.bulkcount = 5;
  Control1.isoname = "x(g)";
  Control2.isrlength = 4;
  Control2.setisr = 0;
  Control3.excessnames[3] = "ab";
  Control3.nexcess = 3;
  Lnaname = "H2O";
  Muaxisx = "a";
  Muaxisy = "b";
  Nmu = 2;
  Muzerox = Muzeroy = -5;
  Nprojplane = 3;
  Ncomp = 101;
  Dangle = 1.5f;
  Nr = 7;
  Tlow = 800;
  Plow = 2;
  Fixedxco2 = 0.3;
  Runname = "rock";
  (*R)[1][1] = 9;
  Comp1[1] = 40;

  // Nothing else runs between the settings above and the checks below, so every change seen is
  // Defaultcontrol's.
  Defaultcontrol();

  EXPECT_EQ(Controlg.calctype, -1);
  EXPECT_EQ(Controlg.defTlow, 473.0f);
  EXPECT_EQ(Control0.printcov, 1);
  EXPECT_EQ(Control1.infolevel, 1);
  EXPECT_EQ(Control1.nexcess, 0);
  EXPECT_TRUE(Control1.isoname.empty());
  // Counts are cleared but the name lists they count are kept: nexcess goes to 0 while
  // excessnames[1] still reads "q".
  EXPECT_EQ(Control1.excessnames[1], "q");
  EXPECT_EQ(Control1.omitnames[2], "ky");
  EXPECT_EQ(Control1.bulkcount, 5);
  EXPECT_EQ(Control2.setisr, 1);
  EXPECT_EQ(Control2.isrlength, 4);
  EXPECT_EQ(Control3.nexcess, 0);
  EXPECT_EQ(Control3.excessnames[3], "ab");
  EXPECT_TRUE(Lnaname.empty());
  EXPECT_TRUE(Muaxisx.empty());
  EXPECT_TRUE(Muaxisy.empty());
  EXPECT_EQ(Nmu, 0);
  EXPECT_EQ(Muzerox, 0);
  EXPECT_EQ(Muzeroy, 0);
  EXPECT_EQ(Nprojplane, 0);
  EXPECT_EQ(Ncomp, 0);
  EXPECT_EQ(Dangle, 0);
  EXPECT_EQ(Nr, 0);
  // Windows, the fixed fluid, the rock name, the rows of R and the
  // compositions themselves stay.
  EXPECT_EQ(Tlow, 800);
  EXPECT_EQ(Plow, 2);
  EXPECT_EQ(Fixedxco2, 0.3);
  EXPECT_EQ(Runname, "rock");
  EXPECT_EQ((*R)[1][1], 9);
  EXPECT_EQ(Comp1[1], 40);
  // Puts the model and control records back at their start values so the next test does not
  // inherit the survivors checked above.
  Resetkdglobal();
  Resetcontrolrecords();
}

}  // namespace
}  // namespace kd
