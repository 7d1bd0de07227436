// Before the reactions among end-members are generated: components that no
// reaction could balance are removed with the end-members that alone carry
// them, and the end-members in excess are asked for and projected out.
#pragma once

#include <cstdint>

namespace kd {

// Removes every component carried by fewer than two end-members, and an
// end-member that alone carries one, until none is left; stops when fewer than
// two end-members remain.
void Clean();

// Component i out of the component list.
void Deloxide(int32_t i);

// Working end-member j out of every end-member array and Cov.
void Delphase(int32_t j);

// The fluid questions and the phases in excess; the end-members in excess are
// projected from the compositions and moved, with their components, to the
// last places.
void Inexcess();

}  // namespace kd
