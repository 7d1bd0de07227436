/*
 * Writes the note for a full phase-set list and returns the diagram-run state to its start values.
 */
#include "model/diagramrun.h"

#include <string>

#include "io/channels.h"
#include "io/ioglobal.h"

namespace kd {

void Phasesetlistfull(int32_t capacity) {
  Putstr(0, "phase-set list full (" + std::to_string(capacity) + "): later sets are not recorded", 1,
         Toscreenlog);
}

void Resetdiagramrun() {
  Ovariance = 0;
  Prbit = {};
  Nprbit = 0;
  // Clearing Prbitfull lets a later full list write its note again.
  Prbitfull = false;
  Olmu = {};
  Propk = 0;
  Kcomp = 0;
  Xh2olow = 0;
  Xh2ohigh = 0;
  Xprecision = 0;
  Nonunita = false;
}

}  // namespace kd
