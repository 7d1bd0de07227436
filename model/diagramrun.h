// The state of a phase-diagram calculation with solution phases that more
// than one folder reads: the variance as chosen, the phase sets already dealt
// with (the end-member stage fills them too), the outer chemical-potential
// loop, the bulk composition of the grid step, the fluid window of a fixed
// fluid and the print precision of compositional variables.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/bitsets.h"
#include "model/capacities.h"
#include "model/valuelists.h"

namespace kd {

// The variance as chosen at the variance question, before isopleths or
// external buffering change Variance.
inline int32_t Ovariance = 0;

// Phase sets already dealt with: an assemblage holding one is not calculated.
inline Arr<Phaseset, 1, Maxrbit> Prbit;
inline int32_t Nprbit = 0;
// Set once the list has refused a set, so that the note is written once.
inline bool Prbitfull = false;

// Values of the outer chemical-potential loop (the inner one's are Lmu).
inline Valuelist Olmu;

// The current bulk composition: its place on the line between the script's
// compositions and its number among the compositions of the line.
inline double Propk = 0;
inline int32_t Kcomp = 0;

// The fixed fluid's composition window (zero width).
inline double Xh2olow = 0, Xh2ohigh = 0;

// Decimals of compositional variables in the result tables.
inline int32_t Xprecision = 0;

// Some pure phase of the calculation has an activity below 1.
inline bool Nonunita = false;

// Appends s to list[1..n]. A full list takes no more: the first refusal
// writes a note (full remembers it) and later ones are silent.
template <long N>
void Appendphaseset(Arr<Phaseset, 1, N>& list, int32_t& n, bool& full, Phaseset s);

// The note of a full phase-set list of capacity n.
void Phasesetlistfull(int32_t capacity);

template <long N>
void Appendphaseset(Arr<Phaseset, 1, N>& list, int32_t& n, bool& full, Phaseset s) {
  if (n >= N) {
    if (!full) Phasesetlistfull(static_cast<int32_t>(N));
    full = true;
    return;
  }
  n = n + 1;
  list[n] = s;
}

// For tests: every item above back to its start value.
void Resetdiagramrun();

}  // namespace kd
