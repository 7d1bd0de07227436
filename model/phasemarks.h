// Marks on the phases of a calculation with solution phases: the phases in
// excess, the phases every assemblage must hold, the excluded phase sets and
// the components that only excess solution phases bring in. Flags are indexed
// by phase place: solution phases Prec1[1..Npss] at places 1..Npss, pure
// phases Prec0[1..Np0] at places Npss+1..Np.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/bitsets.h"
#include "model/capacities.h"

namespace kd {

inline Arr<bool, 1, Maxphases> Pinex;  // in excess
inline int32_t Npinex = 0;
inline Arr<bool, 1, Maxphases> Pmbp;   // must be present in every assemblage
inline int32_t Npmbp = 0;

// Excluded phase sets: an assemblage holding every member of one is left out.
inline Arr<Phaseset, 1, Maxpexa> Pexa;
inline int32_t Npex = 0;
// Set once the list has refused a set, so that its note is written once.
inline bool Pexafull = false;

// By component (1..Nuv used): brought in by an excess solution phase and
// supplied by no excess pure phase.
inline Arr<bool, 1, Maxworkem> Mustox;
inline int32_t Nmustox = 0;

// For tests: every item above back to its start value.
void Resetphasemarks();

}  // namespace kd
