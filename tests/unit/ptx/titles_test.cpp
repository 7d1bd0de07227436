/*
 * Checks the two-line heading written before the intersection listing: the diagram's title, with
 * "for" and the run name when one is set, and its window. There is one case for each diagram mode
 * with and without a run name, then a check of the fixed-fluid suffix and the
 * end-members-in-excess line. Each case builds a fresh Titleset, so the shared window, fixed
 * conditions and run name start equal. It then sets only what differs and compares the whole
 * console text.
 */
#include "ptx/titles.h"

#include <gtest/gtest.h>

#include <string>

#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/valuelists.h"
#include "ptxtest.h"

namespace kd {
namespace {

using kdtest::Curveset;

// The windows and fixed conditions of every diagram type, phase sill on the
// activity axis, nothing in excess.
struct Titleset : Curveset {
  Titleset() {
    Add("ky", {});
    Add("sill", {});
    // Temperatures are set in K and printed in degrees C: 673 and 1073 appear as 400 <-> 800, and
    // Fixedt 873 as T = 600.
    Window(673, 1073, 2, 12);
    Xco2low = 0.1;
    Xco2high = 0.25;
    Lnalow = -2;
    Lnahigh = 0;
    Fixedt = 873;
    Fixedp = 5.5;
    Lnanamep = "sill";
    Logconv = 1.0;
    // Cleared so that a case with an empty run name prints no "for" part.
    Runname.clear();
  }
};

TEST(Intersectiontitles, TitleAndWindowOfEachDiagramType) {
  struct Case {
    int32_t diagram;
    const char* run;
    double logconv;
    const char* lines;
  };
  const Case cases[] = {
      {0, "", 1.0, "P-T of intersections\nwindow : P 2.0 <-> 12.0 kbars; T 400 <-> 800\xA1" "C\n"},
      {0, "kyanite", 1.0, "P-T of intersections for kyanite\nwindow : P 2.0 <-> 12.0 kbars; T 400 <-> 800\xA1" "C\n"},
      {1, "", 1.0, "P-x(CO2)  of intersections : T = 600\xA1" "C\nwindow : P 2.0 <-> 12.0 kbars; x(CO2) 0.1 <-> 0.25\n"},
      {1, "run", 1.0,
       "P-x(CO2)  of intersections for run : T = 600\xA1" "C\nwindow : P 2.0 <-> 12.0 kbars; x(CO2) 0.1 <-> 0.25\n"},
      {2, "", 1.0, "T-x(CO2)  of intersections : P = 5.5 kbar\nwindow : T 400 <-> 800\xA1" "C; x(CO2) 0.1 <-> 0.25\n"},
      {2, "run", 1.0,
       "T-x(CO2)  of intersections for run : P = 5.5 kbar\nwindow : T 400 <-> 800\xA1" "C; x(CO2) 0.1 <-> 0.25\n"},
      {3, "", 1.0, "P-x(sill)  of intersections  : T = 600\xA1" "C\nwindow : P 2.0 <-> 12.0 kbars; ln a(sill) -2.0 <-> 0\n"},
      {3, "run", 2.3026,
       "P-x(sill)  of intersections for run : T = 600\xA1" "C\nwindow : P 2.0 <-> 12.0 kbars; log a(sill) -2.0 <-> 0\n"},
      {4, "", 2.3026, "T-a(sill)  of intersections : P = 5.5 kbar\nwindow : T 400 <-> 800\xA1" "C; log a(sill) -2.0 <-> 0\n"},
      {4, "run", 1.0,
       "T-a(sill)  of intersections for run : P = 5.5 kbar\nwindow : T 400 <-> 800\xA1" "C; ln a(sill) -2.0 <-> 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.diagram) + " " + c.run);
    Titleset set;
    Diagrammode = c.diagram;
    Runname = c.run;
    // Logconv 1.0 labels the activity axis ln a and 2.3026 labels it log a, in diagram modes 3 and
    // 4 alike.
    Logconv = c.logconv;
    Intersectiontitles();
    EXPECT_EQ(set.console.Screen(), c.lines);
  }
}

TEST(Intersectiontitles, TheFixedFluidAndTheEndMembersInExcess) {
  Titleset set;
  set.Add("q", {});
  set.Add("H2O", {});
  // With q and H2O added after ky and sill and Nne and Ne both 2, the last line lists q and H2O,
  // each followed by a blank.
  Nne = 2;
  Ne = 2;
  Diagrammode = Diagrampt;
  // A pure-H2O fluid type still puts both fixed fractions, 0.4 and 0.6, in brackets after the P-T
  // title.
  Fluidtype = Fluidh2o;
  Fixedxco2 = 0.4;
  Fixedxh2o = 0.6;
  Intersectiontitles();
  EXPECT_EQ(set.console.Screen(),
            "P-T of intersections (for x(CO2) = 0.4 and x(H2O) = 0.6)\n"
            "window : P 2.0 <-> 12.0 kbars; T 400 <-> 800\xA1" "C\n"
            "in excess : q H2O \n");
}

}  // namespace
}  // namespace kd
