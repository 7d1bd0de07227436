#include "engine/rootfinder.h"

#include <bit>
#include <cmath>

#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "io/errorexit.h"
#include "io/numformat.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/modes.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// Start side of a Newton run: it may not be clamped back to the end it began at.
constexpr int32_t Fromlow = 0;
constexpr int32_t Fromhigh = 1;
constexpr int32_t Fromanywhere = 2;

// The state of one search, shared by its steps.
struct Finder {
  int32_t k;
  double p, t, xco2, xh2o, lna;
  int32_t mode;  // Windowt solves for T at p, Windowp for P at t
  double low, high;
  double tol;  // one decimal more than is printed
  int32_t m;   // sets the Newton step limit 3m + 9
  double lim = 0;
  int32_t side = Fromanywhere;

  bool Inside(double x) const { return low <= x && x <= high; }

  // dG and its derivative at the window's ends once calculated: a search
  // comes back to them (Newton from an end or clamped to one, bisection of
  // the whole window), and the same point gives the same bits.
  struct Endvalue {
    bool heldg = false, heldd = false;
    double g = 0, d = 0;
  };
  Endvalue atlow{}, athigh{};

  Endvalue* End(double x) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    if (bits == std::bit_cast<uint64_t>(low)) return &atlow;
    if (bits == std::bit_cast<uint64_t>(high)) return &athigh;
    return nullptr;
  }

  // dG and its derivative in the sought variable, with that variable at x;
  // the other derivative is not calculated.
  void Calc(double x, double& d, double& g) {
    Endvalue* end = End(x);
    if (end && end->heldd) {
      d = end->d;
      g = end->g;
      return;
    }
    double unused = 0;
    if (mode == Windowt)
      Calcdmupart(k, p, x, xco2, xh2o, lna, false, true, unused, d, g);
    else
      Calcdmupart(k, x, t, xco2, xh2o, lna, true, false, d, unused, g);
    if (end) *end = {true, true, g, d};
  }

  // dG alone, with the sought variable at x.
  double Value(double x) {
    Endvalue* end = End(x);
    if (end && end->heldg) return end->g;
    const double g = mode == Windowt ? Calcdmuvalue(k, p, x, xco2, xh2o, lna) : Calcdmuvalue(k, x, t, xco2, xh2o, lna);
    if (end) {
      end->heldg = true;
      end->g = g;
    }
    return g;
  }

  // Below 1 kbar a pressure converges relative to its size.
  void Setlimit(double x) {
    if (mode == Windowt || x > 1)
      lim = tol;
    else
      lim = tol * x;
  }

  // Newton from x; may be clamped once to a window end (not the start side).
  // Without convergence x becomes a sentinel.
  void Iterate(double& x, bool& ok) {
    int32_t i = 0;
    bool clamped = false, failed = false;
    double dx = 0;
    const int32_t steplimit = 3 * m + 9;
    do {
      ++i;
      double d, g;
      Calc(x, d, g);
      dx = -g / d;
      x = x + dx;
      Setlimit(x);
      if (!Inside(x)) {  // a non-number counts as outside
        if (clamped) {
          failed = true;
        } else if (x < low && side != Fromlow) {
          x = low;
          clamped = true;
        } else if (x > high && side != Fromhigh) {
          x = high;
          clamped = true;
        } else {
          failed = true;
        }
      }
    } while (!(std::fabs(dx) < lim || i > steplimit || failed));
    ok = std::fabs(dx) < lim && Inside(x);
    if (!ok) {
      if (i > steplimit || failed)
        x = Noroot;
      else if (x < low)
        x = low - 1;
      else
        x = high + 1;
    }
  }

  // Bisection of [a, b], which must hold a change of sign, until narrower
  // than the limit or n halvings are done.
  void Intervalhalving(double& a, double& b, int64_t n) {
    const double ga = Value(a);
    const double gb = Value(b);
    if (Samesign(ga, gb)) Errorexit("interval halving", "same sign", 1);
    int64_t halvings = 0;
    do {
      const double mid = (a + b) / 2;
      const double gm = Value(mid);
      Setlimit(mid);
      if (Samesign(ga, gm))
        a = mid;
      else
        b = mid;
      ++halvings;
    } while (!(b - a < lim || halvings >= n));
  }

  // The number of halvings that narrows [a, b] to about width x lim.
  int64_t Halvings(double a, double b, double width) const {
    const int64_t n = Trunctol(std::log((b - a) / (width * lim)) / std::log(2.0) + 1);
    return n < 2 ? 2 : n;
  }

  // The root in [lo, hi] from x: Newton first, then bisection and Newton, and
  // at last bisection alone.
  void Findcrossover(double lo, double hi, double& x) {
    bool ok;
    Iterate(x, ok);
    if (ok && lo <= x && x <= hi) return;
    double a = lo, b = hi;
    Setlimit(a);
    Intervalhalving(a, b, Halvings(a, b, 100));
    x = (a + b) / 2;
    Iterate(x, ok);
    if (ok && lo <= x && x <= hi) return;
    Setlimit(a);
    Intervalhalving(a, b, Halvings(a, b, 2));
    x = (a + b) / 2;
  }

  // Two Newton runs from the window's ends where dG turns inside it: up to
  // two roots, the second looked for beside the first.
  void Tworoots(double gl, double gh, double& r1, double& r2) {
    bool ok1, ok2, search;
    side = Fromlow;
    r1 = low;
    Iterate(r1, ok1);
    side = Fromhigh;
    r2 = high;
    Iterate(r2, ok2);
    if (ok1 && ok2) {
      search = std::fabs(r1 - r2) < 4 * lim;
    } else if (ok1) {
      r2 = r1;
      search = true;
    } else if (ok2) {
      search = true;
    } else {
      r1 = Noroot;
      r2 = Nosecondroot;
      search = false;
    }
    if (search) {
      double xs = r2 + 4 * lim;
      double gs = Value(xs);
      if (!Samesign(gs, gh)) {
        side = Fromanywhere;
        r1 = (xs + high) / 2;
        Findcrossover(xs, high, r1);
      } else {
        xs = std::fmax(r2 - 4 * lim, low);
        gs = Value(xs);
        if (!Samesign(gs, gl)) {
          side = Fromanywhere;
          r1 = (xs + low) / 2;
          Findcrossover(low, xs, r1);
        } else {
          r1 = r2;  // one root only, given twice
        }
      }
    }
    if (r2 > r1) {
      const double swap = r1;
      r1 = r2;
      r2 = swap;
    }
  }
};

}  // namespace

bool Samesign(double a, double b) { return (a <= 0 && b <= 0) || (a >= 0 && b >= 0); }

namespace {

// Find, with the slopes at the roots calculated only when slopes is set.
void Findroots(int32_t k, double p, double t, double xco2, double xh2o, double lna, int32_t mode, bool useguess,
               bool slopes, double& r1, double& r2, double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2) {
  Finder f{k, p, t, xco2, xh2o, lna, mode, 0, 0, 0, 0};
  if (mode == Windowt) {
    f.low = Tlow;
    f.high = Thigh;
    f.tol = Topower(10, -1 - Tprecision);
    f.m = Tprecision;
  } else if (mode == Windowp) {
    f.low = Plow;
    f.high = Phigh;
    f.tol = Topower(10, -1 - Pprecision);
    f.m = Pprecision - 1;
  } else {
    Errorexit("find", "unimplemented", 1);
  }

  if (useguess) {
    if (!Inrange(r1, mode)) {
      r1 = Noroot;
      r2 = Nosecondroot;
      // Callers read the derivatives whatever the root: no stale values.
      dgdp1 = dgdt1 = dgdp2 = dgdt2 = 0;
      return;
    }
    bool ok;
    f.side = Fromanywhere;
    f.Iterate(r1, ok);
    r2 = Nosecondroot;
  } else {
    double dl, gl, dh, gh;
    f.Calc(f.low, dl, gl);
    f.Calc(f.high, dh, gh);
    const bool crossing = !Samesign(gl, gh);
    bool turning = false, above = false;
    if (!crossing) {
      if (dl > 0 && dh > 0)
        above = gl < 0;
      else if (dl < 0 && dh < 0)
        above = gl > 0;
      else
        turning = true;
    }
    if (crossing && Samesign(dl, dh)) {
      f.side = Fromanywhere;
      r1 = (f.low + f.high) / 2;
      f.Findcrossover(f.low, f.high, r1);
      r2 = Nosecondroot;
    } else if (crossing && Samesign(gl, dl)) {
      f.side = Fromhigh;
      r1 = f.high;
      f.Findcrossover(f.low, f.high, r1);
      r2 = f.low - 1;
    } else if (crossing) {
      f.side = Fromlow;
      r1 = f.low;
      f.Findcrossover(f.low, f.high, r1);
      r2 = f.high + 1;
    } else if (turning && Samesign(gl, dl)) {
      r1 = f.low - 1;
      r2 = f.high + 1;
    } else if (turning) {
      f.Tworoots(gl, gh, r1, r2);
    } else {
      r1 = above ? f.high + 1 : f.low - 1;
      r2 = Nosecondroot;
    }
  }

  dgdp1 = dgdt1 = dgdp2 = dgdt2 = 0;
  if (slopes && f.Inside(r1)) {
    double dg;
    if (mode == Windowt)
      Calcdmu(k, p, r1, xco2, xh2o, lna, dgdp1, dgdt1, dg);
    else
      Calcdmu(k, r1, t, xco2, xh2o, lna, dgdp1, dgdt1, dg);
    if (std::bit_cast<uint64_t>(r2) == std::bit_cast<uint64_t>(r1)) {  // one root given twice
      dgdp2 = dgdp1;
      dgdt2 = dgdt1;
    } else if (f.Inside(r2)) {
      if (mode == Windowt)
        Calcdmu(k, p, r2, xco2, xh2o, lna, dgdp2, dgdt2, dg);
      else
        Calcdmu(k, r2, t, xco2, xh2o, lna, dgdp2, dgdt2, dg);
    }
  }
}

}  // namespace

void Find(int32_t k, double p, double t, double xco2, double xh2o, double lna, int32_t mode, bool useguess,
          double& r1, double& r2, double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2) {
  Findroots(k, p, t, xco2, xh2o, lna, mode, useguess, true, r1, r2, dgdp1, dgdp2, dgdt1, dgdt2);
}

void Tcalc(int32_t k, double p, double xco2, double xh2o, double lna, bool useguess, double& t1, double& t2,
           double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2) {
  Find(k, p, 0, xco2, xh2o, lna, Windowt, useguess, t1, t2, dgdp1, dgdp2, dgdt1, dgdt2);
}

void Pcalc(int32_t k, double t, double xco2, double xh2o, double lna, bool useguess, double& p1, double& p2,
           double& dgdp1, double& dgdp2, double& dgdt1, double& dgdt2) {
  Find(k, 0, t, xco2, xh2o, lna, Windowp, useguess, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
}

void Troots(int32_t k, double p, double xco2, double xh2o, double lna, bool useguess, double& t1, double& t2) {
  double dgdp1, dgdp2, dgdt1, dgdt2;
  Findroots(k, p, 0, xco2, xh2o, lna, Windowt, useguess, false, t1, t2, dgdp1, dgdp2, dgdt1, dgdt2);
}

void Proots(int32_t k, double t, double xco2, double xh2o, double lna, bool useguess, double& p1, double& p2) {
  double dgdp1, dgdp2, dgdt1, dgdt2;
  Findroots(k, 0, t, xco2, xh2o, lna, Windowp, useguess, false, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
}

namespace {

// The variances of reaction k from the enthalpy covariances (each product in
// single precision, summed in double) and from the activities.
void Reactionvariance(int32_t k, double t, double xco2, double xh2o, double& vc, double& va) {
  Calcvarlna(t, xco2, xh2o);
  const auto& nu = (*R)[k];
  vc = 0;
  va = 0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (nu[i] == 0) continue;
    for (int32_t j = 1; j <= Ncv; ++j) {
      if (nu[j] == 0) continue;
      const float product = static_cast<float>(nu[i]) * (*Cov)[i][j] * static_cast<float>(nu[j]);
      vc = vc + product;
    }
    va = va + static_cast<double>(nu[i]) * nu[i] * Varlna[i];
  }
}

}  // namespace

void Pfixedt(int32_t k, double t, double xco2, double xh2o, double lna, double& p1, double& p2, double& sigma1,
             double& sigma2, double& slope1, double& slope2) {
  double dgdp1, dgdp2, dgdt1, dgdt2;
  Pcalc(k, t, xco2, xh2o, lna, false, p1, p2, dgdp1, dgdp2, dgdt1, dgdt2);
  const bool in1 = Inrange(p1, Windowp), in2 = Inrange(p2, Windowp);
  double sd = 0;
  if (in1 || in2) {
    double vc, va;
    Reactionvariance(k, t, xco2, xh2o, vc, va);
    const double rt = Rgas * t;
    sd = std::sqrt(rt * rt * va + vc);
  }
  if (in1) {
    sigma1 = sd / dgdp1;
    slope1 = -dgdp1 / dgdt1;
  } else {
    sigma1 = Sdoutside;
  }
  if (in2) {
    sigma2 = sd / dgdp2;
    slope2 = -dgdp2 / dgdt2;
  } else {
    sigma2 = Sdoutside;
  }
}

void Tfixedp(int32_t k, double p, double xco2, double xh2o, double lna, double& t1, double& t2, double& sigma1,
             double& sigma2, double& slope1, double& slope2) {
  double dgdp1, dgdp2, dgdt1, dgdt2;
  Tcalc(k, p, xco2, xh2o, lna, false, t1, t2, dgdp1, dgdp2, dgdt1, dgdt2);
  const bool in1 = Inrange(t1, Windowt), in2 = Inrange(t2, Windowt);
  double vc = 0, va = 0;
  if (in1 || in2) Reactionvariance(k, in1 ? t1 : t2, xco2, xh2o, vc, va);
  if (in1) {
    const double rt = Rgas * t1;
    sigma1 = std::sqrt(rt * rt * va + vc) / dgdt1;
    slope1 = -dgdp1 / dgdt1;
  } else {
    sigma1 = Sdoutside;
  }
  if (in2) {
    const double rt = Rgas * t2;
    sigma2 = std::sqrt(rt * rt * va + vc) / dgdt2;
    slope2 = -dgdp2 / dgdt2;
  } else {
    sigma2 = Sdoutside;
  }
}

}  // namespace kd
