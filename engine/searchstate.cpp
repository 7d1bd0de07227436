/*
 * Resets the shared search counts to zero and clears Done.
 */
#include "engine/searchstate.h"

namespace kd {

void Resetsearchstate() {
  Nmax = 0;
  Lnr = 0;
  Lnir = 0;
  Slnr = 0;
  Done = false;
  Nsym = 0;
}

}  // namespace kd
