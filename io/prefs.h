// The preferences file: the settings of Controlio that stay fixed for a run.
#pragma once

#include "io/arr.h"
#include "io/platform.h"

namespace kd {

// Defaults first, then the preferences file when there is one; a missing file
// leaves the defaults with a one-line notice on the screen.
void Readprefs();

// Binds f to name and opens it for reading; true (f left open) when that worked.
bool Fileavailable(platform::Textfile& f, const Str255& name);

}  // namespace kd
