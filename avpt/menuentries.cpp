#include "avpt/menuentries.h"

namespace kd {

void Rockcalcs() {}

}  // namespace kd
