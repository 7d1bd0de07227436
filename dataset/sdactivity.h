// Default uncertainties of the activities of the working end-members: the
// three parameters of the rule, standard or typed, and the rule itself, which
// takes the larger of the given sd and the default one.
#pragma once

namespace kd {

// Sdwp, Arb and Minsdlna: the standard values, or values the user types after
// an explanation (each kept at least at half its standard value).
void Setsdaparams(bool standard);

// Rewrites Sdactivity[1..Ncv] from Activity and Nsite; the "usedefsda" word
// of Controlg set to no keeps the given sd.
void Checksda();

}  // namespace kd
