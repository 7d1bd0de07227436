// Compositional isopleths: the compositional variables held at given values,
// the variance of the equilibria that follows from them and from the modal
// isopleths set before, and the dialogue pieces the two isopleth dialogues
// share.
#pragma once

#include <cstdint>
#include <functional>

#include "control/controlrecords.h"
#include "io/arr.h"

namespace kd {

// Asks which variables to set and their values; fills the isopleth rows after
// the modal ones, sets the variables' isopleth flags and numbers, the fluid
// lists for an isopleth of the H2O-CO2 fluid, Variance (0 to 2 on return) and
// the phases that must be present.
void Readisopleths();

// Whether v is a value the variable may take: inside (0, 1) and inside every
// limit of its solution phase, the phase's other variables at their starting
// guesses.
bool Islegal(int32_t phase, int32_t variable, float v);

// The line that states the variance now in force.
void Varwrite();

// The words typed as numbers 1..count become those names of the offer list;
// other words stay as typed.
void Isonumberwords(Namelist& words, int32_t nwords, const Namelist& names, int32_t count);

// Looks word up in names[1..count]; when absent, asks once for a replacement.
// False, with a line, when the replacement matches nothing either.
bool Isomatch(Str14& word, const Namelist& names, int32_t count, int32_t& index);

// The form question: 1 for the interval form, any other value for a list.
int32_t Isoform(const Str14& name);

// The interval form of an isopleth: low, high and interval typed, or given by
// the script (values holds them either way and keeps what is typed last);
// test gives the message of the first failing check of the bounds, empty when
// they will do; at most five tries of the bounds, of the interval's size and
// of the count of values; then row `row` is filled.
void Isointerval(Arr<double, 1, Maxisovalues>& values, bool fromscript, int32_t row,
                 const std::function<Str255(double low, double high)>& test);

}  // namespace kd
