#include "engine/fluideos.h"

#include <cmath>
#include <cstdint>

#include "io/errorexit.h"

namespace kd {

namespace {

// The pressures above which the virial terms of H2O and CO2 begin (kbar).
constexpr double H2ovirialp = 2.0;
constexpr double Co2virialp = 5.0;

// The pressure step of the volume derivative in Vh2oco2 (kbar).
constexpr double Mixstep = 0.0001;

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
  if (!converged) Errorexit("findVs", "did not converge", 0);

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

void H2oprops(double p, double t, double& v, double& rtlnf) {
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

  const bool subcritical = t < 695.0;
  double av = a;
  double ps = 100.0;
  if (subcritical) {
    if (t < 673.0) av = 16137.46 - 69.656 * t + 0.11618 * t2 - 6.8128e-5 * t3;
    ps = -0.013628 + 7.29395e-7 * t2 - 2.34622e-9 * t3 + 4.83607e-15 * (t3 * t2);
    if (ps < 0.001) ps = 0.001;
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
}

void Co2props(double p, double t, double& v, double& rtlnf) {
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
}

double Vh2oco2(double p, double t, double xco2, double xh2o) {
  double vh, vc, rtlnf;
  if (xco2 > 0) {
    // A forward step that would carry the pressure across the start of a
    // virial term takes the same step backward instead, so that the
    // difference stays on one branch of each equation of state.
    double step = Mixstep;
    const double pf = p + Mixstep;
    if ((p <= H2ovirialp && pf > H2ovirialp) || (p <= Co2virialp && pf > Co2virialp)) step = -Mixstep;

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
