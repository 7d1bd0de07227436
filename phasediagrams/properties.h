// Properties of an assemblage at a solved point: its Gibbs energy, volume,
// entropy and density, the activity of H2O, the chemical potentials of the
// components, the composition of its solids, and the reaction among its
// phases. Each is per mole of component units of the assemblage.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "io/arr.h"
#include "model/capacities.h"
#include "model/solvervars.h"

namespace kd {

// Chemical potential of each component (kJ) at the last point that asked.
inline Arr<double, 1, Maxcomp> Mucalcs;

// The mode variable (1..Nxp) of the phase at place (solution phases 1..Npss,
// pure phases after); 0 for a phase that has none.
int32_t Modeofphase(int32_t place);

// Per mode variable, in their order: the amount of all components and of the
// bulk components in a formula unit of its phase; n of them.
void Normconst(Phaseflags inphase, Xvector& ntot, Xvector& nb, int32_t& n);

// p in kbar, t in K; ntot per mode variable as Normconst gives it.
double Calcgibbs(Phaseflags inphase, double p, double t, Xvector ntot);
// cm3.
double Calcvol(Phaseflags inphase, double p, double t, Xvector ntot);
// kJ/K.
double Calcentropy(Phaseflags inphase, double p, double t, Xvector ntot);
// g/cm3; 0 for an assemblage without volume.
double Calcdensity(Phaseflags inphase, double p, double t, Xvector ntot);

// a(H2O) from the first reaction that a scratch H2O end-member enters; 0
// when none does. The end-member and reaction lists are as before on return.
double Docalcah2o(Phaseflags inphase, double p, double t);
// Mucalcs[1..Nuv], each from a scratch end-member of one unit of the
// component, as Docalcah2o.
void Docalcmu(Phaseflags inphase, double p, double t);

// Writes the bulk composition of the solids in mole per cent of the bulk
// components with their H2O and CO2; xco2 and xh2o get those of the phase
// named "fluid" (0 without it).
void Calcfluidcomp(Phaseflags inphase, double p, double t, double& xco2, double& xh2o);

// The reaction among the phases of the assemblage at the point: names and
// coefficients of its n terms, the fluid on the right. Writes it.
void Makerealreaction(const Phaseflags& inphase, Namelist& names, Arr<double, 1, 50>& nu, int32_t& n);

}  // namespace kd
