#include "engine/aqueous.h"

#include <cmath>

#include "control/controlrecords.h"
#include "engine/fluideos.h"
#include "io/channels.h"
#include "io/ioglobal.h"

namespace kd {

double Awgf(double p, double t, double xco2, double xh2o, double v) {
  const double rho = (1.8015 * xh2o + 4.401 * xco2) / v;
  const double tt = t - 215.0;
  const double roottt = std::sqrt(tt);
  return 1.0 + rho * (103.618 / std::sqrt(t) - 4.044525 * p / t + 75.32165 / tt - 23.23778 / roottt -
                      3.548184 / std::sqrt(roottt) +
                      std::exp(263307.7 / (t * t) - 1246.311 / t - 69.28953 * p / t - 20444.73 * p / (t * t)));
}

double Dielectric(double p, double t, double xco2, double xh2o, double v) {
  const double y = 1.0 + (22.7024 / v) * (0.265 * xco2 + (835.25 * Awgf(p, t, xco2, xh2o, v) / t + 0.147) * xh2o);
  return (y + std::sqrt(y * y + 8.0)) / 4.0;
}

double Dhsolute(double p, double t, double xco2, double xh2o, double ionicstrength, double zz) {
  // The callers of the tables pass 0 and 0: that is pure H2O.
  const double xsum = xco2 + xh2o;
  double xc = 0.0;
  double xh = 1.0;
  if (xsum != 0.0) {
    xc = xco2 / xsum;
    xh = xh2o / xsum;
  }
  double v = Vh2oco2(p, t, xc, xh);
  // Just above 2 kbar the slope of the H2O virial term is unbounded, and the
  // excess part of the mixture volume can outweigh the rest; a volume that is
  // not positive has no density, so the fluid is then taken as the ideal
  // mixture of H2O and CO2.
  if (!(v > 0.0)) {
    double vh, vc, rtlnf;
    H2oprops(p, t, vh, rtlnf);
    Co2props(p, t, vc, rtlnf);
    v = xc * vc + xh * vh;
  }
  const double eps = Dielectric(p, t, xc, xh, v);
  const double s = 1.0 / std::sqrt(1e-5 * v * eps * t);
  const double a = 57674.4 * s / (eps * t);
  const double b = 15902100000.0 * s;
  const double rooti = std::sqrt(ionicstrength);
  const double log10gamma = -a * zz * rooti / (1.0 + 4.5e-10 * b * rooti);

  if (Control1.infolevel == 3) {
    Wstr.clear();
    Addstr("xco2 = ", 0, Wstr);
    Addreal(static_cast<float>(xc), 4, false, 0, Wstr);
    Addstr(", xh2o = ", 0, Wstr);
    Addreal(static_cast<float>(xh), 4, false, 0, Wstr);
    Addstr(", I = ", 0, Wstr);
    Addreal(static_cast<float>(ionicstrength), 5, true, 0, Wstr);
    Addstr(", A = ", 0, Wstr);
    Addreal(static_cast<float>(a), 8, false, 0, Wstr);
    Addstr(", B x 10^-10 = ", 0, Wstr);
    Addreal(static_cast<float>(b * 1e-10), 8, false, 0, Wstr);
    Addstr(", DH(solute) = ", 0, Wstr);
    Addreal(static_cast<float>(log10gamma), 5, true, 0, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  return log10gamma;
}

}  // namespace kd
