#include "dataset/menuentries.h"

namespace kd {

void Dotable() {}
void Readrockdata() {}
void Readdiagramdata() {}

}  // namespace kd
