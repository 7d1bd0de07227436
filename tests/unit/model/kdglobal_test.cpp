#include "model/kdglobal.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(Kdglobal, CapacitiesOfTheModelStrings) {
  EXPECT_EQ(Name.count, 50);
  EXPECT_EQ(Munames.count, 50);
  EXPECT_EQ(Xname.count, 42);
  EXPECT_EQ(Projnames.count, 8);
  EXPECT_EQ(Compname[1].capacity, 5);
  EXPECT_EQ(Elname[1].capacity, 5);
  EXPECT_EQ(Datafilenamesuffix.capacity, 14);
  EXPECT_EQ(Lnaname.capacity, 14);
  EXPECT_EQ(Runname.capacity, 255);
  EXPECT_EQ(When1.capacity, 255);
  EXPECT_EQ(Pseudostring.capacity, 101);
}

TEST(Kdglobal, ResetReleasesTheBlocksAndClearsTheState) {
  C = std::make_unique<Cblock>();
  Calcmode = 3;
  Bigloop = 2;
  Tlow = 800;
  Name[3] = "q";
  Resetkdglobal();
  EXPECT_FALSE(C);
  EXPECT_EQ(Calcmode, 0);
  EXPECT_EQ(Bigloop, 0);
  EXPECT_EQ(Tlow, 0.0);
  EXPECT_TRUE(Name[3].empty());
}

}  // namespace
}  // namespace kd

namespace kd {
namespace {

TEST(Kdglobal, MachepsIsTwoToTheMinus53) {
  Findmacheps();
  EXPECT_EQ(Macheps, 0x1p-53);
  Resetkdglobal();
}

}  // namespace
}  // namespace kd
