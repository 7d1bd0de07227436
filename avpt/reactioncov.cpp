/*
 * Propagates end-member uncertainties into per-reaction covariances through the coefficients R.
 * covrh[k][m] sums nu_kj*Cov[j][l]*nu_ml over all pairs of end-members. covrk uses Varlna on
 * matching end-members only, as it carries no cross terms.
 */
#include "avpt/reactioncov.h"

#include "model/endmembers.h"
#include "model/kdglobal.h"

namespace kd {

void Calccov(Reactioncov& covrh, Reactioncov& covrk) {
  if (Nr < 1) return;
  const auto& r = *R;
  const auto& cov = *Cov;
  for (int32_t k = 1; k <= Nr; ++k) {
    for (int32_t m = k; m <= Nr; ++m) {
      // Each enthalpy term in single precision, as the covariances are stored;
      // the sums in double.
      double sumh = 0.0;
      double sumk = 0.0;
      for (int32_t j = 1; j <= Ncv; ++j) {
        // Zero coefficients are skipped; they add nothing to either sum.
        if (r[k][j] == 0) continue;
        const float nuk = static_cast<float>(r[k][j]);
        for (int32_t l = 1; l <= Ncv; ++l) {
          if (r[m][l] == 0) continue;
          const float term = nuk * cov[j][l] * static_cast<float>(r[m][l]);
          sumh = sumh + term;
        }
        sumk = sumk + static_cast<double>(r[k][j]) * Varlna[j] * static_cast<double>(r[m][j]);
      }
      covrh[k][m] = static_cast<float>(sumh);
      // Only m >= k is computed; the lower triangle is mirrored.
      covrh[m][k] = covrh[k][m];
      covrk[k][m] = static_cast<float>(sumk);
      covrk[m][k] = covrk[k][m];
    }
  }
}

}  // namespace kd
