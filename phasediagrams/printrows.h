// The result rows of a point, what follows a row, and the progress mark of a
// point without a row.
#pragma once

namespace kd {

void Printrow(double p, double t);
void Printrowcont(double p, double t);
void Printmorestuff();
void Notprintrow();

}  // namespace kd
