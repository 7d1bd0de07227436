#include "choices/menuentries.h"

namespace kd {

void Domakelist() {}

}  // namespace kd
