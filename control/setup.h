// Program-wide set-up and clear-up of the global model, and the resets done at
// the start of every pass of the main menu.
#pragma once

namespace kd {

// Once per run, after the input/output start-up: allocates the program-lifetime
// work blocks, resets the run counters, sets the P and T scaling and fills the
// component table.
void Overallsetup();

// At the start of every pass of the main menu, before the calculation type is
// chosen.
void Localsetup();

// Once, at the end of the run: releases the work blocks.
void Overallclearup();

}  // namespace kd
