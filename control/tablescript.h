// The script of the table of end-member data: whether the covariances and
// correlations of the enthalpies are printed. Resets the control records,
// reads the rest of the open datafile, closes it and clears Dataopen.
#pragma once

namespace kd {

void Readcontrol0();

}  // namespace kd
