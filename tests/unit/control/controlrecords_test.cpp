#include "control/controlrecords.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kd
