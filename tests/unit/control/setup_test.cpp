/*
 * Checks the program-wide setup routines: Overallsetup allocates every working block, fills the
 * component table and the scaling factors and clears the run counters, while Overallclearup
 * releases the blocks and brings the heap total back. Localsetup resets a single calculation pass
 * but leaves the temperature window alone. Each test pairs Overallsetup with Overallclearup so no
 * block outlives it. The fixture resets the globals before and after each test so no test sees
 * another's state.
 */
#include "control/setup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "support/kdtest.h"

namespace kd {
namespace {

struct Setup : ::testing::Test, kdtest::Console {
  void SetUp() override {
    Resetkdglobal();
    // The heap total starts at zero so the monitor's running sizes in the heap test begin from
    // nothing; the first test sets its own starting value.
    Memoryinfo.heaptotal = 0;
  }
  void TearDown() override {
    Resetkdglobal();
    Resetioglobal();
  }
};

TEST_F(Setup, AllocatesEveryBlockAndReleasesItAgain) {
  Memoryinfo.heaptotal = 1000;
  Overallsetup();
  EXPECT_TRUE(C && Cov && Rlines && R && Prec0 && Prec1 && Phnames && Td && Rrir && Usvd &&
              Vsvd && Jacobiang && Dcompdx);
  // The expected total is the starting 1000 plus the bytes booked for each block; the two sizes
  // written as code terms, 50 Purephaserecords and Prec1bookedbytes, keep the sum right if those
  // records change size.
  int64_t expected = 1000 + 3200 + 10000 + 38400 + 30000 + 50 * int64_t(sizeof(Purephaserecord)) +
                     Prec1bookedbytes + 3000 + 2600 + 12000 + 40000 +
                     40000 + 14112 + 89600;
  EXPECT_EQ(Memoryinfo.heaptotal, expected);
  Overallclearup();
  // Clearing up must take off exactly what setup added, so the total is back at its starting 1000.
  EXPECT_EQ(Memoryinfo.heaptotal, 1000);
  EXPECT_FALSE(C || Cov || Rlines || R || Prec0 || Prec1 || Phnames || Td || Rrir || Usvd ||
               Vsvd || Jacobiang || Dcompdx);
}

// The monitor names every block; the composition derivatives change name on release.
TEST_F(Setup, HeapMonitorNamesTheBlocksInOrder) {
  Controlio.monitorheap = true;
  Overallsetup();
  Overallclearup();
  std::istringstream lines(Screen());
  std::string line, allocated, released;
  while (std::getline(lines, line)) {
    // The two prefixes are 33 and 35 characters long, so substr keeps only the block name that
    // follows each.
    if (line.rfind("successfully allocated space for ", 0) == 0) allocated += line.substr(33) + " ";
    if (line.rfind("successfully disposed of space for ", 0) == 0) released += line.substr(35) + " ";
  }
  EXPECT_EQ(allocated, "c cov rlines r prec0 prec1 phnames td rrir usvd vsvd jacobian compdx ");
  // Release differs from allocation in two places: cov goes before c, and the block allocated as
  // compdx is released under the name dcompdx.
  EXPECT_EQ(released, "cov c rlines r prec0 prec1 phnames td rrir usvd vsvd jacobian dcompdx ");
  EXPECT_NE(Screen().find("with c, heap size now 3k\n"), std::string::npos);
  EXPECT_NE(Screen().find("without dcompdx, heap size now 0k\n"), std::string::npos);
}

TEST_F(Setup, OverallsetupResetsTheRunCounters) {
  // Each counter is first given a nonzero value, so the zero sums below prove Overallsetup cleared
  // it rather than finding it already zero.
  Np0 = Npss = Np = Nuvleft = Npleft = Nex1 = Nex = 5;
  Runname = "old run";
  Fixedxco2 = Fixedxh2o = 0.5;
  Rehelp = Autoaddf = true;
  Lnapos = Nmu = Nmunames = Muposx = Muposy = 3;
  Lnaname = "q";
  Lnanamep = "q";
  Bigloop = 4;
  Overallsetup();
  EXPECT_EQ(Np0 + Npss + Np + Nuvleft + Npleft + Nex1 + Nex, 0);
  EXPECT_TRUE(Runname.empty() && Lnaname.empty() && Lnanamep.empty());
  EXPECT_EQ(Fixedxco2, 0.0);
  EXPECT_EQ(Fixedxh2o, 0.0);
  EXPECT_FALSE(Rehelp || Autoaddf);
  EXPECT_EQ(Lnapos + Nmu + Nmunames + Muposx + Muposy + Bigloop, 0);
  Overallclearup();
}

TEST_F(Setup, ComponentTable) {
  Overallsetup();
  const char* el[] = {"Si", "Ti", "Al", "Fe", "Mg", "Mn", "Ca", "Na",
                      "K",  "O",  "H",  "C",  "Cl", "e",  "Ni", "Zr"};
  const char* ox[] = {"SiO2", "TiO2", "Al2O3", "FeO", "MgO", "MnO",  "CaO", "Na2O",
                      "K2O",  "O",    "H2O",   "CO2", "Cl2O", "O2-", "NiO", "ZrO2"};
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(Elname[k].view(), el[k - 1]);
    EXPECT_EQ(Oxname[k].view(), ox[k - 1]);
  }
  EXPECT_EQ(Molwt[10], 16.0f);
  EXPECT_EQ(Molwt[14], 16.0f);
  EXPECT_EQ(Molwt[11], 18.015f);
  EXPECT_EQ(Metals[10], 0);
  EXPECT_EQ(Metals[14], 2);
  EXPECT_EQ(Oxygens[3], 3);
  // Printed order: H2O, CO2, SiO2, Al2O3, CaO, MgO, FeO, K2O, Na2O, TiO2, MnO, O, ...
  std::string printed;
  // Order[k] is the printed place of component k; scanning places 1 to 16 and picking the
  // component that holds each one rebuilds the printed sequence.
  for (int place = 1; place <= 16; ++place)
    for (int k = 1; k <= 16; ++k)
      if (Order[k] == place) printed += Oxname[k].str() + " ";
  EXPECT_EQ(printed, "H2O CO2 SiO2 Al2O3 CaO MgO FeO K2O Na2O TiO2 MnO O Cl2O O2- NiO ZrO2 ");
  Overallclearup();
}

TEST_F(Setup, ScalingMapsTheFullWindowsOntoZeroToOne) {
  Overallsetup();
  // Scaling is linear, value * faca + facb: temperature 323 to 3000 gives faca = 1/2677, and
  // pressure 0.001 to 300 gives 1/299.999, so each window's ends map onto 0 and 1.
  EXPECT_EQ(Tfaca, static_cast<float>(1.0 / 2677.0));
  EXPECT_NEAR(Tfaca * 323.0f + Tfacb, 0.0f, 1e-6f);
  EXPECT_NEAR(Tfaca * 3000.0f + Tfacb, 1.0f, 1e-6f);
  EXPECT_EQ(Pfaca, static_cast<float>(1.0 / 299.999));
  EXPECT_NEAR(Pfaca * 0.001f + Pfacb, 0.0f, 1e-6f);
  EXPECT_NEAR(Pfaca * 300.0f + Pfacb, 1.0f, 1e-6f);
  Overallclearup();
}

TEST_F(Setup, LocalsetupResetsThePassButKeepsTheWindows) {
  Tlow = 773;
  Thigh = 1073;
  Variance = 3;
  Naqsi = 6;
  Nr = Nx = Nxp = Nxpss = Nuvleft = Nex1 = Nex = Niso = 2;
  Fixedlna = -1;
  Doallreactions = false;
  Co2pos = H2opos = Crdpos = Fcrdpos = Lnapos = 7;
  Bcomps[16] = false;
  Localsetup();
  // Variance and Naqsi come back as 1 and 4 whatever they held, while Tlow and Thigh keep the 773
  // and 1073 set above.
  EXPECT_EQ(Variance, 1);
  EXPECT_EQ(Naqsi, 4);
  EXPECT_EQ(Tlow, 773);
  EXPECT_EQ(Thigh, 1073);
  EXPECT_EQ(Nr + Nx + Nxp + Nxpss + Nuvleft + Nex1 + Nex + Niso, 0);
  EXPECT_EQ(Fixedlna, 0.0);
  EXPECT_TRUE(Doallreactions);
  EXPECT_EQ(Co2pos + H2opos + Crdpos + Fcrdpos + Lnapos, 0);
  for (int k = 1; k <= 16; ++k) EXPECT_TRUE(Bcomps[k]);
  EXPECT_EQ(Pprecision, 1);
  EXPECT_EQ(Tprecision, 0);
  EXPECT_EQ(Xco2precision, 2);
  EXPECT_EQ(Lnaprecision, 2);
  EXPECT_EQ(Muprecision, 1);
}

}  // namespace
}  // namespace kd
