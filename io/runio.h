// Start and end of the run's input and output, and the naming and opening of
// datafiles, the dataset and output files.
#pragma once

#include "io/arr.h"
#include "io/platform.h"

namespace kd {

// Start of the run: bit-set powers, the screen channel, the version line, the
// preferences, the log, the time stamp.
void Initialiseio(const Str255& version);

// End of the run: the optional memory report, the last line ended on every
// channel, every file closed.
void Iocleanup();

// Whenstring := the local date and time now, as hh:mm:ss on dd Mon yyyy.
void Makewhen();
Str255 Formatwhen(const platform::Datetime& when);

// The name of an existing file made from name and suffix (asked for when
// empty), with f open on it for reading; a missing file offers the listing.
Str255 Promptdatafile(const Str255& name, const Str14& suffix, platform::Textfile& f);

// Why name with suffix cannot be the name of an input file: the suffix would
// lead into another folder, or the name is that of an output file of the run
// (see Outputrole). Empty when it can.
Str255 Suffixproblem(const Str255& name, const Str14& suffix);

// What output file of the run full is: "the log", "the main output", "the
// PostScript output" or "the plotting-program output" (those the switches make
// or that are open); empty when none. mainname is the main output that goes
// with this input, empty when that is not known yet.
Str255 Outputrole(const Str255& full, const Str255& mainname);

// Adds a file the run has read to Runinputs.
void Noteinput(const Str255& name);

// Lists the datafiles below the working directory and returns the name typed.
Str255 Lookforfile(const Str255& name, const Str255& extension);

// Writes one found file on the screen.
void Dooutput(const Str255& name);

// Creates (empties) the file made from name and suffix; returns its name. A
// suffix that leads into another folder, or a name that is a file the run has
// read, stops the run instead.
Str255 Promptoutfile(const Str255& name, const Str14& suffix, platform::Textfile& f);

}  // namespace kd
