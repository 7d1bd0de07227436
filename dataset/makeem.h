// The compositions and thermodynamic data of the end-members of the chosen
// phases, built from what the dataset reader left in name order: exact
// integer compositions (with made end-members combined from their
// constituents), the 13 parameters with DQF and the Landau fold, and the rows
// of the enthalpy covariance matrix in record order.
#pragma once

#include <cstdint>

#include "model/phaserecords.h"

namespace kd {

// Calls f(e, record) for every end-member in record order: the end-members of
// Prec1[1..Npss] phase by phase (excluded ones included), then the pure phases
// Prec0[1..Np0]; e counts from 1. record is an Endmemberrecord or a
// Purephaserecord, whose make, DQF, data and composition fields share names.
template <class F>
void Forrecordorder(F&& f) {
  int32_t e = 0;
  for (int32_t p = 1; p <= Npss; ++p)
    for (int32_t i = 1; i <= (*Prec1)[p].nem; ++i) f(++e, (*Prec1)[p].ems[i]);
  for (int32_t p = 1; p <= Np0; ++p) f(++e, (*Prec0)[p]);
}

// Stops the run, telling the user to omit phases, when the kept phases hold
// more end-members in record order than the working arrays take; where is the
// tag of the stop.
void Checkemcount(const char* where);

// After dataset stage 2: every record's composition; with made end-members,
// C in record order, empty components dropped and divisors cleared. Sets
// Nuvleft.
void Makeemc();

// After dataset stage 3: every record's parameters, Landau and aqueous terms
// and covariance row; Cov in record order; Ncv and Nne the number of
// end-members. Writes the a-x summary in the phase-diagram mode when incax is
// yes.
void Makeemtd();

}  // namespace kd
