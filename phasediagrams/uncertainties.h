// Uncertainties of the solved variables of a point, from the enthalpy
// covariances of the working end-members through the solver's Jacobian.
#pragma once

namespace kd {

// Whether the last Calcsd could factorise the Jacobian.
inline bool Sdok = false;

// Uncertainties are asked for and can be propagated: no end-member with a
// fixed or varied activity and no fixed chemical potential.
bool Sdwanted();

// The uncertainties of the current point exist: Calcsd ran for it and worked.
bool Sdshown();

// Covx, Sdx (-1 for a solved variable without variance) and Corpt of the
// point; all 0 when the Jacobian cannot be factorised.
void Calcsd();

}  // namespace kd
