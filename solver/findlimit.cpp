#include "solver/findlimit.h"

#include <cmath>

#include "axcoding/sfexpr.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"

namespace kd {

namespace {

// Trial points of the site-fraction search stay this fraction short of slim.
constexpr double Sfshort = 0.999999999;
constexpr int32_t Maxsfiterations = 10;

double Ratio(int32_t num, int32_t den) { return static_cast<double>(num) / static_cast<double>(den); }

// The derivative of the site fraction e along dd at x: the sum over the
// phase's variables v of dd[v + offset - 1] times d e / d x_v, each by the
// product rule over the linear factors of every term.
double Sfslope(const Sfexpression& e, const Xvector& x, const Xvector& dd, int32_t offset, int32_t nvar) {
  double slope = 0.0;
  for (int32_t v = 1; v <= nvar; ++v) {
    double deriv = 0.0;
    for (int32_t t = 1; t <= e.nsxterms; ++t) {
      const Sxterm& term = e.sxterms[t];
      if (term.factor == 0.0f) continue;
      double sum = 0.0;
      for (int32_t l = 1; l <= term.nxterms; ++l) {
        const Xterm& factor = term.xterms[l];
        double coefficient = 0.0;
        for (int32_t k = 1; k <= factor.nterms; ++k)
          if (factor.vindex[k] == v) coefficient = coefficient + Ratio(factor.multnum[k], factor.multden[k]);
        if (coefficient == 0.0) continue;
        double product = coefficient;
        for (int32_t m = 1; m <= term.nxterms; ++m) {
          if (m == l) continue;
          const Xterm& other = term.xterms[m];
          double value = Ratio(other.constnum, other.constden);
          for (int32_t k = 1; k <= other.nterms; ++k)
            value = value + Ratio(other.multnum[k], other.multden[k]) * x[other.vindex[k] + offset - 1];
          product = product * value;
        }
        sum = sum + product;
      }
      deriv = deriv + static_cast<double>(term.factor) * sum;
    }
    slope = slope + dd[offset + v - 1] * deriv;
  }
  return slope;
}

}  // namespace

void Findlimit(const Nlestate& s, double& slim, int32_t& kind) {
  slim = 1e20;
  const double margin = 2.0 * Macheps;

  int32_t p = 0;
  for (int32_t j = 1; j <= Nx + Nxp; ++j) {
    if (!Bx[j]) continue;
    ++p;
    const double x = X[j];
    const double d = s.dir[p];
    if (d < 0.0 && 1.0 - x < -d * slim) {
      slim = (x - 1.0 + margin) / d;
      kind = Inacc2[j];
    } else if (d > 0.0 && x < d * slim) {
      slim = (x - margin) / d;
      kind = Inacc1[j];
    }
  }

  // The linear limits and site fractions are in unscaled variables.
  Xvector xr;
  Xvector dd;
  p = 0;
  for (int32_t j = 1; j <= Nx; ++j) {
    if (Bx[j]) {
      ++p;
      xr[j] = (X[j] - Xfacb[j]) / Xfaca[j];
      dd[j] = s.dir[p] / Xfaca[j];
    } else {
      xr[j] = X[j];
      dd[j] = 0.0;
    }
  }
  for (int32_t r = 1; r <= Nxvarlim; ++r) {
    double v = Ratio(Xvarlimn[r][Nx + 1], Xvarlimd[r][Nx + 1]);
    double w = 0.0;
    for (int32_t j = 1; j <= Nx; ++j) {
      const double c = Ratio(Xvarlimn[r][j], Xvarlimd[r][j]);
      v = v + c * xr[j];
      w = w + c * dd[j];
    }
    if (w > 0.0 && v < w * slim) {
      slim = (v - margin) / w;
      kind = Limitderived;
    }
  }

  if (Nsfnh > 0) {
    const double slim0 = slim;
    int32_t worst = 0;
    Xvector xt;
    for (int32_t it = 1;; ++it) {
      for (int32_t j = 1; j <= Nx; ++j) xt[j] = xr[j] - slim * Sfshort * dd[j];
      double minv = 100.0;
      for (int32_t k = 1; k <= Nsfnh; ++k) {
        const double value = Substerm((*Prec1)[Sfnhip[k]].sfexpr[Sfnhk[k]], xt, Sfnhix[k]);
        if (value < minv) {
          minv = value;
          if (value < 0.0) worst = k;
        }
      }
      const bool done = it == 1 ? worst == 0 : std::fabs(minv) < 1e-13;
      if (it > Maxsfiterations) Errorexit("findlimit", "too many iterations handling site fractions", 0);
      if (done) break;
      const Solutionphaserecord& phase = (*Prec1)[Sfnhip[worst]];
      const double d = Sfslope(phase.sfexpr[Sfnhk[worst]], xt, dd, Sfnhix[worst], phase.nvar);
      // A flat site fraction gives no Newton step; halve as for one that
      // leaves the range.
      const double next = d != 0.0 ? slim + minv / d : -1.0;
      if (d != 0.0 && next >= 0.0 && next <= slim0)
        slim = next;
      else
        slim = slim / 2.0;
    }
    kind = Limitderived;
  }
}

}  // namespace kd
