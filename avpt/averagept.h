// Average PT: the pressure and temperature that best satisfy every reaction
// of the independent set together.
#pragma once

namespace kd {

// p and t (kbar, K) with their sds, their correlation and the fit; p = t = 0
// when the average lies outside the window.
void Avpt(double xco2, double xh2o, double& p, double& t, double& sdp, double& sdt, double& cor, double& fit);

}  // namespace kd
