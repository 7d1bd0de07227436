// The reactions among the end-members of an assemblage, the P-T grid and the
// reaction dG at every grid point, as computer-algebra lists for the
// plotting-program file.
#pragma once

namespace kd {

// Writes only when the plotting-program file is made and the script asks for
// the lists ("rmath" yes).
void Printrinfo();

}  // namespace kd
