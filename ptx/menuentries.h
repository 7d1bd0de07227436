// Entry of menu 3 after its front end: reactions between end-members.
#pragma once

namespace kd {

void Phasediagramcalcs();

}  // namespace kd
