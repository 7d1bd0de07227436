#include "ptx/pointuncertainty.h"

#include <gtest/gtest.h>

#include <string>

#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Examplereactions;

// The example's reactions in the P-T diagram with P calculated, window
// 400..700 °C, 1..10 kbar; the point is passed as (T, P).
struct Pointset : Examplereactions {
  Pointset() {
    Pont(673, 50, 7);
    Window(673, 973, 1, 10);
  }
};

struct Result {
  double sdp, sdt, cor;
};

Result Uncertainty(int32_t k1, int32_t k2, double t, double p) {
  Result r{-1, -1, -1};
  Intersectionptx(k1, k2, t, p, r.sdp, r.sdt, r.cor);
  return r;
}

// Values from tests/reference/curves_points.py: ky = and and ky = sill at
// their triple point, with the hand-made covariances, with the activities
// below 1 (at the triple point those activities give) and with the activities
// alone.
TEST(Intersectionptx, PropagationOfCovariancesAndActivities) {
  struct Case {
    const char* label;
    bool covariances, activities;
    double t, p, sdp, sdt, cor;
  };
  const Case cases[] = {
      {"covariances", true, false, 780.104708, 3.84316095, 2.4158852843, 112.8448337841, 0.8331515049},
      {"both", true, true, 631.640051, 2.75701400, 2.7507007632, 130.4616701511, 0.8564516028},
      {"activities", false, true, 631.640051, 2.75701400, 1.4464452962, 91.5075509462, 0.9681703268},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Pointset set;
    set.Window(323, 973, 1, 10);
    Examplereactions::Uncertain();
    if (!c.covariances) *Cov = {};
    if (!c.activities)
      for (int32_t i = 1; i <= Ncv; ++i) Activity[i] = 1;
    for (bool swapped : {false, true}) {
      const Result r = swapped ? Uncertainty(2, 1, c.t, c.p) : Uncertainty(1, 2, c.t, c.p);
      EXPECT_NEAR(r.sdp, c.sdp, 1e-6 * c.sdp);
      EXPECT_NEAR(r.sdt, c.sdt, 1e-6 * c.sdt);
      EXPECT_NEAR(r.cor, c.cor, 1e-6);
    }
  }
}

TEST(Intersectionptx, NoUncertaintiesGiveZero) {
  Pointset set;
  const Result r = Uncertainty(1, 2, 780.104708, 3.84316095);
  EXPECT_EQ(r.sdp, 0);
  EXPECT_EQ(r.sdt, 0);
  EXPECT_EQ(r.cor, 0);
}

TEST(Intersectionptx, RootJustOutsideTheWindowStillHasSlopes) {
  // The window ends 0.3 K below the point: the finder started there puts
  // ky = and's root outside and gives no derivatives; the point's own serve.
  Pointset set;
  Examplereactions::Uncertain();
  for (int32_t i = 1; i <= Ncv; ++i) Activity[i] = 1;
  set.Window(673, 780.104708 - 0.3, 1, 10);
  const Result r = Uncertainty(1, 2, 780.104708, 3.84316095);
  EXPECT_NEAR(r.sdp, 2.4158852843, 1e-3);
  EXPECT_NEAR(r.sdt, 112.8448337841, 0.1);
  EXPECT_NEAR(r.cor, 0.8331515049, 1e-3);
}

TEST(Intersectionptx, OtherDiagramTypesLeaveTheResultsAlone) {
  for (int32_t mode : {1, 2, 3, 4}) {
    Pointset set;
    Examplereactions::Uncertain();
    Diagrammode = mode;
    Othervariable = mode <= 2 ? Gridx : Grida;
    Calcvariable = mode % 2 == 1 ? 0 : 1;
    Fixedt = 800;
    Fixedp = 4;
    Result r{7, 8, 9};
    double other = 0.5, calculated = mode % 2 == 1 ? 4.0 : 800.0;
    Intersectionptx(1, 2, other, calculated, r.sdp, r.sdt, r.cor);
    EXPECT_EQ(r.sdp, 7);
    EXPECT_EQ(r.sdt, 8);
    EXPECT_EQ(r.cor, 9);
  }
  Pointset set;
  Diagrammode = 6;
  double other = 1, calculated = 2, a = 0, b = 0, c = 0;
  const auto outcome = kdtest::Runconsole([&] { Intersectionptx(1, 2, other, calculated, a, b, c); });
  EXPECT_TRUE(outcome.ended);
  EXPECT_NE(outcome.screen.find(kdtest::Bombed("setiptx", "unknown diagrammode")), std::string::npos);
}

}  // namespace
}  // namespace kd
