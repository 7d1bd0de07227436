// The assemblage header and the column headings of its result table.
#pragma once

namespace kd {

void Printheader1();
void Printheader2();
void Printheader2cont();

}  // namespace kd
