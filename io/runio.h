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

// Lists the datafiles below the working directory and returns the name typed.
Str255 Lookforfile(const Str255& name, const Str255& extension);

// Writes one found file on the screen.
void Dooutput(const Str255& name);

// Creates (empties) the file made from name and suffix; returns its name. A
// suffix that leads into another folder, or a name that is a file the run has
// read, stops the run instead.
Str255 Promptoutfile(const Str255& name, const Str14& suffix, platform::Textfile& f);

}  // namespace kd
