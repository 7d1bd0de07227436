// Stand-ins for routines the program once took from its platform (the heap
// manager, the system traps, resources and screen rectangles) and two number
// converters. Nothing in the program calls them yet; each does what the
// program could see of the original.
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

// Reports that the heap is exhausted, waits for return and ends the run.
[[noreturn]] void Heapfunc(int32_t size);
int32_t Heapresult();
bool Trapavailable(int32_t trap);
void Checkresource();
void Settextrect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void Setdrawingrect(int32_t left, int32_t top, int32_t right, int32_t bottom);
// n as eight upper-case hexadecimal digits, higher digits dropped; a negative n stops the run.
Str255 Dec2hex(int64_t n);
int64_t Hex2dec(const Str255& s);

}  // namespace kd
