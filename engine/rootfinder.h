// Where a reaction is in equilibrium inside the window: up to two temperatures
// at a pressure, or two pressures at a temperature, with the slopes of dG there,
// and with the uncertainty of each root and the slope of the reaction line.
// A root that is missing comes back as a sentinel outside every window.
#pragma once

#include <cstdint>

namespace kd {

inline constexpr double Noroot = 1e21;         // no root found
inline constexpr double Nosecondroot = -1e21;  // no second root
inline constexpr double Sdoutside = 1e31;      // uncertainty of a root outside the window
// Besides these, low - 1 and high + 1 say that the root lies below or above the window.

// a and b have the same sign, a zero counting as either.
bool Samesign(double a, double b);

// The roots of reaction k in T (mode Windowt, at pressure p) or in P (mode
// Windowp, at temperature t) inside the window, r1 >= r2 when both are found,
// with dG/dP and dG/dT at each (0 for a root outside the window). With
// useguess, r1 holds the starting guess.
void Find(int32_t k, double p, double t, double xco2, double xh2o, double lna, int32_t mode, bool useguess,
          double& r1, double& r2, double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2);

void Tcalc(int32_t k, double p, double xco2, double xh2o, double lna, bool useguess, double& t1, double& t2,
           double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2);
void Pcalc(int32_t k, double t, double xco2, double xh2o, double lna, bool useguess, double& p1, double& p2,
           double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2);

// The roots alone, as Tcalc and Pcalc give them, for callers that do not read
// the slopes: these are not calculated.
void Troots(int32_t k, double p, double xco2, double xh2o, double lna, bool useguess, double& t1, double& t2);
void Proots(int32_t k, double t, double xco2, double xh2o, double lna, bool useguess, double& p1, double& p2);

// The pressures of reaction k at t with their uncertainties (kbar, signed as
// dG/dP) and the slopes dT/dP of the line; sigma is 1e31 and the slope is left
// as it was for a root outside the window.
void Pfixedt(int32_t k, double t, double xco2, double xh2o, double lna, double& p1, double& p2, double& sigma1,
             double& sigma2, double& slope1, double& slope2);
// The same for the temperatures at p, uncertainties in K.
void Tfixedp(int32_t k, double p, double xco2, double xh2o, double lna, double& t1, double& t2, double& sigma1,
             double& sigma2, double& slope1, double& slope2);

}  // namespace kd
