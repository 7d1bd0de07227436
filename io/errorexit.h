// The one way the run stops on bad data, an exhausted limit or an impossible
// state, and the accounting of the named heap blocks.
#pragma once

#include <cstdint>
#include <string>

#include "io/arr.h"

namespace kd {

// Reports on the screen, waits for return, reports in the main output and the
// log, closes every file and ends the run (status Statusfatal). kind 1 is an
// internal error.
[[noreturn]] void Errorexit(const Str255& where, const Str255& what, int32_t kind);

void Heapinc(const Str14& what, int64_t bytes);
void Heapdec(const Str14& what, int64_t bytes);
void Memorysniffer(const Str255& where);

// Reads the pause line after a report. The end of the console input counts as
// the return key, so that a run fed from a file still writes its report.
void Pauseline();

}  // namespace kd
