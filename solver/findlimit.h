// How far a solve may go along its direction before a variable leaves its
// bounds, a linear limit of a phase's variables reaches zero or a site fraction
// that nothing else protects turns negative.
#pragma once

#include <cstdint>

#include "solver/nlestate.h"

namespace kd {

// slim := the largest feasible step along X - s dir; kind := the kind of the
// limit that binds (kept when nothing binds and no site fraction is tested).
void Findlimit(const Nlestate& s, double& slim, int32_t& kind);

}  // namespace kd
