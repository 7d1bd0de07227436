// The output files of a calculation: new files with the run header, or the
// files already open with a separator line.
#pragma once

namespace kd {

// Decides between new and the same output files, opens the new ones and
// announces them, and writes the run header or the separator. Once per
// calculation, after its script has been read.
void Startout();

}  // namespace kd
