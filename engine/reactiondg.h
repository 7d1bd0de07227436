// The thermodynamics of one reaction of the reaction list: its standard Gibbs
// energy change with the pressure and temperature derivatives, the activity
// term with the fluid and aqueous-silica terms, the two together, and what every
// reaction and end-member needs for uncertainties.
#pragma once

#include <cstdint>

namespace kd {

// dg := sum over the end-members of coefficient x G of reaction k at (p, t);
// dv and dgdt its derivatives in P and T by forward differences (0.001 kbar,
// 0.1 K). xco2, xh2o and lna go to the end-member Gibbs energy unchanged.
void Calcdg0(int32_t k, double p, double t, double xco2, double xh2o, double lna, double& dv, double& dgdt,
             double& dg);

// lnq := ln Q of reaction k from the activities and, for H2O, CO2 and aqueous
// silica, the fluid composition; p, t and lna are not used.
void Calclnkreaction(int32_t k, double p, double t, double xco2, double xh2o, double lna, double& lnq);

// dg := dG0 + R T ln Q, dgdt with R ln Q added, dv as Calcdg0 gives it.
void Calcdmu(int32_t k, double p, double t, double xco2, double xh2o, double lna, double& dv, double& dgdt,
             double& dg);

// Calcdmu with only the derivatives asked for: dv with wantdv, dgdt with
// wantdgdt. One not asked for is not calculated (its end-member energies are
// not evaluated) and keeps its value; the others agree with Calcdmu's.
void Calcdmupart(int32_t k, double p, double t, double xco2, double xh2o, double lna, bool wantdv, bool wantdgdt,
                 double& dv, double& dgdt, double& dg);

// dG of reaction k alone, as Calcdmu gives it.
double Calcdmuvalue(int32_t k, double p, double t, double xco2, double xh2o, double lna);

// Alnk of every reaction of the list from the activities alone.
void Calclnklist();

// Varlna of every working end-member from its activity and sd; 0 throughout in
// the phase-diagram calculation with solution phases. The arguments are not used.
void Calcvarlna(double t, double xco2, double xh2o);

}  // namespace kd
