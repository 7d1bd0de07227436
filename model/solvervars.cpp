/*
 * Clears the variable vector and the end-member cross references.
 */
#include "model/solvervars.h"

namespace kd {

void Resetsolvervars() {
  X = {};
  Startss = {};
  Em2ss = {};
  Em2x = {};
}

}  // namespace kd
