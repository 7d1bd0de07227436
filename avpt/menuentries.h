// Entry of menu 2 after its front end: average pressure-temperature calculations.
#pragma once

namespace kd {

void Rockcalcs();

}  // namespace kd
