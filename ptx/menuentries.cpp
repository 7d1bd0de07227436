#include "ptx/menuentries.h"

namespace kd {

void Phasediagramcalcs() {}

}  // namespace kd
