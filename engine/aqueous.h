// The Debye-Hueckel correction of a charged aqueous species: the
// dielectric constant of the H2O-CO2 solvent from its composition, volume and
// temperature, and the base-10 logarithm of a solute's activity coefficient.
// P in kbar, T in K, fluid volumes in kJ/kbar.
#pragma once

namespace kd {

// The density-, pressure- and temperature-dependent factor of the H2O term
// of the dielectric constant, for the fluid of molar volume v.
double Awgf(double p, double t, double xco2, double xh2o, double v);

// Dielectric constant of the fluid of mole fractions xco2, xh2o and molar
// volume v.
double Dielectric(double p, double t, double xco2, double xh2o, double v);

// log10 of the activity coefficient of a solute of charge product zz at
// ionic strength ionicstrength in the fluid of mole fractions xco2, xh2o
// (only their ratio counts; 0 and 0 is pure H2O). Writes one diagnostic line
// to the screen, main output and log when infolevel is 3.
double Dhsolute(double p, double t, double xco2, double xh2o, double ionicstrength, double zz);

}  // namespace kd
