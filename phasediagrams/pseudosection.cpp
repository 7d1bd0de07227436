#include "phasediagrams/pseudosection.h"

namespace kd {

// Written with the pseudosection tables.
bool Makepseudo(double, double, Phaseflags, Namelist, Arr<double, 1, 50>, int32_t, double&) { return false; }

}  // namespace kd
