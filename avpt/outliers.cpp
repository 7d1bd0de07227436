#include "avpt/outliers.h"

namespace kd {

// No search yet.
void Avlms() {}

}  // namespace kd
