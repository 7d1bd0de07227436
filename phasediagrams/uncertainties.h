// Uncertainties of the solved variables of a point.
#pragma once

namespace kd {

void Calcsd();

}  // namespace kd
