#include "phasediagrams/menuentries.h"

namespace kd {

void Nlecalcs() {}

}  // namespace kd
