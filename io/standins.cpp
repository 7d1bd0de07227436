/*
 * Gives fixed results for the heap, trap, resource and screen-rectangle routines, ends the run on
 * heap exhaustion, and converts a number to eight hexadecimal digits.
 */
#include "io/standins.h"

#include <string>

#include "io/errorexit.h"
#include "io/platform.h"

namespace kd {

void Heapfunc(int32_t) {
  platform::Output() << "\nBOMBED in setup: not enough room on heap\nhit return to exit program\n";
  Pauseline();
  // The run ends by throwing Runend with Statusfatal, once the user has pressed return.
  throw Runend{Statusfatal};
}

int32_t Heapresult() { return 0; }
bool Trapavailable(int32_t) { return true; }
void Checkresource() {}
void Settextrect(int32_t, int32_t, int32_t, int32_t) {}
void Setdrawingrect(int32_t, int32_t, int32_t, int32_t) {}

Str255 Dec2hex(int64_t n) {
  if (n < 0) Errorexit("dec2hex", "negative", 0);
  std::string s = "00000000";
  // Digits are filled from the right, lowest first, and the loop stops after place 0, so only the
  // low eight hex digits stay: 300 gives "0000012C" and 0 gives "00000000".
  for (int place = 7; place >= 0 && n != 0; --place) {
    s[place] = "0123456789ABCDEF"[n % 16];
    n /= 16;
  }
  return Str255(s);
}

int64_t Hex2dec(const Str255&) { return 0; }

}  // namespace kd
