// Molar Gibbs energy, volume and entropy of the phases of an assemblage at the
// solver's variables, and the composition of a solution phase.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/solvervars.h"

namespace kd {

// Selection flags by phase place (solution phases 1..Npss, pure phases after),
// and one result per selected phase in that order.
using Phaseflags = Arr<bool, 1, Maxphases>;
using Phasevalues = Arr<double, 1, Maxphases>;
using Phasecomposition = Arr<double, 1, Maxcomp>;

// The solution phases taken are those of the current assemblage (Startss,
// Em2ss, Em2x); x holds their variables. p in kbar, t in K.
// g in kJ/mol; with "pelmo" yes only the mixing part of the solution phases and
// no pure phase.
void Calcgphase(const Phaseflags& inphase, const Xvector& x, double p, double t, double xco2, double xh2o,
                Phasevalues& g, int32_t& n);
// v in kJ/kbar per mol.
void Calcvphase(const Phaseflags& inphase, const Xvector& x, double p, double t, double xco2, double xh2o,
                Phasevalues& v, int32_t& n);
// s in kJ/(K mol).
void Calcsphase(const Phaseflags& inphase, const Xvector& x, double p, double t, double xco2, double xh2o,
                Phasevalues& s, int32_t& n);

// comp[1..Nuv] := the composition at X of the solution phase whose first
// working end-member is em.
void Makephase(int32_t em, Phasecomposition& comp);

}  // namespace kd
