#include "ptx/intersections.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "model/generation.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "ptx/curvetable.h"
#include "ptx/pointwork.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Bombed;
using kdtest::Runconsole;
using kdtest::Examplereactions;
using kdtest::Members;
using kdtest::Reactionsets;

// The search's blocks allocated, no candidate yet, on a clear screen.
void Opensearch(kdtest::Console& console) {
  console.Clearscreen();
  Reactionsets();
  Resetgeneration();
  Ir = std::make_unique<Irblock>();
  Ibit = std::make_unique<Ibitblock>();
  Nint = 0;
}

// Candidate k of the reactions given.
void Setcandidate(int32_t k, std::initializer_list<int32_t> reactions) {
  Nir[k] = 0;
  for (int32_t r : reactions) (*Ir)[k][++Nir[k]] = r;
  if (Nint < k) Nint = k;
}

// The example's reactions tabulated on 400, 450, ..., 700 degrees C in the
// window 1..10 kbar, the intersection blocks allocated, no candidate yet.
struct Searchset : Examplereactions {
  Searchset() {
    Pont(673, 50, 7);
    Window(673, 973, 1, 10);
    Pprecision = 1;
    Fixedt = 823;
    Fixedp = 5.5;
    Ptxtable();
    Opensearch(console);
  }
  ~Searchset() { Resetgeneration(); }
};

const char* const Titles =
    "P-T of intersections (for x(H2O) = 1.0)\n"
    "window : P 1.0 <-> 10.0 kbars; T 400 <-> 700\xA1" "C\n";

// Each reaction at its first grid value in the window, 400 degrees C: below
// the triple point ky = and is stable, ky = sill (in the field of and) and
// and = sill (in the field of ky) are not.
TEST(Intersections, NoCandidates) {
  Searchset set;
  Intersections();
  EXPECT_EQ(set.console.Screen(), std::string(Titles) +
                                      "\n"
                                      "sorry, none in the window\n"
                                      "\n"
                                      "Stability of reactions not involved in intersections :\n"
                                      "\n"
                                      "<= stable => 1)  ky = and\n"
                                      "metastable   2)  ky = sill\n"
                                      "metastable   3)  and = sill\n"
                                      "<= stable => 4)  br = per + H2O\n");
}

// The triple point with the hand-made covariances of the reference script
// and unit activities: sdP 2.4158852843, sdT 112.8448337841, cor
// 0.8331515049 (curves_points.py, "covariances only").
TEST(Intersections, TheTriplePointWithItsUncertainties) {
  Searchset set;
  set.Uncertain();
  for (int32_t i = 1; i <= Ncv; ++i) {
    Activity[i] = 1;
    Sdactivity[i] = 0;
  }
  Setcandidate(1, {1, 2, 3});
  (*Ibit)[1] = Members({"ky", "and", "sill"});
  Intersections();
  const std::string screen = set.console.Screen();
  EXPECT_NE(screen.find(std::string(Titles) + "\n\xA5 stable intersection 1 involving ky,and,sill  or [br,per,H2O]\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nP = 3.8 kbar (sd = 2.4), T = 507 \xA1" "C (sd = 113), (cor = 0.833)\n"
                        "\n"
                        "Stability of reactions not involved in intersections :\n"
                        "\n"
                        "<= stable => 4)  br = per + H2O\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("sorry"), std::string::npos);
  EXPECT_EQ(Plow, 1);  // the user's window again
  EXPECT_EQ(Phigh, 10);
}

// The straight curves with d, parallel to a and 0.8 kbar below it, and the
// search's blocks allocated for candidates to come.
struct Fourcurves : kdtest::Straightcurves {
  Fourcurves() {
    Add("d", {3.8f, 0.11f, 2.0f});
    Reaction(4, {{"o", -1}, {"d", 1}});
    for (int32_t k = 1; k <= 4; ++k) Makerline(k);
    Lnapos = 1;
    Ptxtable();
    Lnapos = 0;
    Opensearch(console);
  }
  ~Fourcurves() { Resetgeneration(); }

  // Candidate k of the reactions given, generated among all five end-members.
  static void Candidate(int32_t k, std::initializer_list<int32_t> reactions) {
    Setcandidate(k, reactions);
    (*Ibit)[k] = Members({"o", "a", "b", "c", "d"});
  }
};

// The titles of the listed points, one per line: number and end-members.
std::string Blocks(const std::string& screen) {
  std::string blocks;
  for (auto at = screen.find("intersection "); at != std::string::npos; at = screen.find("intersection ", at + 1)) {
    const auto end = screen.find("  or [", at);
    const std::string title = screen.substr(at + 13, end - at - 13);
    if (title.find(" involving ") == std::string::npos) continue;  // "...involved in intersections :"
    blocks += title + "\n";
  }
  return blocks;
}

// Two crossings in one cell of one candidate: the straight curves a and b
// meet at 720.000042917 K, 4.199998927 kbar and b and d at 752.000042915 K,
// 3.719998908 kbar, both in the cell 700..800 K; d runs parallel to a
// (tests/reference/pairwise_crossings.py, which finds every crossing of the
// pairs in the window). Each point lists the two reactions that meet there,
// and the second point takes the next number after the list.
TEST(Intersections, TwoCrossingsInOneCellAreTwoPoints) {
  Fourcurves set;
  set.Candidate(1, {1, 2, 4});
  Intersections();
  const std::string screen = set.console.Screen();
  EXPECT_EQ(Blocks(screen), "1 involving o,a,b\n2 involving o,b,d\n") << screen;
  const auto first = screen.find("intersection 1 involving o,a,b  or [c,d]\n");
  const auto second = screen.find("intersection 2 involving o,b,d  or [a,c]\n");
  ASSERT_NE(first, std::string::npos) << screen;
  ASSERT_NE(second, std::string::npos) << screen;
  EXPECT_NE(screen.find("P = 4.2 kbar (sd = 0), T = 447 \xA1" "C", first), std::string::npos) << screen;
  EXPECT_NE(screen.find("P = 3.7 kbar (sd = 0), T = 479 \xA1" "C", second), std::string::npos) << screen;
  EXPECT_EQ(screen.find("finding the intersection"), std::string::npos) << screen;
  // At 752 K, 3.72 kbar a lies 0.8 kJ below o, so the point of b and d holds
  // the higher side of o = a and is metastable; o = d passes through no
  // stable point and is judged on its own, as c is. o = a and o = b have
  // their verdicts in the stable point's table.
  EXPECT_NE(screen.find("\xA5 stable intersection 1 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("metastable intersection 2 "), std::string::npos) << screen;
  const auto verdicts = screen.find("Stability of reactions not involved in intersections :\n\n");
  ASSERT_NE(verdicts, std::string::npos) << screen;
  EXPECT_NE(screen.find(")  o = c\n", verdicts), std::string::npos) << screen;
  EXPECT_NE(screen.find(")  o = d\n", verdicts), std::string::npos) << screen;
  EXPECT_EQ(screen.find(")  o = a\n", verdicts), std::string::npos) << screen;
  EXPECT_EQ(screen.find(")  o = b\n", verdicts), std::string::npos) << screen;
}

// Each crossing is listed once, and numbers come in increasing order: a
// candidate's own point under its number, its further points after the last
// candidate. The crossings are those of the test above and b x c at
// 720.000082121 K, 4.199998339 kbar, where a x b is too (pairwise_crossings.py):
// a candidate of b and c lists o,b,c, one of a and b lists o,a,b.
TEST(Intersections, EachCrossingOnceNumbersInOrder) {
  struct Case {
    std::initializer_list<int32_t> first, second;
    const char* blocks;
  };
  const Case cases[] = {
      // b x d, found first, is listed after candidate 2's own point.
      {{1, 2, 4}, {2, 3}, "1 involving o,a,b\n2 involving o,b,c\n3 involving o,b,d\n"},
      // Candidate 2's first point is a x b again: its own number goes to b x d.
      {{1, 2}, {1, 2, 4}, "1 involving o,a,b\n2 involving o,b,d\n"},
      // b x d is candidate 2's own point; candidate 1's further point is the
      // same crossing and is dropped.
      {{1, 2, 4}, {2, 4}, "1 involving o,a,b\n2 involving o,b,d\n"},
  };
  for (const Case& c : cases) {
    Fourcurves set;
    set.Candidate(1, c.first);
    set.Candidate(2, c.second);
    Intersections();
    EXPECT_EQ(Blocks(set.console.Screen()), c.blocks) << set.console.Screen();
  }
}

TEST(Intersections, TenReactionsAreSearchedElevenStopTheRun) {
  {
    Searchset set;
    Setcandidate(1, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1});
    (*Ibit)[1] = Members({"ky", "and", "sill"});
    const auto run = Runconsole([] { Intersections(); });
    EXPECT_FALSE(run.ended) << run.screen;
    EXPECT_NE(run.screen.find("stable intersection 1 involving ky,and,sill"), std::string::npos) << run.screen;
  }
  {
    Searchset set;
    Setcandidate(1, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2});
    const auto run = Runconsole([] { Intersections(); });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.screen.find(Titles), 0u) << run.screen;
    EXPECT_NE(run.screen.find(Bombed("intersections", "too many reactions in intersection (max = 10) ")),
              std::string::npos)
        << run.screen;
    EXPECT_EQ(run.screen.find("involving"), std::string::npos);
  }
}

TEST(Intersections, UnknownDiagramsStopBeforeTheTitles) {
  struct Case {
    int32_t diagram, calculated;
    const char* what;
  };
  for (const Case c : {Case{5, 0, "unknown diagrammode"}, Case{0, 3, "unknown calcvariable"}}) {
    Searchset set;
    Diagrammode = c.diagram;
    Calcvariable = c.calculated;
    const auto run = Runconsole([] { Intersections(); });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.screen.find("intersections ("), std::string::npos);
    EXPECT_NE(run.screen.find(Bombed("intersections", c.what)), std::string::npos) << run.screen;
  }
}

// The result line of each diagram type other than P-T, from the point's
// conditions alone: the cells of pressure and temperature with the window
// marks and precisions of the tables, x(CO2) to 3 significant digits, the
// activity coordinate to 2 decimals and named log a when Logconv is past 2.
TEST(Intersections, ResultLinesOfTheOtherDiagramTypes) {
  struct Case {
    int32_t diagram;
    double logconv, p, t, xco2, lna;
    const char* line;
  };
  const Case cases[] = {
      {1, 1.0, 3.84, 780.4, 0.25, 0, "P = 3.8 kbar, x(CO2) = 0.250\n"},
      {1, 1.0, 12.0, 780.4, 0.0123, 0, "P = + kbar, x(CO2) = 0.0123\n"},
      {2, 1.0, 3.84, 780.4, 0.75, 0, "T = 507 \xA1" "C , x(CO2) = 0.750\n"},
      {2, 1.0, 3.84, 600.0, 1.0, 0, "T = - \xA1" "C , x(CO2) = 1.00\n"},
      {3, 1.0, 3.84, 780.4, 0, -1.234, "P = 3.8kbar ,ln a(H2O) = -1.23\n"},
      {3, 2.3026, 0.5, 780.4, 0, 0.5, "P = -kbar ,log a(H2O) = 0.50\n"},
      {4, 1.0, 3.84, 780.4, 0, -2.5, "T = 507 \xA1" "C,ln a(H2O) = -2.50\n"},
      {4, 2.3026, 3.84, 1000.0, 0, -0.456, "T = + \xA1" "C,log a(H2O) = -0.46\n"},
  };
  const double logconv = Logconv;
  const Str14 lnaname = Lnanamep;
  for (const Case& c : cases) {
    Searchset set;
    Diagrammode = c.diagram;
    Logconv = c.logconv;
    Lnanamep = "H2O";
    auto w = std::make_unique<Pointwork>();
    w->Ptp = c.p;
    w->Ptt = c.t;
    w->Ptxco2 = c.xco2;
    w->Ptxh2o = 1 - c.xco2;
    w->Ptlna = c.lna;
    Resultline(*w);
    EXPECT_EQ(set.console.Screen(), c.line) << "diagram type " << c.diagram << ", Logconv " << c.logconv;
  }
  Logconv = logconv;
  Lnanamep = lnaname;
}

}  // namespace
}  // namespace kd
