// Helpers of the phase-diagram tests: kyanite in an ideal one-site solution
// with quartz, and end-members written with linear data (H, S and V only),
// so that a solved point can be checked against the reaction's own balance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/windows.h"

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

// The work blocks the calculation of one assemblage uses, allocated.
inline void Solveblocks() {
  Rlines = std::make_unique<Rlinesblock>();
  Rrir = std::make_unique<Rrirblock>();
  Usvd = std::make_unique<Svdblock>();
  Vsvd = std::make_unique<Svdblock>();
  Accx = std::make_unique<Accxblock>();
  Findmacheps();
}

// Two components c1 and c2 (divisors 1), the first variable of solution
// phase 1 held at iso by an isopleth, P calculated at the grid temperatures
// in 773-1073 K and 0.5-10 kbar, Lp 5; the work blocks allocated. The caller
// sets the temperatures.
inline void Univariantonisopleth(const char* c1, const char* c2, float iso) {
  Solutionphaserecord& ph = (*Prec1)[1];
  Nuv = 2;
  Nu = 2;
  Compname[1] = c1;
  Compname[2] = c2;
  Compdiv[1] = 1;
  Compdiv[2] = 1;
  ph.vars[1].isoset = true;
  ph.vars[1].isonum = 1;
  Niso = 1;
  Nliso[1] = 1;
  Liso[1][1] = iso;
  Variance = 1;
  Calcvariable = Solvedp;
  Tlow = 773;
  Thigh = 1073;
  Plow = 0.5;
  Phigh = 10;
  Scalept();
  Nlp = 1;
  Lp[1] = 5;
  Solveblocks();
}

// ky = and: ky of the "als" solution, held at x = 0.3 by an isopleth, against
// pure and (phase 1), with linear data over Al2O3 and SiO2, as above.
inline void Kyandonisopleth() {
  Solutionphaserecord& als = (*Prec1)[1];
  Linear(als.ems[1], -2593.11f, 0.0835f, 4.414f, 1, 1);
  Linear(als.ems[2], -910.84f, 0.0415f, 2.2688f, 0, 1);
  Linear((*Prec0)[1], -2588.75f, 0.0927f, 5.153f, 1, 1);
  Univariantonisopleth("Al2O3", "SiO2", 0.3f);
}

}  // namespace kd::kdtest
