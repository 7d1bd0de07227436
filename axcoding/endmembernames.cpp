/*
 * Looks up names among the dataset's end-members Phnames[1..Ntp] by a linear search, stops the run
 * on an unknown one, and spots aqueous species by a trailing charge sign.
 */
#include "axcoding/endmembernames.h"

#include "io/errorexit.h"
#include "io/strutil.h"
#include "model/kdglobal.h"

namespace kd {

bool Isphname(const Str14& name, int32_t& index) {
  index = 0;
  for (int32_t i = 1; i <= Ntp; ++i)
    if (Samestring(name, (*Phnames)[i])) {
      index = i;
      return true;
    }
  return false;
}

void Checkname(const Str14& name) {
  int32_t index = 0;
  if (!Isphname(name, index)) Errorexit("reading", name + " not in \"kdds.txt\"", 0);
}

bool Isaq(const Str14& name) {
  const int32_t n = name.length();
  // An empty name is never aqueous; only its last character is tested.
  return n > 0 && (name[n] == '+' || name[n] == '-');
}

}  // namespace kd
