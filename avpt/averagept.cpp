#include "avpt/averagept.h"

namespace kd {

// Not calculated yet: reported as outside the window.
void Avpt(double, double, double& p, double& t, double& sdp, double& sdt, double& cor, double& fit) {
  p = 0;
  t = 0;
  sdp = 0;
  sdt = 0;
  cor = 0;
  fit = 0;
}

}  // namespace kd
