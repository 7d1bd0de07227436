#include "engine/mixing.h"

#include "axcoding/sfexpr.h"
#include "engine/fluideos.h"
#include "model/kdglobal.h"

namespace kd {

namespace {

// The fluid volumes at the point and 0.1 K and 0.001 kbar away from it, in
// this order of calls. The steps go forward unless that would carry a fluid
// onto another branch of its equation of state (across 2 or 5 kbar or the
// saturation curve of H2O), where the slopes are unbounded or jump; then
// they go backward.
struct Volumes {
  double v = 0.0, vt = 0.0, vp = 0.0;
  double dt = 0.1, dp = 0.001;
};

template <class Props>
Volumes Fluidvolumes(Props props, double p, double t, double dt, double dp) {
  Volumes out;
  out.dt = dt;
  out.dp = dp;
  double rtlnf;
  props(p, t, out.v, rtlnf);
  props(p, t + out.dt, out.vt, rtlnf);
  props(p + out.dp, t, out.vp, rtlnf);
  return out;
}

// Size j divided by the volume of H2O, linearised in T and P about the point.
void Sizeoverwater(Mixingwork& w, int32_t j, const Volumes& h, double p, double t) {
  const double a = w.aa[j] + w.ab[j] * t + w.ac[j] * p;
  const double at = w.aa[j] + w.ab[j] * (t + h.dt) + w.ac[j] * p;
  const double ap = w.aa[j] + w.ab[j] * t + w.ac[j] * (p + h.dp);
  w.ab[j] = (at / h.vt - a / h.v) / h.dt;
  w.ac[j] = (ap / h.vp - a / h.v) / h.dp;
  w.aa[j] = a / h.v - w.ab[j] * t - w.ac[j] * p;
}

void Fluidparameters(const Solutionphaserecord& rec, Mixingwork& w, double p, double t) {
  const int32_t n = rec.nem;
  const bool mixed =
      (Fluidtype == Fluidphase && rec.phname == "fluid") || (Fluidtype == Fluidaqco2 && rec.phname == "aq");
  const bool aqueous = Fluidtype == Fluidaq && rec.phname == "aq";
  if (!mixed && !aqueous) return;
  // The steps depend on P and T alone: H2O and CO2 take the same.
  const double dt = Fluidtstep(p, t, 0.1);
  const double dp = Fluidpstep(p, t, 0.001);
  if (mixed) {
    const Volumes h = Fluidvolumes(H2oprops, p, t, dt, dp);
    const Volumes c = Fluidvolumes(Co2props, p, t, dt, dp);
    const double wv = 10.5 * (1.0 / h.v + 1.0 / c.v);
    w.wb[1] = 10.5 * ((1.0 / h.vt - 1.0 / h.v) + (1.0 / c.vt - 1.0 / c.v)) / dt;
    w.wc[1] = 10.5 * ((1.0 / h.vp - 1.0 / h.v) + (1.0 / c.vp - 1.0 / c.v)) / dp;
    w.wa[1] = wv - w.wb[1] * t - w.wc[1] * p;
    w.aa[1] = 1.0;
    w.ab[1] = 0.0;
    w.ac[1] = 0.0;
    const double rho = c.v / h.v;
    w.ab[2] = (c.vt / h.vt - rho) / dt;
    w.ac[2] = (c.vp / h.vp - rho) / dp;
    w.aa[2] = rho - w.ab[2] * t - w.ac[2] * p;
    for (int32_t j = 3; j <= n; ++j) Sizeoverwater(w, j, h, p, t);
  } else {
    const Volumes h = Fluidvolumes(H2oprops, p, t, dt, dp);
    w.aa[1] = 1.0;
    w.ab[1] = 0.0;
    w.ac[1] = 0.0;
    for (int32_t j = 2; j <= n; ++j) Sizeoverwater(w, j, h, p, t);
  }
}

}  // namespace

void Mixingsetup(const Solutionphaserecord& rec, const Xvector& x, int32_t offset, int32_t nv, double p, double t,
                 Mixingwork& w) {
  const int32_t n = rec.nem;
  for (int32_t j = 1; j <= n; ++j) {
    w.p[j] = Substerm(rec.prop[j], x, offset);
    for (int32_t v = 1; v <= nv; ++v) w.dp[j][v] = Substerm(rec.dpdx[j][v], x, offset);
  }
  for (int32_t k = 1; k <= rec.nw; ++k) {
    w.wa[k] = rec.wa[k];
    w.wb[k] = rec.wb[k];
    w.wc[k] = rec.wc[k];
  }
  for (int32_t j = 1; j <= n; ++j) {
    w.aa[j] = rec.alphaa[j];
    w.ab[j] = rec.alphab[j];
    w.ac[j] = rec.alphac[j];
  }
  Fluidparameters(rec, w, p, t);
  if (rec.model != 2) return;
  double s = 0.0, st = 0.0, sp = 0.0;
  for (int32_t j = 1; j <= n; ++j) {
    w.alpha[j] = w.aa[j] + w.ab[j] * t + w.ac[j] * p;
    s = s + w.alpha[j] * w.p[j];
    st = st + w.ab[j] * w.p[j];
    sp = sp + w.ac[j] * w.p[j];
  }
  for (int32_t j = 1; j <= n; ++j) {
    w.phi[j] = w.alpha[j] * w.p[j] / s;
    w.dphidt[j] = (w.ab[j] * w.p[j] - w.phi[j] * st) / s;
    w.dphidp[j] = (w.ac[j] * w.p[j] - w.phi[j] * sp) / s;
  }
  for (int32_t v = 1; v <= nv; ++v) {
    double sv = 0.0;
    for (int32_t l = 1; l <= n; ++l) sv = sv + w.alpha[l] * w.dp[l][v];
    for (int32_t j = 1; j <= n; ++j) w.dphidx[j][v] = (w.alpha[j] * w.dp[j][v] - w.phi[j] * sv) / s;
  }
}

void Addexcess(const Solutionphaserecord& rec, const Mixingwork& w, int32_t j, int32_t nv, double p, double t,
               Excessvalues& out) {
  const bool asymmetric = rec.model == 2;
  // The mixing variables of the model: proportions or volume fractions.
  const Mixvalues& z = asymmetric ? w.phi : w.p;
  // The aqueous species' standard state rests on its interaction with water,
  // end-member 1.
  const bool species = rec.phname == "aq" && rec.ems[j].aqcp != 0.0f;
  for (int32_t m = 1; m <= rec.nnonzero; ++m) {
    const int32_t k = rec.nonzero[m].windex;
    const int32_t im = rec.nonzero[m].em1;
    const int32_t jm = rec.nonzero[m].em2;
    const double wv = w.wa[k] + w.wb[k] * t + w.wc[k] * p;
    const double q = (j == im ? 1.0 : 0.0) - z[im];
    const double r = (j == jm ? 1.0 : 0.0) - z[jm];
    double wm, dwdt, dwdp;
    if (asymmetric) {
      const double sm = w.alpha[im] + w.alpha[jm];
      wm = 2.0 * wv * w.alpha[j] / sm;
      dwdt = 2.0 * w.wb[k] * w.alpha[j] / sm +
             2.0 * wv * (w.ab[j] * sm - w.alpha[j] * (w.ab[im] + w.ab[jm])) / (sm * sm);
      dwdp = 2.0 * w.wc[k] * w.alpha[j] / sm +
             2.0 * wv * (w.ac[j] * sm - w.alpha[j] * (w.ac[im] + w.ac[jm])) / (sm * sm);
      out.gt = out.gt + (q * w.dphidt[jm] + r * w.dphidt[im]) * wm - q * r * dwdt;
      out.gp = out.gp + (q * w.dphidp[jm] + r * w.dphidp[im]) * wm - q * r * dwdp;
    } else {
      wm = wv;
      dwdt = w.wb[k];
      dwdp = w.wc[k];
      out.gt = out.gt - q * r * dwdt;
      out.gp = out.gp - q * r * dwdp;
    }
    out.g = out.g - q * r * wm;
    if (species && im == 1 && jm == j) {
      out.g = out.g - wm;
      out.gt = out.gt - dwdt;
      out.gp = out.gp - dwdp;
    }
    for (int32_t v = 1; v <= nv; ++v) {
      const double dzi = asymmetric ? w.dphidx[im][v] : w.dp[im][v];
      const double dzj = asymmetric ? w.dphidx[jm][v] : w.dp[jm][v];
      out.gx[v] = out.gx[v] + (r * dzi + q * dzj) * wm;
    }
  }
}

}  // namespace kd
