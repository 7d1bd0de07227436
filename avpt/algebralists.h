// The reactions, activities and covariances of an average P-T calculation as
// computer-algebra lists.
#pragma once

namespace kd {

// The end-members with ln a and its sd, the reaction coefficients, each
// reaction linearised at the middle of the window with ln K and its sd, and
// the enthalpy covariance of the reactions: to the plotting-program file, or
// to the log when that file is not made. Needs 1..Maxavreactions reactions
// with their Alnk.
void Specialtables();

}  // namespace kd
