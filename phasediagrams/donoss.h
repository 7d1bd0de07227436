// The end-member stage of a phase-diagram calculation with solution phases:
// the equilibria among the phases of one end-member each, before the rest.
#pragma once

namespace kd {

void Donoss();

}  // namespace kd
