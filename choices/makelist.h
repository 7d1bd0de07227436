// Entry of menu 4: the list of end-members in an oxide system.
#pragma once

namespace kd {

void Domakelist();

}  // namespace kd
