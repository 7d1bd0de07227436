#include "phasediagrams/uncertainties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "control/controlrecords.h"
#include "io/poison.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "numerics/linalg.h"
#include "phasediagrams/assemblage.h"

namespace kd {

namespace {
constexpr double Tinyvariance = 1e-14;

// The work areas of every point, kept between points: fresh ones cost a heap
// allocation and the zeroing of both inside the loop over the points.
Lumatrix Sdjacobian;
Mlematrix Sdsensitivity;
}  // namespace

bool Sdwanted() { return Control1.calcsdnle == Yes && Lnapos == 0 && Nmunames == 0; }

bool Sdshown() { return Sdwanted() && Sdok; }

void Calcsd() {
  // The elimination reads the square of the first Jrow rows and columns; the
  // columns past Jcol read as zero.
  Lumatrix& a = Sdjacobian;
  Mlematrix& s = Sdsensitivity;
  Poison(a, s);
  for (int32_t i = 1; i <= Jrow; ++i) {
    for (int32_t j = 1; j <= Jcol; ++j) a[i][j] = (*Jacobiang)[i][j];
    for (int32_t j = Jcol + 1; j <= Jrow; ++j) a[i][j] = 0;
  }
  Sdok = Mle(a, Jrow, s);
  const int32_t n = Nx + Nxp;
  if (!Sdok) {
    // A covariance of an earlier point would pass for this one's.
    Corpt = 0;
    for (int32_t i = 1; i <= n; ++i) {
      Sdx[i] = 0;
      for (int32_t j = 1; j <= n; ++j) (*Covx)[i][j] = 0;
    }
    return;
  }
  // Mle fills the first Jrow rows; the solved variables past them have no
  // sensitivity, not an earlier point's.
  for (int32_t i = Jrow + 1; i <= std::min(n, Maxvars); ++i)
    for (int32_t k = 1; k <= Ncv; ++k) s[i][k] = 0;
  int32_t a1 = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (!Bx[i]) {
      (*Covx)[i][i] = 0;
      Sdx[i] = 0;
      for (int32_t j = 1; j < i; ++j) (*Covx)[i][j] = (*Covx)[j][i] = 0;
      continue;
    }
    a1 = a1 + 1;
    int32_t b = 0;
    for (int32_t j = 1; j <= i; ++j) {
      if (!Bx[j]) {
        (*Covx)[i][j] = (*Covx)[j][i] = 0;
        continue;
      }
      b = b + 1;
      double c = 0;
      for (int32_t k = 1; k <= Ncv; ++k)
        for (int32_t l = 1; l <= Ncv; ++l) c = c + (*Cov)[k][l] * s[a1][k] * s[b][l];
      (*Covx)[i][j] = c;
      if (j == i)
        Sdx[i] = c > Tinyvariance ? std::sqrt(c) : -1.0;
      else
        (*Covx)[j][i] = c;
    }
  }
  Corpt = Bx[1] && Bx[2] ? static_cast<float>((*Covx)[1][2] / (Sdx[1] * Sdx[2])) : 0.0f;
}

}  // namespace kd
