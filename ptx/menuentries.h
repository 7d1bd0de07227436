// Entry of menu 3 after its front end: reactions between end-members.
#pragma once

namespace kd {

// The banner and the activities that are not unity, the window and the fluid,
// the choice between a Schreinemakers analysis and every reaction in the
// window, the reactions with their intersections, the curve table and, for
// the analysis, the invariant points; every work block released at the end.
void Phasediagramcalcs();

// Its steps: the end-members whose activity is below unity (not H2O, CO2 or
// the activity on an axis) one to a line when there are at most three, else
// every end-member but the fluid's in blocks of eight, with Varlna set; and
// the choice of a Schreinemakers analysis (Doallreactions false) or every
// reaction in the window, from the script or asked.
void Activityreport();
void Chooseanalysis();

}  // namespace kd
