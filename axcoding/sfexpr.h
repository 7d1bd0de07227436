// Proportion and site-fraction expressions of solution phases: reading from
// the phase section, symbolic derivatives, evaluation and the printed form.
#pragma once

#include <cstdint>

#include "model/phaserecords.h"
#include "io/arr.h"

namespace kd {

// The names by which expressions refer to the variables of the solution
// phase being read (entries 1..nvar of Prec1[Npss]); made by the
// solution-phase reader when it reads the variables.
inline Namelist Shortvarnames;

// Reads one expression through the token reader; what is the tail " in " +
// name appended to every context text and message.
void Readterm(Sfexpression& e, const Str255& what);

// d[v] := the derivative of e by variable v, v = 1..n.
void Diffterm(const Sfexpression& e, int32_t n, Sfexpressionlist& d);

// Value of e with variable v at x[v + offset - 1]; x is indexed as the
// caller's array is (Arr<double, 1, N> for a 1-based vector).
template <class Vector>
double Substerm(const Sfexpression& e, const Vector& x, int32_t offset) {
  double sum = 0.0;
  for (int32_t s = 1; s <= e.nsxterms; ++s) {
    const Sxterm& t = e.sxterms[s];
    if (t.factor == 0.0f) continue;
    double product = 1.0;
    for (int32_t f = 1; f <= t.nxterms; ++f) {
      const Xterm& xt = t.xterms[f];
      double value = static_cast<double>(xt.constnum) / static_cast<double>(xt.constden);
      for (int32_t k = 1; k <= xt.nterms; ++k)
        value = value + (static_cast<double>(xt.multnum[k]) / static_cast<double>(xt.multden[k])) *
                            x[xt.vindex[k] + offset - 1];
      product = product * value;
    }
    sum = sum + static_cast<double>(t.factor) * product;
  }
  return sum;
}

// Writes "   " + name + " = " + the expression to the log.
void Writeterm(const Sfexpression& e, const Str14& name, int32_t phase);

// Display names of the variables of solution phase phase.
void Extractvname(int32_t phase, Arr<Str255, 1, Maxem>& names);

// Tests an expression against variables flagged as zero; keeps its own copy
// and answers false.
bool Zeroterm(Sfexpression e, const Arr<bool, 1, Maxem>& zero);

}  // namespace kd
