// Pseudosection information: which bulk compositions see the equilibrium at a
// solved point, and the modes of the phases for those that do.
#pragma once

#include <cstdint>

#include "engine/phaseprops.h"
#include "engine/realreaction.h"
#include "io/arr.h"

namespace kd {

// Marks every bulk composition in Pseudostring ("+" seen, "-" not, "?" no
// verdict, "@" no test) and writes the summary or the mode tables. names,
// nu and n are the reaction among the phases made at this point (n 0 when
// none was made). vsys receives the volume of the system (cm3) when one is
// written. True when some composition sees the assemblage.
bool Makepseudo(double p, double t, Phaseflags inphase, Namelist names, Arr<double, 1, 50> nu, int32_t n,
                double& vsys);

// The columns of the assemblage's phases at X over the bulk components, not
// yet normalised: c[row][column], each column's phase name and its place in the
// assemblage's phase order; sets Npleft to the number of columns.
void Makec(const Phaseflags& inphase, Realcompmatrix& c, Namelist& names, Arr<int32_t, 1, 50>& colpos);

}  // namespace kd
