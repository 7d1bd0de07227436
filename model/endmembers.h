// The rest of the working end-member arrays and components (the names, counts,
// Compname, Aqcp, Activity and the blocks C, Cov and Td are in kdglobal.h), and
// what the dataset reader leaves for the calculations.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "model/enginesettings.h"
#include "model/kdglobal.h"

namespace kd {

// End-members: places 1..Ncv; the Nne not in excess come first, the Ne in
// excess after them.
inline int32_t Nne = 0;
inline int32_t Ne = 0;
inline Arr<float, 1, Maxworkem> Landaut;  // Landau critical temperature (K)
inline Arr<float, 1, Maxworkem> Smax;     // Landau Smax (kJ/K); <= 0 where there is no Landau term
inline Arr<float, 1, Maxworkem> Vmax;     // Landau Vmax (kJ/kbar)
inline Arr<int32_t, 1, Maxworkem> Charge1list, Charge2list;  // charges of aqueous species
inline Arr<int32_t, 1, Maxworkem> Nsite;  // site count of the dataset entry
inline Arr<double, 1, Maxworkem> Sdactivity;
inline Arr<double, 1, Maxworkem> Varlna;  // variance of ln a

// What working end-member j takes from its record, a solution phase's
// end-member or a pure phase alike: its thermodynamic data and its Landau and
// aqueous terms.
template <class Record>
void Takeemrecord(int32_t j, const Record& r) {
  (*Td)[j] = r.td;
  Landaut[j] = r.landautc;
  Smax[j] = r.landausmax;
  Vmax[j] = r.landauvmax;
  Aqcp[j] = r.aqcp;
  Charge1list[j] = r.charge1;
  Charge2list[j] = r.charge2;
}

// The same with its covariances with working end-members 1..n, whose rows in
// the record are place[1..n].
template <class Record, class Places>
void Takeemrecord(int32_t j, const Record& r, const Places& place, int32_t n) {
  Takeemrecord(j, r);
  for (int32_t m = 1; m <= n; ++m) (*Cov)[j][m] = r.covrow[place[m]];
}

// Components: rows 1..Nuv; Nu of them take part in reactions. The amount of
// component i in end-member j is exactly (*C)[i][j] / Compdiv[i].
inline int32_t Nu = 0;
inline Arr<int64_t, 1, Maxcomp> Compdiv;

// What the dataset's layout tells the thermodynamic calculations (with
// Threealphaterms, held with the engine's settings in model/enginesettings.h).
inline bool Properdkdt = false;       // dK/dT given as an absolute value

// The oxide lists of the dataset as read, per working end-member: the number
// of pairs, the codes and the amounts. One place beyond those read takes the
// oxygen pair that the component step appends.
inline Arr<int32_t, 1, Maxworkem> Nox;
inline Arr2<int32_t, 1, Maxworkem, 1, Maxoxpairs + 1> Oxcode;
inline Arr2<float, 1, Maxworkem, 1, Maxoxpairs + 1> Oxno;

// For tests: every item above back to its start value, the dataset closed.
void Resetendmembers();

}  // namespace kd
