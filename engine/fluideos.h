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
// below b. Stops the run ("findVs", "did not converge") after 21 steps
// without convergence.
void Findvs(double p, double t, double pv, double pswitch, double c, double d, double e, double a, double b,
            double& v, double& lnphi);

// v := molar volume of H2O at (p, t); rtlnf := R T ln f of H2O.
void H2oprops(double p, double t, double& v, double& rtlnf);

// v := molar volume of CO2 at (p, t); rtlnf := R T ln f of CO2.
void Co2props(double p, double t, double& v, double& rtlnf);

// Molar volume of the H2O-CO2 fluid of mole fractions xco2 and xh2o; with
// xco2 = 0 the volume of pure H2O.
double Vh2oco2(double p, double t, double xco2, double xh2o);

}  // namespace kd
