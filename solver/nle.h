// The bounded non-linear equation solver of the phase-diagram calculations:
// it moves the solved variables of X until the residuals vanish, by damped
// Newton steps with a line search or by trust-region steps.
#pragma once

#include <cstdint>

#include "solver/nlefunc.h"
#include "solver/nlestate.h"

namespace kd {

// Result codes of a solve: converged; a small step far from the solution; too
// many iterations; then the failure code of the step routine + 2 (3 to 7).
inline constexpr int32_t Nleconverged = 0;
inline constexpr int32_t Nledxstop = 1;
inline constexpr int32_t Nleoverit = 2;
// Cannot happen: a solve ends on a flag, an iteration limit or a failure.
inline constexpr int32_t Nleunknown = 10;

// Solves for the solved variables of X (scaled in and out), the residuals
// coming from residual; code gets the result code, and the result is true
// exactly for code 0. X keeps the last point reached when it fails.
bool Nle(int32_t& code, Residualfunction residual = Nlefunc);

// Fills the working state and evaluates the start point.
void Initialise(Nlestate& s);

}  // namespace kd
