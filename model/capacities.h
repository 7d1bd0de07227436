// The capacities of the model, each declared once: records, arrays and the
// checks that stop a run at a limit all use these names.
#pragma once

#include <cstdint>

namespace kd {

inline constexpr int Maxworkem = 50;     // working end-members of a calculation
inline constexpr int Maxcomp = 16;       // components (the fixed component table)
inline constexpr int Maxreactions = 150; // reactions of the reaction list
inline constexpr int Maxdataset = 200;   // end-members in the dataset
inline constexpr int Maxvars = 42;       // solver variables
inline constexpr int Maxrrir = 30;       // echelon rows of independent reactions
inline constexpr int Maxsvdrows = 100;   // rows of the SVD work arrays
inline constexpr int Maxoxpairs = 8;     // element-oxygen pairs of one dataset entry
inline constexpr int Maxapices = 8;      // apices of the projection plane
inline constexpr int Maxiso = 5;         // isopleth rows, modal and compositional together
inline constexpr int Maxrbit = 600;      // end-member sets of the reactions balanced so far
inline constexpr int Maxexa = 60;        // excluded assemblages
inline constexpr int Maxint = 200;       // intersections of reactions
inline constexpr int Maxpexa = 60;       // excluded phase sets (tie lines) of a calculation
inline constexpr int Maxavreactions = 20; // reactions of an average P-T calculation

// The phase section of a datafile.
inline constexpr int Maxphases = 50;     // phases of all kinds
inline constexpr int Maxssphases = 15;   // solution phases
inline constexpr int Maxem = 14;         // end-members of a solution phase (so variables and site fractions)
inline constexpr int Maxw = 91;          // interaction terms, 14 * 13 / 2
inline constexpr int Maxtmf = 8;         // site-fraction terms of an ideal-mixing activity
inline constexpr int Maxmake = 5;        // constituents of a made end-member
inline constexpr int Maxlimit = 8;       // variable-limit rows of a solution phase
inline constexpr int Maxsxterms = 3;     // summed terms of a site-fraction expression, factors of a term
inline constexpr int Maxvterms = 9;      // variable multiples of one linear factor

}  // namespace kd
