// Helpers of the phase-diagram tests: kyanite in an ideal one-site solution
// with quartz, and end-members written with linear data (H, S and V only),
// so that a solved point can be checked against the reaction's own balance.
#pragma once

#include <cstdint>
#include <string>

#include "model/phaserecords.h"

namespace kd::kdtest {

// The (ky, q) solution "als" of a datafile, held near x = 0.3.
inline const std::string Alsphase =
    "als 2\n"
    "  x(als) 0.3\n"
    "  p(ky) 1 1 1 1 -1 x\n"
    "  p(q) 1 1 0 1 1 x\n"
    "  ideal\n"
    "  2\n"
    "  xK 1 1 1 1 -1 x\n"
    "  xQ 1 1 0 1 1 x\n"
    "  ky 1 1 xK 1\n"
    "  q 1 1 xQ 1\n";

// r gets H, S and V and no other thermodynamic term, and a composition of
// al2o3 Al2O3 and sio2 SiO2 (components 1 and 2).
template <class Record>
void Linear(Record& r, float h, float s, float v, int32_t al2o3, int32_t sio2) {
  r.td = {};
  r.td[1] = h;
  r.td[2] = s;
  r.td[3] = v;
  r.landautc = 0.0f;
  r.landausmax = -1.0f;
  r.landauvmax = -1.0f;
  r.comp = {};
  r.comp[1] = al2o3;
  r.comp[2] = sio2;
}

}  // namespace kd::kdtest
