// A point of an end-member diagram is the pair (other variable, calculated
// variable): the grid variable of the curve tables and the P or T solved for
// on a curve. These turn the pair into the conditions the engine takes and give
// the tolerances to which a crossing of two curves is refined.
#pragma once

#include <cstdint>

#include "model/modes.h"

namespace kd {

// The window kind, as Inrange takes it, of the calculated variable: Windowp
// when Calcvariable is Solvedp, Windowt when it is Solvedt. Set by the diagram
// drivers.
inline int32_t Ptmode = Windowt;

// p, t, x(CO2), x(H2O) and the activity coordinate of the point (other,
// calculated); what is not an axis comes from the fixed conditions, and on an
// x(CO2) axis x(H2O) is 1 - x(CO2).
void Setiptx(double other, double calculated, double& p, double& t, double& xco2, double& xh2o, double& lna);

// The same at grid value j of the other variable: grid values are single, and
// so is the x(H2O) formed from them. The callers have checked the diagram type
// and Calcvariable.
void Setgridptx(int32_t j, double calculated, double& p, double& t, double& xco2, double& xh2o, double& lna);

// Whether the diagram's calculated variable is P (else T).
bool Solvesforp();

// Tolerances of the other and of the calculated variable: 0.5 K, 0.01 kbar,
// 0.01 in x(CO2), 0.001 in the activity coordinate.
void Setlim(double& tolother, double& tolcalculated);

}  // namespace kd
