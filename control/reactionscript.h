// The script of the calculations on all reactions between end-members: its
// choice words, the phases in excess, the fixed fluid and the windows. Resets
// the control records, reads the rest of the open datafile, closes it and
// clears Dataopen.
#pragma once

namespace kd {

void Readcontrol3();

}  // namespace kd
