// The thermodynamic dataset "kdds.txt": its layout and names (stage 1), the
// compositions of the working end-members with the components of the
// calculation (stage 2), and their thermodynamic data and enthalpy
// covariances (stage 3). Every stage reads the file from its beginning.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/platform.h"

namespace kd {

// Capacities of the reader: oxide pairs per entry and working end-members
// that one entry can back.
inline constexpr int32_t Maxoxpairs = 8;
inline constexpr int32_t Maxbacked = 4;

// The oxide lists as read, per working end-member: the number of pairs, the
// codes and the amounts. One place beyond those read takes the oxygen pair
// that the component step appends.
inline Arr<int32_t, 1, 50> Nox;
inline Arr2<int32_t, 1, 50, 1, Maxoxpairs + 1> Oxcode;
inline Arr2<float, 1, 50, 1, Maxoxpairs + 1> Oxno;

// mode 1: stage 1 (layout, names, identification line); mode 2: stage 2
// (compositions and components); any other mode: stage 3 (data, covariances).
void Readthermo(int32_t mode);

// The components of the calculation from the oxide lists of stage 2.
void Makeoxides();

// Reads one entry name of at most 8 characters, padded with blanks to 8.
class Textcursor;
void Readname(Textcursor& f, Str14& name);

// For tests: the reader's own arrays back to zero.
void Resetreadthermo();

}  // namespace kd
