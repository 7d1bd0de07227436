#include "phasediagrams/printrows.h"

#include "phasediagrams/assemblage.h"

namespace kd {

// Until the rows are written the row is still counted, so that the closing
// line of an assemblage tells a solved point from none.
void Printrow(double, double) { Nrows = Nrows + 1; }
void Printrowcont(double, double) {}
void Printmorestuff() {}
void Notprintrow() {}

}  // namespace kd
