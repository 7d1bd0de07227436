// The files of the run: which names are its output files, which files it has
// read, and whether a suffix may name an input file. The preferences (which
// drop an unusable suffix) and the naming of datafiles and output files both
// ask this.
#pragma once

#include "io/arr.h"

namespace kd {

// What output file of the run full is: "the log", "the main output", "the
// PostScript output" or "the plotting-program output" (those the switches make
// or that are open); empty when none. mainname is the main output that goes
// with this input, empty when that is not known yet.
Str255 Outputrole(const Str255& full, const Str255& mainname);

// Why name with suffix cannot be the name of an input file: the suffix would
// lead into another folder, or the name is that of an output file of the run
// (see Outputrole). Empty when it can.
Str255 Suffixproblem(const Str255& name, const Str14& suffix);

// Adds a file the run has read to Runinputs.
void Noteinput(const Str255& name);

}  // namespace kd
