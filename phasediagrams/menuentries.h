// Entry of menu 1: phase-diagram calculations with solution phases.
#pragma once

namespace kd {

void Nlecalcs();

}  // namespace kd
