// The thermodynamic dataset "kdds.txt": its layout and names (stage 1), the
// compositions of the working end-members with the components of the
// calculation (stage 2), and their thermodynamic data and enthalpy
// covariances (stage 3). Every stage reads the file from its beginning.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/platform.h"

namespace kd {

// Working end-members that one dataset entry can back.
inline constexpr int32_t Maxbacked = 4;

// The dataset: its text file, its layout as found by the first stage, and the
// checksum of the newer layouts.
inline platform::Textfile Pdata;
inline bool Datanew = false;          // line 2 holds no word
inline bool Fourline = false;         // entries of 4 lines
inline int32_t Nbthd = 0;             // values per entry: 9, 12 or 13
inline double Checksum = 0;

// mode 1: stage 1 (layout, names, identification line); mode 2: stage 2
// (compositions and components); any other mode: stage 3 (data, covariances).
void Readthermo(int32_t mode);

// The components of the calculation from the oxide lists of stage 2.
void Makeoxides();

// Reads one entry name of at most 8 characters, padded with blanks to 8.
class Textcursor;
void Readname(Textcursor& f, Str14& name);

// For tests: the reader's own state back to its start, the dataset closed.
void Resetreadthermo();

}  // namespace kd
