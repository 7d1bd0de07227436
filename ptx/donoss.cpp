#include "ptx/donoss.h"

namespace kd {

// Calculated with the end-member diagrams of the phase-diagram calculation.
void Donoss() {}

}  // namespace kd
