// The exact rank of an assemblage's composition matrix over the bulk
// components, the integer projection that drops the dependent combinations
// of its mass balance, and the test that the bulk compositions can be made
// from its end-members.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"

namespace kd {

// Sets Rankdeficit and Projc (rows and columns 1..Nuvleft); ok false, with a
// line, when a bulk composition of the run lies outside the span of the
// assemblage's end-members. At a trace level above 1 that failure is
// followed by the matrices and a stop.
void Calcrankp(Phaseflags inphase, int32_t& rank, bool& ok);

}  // namespace kd
