// Checks of the residual function's analytic derivatives against forward
// differences, printed side by side at trace level 4. They change nothing of
// the evaluation they are handed.
#pragma once

#include "solver/evaluation.h"

namespace kd {

// The derivatives of R T ln a by P, T and each variable, then their
// differences. A variable whose forward step would leave its bounds is
// stepped backwards.
void Fdcheck1(const Evaluation& ev);

// The compositions of the mode phases and their derivatives, then the
// differences, then the projection of the mass balance.
void Fdcheck2(Evaluation& ev);

}  // namespace kd
