// The pressure-temperature window of a calculation, from the datafile script
// or the console, and the window, grid and fluid set-up of the calculations on
// reactions between end-members.
#pragma once

#include "io/arr.h"

namespace kd {

void Doptwindow(const Str255& pttext, const Str255& ptext, const Str255& ttext, bool pfirst);
void Univariantsetup();
void Diagramwindowsetup(bool setwindow);
void Whichdiagramtype();

}  // namespace kd
