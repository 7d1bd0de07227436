#include "avpt/cells.h"

#include <cmath>
#include <limits>

#include "io/channels.h"
#include "model/kdglobal.h"

namespace kd {

double Ratio(double a, double b) { return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b; }

double Root(double x) { return x < 0 ? 0.0 : std::sqrt(x); }

namespace {
constexpr int32_t Blockwidth = 7;
}  // namespace

int32_t Activityblocks() {
  int32_t blocks = Ncv / Blockwidth;
  if (Blockwidth * blocks < Ncv) ++blocks;
  return blocks;
}

void Blockends(int32_t block, int32_t& first, int32_t& last) {
  first = Blockwidth * block - (Blockwidth - 1);
  last = block == Activityblocks() ? Ncv : Blockwidth * block;
}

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
