// The global model shared by every module: capacities, the program-lifetime work
// blocks, the fixed component table, the scaling of P and T as solver variables,
// the run state, windows, fixed conditions, mode words, run counters, and the
// working end-member arrays and reaction list that several folders fill or read.
//
// Work blocks live on the heap behind unique_ptr globals of the same name; they
// exist from Overallsetup to Overallclearup (control/setup.h). Index them as
// (*C)[i][j].
#pragma once

#include <cstdint>
#include <memory>

#include "model/modes.h"
#include "model/enginesettings.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"
#include "io/arr.h"

namespace kd {

// Capacities are in model/capacities.h; Tdparams, the phase records and the
// phase counts Np, Np0, Npss in model/phaserecords.h.

// ---------------------------------------------------------------------------
// Program-lifetime work blocks (allocated in Overallsetup, in this order).
using Cblock = Arr2<int32_t, 1, Maxcomp, 1, Maxworkem>;            // "c"
using Covblock = Arr2<float, 1, Maxworkem, 1, Maxworkem>;              // "cov"
using Rlinesblock = Arr<Str255, 1, Maxreactions>;              // "rlines"
using Rblock = Arr2<int32_t, 1, Maxreactions, 1, Maxworkem>;       // "r"
using Phnamesblock = Arr<Str14, 1, Maxdataset>;                // "phnames"
using Tdblock = Arr<Tdparams, 1, Maxworkem>;                       // "td"
using Rrirblock = Arr2<int64_t, 1, Maxrrir, 1, Maxworkem>;         // "rrir"
using Svdblock = Arr2<double, 1, Maxsvdrows, 1, Maxworkem>;        // "usvd", "vsvd"
using Jacobiangblock = Arr2<double, 1, Maxvars, 1, Maxvars>;   // "jacobian"
using Dcompdxblock = Arr<Arr2<double, 1, Maxcomp, 1, Maxem>, 1, Maxworkem>;  // "compdx"/"dcompdx"

inline std::unique_ptr<Cblock> C;            // compositions as scaled integers [component][end-member]
inline std::unique_ptr<Covblock> Cov;        // enthalpy covariances of the working end-members (kJ^2)
inline std::unique_ptr<Rlinesblock> Rlines;  // printable text of each reaction
inline std::unique_ptr<Rblock> R;            // reaction coefficients [reaction][end-member]
inline std::unique_ptr<Phnamesblock> Phnames;  // names of all dataset end-members, 1..Ntp
inline std::unique_ptr<Tdblock> Td;          // parameters of the working end-members
inline std::unique_ptr<Rrirblock> Rrir;      // echelon rows of the independent reactions
inline std::unique_ptr<Svdblock> Usvd;       // input and left singular vectors
inline std::unique_ptr<Svdblock> Vsvd;       // right singular vectors
inline std::unique_ptr<Jacobiangblock> Jacobiang;  // copy of the solver's last Jacobian
inline std::unique_ptr<Dcompdxblock> Dcompdx;      // d(phase composition)/d(phase variable)

// ---------------------------------------------------------------------------
// Fixed component table, filled by Overallsetup.
inline Arr<Str5, 1, Maxcomp> Elname;
inline Arr<Str5, 1, Maxcomp> Oxname;
inline Arr<float, 1, Maxcomp> Molwt;
inline Arr<int32_t, 1, Maxcomp> Metals;
inline Arr<int32_t, 1, Maxcomp> Oxygens;
inline Arr<int32_t, 1, Maxcomp> Order;
// Grams per mole of H2O and CO2: the table holds them in single precision,
// the densities take them off the bulk in double.
inline constexpr double H2omolarmass = 18.015, Co2molarmass = 44.01;
// The molar mass of a fluid end-member named H2O, else of CO2.
inline double Fluidmolarmass(const Str14& name) { return name == "H2O" ? H2omolarmass : Co2molarmass; }

// Scaling of T and P as solver variables: T' = Tfaca T + Tfacb, P' = Pfaca P + Pfacb.
inline float Tfaca = 0, Tfacb = 0, Pfaca = 0, Pfacb = 0;

// ---------------------------------------------------------------------------
// Run state. Calcmode and Fluidtype, with what else the engine reads, are in
// model/enginesettings.h; their values and those of the mode words are named
// in model/modes.h.
inline int32_t Controlcode = 0;   // menu code 0..4 of the current pass
inline int32_t Bigloop = 0;       // pass of the main menu, from 1
inline int32_t Littleloop = 0;    // calculation within the pass, from 1
inline double Macheps = 0;
inline Str14 Datafilenamesuffix;
inline Str14 Olddatafilenamesuffix;

// Windows (T in K, P in kbar), zero until set.
inline double Tlow = 0, Thigh = 0;
inline double Plow = 0, Phigh = 0;
inline double Xco2low = 0, Xco2high = 0;
inline double Lnalow = 0, Lnahigh = 0;
inline double Alow = 0, Ahigh = 0;
inline double Mulow = 0, Muhigh = 0;

// Fixed conditions.
inline double Fixedt = 0, Fixedp = 0;
inline double Fixedxco2 = 0, Fixedxh2o = 0;
inline double Fixedlna = 0;

// Mode words.
inline int32_t Diagrammode = Diagrampt;  // the axes of a diagram
inline int32_t Calcvariable = Solvedp;   // which of P and T is solved for
inline int32_t Othervariable = Gridp;    // the variable stepped along a grid

// Run counters and switches.
inline int32_t Nuvleft = 0, Npleft = 0;
inline int32_t Nex = 0;
inline int32_t Nx = 0, Nxp = 0, Nxpss = 0;
inline int32_t Niso = 0;
// The isopleth rows: the modal isopleths first, then the compositional ones;
// a variable or phase held on an isopleth names its row.
inline Arr<Valuelist, 1, Maxiso> Liso;
inline Arr<int32_t, 1, Maxiso> Nliso;
inline int32_t Nmu = 0, Nmunames = 0;
inline int32_t Muposx = 0, Muposy = 0;
inline Arr<int32_t, 1, Maxcomp> Muposs;  // component of each fixed chemical potential, 1..Nmunames
inline int32_t Crdpos = 0, Fcrdpos = 0;  // Co2pos, H2opos and Lnapos: model/enginesettings.h
inline int32_t Naqsi = 0;
inline int32_t Variance = 0;
inline int32_t Pprecision = 0, Tprecision = 0, Xco2precision = 0, Lnaprecision = 0, Muprecision = 0;
inline bool Rehelp = false;
inline bool Doallreactions = false;
inline bool Autoaddf = false;
inline bool Lnanotln = false;  // the activity axis is in a rather than in logarithms
inline Arr<bool, 1, Maxcomp> Bcomps;   // by component: its amount is given in a bulk composition

// Bulk compositions beyond those the script gives (Comp1, Comp2, Ncomp are with
// the control records): the places of Comp1 and Comp2 on the line between the
// script's two compositions, 0 at its first and 1 at its second; the masses of
// the one composition and of the two ends of a line, in grams per mole of bulk
// components, set only when densities are asked for.
inline double Prop1 = 0, Prop2 = 0;
inline float Bulkwt = 0, Bulkwt1 = 0, Bulkwt2 = 0;

// How many of the apices of the projection plane are pure phases in excess;
// they come after the free apices.
inline int32_t Ienprojplane = 0;

// Strings of the model.
inline Namelist Munames;
inline Arr<Str14, 1, Maxvars> Xname;
inline Arr<Str14, 1, Maxapices> Projnames;
inline Str14 Lnanamep;  // Lnaname: model/enginesettings.h
inline Str14 Muaxisx, Muaxisy;
inline Str255 Runname;
inline Str<101> Pseudostring;

// ---------------------------------------------------------------------------
// Reaction list (filled by the reaction generator).
inline int32_t Nr = 0;                 // rows of R in use
inline Arr<int32_t, 1, Maxworkem> Exem;    // excluded working end-members
inline int32_t Nex1 = 0;               // their count

// Dataset names and working end-member arrays (filled by the dataset subsystem).
inline int32_t Ntp = 0;                // entries of Phnames in use
inline Str255 When1;                   // identification line of the dataset
inline Namelist Name;                  // working end-member names, phases in excess last
inline int32_t Ncv = 0;                // their count
inline Arr<Str5, 1, Maxcomp> Compname; // component (oxide) names of the calculation
inline int32_t Nuv = 0;                // their count
inline Arr<float, 1, Maxworkem> Aqcp;      // heat-capacity term of aqueous species, else 0
inline Arr<double, 1, Maxworkem> Activity; // activities used in the calculations

// Macheps := the first power of two that added to 1.0 leaves 1.0 in double
// precision (2^-53 in IEEE doubles); at most 100 halvings.
void Findmacheps();

// For tests: every item of the model back to its start value, blocks released
// without accounting.
void Resetkdglobal();

}  // namespace kd
