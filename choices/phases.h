// The choice of the phases that take part in a phase-diagram calculation with
// solution phases.
#pragma once

namespace kd {

// Removes the phases the script ignores, offers the others and drops those the
// answer leaves out, until the kept phases need at most 50 working
// end-members (or ends the run); clears Fluidtype when its fluid phase is gone.
void Whichphases();

}  // namespace kd
