/*
 * Returns each end-member and component item of model/endmembers.h to its start value, for tests.
 */
#include "model/endmembers.h"

namespace kd {

void Resetendmembers() {
  Nne = 0;
  Ne = 0;
  Landaut = {};
  Smax = {};
  Vmax = {};
  Charge1list = {};
  Charge2list = {};
  Nsite = {};
  Sdactivity = {};
  Varlna = {};
  Nu = 0;
  Compdiv = {};
  Threealphaterms = false;
  Properdkdt = false;
  Nox = {};
  Oxcode = {};
  Oxno = {};
}

}  // namespace kd
