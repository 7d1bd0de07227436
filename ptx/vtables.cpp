/*
 * Allocates and frees the two root tables with heap accounting, widens and restores the calculated
 * variable's window, and puts a reaction's two roots in order. Restorewindow reads the G* copies
 * that Enlargewindow saved, so calls must pair for one kind; a second enlargement overwrites the
 * copies with the widened window.
 */
#include "ptx/vtables.h"

#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/units.h"

namespace kd {

static_assert(sizeof(Vtableblock) == 150 * 101 * 4);

namespace {

// Values beyond these are the root finder's marks 1e21 and -1e21.
constexpr double Markabove = 1e10;
constexpr double Markbelow = -1e10;

}  // namespace

void Newvtable() {
  V1table.reset(new Vtableblock);
  // Accounting uses sizeof, matching Disposevtable's decrements.
  Heapinc("v1table", static_cast<int64_t>(sizeof(Vtableblock)));
  V2table.reset(new Vtableblock);
  Heapinc("v2table", static_cast<int64_t>(sizeof(Vtableblock)));
}

void Disposevtable() {
  V1table.reset();
  Heapdec("v1table", static_cast<int64_t>(sizeof(Vtableblock)));
  V2table.reset();
  Heapdec("v2table", static_cast<int64_t>(sizeof(Vtableblock)));
}

void Enlargewindow(int32_t kind) {
  // The user's window is saved before widening; e.g. Plow 2 becomes -3 unless Pfloor is higher.
  if (kind == Solvedp) {
    Gplow = Plow;
    Gphigh = Phigh;
    Plow = Plow - 5;
    if (Plow < Pfloor) Plow = Pfloor;
    Phigh = Phigh + 5;
    if (Phigh > Pceiling) Phigh = Pceiling;
  } else if (kind == Solvedt) {
    Gtlow = Tlow;
    Gthigh = Thigh;
    Tlow = Tlow - 300;
    if (Tlow < Tfloor) Tlow = Tfloor;
    Thigh = Thigh + 400;
    if (Thigh > Tceiling) Thigh = Tceiling;
  } else {
    // Any other kind stops the run.
    Errorexit("rstable", "unknown calcvariable", 1);
  }
}

void Restorewindow(int32_t kind) {
  if (kind == Solvedp) {
    Plow = Gplow;
    Phigh = Gphigh;
  } else if (kind == Solvedt) {
    Tlow = Gtlow;
    Thigh = Gthigh;
  } else {
    Errorexit("rstable", "unknown calcvariable", 1);
  }
}

void Orderroots(int32_t k, int32_t n) {
  auto& v1 = (*V1table)[k];
  auto& v2 = (*V2table)[k];
  bool second = false;
  for (int32_t j = 1; j <= n; ++j)
    if (v2[j] >= Markbelow) second = true;
  if (!second) return;
  for (int32_t j = 1; j <= n; ++j) {
    // Swaps only where v1 is not the upper mark and v2 is a real value below it: v1 5.0, v2 3.0
    // become 3.0 and 5.0.
    if (v1[j] <= Markabove && v2[j] > Markbelow && v2[j] < v1[j]) {
      const float swap = v1[j];
      v1[j] = v2[j];
      v2[j] = swap;
    }
  }
}

void Resetvtables() {
  V1table.reset();
  V2table.reset();
  // No Heapdec here, unlike Disposevtable.
  Gtlow = Gthigh = Gplow = Gphigh = 0;
}

}  // namespace kd
