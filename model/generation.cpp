/*
 * Allocates and releases the two intersection blocks with heap accounting, and resets the
 * reaction-search results without accounting.
 */
#include "model/generation.h"

#include "io/errorexit.h"

namespace kd {

// These checks fix the byte counts that Heapinc and Heapdec record: 200 * 50 * 4 = 40000 and 200 *
// 16 = 3200.
static_assert(sizeof(Irblock) == 200 * 50 * 4);
static_assert(sizeof(Ibitblock) == 200 * 16);

void Newintersectionblocks() {
  Ir = std::make_unique<Irblock>();
  Heapinc("ir", static_cast<int64_t>(sizeof(Irblock)));
  Ibit = std::make_unique<Ibitblock>();
  Heapinc("ibit", static_cast<int64_t>(sizeof(Ibitblock)));
}

void Disposeintersectionblocks() {
  Ibit.reset();
  Heapdec("ibit", static_cast<int64_t>(sizeof(Ibitblock)));
  Ir.reset();
  Heapdec("ir", static_cast<int64_t>(sizeof(Irblock)));
}

void Resetgeneration() {
  Rankc = 0;
  Onir = 0;
  Overnr = false;
  Overni = false;
  Incomplete = false;
  // The blocks are released here without Heapdec, so the heap accounting is left unchanged.
  Ir.reset();
  Ibit.reset();
}

}  // namespace kd
