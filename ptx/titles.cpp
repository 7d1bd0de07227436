/*
 * Writes the opening lines of an intersection listing to the results channel: a title line, a
 * window line and, when Ne > 0, a line of excess end-members. Every line is built in the shared
 * buffer Wstr, which is cleared or assigned first, appended to through Add and written with
 * Putstr. Diagrammode picks the axes and the fixed condition, and a default branch takes the last
 * type and any unmatched value.
 */
#include "ptx/titles.h"

#include "control/fluidsetup.h"
#include "io/channels.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/units.h"
#include "model/valuelists.h"

namespace kd {

namespace {

Str255 Pressure(double p) { return Real2str(static_cast<float>(p), 1, true); }
// The temperature is held in K and shown as a whole number in Celsius.
Str255 Celsiustext(double kelvin) { return Int2str(static_cast<float>(Celsius(kelvin))); }
// An x(CO2) or activity coordinate with the decimals it needs.
Str255 Exact(double x) {
  const float v = static_cast<float>(x);
  // Nplaces picks the decimals for each value rather than using a fixed count.
  return Real2str(v, Nplaces(v, true, 0), true);
}
Str255 Activityaxis() {
  // Any Logconv above 2.0 labels the axis log, and 2.0 or below labels it ln; the trailing space
  // lets the low bound follow directly.
  Str255 axis = Logconv > 2.0 ? "log a(" : "ln a(";
  axis += Lnanamep.view();
  axis += ") ";
  return axis;
}

void Add(const Str255& text) { Addstr(text, 0, Wstr); }

void Titleline() {
  // An empty Runname leaves the " for <name>" part out of the title.
  const bool named = !Runname.empty();
  Wstr.clear();
  switch (Diagrammode) {
    case Diagrampt:
      Add(named ? "P-T of intersections for " + Runname : Str255("P-T of intersections"));
      // In P-T the fluid text is appended straight to Wstr after the title.
      Fluidstring(Wstr);
      break;
    case Diagrampx:
      Add(named ? "P-x(CO2)  of intersections for " + Runname : Str255("P-x(CO2)  of intersections"));
      // The fixed variable of the section follows the title: Fixedt for P-x and P-a, Fixedp for
      // T-x and T-a.
      Add(" : T = " + Celsiustext(Fixedt) + "\xA1" "C");
      break;
    case Diagramtx:
      Add(named ? "T-x(CO2)  of intersections for " + Runname : Str255("T-x(CO2)  of intersections"));
      Add(" : P = " + Pressure(Fixedp) + " kbar");
      break;
    case Diagrampa:
      Add(named ? "P-x(" + Lnanamep + ")  of intersections for " + Runname
                : "P-x(" + Lnanamep + ")  of intersections ");
      Add(" : T = " + Celsiustext(Fixedt) + "\xA1" "C");
      break;
    default:  // 4
      Add(named ? "T-a(" + Lnanamep + ")  of intersections for " + Runname
                : "T-a(" + Lnanamep + ")  of intersections");
      Add(" : P = " + Pressure(Fixedp) + " kbar");
      break;
  }
  Putstr(0, Wstr, 1, Toresults);
}

void Pressurerange() {
  // Ends in "; " so that a second range can follow on the same line.
  Add("window : P " + Pressure(Plow));
  Add(" <-> " + Pressure(Phigh) + " kbars; ");
}

// after is appended behind the unit; Windowline passes "; " so the composition or activity range
// follows.
void Temperaturerange(const char* after) {
  Add("window : T " + Celsiustext(Tlow));
  Add(" <-> " + Celsiustext(Thigh) + "\xA1" "C" + after);
}

void Windowline() {
  Wstr.clear();
  switch (Diagrammode) {
    case Diagrampt:
      Pressurerange();
      Add("T " + Celsiustext(Tlow));
      Add(" <-> " + Celsiustext(Thigh) + "\xA1" "C");
      break;
    case Diagrampx:
    case Diagramtx:
      // Both types share this branch, so the mode is tested again to choose the first range.
      if (Diagrammode == Diagrampx) Pressurerange();
      else Temperaturerange("; ");
      Add("x(CO2) " + Exact(Xco2low));
      Add(" <-> " + Exact(Xco2high));
      break;
    default:  // 3, 4
      if (Diagrammode == Diagrampa) Pressurerange();
      else Temperaturerange("; ");
      Add(Activityaxis() + Exact(Lnalow));
      Add(" <-> " + Exact(Lnahigh));
      break;
  }
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace

void Intersectiontitles() {
  Titleline();
  Windowline();
  if (Ne > 0) {
    Wstr = "in excess : ";
    // End-members Nne+1..Ncv are the ones in excess, each name followed by a space.
    for (int32_t i = Nne + 1; i <= Ncv; ++i) Add(Name[i] + " ");
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace kd
