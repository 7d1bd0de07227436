#include <gtest/gtest.h>

#include "model/phaserecords.h"

namespace kd {
namespace {

TEST(Phaserecords, ResetGivesEmptyBlocksAndZeroCounts) {
  Resetphaserecords();
  Np = 3;
  Np0 = 2;
  Npss = 1;
  (*Prec0)[1].phname = "q";
  (*Prec1)[15].nem = 4;
  Resetphaserecords();
  EXPECT_EQ(Np, 0);
  EXPECT_EQ(Np0, 0);
  EXPECT_EQ(Npss, 0);
  EXPECT_EQ((*Prec0)[1].phname.length(), 0);
  EXPECT_EQ((*Prec1)[15].nem, 0);
  EXPECT_EQ((*Prec0)[50].activity, 1.0f);
}

TEST(Phaserecords, CapacitiesOfTheRecords) {
  Solutionphaserecord r;
  EXPECT_EQ(r.nonzero.count, 91);
  EXPECT_EQ(r.ems.count, 14);
  EXPECT_EQ(r.limnum.count, 8);
  EXPECT_EQ(r.limnum[1].count, 14);
  EXPECT_EQ(r.dsfdx[14].count, 14);
  Sfexpression e;
  EXPECT_EQ(e.sxterms.count, 3);
  EXPECT_EQ(e.sxterms[1].xterms.count, 3);
  EXPECT_EQ(e.sxterms[1].xterms[1].multnum.count, 9);
  Tdparams t;
  EXPECT_EQ(t.count, 13);
}

}  // namespace
}  // namespace kd
