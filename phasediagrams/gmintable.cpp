#include "phasediagrams/gmintable.h"

#include "io/errorexit.h"
#include "model/solvertables.h"

namespace kd {

// The table itself is written with the minimum-G search; the grid is released
// here already so that the heap accounting balances.
void Printgmin() {
  if (!Gmin) return;
  Gmin.reset();
  Heapdec("gmin", Gminbytes);
}

}  // namespace kd
