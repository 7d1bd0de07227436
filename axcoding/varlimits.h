// Limits, limit kinds and solver scaling of the compositional variables of the
// solution phases, their linear constraint rows, and the closing consistency
// checks of the end-members that carry check values.
#pragma once

#include <cstdint>

#include "model/phaserecords.h"

namespace kd {

// Adds factor j of summed term i of e as a constraint row of a phase of n
// end-members, unless it has fewer than two variable terms, repeats a stored
// row, or the eight rows are full (then a note goes to the log).
void Setvarlim(Sfexpression e, int32_t i, int32_t j, int32_t n,
               Varlimitnum& num, Varlimitnum& den,
               int32_t& count);

// Limits, guesses and scaling of the variables of the solution phase just read
// (the last one in use).
void Setlimits();

// The last step of the phase section, after the fluid rules: the stored
// variable-limit rows, handled site fractions, guess consistency and the
// check-vector tests.
void Closingchecks();

}  // namespace kd
