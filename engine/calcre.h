// The balanced reactions among the working end-members of the calculation,
// searched component subset by component subset, smallest first; for the
// end-member diagrams also their intersections. What is kept depends on the
// calculation mode: every reaction, an independent set, or the reactions that
// cross the window.
#pragma once

namespace kd {

// ok: in the modes that keep every reaction, neither list filled up; in the
// independent-set modes, the search was stopped early. Left as it was when the
// system has no components.
void Calcre(bool& ok);

// The end-member diagrams' report of the excluded end-members and assemblages
// after the search; a line is broken after more than nine names.
void Writeexclusions();

}  // namespace kd
