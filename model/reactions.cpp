/*
 * Returns the reaction-list state and switches to their start values, with Avmode averaging P.
 */
#include "model/reactions.h"

namespace kd {

void Resetreactions() {
  Rbit = {};
  Nrbit = 0;
  Alnk = {};
  Rnsite = {};
  Krr = {};
  Nir = {};
  Nint = 0;
  Exa = {};
  Netl = 0;
  Indentr = 0;
  Avmode = Averagingp;
  Justcheckone = false;
}

}  // namespace kd
