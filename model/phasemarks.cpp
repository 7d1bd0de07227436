/*
 * Puts every phase mark and its count back to its start value.
 */
#include "model/phasemarks.h"

namespace kd {

void Resetphasemarks() {
  Pinex = {};
  Npinex = 0;
  Pmbp = {};
  Npmbp = 0;
  Pexa = {};
  Npex = 0;
  Pexafull = false;
  Mustox = {};
  Nmustox = 0;
}

}  // namespace kd
