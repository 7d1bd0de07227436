// The standard deviations of the pressure and temperature of an invariant
// point and their correlation, propagated to first order from the enthalpy
// covariances and the activity uncertainties of the two reactions whose
// crossing gave the point.
#pragma once

#include <cstdint>

namespace kd {

// k1, k2: rows of R; (other, calculated): the point, only read. In diagram
// types 1 to 4 nothing is computed and sdp, sdt and correlation keep their
// values.
void Intersectionptx(int32_t k1, int32_t k2, double& other, double& calculated, double& sdp, double& sdt,
                     double& correlation);

}  // namespace kd
