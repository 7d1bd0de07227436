// A work area kept between calls is sound only when each call writes every
// cell it then reads. The sanitizer build fills such an area, as each call
// starts, with values no calculation lets pass: a quiet NaN in a real spreads
// into every result it touches and fails the conversion checks, the most
// negative integer fails the first index check or overflows. A call that reads
// a cell it did not write therefore fails a test. Other builds do nothing here.
#pragma once

#include <limits>
#include <type_traits>

#include "io/arr.h"

namespace kd {

#ifdef KD_POISON_KEPT_AREAS
inline constexpr bool Poisonkeptareas = true;
#else
inline constexpr bool Poisonkeptareas = false;
#endif

template <class T, long Lo, long Hi>
void Poisoncells(Arr<T, Lo, Hi>& area);

template <class T>
void Poisoncells(T& cell) {
  static_assert(std::is_floating_point_v<T> || (std::is_signed_v<T> && std::is_integral_v<T>),
                "a kept area holds reals or signed integers");
  if constexpr (std::is_floating_point_v<T>)
    cell = std::numeric_limits<T>::quiet_NaN();
  else
    cell = std::numeric_limits<T>::min();
}

template <class T, long Lo, long Hi>
void Poisoncells(Arr<T, Lo, Hi>& area) {
  for (T& cell : area.v) Poisoncells(cell);
}

// Fills each area given, in the sanitizer build only.
template <class... Area>
void Poison(Area&... areas) {
  if constexpr (Poisonkeptareas) (Poisoncells(areas), ...);
}

}  // namespace kd
