// The feasible step along the solver's direction: the bounds of the solved
// variables with their margins and kinds, the linear limits in unscaled
// variables, and the Newton search on site fractions with its stop after the
// 10th iteration. Values from tests/reference/solver_methods.py.
#include "solver/findlimit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solver/solvertest.h"

namespace kd {
namespace {

using kdtest::Seamsystem;
using kdtest::Seamvar;

// The kind Findlimit leaves alone when nothing binds.
constexpr int32_t Untouched = 7;

struct Boundcase {
  const char* name;
  double x1, d1;
  double x2, d2;
  double slim;
  int32_t kind;
};

TEST(Findlimit, BoundsOfTheSolvedVariables) {
  const Boundcase cases[] = {
      // One variable at 0.3 moving up at 0.35, then down (the second still).
      {"up", 0.3, -0.35, 0.5, 0.0, 1.9999999999999993, Boundopen},
      {"down", 0.3, 0.35, 0.5, 0.0, 0.85714285714285654, Boundcoded},
      // Equal limits: the lower index keeps its kind.
      {"equal", 0.3, 0.35, 0.3, 0.35, 0.85714285714285654, Boundcoded},
      // Already on the bound it moves to: a step of zero or less.
      {"on bound", 0.0, 0.35, 0.5, 0.0, -2.0 * std::ldexp(1.0, -53) / 0.35, Boundcoded},
      {"still", 0.3, 0.0, 0.5, 0.0, 1e20, Untouched},
  };
  for (const Boundcase& c : cases) {
    // The fixed variable between the two takes no position in dir.
    Seamsystem system({{"x", c.x1, true, 1e-4, Boundcoded, Boundopen},
                       {"fixed", 7.0, false},
                       {"y", c.x2, true, 1e-4, Boundmode, Boundmode}});
    Nlestate s;
    s.dir[1] = c.d1;
    s.dir[2] = c.d2;
    double slim = 0.0;
    int32_t kind = Untouched;
    Findlimit(s, slim, kind);
    EXPECT_DOUBLE_EQ(slim, c.slim) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
}

TEST(Findlimit, LinearLimitInUnscaledVariables) {
  // 1 - xa - xb > 0 with xa = 0.4 over 0..2 (scaled 0.2) and xb = 0.3, rising
  // at 0.1 and 0.2 per unit step; the variables' own bounds are farther.
  Seamsystem system({{"xa", 0.2, true, 1e-4, Boundcoded, Boundcoded, 0.5, 0.0}, {"xb", 0.3}});
  Nxvarlim = 1;
  for (int32_t c = 1; c <= Nx + 1; ++c) {
    Xvarlimn[1][c] = 0;
    Xvarlimd[1][c] = 1;
  }
  Xvarlimn[1][3] = -1;
  Xvarlimn[1][4] = -1;
  Xvarlimn[1][5] = 1;
  Nlestate s;
  s.dir[1] = -0.05;
  s.dir[2] = -0.2;
  double slim = 0.0;
  int32_t kind = Untouched;
  Findlimit(s, slim, kind);
  EXPECT_DOUBLE_EQ(slim, 0.99999999999999911);
  EXPECT_EQ(kind, Boundopen);
}

// Site fraction 1 of phase 1: 1/2 - x y over the phase's variables x and y.
void Sfhalfminusxy() {
  Sfexpression& e = (*Prec1)[1].sfexpr[1];
  e = {};
  e.nsxterms = 2;
  e.sxterms[1].factor = 0.5f;
  e.sxterms[1].nxterms = 1;
  e.sxterms[1].xterms[1].constnum = 1;
  e.sxterms[2].factor = -1.0f;
  e.sxterms[2].nxterms = 2;
  for (int32_t f = 1; f <= 2; ++f) {
    Xterm& t = e.sxterms[2].xterms[f];
    t.constnum = 0;
    t.nterms = 1;
    t.multnum[1] = 1;
    t.multden[1] = 1;
    t.vindex[1] = f;
  }
  (*Prec1)[1].nvar = 2;
}

// Site fraction 1 of phase 1: (1/2 - x)^3, or a constant when flat.
void Sfcube(bool flat) {
  Sfexpression& e = (*Prec1)[1].sfexpr[1];
  e = {};
  e.nsxterms = 1;
  e.sxterms[1].factor = flat ? -0.1f : 1.0f;
  e.sxterms[1].nxterms = flat ? 1 : 3;
  for (int32_t f = 1; f <= e.sxterms[1].nxterms; ++f) {
    Xterm& t = e.sxterms[1].xterms[f];
    t.constnum = 1;
    t.constden = flat ? 1 : 2;
    t.nterms = flat ? 0 : 1;
    t.multnum[1] = -1;
    t.multden[1] = 1;
    t.vindex[1] = 1;
  }
  (*Prec1)[1].nvar = 1;
}

void Testsitefraction() {
  Nsfnh = 1;
  Sfnhip[1] = 1;
  Sfnhk[1] = 1;
  Sfnhix[1] = 3;
}

TEST(Findlimit, SiteFractionNegativeAtTheBoundMovesSlimToItsZero) {
  Seamsystem system({{"x", 0.5}, {"y", 0.5}});
  Resetphaserecords();
  Sfhalfminusxy();
  Testsitefraction();
  Nlestate s;
  s.dir[1] = -0.5;
  s.dir[2] = -0.5;
  double slim = 0.0;
  int32_t kind = Untouched;
  Findlimit(s, slim, kind);
  // The zero of 1/2 - (1/2 + s/2)^2, reached in the 6th iteration.
  EXPECT_NEAR(slim, 0.41421356278730853, 1e-15);
  EXPECT_EQ(kind, Boundopen);
}

TEST(Findlimit, SiteFractionsPositiveAtTheLimitKeepItButSetTheKind) {
  Seamsystem system({{"x", 0.5}, {"y", 0.5}});
  Resetphaserecords();
  Sfhalfminusxy();
  Testsitefraction();
  Nlestate s;
  s.dir[1] = -0.1;
  double slim = 0.0;
  int32_t kind = Untouched;
  Findlimit(s, slim, kind);
  EXPECT_DOUBLE_EQ(slim, (0.5 - 1.0 + 2.0 * std::ldexp(1.0, -53)) / -0.1);
  EXPECT_EQ(kind, Boundopen);
}

struct Sfstopcase {
  const char* name;
  bool flat;
  int32_t limitnum;  // the limit limitnum/10000 - x > 0
  bool stops;
  double slim;
};

TEST(Findlimit, SiteFractionSearchStopsAfterTheTenthIteration) {
  const Sfstopcase cases[] = {
      // The triple zero converges linearly: done in the 10th iteration, or
      // only in the 11th, which is one too many.
      {"done in the 10th", false, 5015, false, 0.10003901853988492},
      {"done in the 11th", false, 5022, true, 0.0},
      // Flat and negative: halved every time, never done.
      {"flat", true, 5015, true, 0.0},
  };
  for (const Sfstopcase& c : cases) {
    Seamsystem system({{"x", 0.4}});
    Resetphaserecords();
    Sfcube(c.flat);
    Testsitefraction();
    Nxvarlim = 1;
    for (int32_t col = 1; col <= Nx + 1; ++col) {
      Xvarlimn[1][col] = 0;
      Xvarlimd[1][col] = 1;
    }
    Xvarlimn[1][3] = -1;
    Xvarlimn[1][4] = c.limitnum;
    Xvarlimd[1][4] = 10000;
    Nlestate s;
    s.dir[1] = -1.0;
    double slim = 0.0;
    int32_t kind = Untouched;
    const kdtest::Outcome out = kdtest::Runconsole([&] { Findlimit(s, slim, kind); });
    if (c.stops) {
      EXPECT_EQ(out.status, Statusfatal) << c.name;
      EXPECT_NE(out.screen.find(kdtest::Bombed("findlimit", "too many iterations handling site fractions")),
                std::string::npos)
          << c.name << out.screen;
    } else {
      EXPECT_FALSE(out.ended) << c.name << out.screen;
      EXPECT_NEAR(slim, c.slim, 1e-14) << c.name;
      EXPECT_EQ(kind, Boundopen) << c.name;
    }
  }
}

}  // namespace
}  // namespace kd
