/*
 * Defines the program-wide assemblage state and the sizes of its two work blocks.
 */
#include "phasediagrams/assemblage.h"

#include "io/channels.h"
#include "io/ioglobal.h"

namespace kd {

static_assert(Accxbytes == 16968, "accx is 101 rows of 42 singles");
static_assert(Covxbytes == 14112, "covx is 42 x 42 doubles");

// Writes a line break only when marks are open, then clears the count.
void Endmarks() {
  if (Nmarks == 0) return;
  Putstr(0, "", 1, Toscreenlog);
  Nmarks = 0;
}

void Resetassemblage() {
  Inphase = {};
  Nlecode = 0;
  Nmarks = 0;
  Nrows = 0;
  Psol = 0;
  Tsol = 0;
  Vsys = 0;
  Ssys = 0;
  Ah2osys = 0;
  Solved = false;
  Inwindow = false;
  Ntot = {};
  Nokm = 0;
  Xprint = {};
  Sdx = {};
  Corpt = 0;
  Niv = 0;
  // Releasing the blocks leaves Accx and Covx null until they are allocated again.
  Accx.reset();
  Accxok = {};
  Naccx = 0;
  Covx.reset();
}

}  // namespace kd
