// Lists of the values of one condition (T, P, x(CO2), activity, ln a, chemical
// potential) built from its window and an interval, with the print precision
// of that condition.
#pragma once

namespace kd {

void Listt();
void Listp();
void Listxco2();
void Lista();
void Listlna();
void Listmu();

}  // namespace kd
