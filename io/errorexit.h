// The one way the run stops on bad data, an exhausted limit or an impossible
// state, and the accounting of the named heap blocks.
#pragma once

#include <cstdint>
#include <string>

#include "io/arr.h"

namespace kd {

// Reports on the screen, waits for return, reports in the main output and the
// log, closes every file and ends the run (status 0). kind 1 is an internal error.
[[noreturn]] void Errorexit(const Str255& where, const Str255& what, int32_t kind);

void Heapinc(const Str14& what, int64_t bytes);
void Heapdec(const Str14& what, int64_t bytes);
void Memorysniffer(const Str255& where);

// Kept for the routines that call them; nothing in the program depends on them.
[[noreturn]] void Heapfunc(int32_t size);
int32_t Heapresult();
bool Trapavailable(int32_t trap);
void Checkresource();
void Settextrect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void Setdrawingrect(int32_t left, int32_t top, int32_t right, int32_t bottom);
Str255 Dec2hex(int64_t n);
int64_t Hex2dec(const Str255& s);

// Reads the pause line after a report. The end of the console input counts as
// the return key, so that a run fed from a file still writes its report.
void Pauseline();

}  // namespace kd
