// The script section of a datafile: the lines after the phase section that
// answer a calculation's questions in advance. Each reader resets the control
// records, reads the rest of the open datafile, closes it and clears Dataopen.
#pragma once

#include <cstdint>

#include "control/controlrecords.h"
#include "io/arr.h"

namespace kd {

void Readcontrol0();  // table mode
void Readcontrol1();  // phase diagrams with solution phases; reports what it cannot use
void Readcontrol2();  // average pressure-temperature on a rock
void Readcontrol3();  // reactions between end-members

// One window keyword line: which 1 setTwindow, 2 setPwindow, 3 setTinterval,
// 4 setPinterval, 5 setdefTwindow, 6 setdefPwindow. Values start after word
// nlead. status 0 when the line was taken, 3 when its numbers are missing or
// wrong; any other which ends the run.
void Windowrelated(int32_t which, Yesnoask choice, int32_t nlead, Namelist words, int32_t n,
                   int32_t& status);

}  // namespace kd
