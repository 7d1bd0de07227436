/*
 * Formats the bad index and its range into one message, e.g. "index 0 outside 1..4".
 */
#include "io/arr.h"

#include <string>

#include "io/errorexit.h"

namespace kd {

[[noreturn]] void Boundsfail(long index, long lo, long hi) {
  Errorexit("bounds", "index " + std::to_string(index) + " outside " + std::to_string(lo) +
                          ".." + std::to_string(hi),
            1);
}

}  // namespace kd
