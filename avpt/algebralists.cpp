#include "avpt/algebralists.h"

namespace kd {

// No lists yet.
void Specialtables() {}

}  // namespace kd
