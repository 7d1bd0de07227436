// Temperature units and the hard limits of the P and T windows.
//
// Inside the program T is in kelvin; the user reads and types degrees Celsius,
// and the offset between the two at that boundary is the whole number 273, not
// 273.15. The reference state of the thermodynamic data is Tref
// (engine/thermoconst.h), which has nothing to do with this offset.
#pragma once

#include <cstdint>

namespace kd {

// Kept an integer on purpose: it takes the precision of the value it is added
// to or taken from, so single-precision sums stay single precision.
inline constexpr int32_t Celsiuszero = 273;

// A temperature in kelvin as the user reads it.
inline constexpr double Celsius(double kelvin) { return kelvin - Celsiuszero; }

// Every P window (kbar) and T window (K) stays inside these; the solver maps
// them onto 0..1.
inline constexpr double Pfloor = 0.001, Pceiling = 300;
inline constexpr double Tfloor = 323, Tceiling = 3000;

}  // namespace kd
