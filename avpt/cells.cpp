#include "avpt/cells.h"

#include <cmath>
#include <limits>

#include "io/channels.h"

namespace kd {

double Ratio(double a, double b) { return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b; }

double Root(double x) { return x < 0 ? 0.0 : std::sqrt(x); }

void Addfixedcell(double x, int32_t places, int32_t width, Str255& line) {
  const float v = static_cast<float>(x);
  if (std::isfinite(v))
    Addreal(v, places, true, width, line);
  else
    Addstr("-", width, line);
}

void Addwholecell(double x, int32_t width, Str255& line) {
  const float v = static_cast<float>(x);
  if (std::isfinite(v))
    Addint(v, width, line);
  else
    Addstr("-", width, line);
}

void Addsignificantcell(double x, int32_t width, Str255& line) {
  const float v = static_cast<float>(x);
  if (std::isfinite(v))
    Addreal(v, 3, false, width, line);
  else
    Addstr("-", width, line);
}

}  // namespace kd
