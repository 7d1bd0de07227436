// The working end-members of the calculations on end-members (table, average
// PT, reactions): the choice of phases, the names the kept phases need from
// the dataset, the activities of the end-members with their uncertainties,
// and the working arrays in phase order.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/capacities.h"

namespace kd {

// Omit flags of the phases: solution phases at 1..Npss, pure phases at
// Npss+1..Np (true drops the phase).
using Omitflags = Arr<bool, 1, Maxphases>;

// Drops the flagged phases, keeping the order of the others, and lists in
// Name the dataset end-members the kept phases need: the direct end-members
// of the solution phases (excluded ones too) and of the pure phases, then the
// constituents of made end-members not among them. Ncv is the full count even
// when only the first 50 names fit in Name.
void Countem(Omitflags omit);

// Takes the phases apart into working end-members: asks which phases, brings
// the count within 50 (or stops), sets activities and their sd, has the
// dataset read and leaves the working arrays in phase order.
void Extractem();

// Activities and their sd of the end-members of the solution phases at the
// datafile's starting compositions, p in kbar and t in K; every end-member
// that is not excluded takes the next place k.
void Calcactivities(double p, double t, int32_t& k);

}  // namespace kd
