// One average pressure at a temperature, or one average temperature at a
// pressure, from every reaction of the independent set, by weighted least
// squares with the full covariance of the estimates; at the middle of the list
// the diagnostics of the fit, as a regression through the origin.
#pragma once

#include <cstdint>

namespace kd {

// The 95% critical value of the fit for f degrees of freedom.
double Criticalfit(int32_t f);

// Avmode 0: x is a temperature (K) and av a pressure (kbar); Avmode 1: x is a
// pressure and av a temperature. sd is enlarged by the fit when the fit is
// above 1. av, sd and fit are 0 when a reaction has no root in the window;
// sd and fit are 0 when the fit cannot be judged. Needs 2..Maxavreactions
// reactions.
void Avv(double x, double xco2, double xh2o, double& av, double& sd, double& fit);

}  // namespace kd
