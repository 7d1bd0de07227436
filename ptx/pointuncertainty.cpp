/*
 * Propagates first-order uncertainties to an invariant point in a P-T diagram. Slopes supplies
 * dΔG/dP and dΔG/dT of both reactions at the point. From these come the coefficients a and b,
 * which give how much the point's P and T move when each reaction's ΔG shifts. Those coefficients
 * are applied first to the enthalpy covariance projected onto the two reactions and then to the
 * activity variances scaled by RT. The variances and the covariance add, and from them come the
 * two standard deviations and the correlation.
 */
#include "ptx/pointuncertainty.h"

#include <cmath>

#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/rootfinder.h"
#include "engine/thermoconst.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "ptx/coordinates.h"

namespace kd {

namespace {

// dG/dP and dG/dT of reaction k at the point, from the root finder started at
// its temperature. A root that the finder puts just outside the window comes
// without derivatives; those at the point itself serve as well.
void Slopes(int32_t k, double p, double t, double xco2, double xh2o, double lna, double& gp, double& gt) {
  // The temperature root is seeded with the point's own temperature.
  double t1 = t, t2, dgdp2, dgdt2;
  Tcalc(k, p, xco2, xh2o, lna, true, t1, t2, gp, dgdp2, gt, dgdt2);
  if (!Inrange(t1, Windowt)) {
    double dg;
    Calcdmu(k, p, t, xco2, xh2o, lna, gp, gt, dg);
  }
}

using Matrix2 = double[3][3];  // indices 1..2

// Sum over i and j of u[i] m[i][j] v[j].
double Form(const double* u, const Matrix2& m, const double* v) {
  // Forms uᵀ·m·v over indices 1..2 only; element 0 of each array is ignored.
  double sum = 0;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) sum = sum + u[i] * m[i][j] * v[j];
  return sum;
}

}  // namespace

void Intersectionptx(int32_t k1, int32_t k2, double& other, double& calculated, double& sdp, double& sdt,
                     double& correlation) {
  if (Controlio.memorysniff) Memorysniffer("intersectionPT");
  double p, t, xco2, xh2o, lna;
  Setiptx(other, calculated, p, t, xco2, xh2o, lna);
  if (Diagrammode != Diagrampt) {
    if (static_cast<uint32_t>(Diagrammode) > Diagramta) Errorexit("intersectionptx", "unknown diagrammode", 1);
    return;
  }
  double gp1, gt1, gp2, gt2;
  Slopes(k1, p, t, xco2, xh2o, lna, gp1, gt1);
  Slopes(k2, p, t, xco2, xh2o, lna, gp2, gt2);
  // Varlna is refilled at the point's temperature and fluid composition before the activity term
  // uses it.
  Calcvarlna(t, xco2, xh2o);

  const auto& nu1 = (*R)[k1];
  const auto& nu2 = (*R)[k2];
  // Entry (i, j) accumulates ν_iᵀ·Cov·ν_j over all Ncv end-members, with each product formed in
  // float.
  Matrix2 vh = {};
  for (int32_t i = 1; i <= Ncv; ++i) {
    for (int32_t j = 1; j <= Ncv; ++j) {
      const float c = (*Cov)[i][j];
      const float v11 = static_cast<float>(nu1[i]) * c * static_cast<float>(nu1[j]);
      const float v22 = static_cast<float>(nu2[i]) * c * static_cast<float>(nu2[j]);
      const float v12 = static_cast<float>(nu1[i]) * c * static_cast<float>(nu2[j]);
      vh[1][1] = vh[1][1] + v11;
      vh[2][2] = vh[2][2] + v22;
      vh[1][2] = vh[1][2] + v12;
    }
  }
  vh[2][1] = vh[1][2];

  // Solving gp·δP + gt·δT = −δG for both reactions gives δP = a1·δG1 + a2·δG2 and δT = b1·δG1 +
  // b2·δG2; for example, a1 = −d/gt1 = −gt2/(gp1·gt2 − gp2·gt1).
  const double d = 1 / (gp1 / gt1 - gp2 / gt2);
  const double e = 1 / (gt1 / gp1 - gt2 / gp2);
  double a[3] = {0, -d / gt1, d / gt2};
  double b[3] = {0, -e / gp1, e / gp2};
  double varp = Form(a, vh, a);
  double vart = Form(b, vh, b);
  double cov = Form(a, vh, b);

  Matrix2 va = {};
  for (int32_t i = 1; i <= Ncv; ++i) {
    // Each ln a counts as independent, so the variance of Σν·ln a is Σν²·Varlna and its covariance
    // between the reactions is Σν1·ν2·Varlna.
    va[1][1] = va[1][1] + static_cast<double>(nu1[i] * nu1[i]) * Varlna[i];
    va[2][2] = va[2][2] + static_cast<double>(nu2[i] * nu2[i]) * Varlna[i];
    va[1][2] = va[1][2] + nu1[i] * Varlna[i] * nu2[i];
  }
  va[2][1] = va[1][2];
  const double rt = Rgas * t;
  // Scaling by RT turns a shift in Σν·ln a into a shift in ΔG, so va enters through the same
  // coefficients.
  a[1] = -d * rt / gt1;
  a[2] = d * rt / gt2;
  b[1] = -e * rt / gp1;
  b[2] = e * rt / gp2;
  varp = varp + Form(a, va, a);
  vart = vart + Form(b, va, b);
  cov = cov + Form(a, va, b);

  sdp = std::sqrt(varp);
  sdt = std::sqrt(vart);
  // The correlation is set to 0 when either standard deviation is zero, so no division by zero
  // occurs.
  correlation = sdp > 0 && sdt > 0 ? cov / (sdp * sdt) : 0;
}

}  // namespace kd
