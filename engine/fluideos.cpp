#include "engine/fluideos.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "io/errorexit.h"

namespace kd {

namespace {

// The pressures above which the virial terms of H2O and CO2 begin (kbar).
constexpr double H2ovirialp = 2.0;
constexpr double Co2virialp = 5.0;

// The temperature from which H2O has no saturation step (K).
constexpr double H2ocriticalt = 695.0;

// The pressure step of the volume derivative in Vh2oco2 (kbar).
constexpr double Mixstep = 0.0001;

// The cubic p v^3 - rt v^2 + c1 v + c0 of Findvs at v.
double Cubic(double p, double rt, double c1, double c0, double v) { return ((v * p - rt) * v + c1) * v + c0; }

// The root of the cubic in [lo, hi], where it changes sign once, by
// bisection to the last bit.
double Bisectcubic(double p, double rt, double c1, double c0, double lo, double hi) {
  const bool rising = Cubic(p, rt, c1, c0, lo) < 0.0;
  for (int32_t k = 0; k < 2000; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    if ((Cubic(p, rt, c1, c0, mid) < 0.0) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

// root := the root of the cubic above b (the only volumes the fugacity
// coefficient has a meaning for) nearest the start volume: the vapour-like
// root from a start above the roots, the liquid-like one from a start at b.
// The cubic is monotone between b, its turning points and a point where it
// is positive, so each piece holds at most one root. False when no root lies
// above b.
bool Cubicroot(double p, double rt, double c1, double c0, double b, double start, double& root) {
  if (!(p > 0.0) || !(rt > 0.0) || !std::isfinite(c1) || !std::isfinite(c0) || !std::isfinite(b)) return false;
  double ends[4];
  int32_t n = 0;
  ends[n++] = b;
  // Turning points: 3 p v^2 - 2 rt v + c1 = 0.
  const double disc = rt * rt - 3.0 * p * c1;
  if (disc > 0.0) {
    const double root1 = (rt - std::sqrt(disc)) / (3.0 * p);
    const double root2 = (rt + std::sqrt(disc)) / (3.0 * p);
    if (root1 > b) ends[n++] = root1;
    if (root2 > b) ends[n++] = root2;
  }
  double top = std::fmax(ends[n - 1], rt / p) + b;
  for (int32_t k = 0; Cubic(p, rt, c1, c0, top) <= 0.0; ++k) {
    if (k > 2000 || !std::isfinite(top)) return false;
    top = 2.0 * top;
  }
  ends[n++] = top;

  bool found = false;
  for (int32_t k = 1; k < n; ++k) {
    const double flo = Cubic(p, rt, c1, c0, ends[k - 1]);
    const double fhi = Cubic(p, rt, c1, c0, ends[k]);
    if ((flo < 0.0) == (fhi < 0.0) || flo == 0.0) continue;
    const double v = Bisectcubic(p, rt, c1, c0, ends[k - 1], ends[k]);
    if (!found || std::fabs(v - start) < std::fabs(root - start)) root = v;
    found = true;
  }
  return found;
}

}  // namespace

void Findvs(double p, double t, double pv, double pswitch, double c, double d, double e, double a, double b,
            double& v, double& lnphi) {
  const double rt = Rgas * t;
  const double sqrtt = std::sqrt(t);
  const double c1 = a / sqrtt - b * (b * p + rt);
  const double c0 = -a * b / sqrtt;

  double vol = v;
  bool converged = false;
  int32_t i = 0;
  do {
    ++i;
    const double f = ((vol * p - rt) * vol + c1) * vol + c0;
    const double df = (3.0 * vol * p - 2.0 * rt) * vol + c1;
    const double dv = f / df;
    vol = vol - dv;
    if (vol < b) vol = p > pswitch ? 1.001 * b : rt / p;
    converged = std::fabs(dv) < 0.001 * vol;
  } while (!converged && i <= 20);
  // Next to the two-phase region Newton's steps can wander between the
  // branches; the root it would have reached is found by bisection instead.
  if (!converged && !Cubicroot(p, rt, c1, c0, b, v, vol)) Errorexit("findVs", "did not converge", 0);

  const double z = p * vol / rt;
  const double bb = p * b / rt;
  const double aa = a / (b * rt * sqrtt);
  double lnf = z - 1.0 - std::log(z - bb) - aa * std::log(1.0 + bb / z);

  if (pv > 0) {
    const double rootpv = std::sqrt(pv);
    const double fourthrootpv = std::sqrt(rootpv);
    vol = vol + c * pv + d * rootpv + e * fourthrootpv;
    lnf = lnf + (c * (pv * pv) / 2.0 + (2.0 / 3.0) * d * (pv * rootpv) + (4.0 / 5.0) * e * (pv * fourthrootpv)) / rt;
  }
  v = vol;
  lnphi = lnf;
}

double H2osatp(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double ps = -0.013628 + 7.29395e-7 * t2 - 2.34622e-9 * t3 + 4.83607e-15 * (t3 * t2);
  return ps < 0.001 ? 0.001 : ps;
}

namespace {

// The branch of the H2O equation at (p, t): 0 at and above 695 K, where
// there is no saturation step, 1 for the liquid, 2 for the vapour.
int32_t H2obranch(double p, double t) {
  if (!(t < H2ocriticalt)) return 0;
  return p > H2osatp(t) ? 1 : 2;
}

}  // namespace

double Fluidpstep(double p, double t, double step) {
  const double pf = p + step;
  if ((p <= H2ovirialp && pf > H2ovirialp) || (p <= Co2virialp && pf > Co2virialp) ||
      H2obranch(pf, t) != H2obranch(p, t))
    return -step;
  return step;
}

double Fluidtstep(double p, double t, double step) { return H2obranch(p, t + step) != H2obranch(p, t) ? -step : step; }

namespace {

// The last answer of one fluid's equation of state. The equations read
// nothing but p and t, so an answer for the same bits of p and t is the one
// a new pass would give; it spares the second pass where a calculation needs
// both fluids at one point (the mixing term of H2O needs the volume of CO2,
// and that of CO2 the volume of H2O).
struct Fluidmemo {
  uint64_t p = 0, t = 0;
  bool held = false;
  double v = 0, rtlnf = 0;

  bool Get(double pnow, double tnow, double& vnow, double& rtlnfnow) const {
    if (!held || std::bit_cast<uint64_t>(pnow) != p || std::bit_cast<uint64_t>(tnow) != t) return false;
    vnow = v;
    rtlnfnow = rtlnf;
    return true;
  }

  void Put(double pnow, double tnow, double vnow, double rtlnfnow) {
    p = std::bit_cast<uint64_t>(pnow);
    t = std::bit_cast<uint64_t>(tnow);
    v = vnow;
    rtlnf = rtlnfnow;
    held = true;
  }
};

Fluidmemo H2omemo;
Fluidmemo Co2memo;

}  // namespace

void H2oprops(double p, double t, double& v, double& rtlnf) {
  if (H2omemo.Get(p, t, v, rtlnf)) return;
  const double rt = Rgas * t;
  const double pv = p > H2ovirialp ? p - H2ovirialp : 0.0;
  const double b = 1.465;
  const double c = 0.0019853;
  const double d = -0.08909;
  const double e = 0.080331;
  const double t2 = t * t;
  const double t3 = t2 * t;

  double a;
  if (t >= 673.0)
    a = 1037.2 + 0.53013 * t - 0.00073907 * t2 + 1.7782e-7 * t3;
  else
    a = -1451.88 + 12.718 * t - 0.02212 * t2 + 1.3204e-5 * t3;

  const bool subcritical = t < H2ocriticalt;
  double av = a;
  double ps = 100.0;
  if (subcritical) {
    if (t < 673.0) av = 16137.46 - 69.656 * t + 0.11618 * t2 - 6.8128e-5 * t3;
    ps = H2osatp(t);
  }

  double lnphivap = 0.0;
  double lnphiliq = 0.0;
  const bool liquid = subcritical && p > ps;
  if (liquid) {
    double vs = rt / ps + 5.0 * b;
    Findvs(ps, t, pv, ps, c, d, e, av, b, vs, lnphivap);
    vs = b;
    Findvs(ps, t, pv, ps, c, d, e, a, b, vs, lnphiliq);
  }

  double vol;
  double lnphi;
  if (!subcritical) {
    vol = rt / p + 3.0 * b;
    Findvs(p, t, pv, ps, c, d, e, a, b, vol, lnphi);
  } else if (liquid) {
    vol = b;
    Findvs(p, t, pv, ps, c, d, e, a, b, vol, lnphi);
  } else {
    vol = rt / p + 3.0 * b;
    Findvs(p, t, pv, ps, c, d, e, av, b, vol, lnphi);
  }

  v = vol;
  rtlnf = rt * (std::log(1000.0 * p) + lnphi - lnphiliq + lnphivap);
  H2omemo.Put(p, t, v, rtlnf);
}

void Co2props(double p, double t, double& v, double& rtlnf) {
  if (Co2memo.Get(p, t, v, rtlnf)) return;
  const double rt = Rgas * t;
  const double pv = p > Co2virialp ? p - Co2virialp : 0.0;
  const double b = 3.057;
  const double a = 659.8 + 0.21078 * t - 0.00063976 * (t * t);
  const double c = 0.00540776 - 1.59046e-6 * t;
  const double d = 2.45317e-5 * t - 0.178198;
  const double e = 0.0;
  double vol = rt / p + 3.0 * b;
  double lnphi;
  Findvs(p, t, pv, 100.0, c, d, e, a, b, vol, lnphi);
  v = vol;
  rtlnf = rt * (std::log(1000.0 * p) + lnphi);
  Co2memo.Put(p, t, v, rtlnf);
}

double Vh2oco2(double p, double t, double xco2, double xh2o) {
  double vh, vc, rtlnf;
  if (xco2 > 0) {
    // The difference stays on one branch of each equation of state.
    const double step = Fluidpstep(p, t, Mixstep);

    double vhs, vcs;
    Co2props(p, t, vc, rtlnf);
    H2oprops(p, t, vh, rtlnf);
    Co2props(p + step, t, vcs, rtlnf);
    H2oprops(p + step, t, vhs, rtlnf);
    const double sum = xco2 * vc + xh2o * vh;
    const double sums = xco2 * vcs + xh2o * vhs;
    return sum + 21.0 * xco2 * xh2o * (1.0 / sums - 1.0 / sum) / step;
  }
  H2oprops(p, t, vh, rtlnf);
  return vh;
}

}  // namespace kd
