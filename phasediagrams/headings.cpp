#include "phasediagrams/headings.h"

namespace kd {

// Written with the result tables.
void Printheader1() {}
void Printheader2() {}
void Printheader2cont() {}

}  // namespace kd
