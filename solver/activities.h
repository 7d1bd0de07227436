// Activities of the end-members of the assemblage's solution phases at the
// solver's point, with the derivatives of R T ln a by T, P and composition.
#pragma once

#include "solver/evaluation.h"

namespace kd {

// Activity[e] and the derivative tables of ev for every end-member of every
// solution phase of the assemblage, at ev.p, ev.t and the variables ev.x.
// The models: ideal, symmetric and asymmetric; the phase "fluid" and the
// phase "aq" take their H2O-CO2 interaction and their sizes from the fluid
// volumes. A site fraction of 0 or below in an ideal activity stops the run.
void Calcasolver(Evaluation& ev);

}  // namespace kd
