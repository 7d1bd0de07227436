// Average PT: the pressure and temperature that best satisfy every reaction
// of the independent set together.
#pragma once

#include <cstdint>

namespace kd {

// The passes of linearisation, least-squares step and line adjustment a run
// makes at most.
inline constexpr int32_t Maxavptpasses = 10;

// p and t (kbar, K) with their sds (enlarged by the fit when the fit is above
// 1), their correlation and the fit; a value that cannot be formed is no
// number. p = t = 0 when the estimate leaves the window, and then nothing else
// is written. Prints the single end-member diagnostics when the fit fails its
// test or the diagnostics word is yes. The result is false when the passes
// ended without settling (p and t are then those of the last pass). Needs
// 3..Maxavreactions reactions.
bool Avpt(double xco2, double xh2o, double& p, double& t, double& sdp, double& sdt, double& cor, double& fit);

// The step (dp, dt) that solves the normal equations
//   s1 dp + s2 dt = y1,  s2 dp + s3 dt = y2;
// no number when they have no single solution.
void Avptstep(double s1, double s2, double s3, double y1, double y2, double& dp, double& dt);

}  // namespace kd
