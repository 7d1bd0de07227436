// Entries of the calculation types that start with the dataset: the table of
// end-member data (menu 0) and the front ends of menus 2 and 3.
#pragma once

namespace kd {

void Dotable();
void Readrockdata();
void Readdiagramdata();

}  // namespace kd
