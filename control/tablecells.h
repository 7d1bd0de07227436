// Table cells of temperatures, pressures and x(CO2): the number when it lies
// in the current window, else a one-character mark ("-" below, "+" above,
// "*" for no value found, blank for nothing to show).
#pragma once

#include <cstdint>

#include "io/arr.h"

namespace kd {

void Writet(float t, int32_t width, Str255& line);  // t in degrees Celsius
void Writep(float p, int32_t width, Str255& line);
void Writexco2(float x, int32_t base, int32_t width, Str255& line);

}  // namespace kd
