// The function whose zero the equilibrium solver seeks: the residuals of the
// assemblage's independent reactions (and of its mass balance when modes are
// solved) with their Jacobian, and the phase compositions and debug tables
// that go with it.
#pragma once

#include "numerics/linalg.h"
#include "solver/evaluation.h"

namespace kd {

// x: the variables 1..Nx+Nxp, solved ones scaled, fixed ones not. False, with
// the report of the variables, when a solved variable is outside its bounds;
// false when an activity is not positive; e, jac, Jacobiang and Alnk are then
// as they were. Otherwise e[1..Jrow] the residuals, jac the Jacobian by the
// scaled solved variables (columns in index order), and the activities, Alnk,
// Jacobiang (by the unscaled variables), Dcompdx and the fluid composition of
// the point left in the globals.
bool Nlefunc(const Xvector& x, Lumatrix& jac, Xvector& e);

// The composition table of ev for every mode phase at ev.x, normalised over
// the bulk components, and Dcompdx for the solution phases among them.
void Calcp(Evaluation& ev);

// The debug tables of trace level 4: activities, composition derivatives and
// the previous Alnk; variables, residuals and Jacobian.
void Debugprint1(const Evaluation& ev);
void Debugprint2(const Evaluation& ev, const Lumatrix& jac, const Xvector& e);

}  // namespace kd
