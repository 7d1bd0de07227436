// The equations of state of the pure fluids H2O and CO2 (a modified
// Redlich-Kwong equation with a virial correction at high pressure, and for
// H2O a correction across the vapour-liquid saturation curve), and the molar
// volume of an H2O-CO2 mixture. P in kbar, T in K, volumes in kJ/kbar,
// R T ln f in kJ with f in bar.
#pragma once

#include "engine/thermoconst.h"

namespace kd {

// Solves p v^3 - RT v^2 + c1 v + c0 = 0 by Newton's method from the volume v
// holds on entry; v := the volume and lnphi := ln of the fugacity coefficient,
// both with the virial correction when pv (the pressure above the virial
// limit) is positive. a, b: Redlich-Kwong parameters; c, d, e: virial
// coefficients; pswitch chooses the restart volume when an iterate falls
// below b. When 21 steps do not converge, the root above b nearest the start
// volume is found by bisection; the run stops ("findVs", "did not converge")
// only when the cubic has no root above b.
void Findvs(double p, double t, double pv, double pswitch, double c, double d, double e, double a, double b,
            double& v, double& lnphi);

// The saturation pressure of H2O at t (kbar, at least 0.001), below 695 K.
double H2osatp(double t);

// The step of a difference of the fluid volumes in P at (p, t): step, or
// -step when p + step would carry H2O or CO2 onto another branch of its
// equation of state (across the start of a virial term or the saturation
// pressure of H2O).
double Fluidpstep(double p, double t, double step);

// The step of a difference of the fluid volumes in T at (p, t): step, or
// -step when t + step would carry H2O across its saturation curve (or its
// end at 695 K).
double Fluidtstep(double p, double t, double step);

// v := molar volume of H2O at (p, t); rtlnf := R T ln f of H2O.
void H2oprops(double p, double t, double& v, double& rtlnf);

// v := molar volume of CO2 at (p, t); rtlnf := R T ln f of CO2.
void Co2props(double p, double t, double& v, double& rtlnf);

// Molar volume of the H2O-CO2 fluid of mole fractions xco2 and xh2o; with
// xco2 = 0 the volume of pure H2O.
double Vh2oco2(double p, double t, double xco2, double xh2o);

}  // namespace kd
