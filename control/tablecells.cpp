/*
 * Each writer first tests the value against the callers' markers, then against the current window,
 * and adds to line either the number or a single mark in a field of width. A value equal to a
 * window end counts as inside.
 */
#include "control/tablecells.h"

#include <algorithm>

#include "io/channels.h"
#include "io/numformat.h"
#include "model/kdglobal.h"
#include "model/units.h"

namespace kd {

namespace {

// Values at or beyond these are markers of the callers, not results.
constexpr double Nothingtoshow = -1e20;
constexpr double Nonefound = 1e20;

}  // namespace

void Writet(float t, int32_t width, Str255& line) {
  // Tlow and Thigh are shifted by Celsiuszero, so the Celsius t is compared with the window on its
  // own scale.
  const double v = t;
  if (v < Nothingtoshow)
    Addstr("", width, line);
  else if (v < Tlow - Celsiuszero)
    Addstr("-", width, line);
  else if (v <= Thigh - Celsiuszero) {
    if (Tprecision > 0)
      Addreal(t, Tprecision, true, width, line);
    else
      Addint(t, width, line);
  } else if (v < Nonefound)
    Addstr("+", width, line);
  else
    Addstr("*", width, line);
}

void Writep(float p, int32_t width, Str255& line) {
  const double v = p;
  if (v < Nothingtoshow)
    Addstr(" ", width, line);
  else if (v < Plow)
    Addstr("-", width, line);
  else if (v <= Phigh) {
    // Small pressures get more places. For example, p = 0.05 gives least 3, so with Pprecision 1
    // it is written to 3 places.
    int32_t least = v >= 1.0 ? 1 : v >= 0.1 ? 2 : v >= 0.01 ? 3 : 4;
    Addreal(p, std::max(Pprecision, least), true, width, line);
  } else if (v < Nonefound)
    Addstr("+", width, line);
  else
    Addstr("*", width, line);
}

void Writexco2(float x, int32_t base, int32_t width, Str255& line) {
  const double v = x;
  if (v < Nothingtoshow)
    Addstr(" ", width, line);
  else if (v < Xco2low)
    Addstr("-", width, line);
  else if (v <= Xco2high)
    Addreal(x, Nplaces(x, base == 0, base), true, width, line);
  else if (v < Nonefound)
    Addstr("+", width, line);
  else
    Addstr("*", width, line);
}

}  // namespace kd
