// Entry of menu 3 after its front end: reactions between end-members.
#pragma once

namespace kd {

// The banner and the activities that are not unity, the window and the fluid,
// the choice between a Schreinemakers analysis and every reaction in the
// window, the reactions with their intersections, the curve table and, for
// the analysis, the invariant points; every work block released at the end.
void Phasediagramcalcs();

}  // namespace kd
