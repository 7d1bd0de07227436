#include "solver/trustregion.h"

#include <cmath>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/poison.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "numerics/svd.h"
#include "solver/findlimit.h"
#include "solver/linesearch.h"

namespace kd {

namespace {

// A singular value at or below this makes the Gauss-Newton length 1000.
constexpr double Smallsingular = 0.001;
constexpr double Maxradius = 1.0;
// A gain ratio above this counts as a sufficient reduction.
constexpr double Goodgain = 0.25;
// A radius counts as feasible when its whole step, and a little more, stays
// inside the bounds.
constexpr double Feasiblemargin = 1.001;
constexpr int32_t Maxfeasibletries = 10;
constexpr int32_t Maxhalvings = 5;
constexpr int32_t Maxfindv = 25;

// A singular value of exactly 0 leaves no direction of its own: its terms add
// nothing to the steps, their lengths and slopes.
bool Useful(int32_t j) { return Ssvd[j] != 0.0; }

}  // namespace

void Startuptrust(Nlestate& s, Trustwork& t) {
  for (int32_t i = 1; i <= s.n; ++i)
    for (int32_t j = 1; j <= s.n; ++j) {
      t.j0[i][j] = s.jac[i][j];
      (*Usvd)[i][j] = s.jac[i][j];
    }
  Calcsvd(s.n, s.n);
  s.f0 = s.f;
  Gradient(s);
  for (int32_t j = 1; j <= s.n; ++j) {
    double sum = 0.0;
    for (int32_t i = 1; i <= s.n; ++i) sum = sum + (*Usvd)[i][j] * s.e[i];
    t.w[j] = sum;
  }
  double sum = 0.0;
  for (int32_t j = 1; j <= s.n; ++j) {
    if (Ssvd[j] <= Smallsingular) {
      sum = 1000000.0;
      break;
    }
    sum = sum + (t.w[j] / Ssvd[j]) * (t.w[j] / Ssvd[j]);
  }
  t.hn = std::sqrt(sum);
}

void Calcd(Nlestate& s, const Trustwork& t, double v) {
  for (int32_t i = 1; i <= s.n; ++i) {
    double sum = 0.0;
    for (int32_t j = 1; j <= s.n; ++j)
      if (Useful(j)) sum = sum + (Ssvd[j] / (Ssvd[j] * Ssvd[j] + v)) * (*Vsvd)[i][j] * t.w[j];
    s.dir[i] = sum;
  }
}

double Findv(const Trustwork& t, int32_t n, double h) {
  double v = 0.0;
  for (int32_t it = 1; it <= Maxfindv; ++it) {
    double lsq = 0.0, sum = 0.0;
    for (int32_t j = 1; j <= n; ++j) {
      if (!Useful(j)) continue;
      const double c = 1.0 / (Ssvd[j] * Ssvd[j] + v);
      const double wsc = t.w[j] * Ssvd[j] * c;
      lsq = lsq + wsc * wsc;
      sum = sum + c * wsc * wsc;
    }
    const double length = std::sqrt(lsq);
    // Residuals orthogonal to every column leave only the zero step.
    if (length == 0.0) return v;
    const double phi = 1.0 / length - 1.0 / h;
    const double q = 1.0 / h + phi;
    const double next = v - phi / (q * q * q * sum);
    if (std::fabs(phi * h * length) < 1e-5) return next;
    v = next;
  }
  Errorexit("findv in nle", "iteration did not converge", 1);
}

double Calcslim(Nlestate& s, const Trustwork& t, double h, double& v) {
  if (h == t.hn) {
    v = 0.0;
  } else {
    v = Findv(t, s.n, h);
  }
  Calcd(s, t, v);
  double slim = 0.0;
  Findlimit(s, slim, s.kind);
  return slim;
}

double Calcslopeh(const Nlestate& s, const Trustwork& t, double h, double v) {
  double s0 = 0.0;
  for (int32_t j = 1; j <= s.n; ++j) {
    if (!Useful(j)) continue;
    const double c = 1.0 / (Ssvd[j] * Ssvd[j] + v);
    s0 = s0 + Ssvd[j] * Ssvd[j] * t.w[j] * t.w[j] * c * c * c;
  }
  // No step at any radius: f does not change along the curve.
  if (s0 == 0.0) return 0.0;
  double slope = 0.0;
  for (int32_t i = 1; i <= s.n; ++i) {
    double sum = 0.0;
    for (int32_t j = 1; j <= s.n; ++j) {
      if (!Useful(j)) continue;
      const double c = 1.0 / (Ssvd[j] * Ssvd[j] + v);
      sum = sum + (*Vsvd)[i][j] * Ssvd[j] * c * c * t.w[j];
    }
    slope = slope + s.g[i] * ((h / s0) * sum);
  }
  return -slope;
}

double Calcr(const Nlestate& s, const Trustwork& t, double f0, double f, double v) {
  if (f > f0) return -1.0;
  double jd = 0.0, dd = 0.0;
  for (int32_t i = 1; i <= s.n; ++i) {
    double sum = 0.0;
    for (int32_t k = 1; k <= s.n; ++k) sum = sum + t.j0[i][k] * s.dir[k];
    jd = jd + sum * sum;
    dd = dd + s.dir[i] * s.dir[i];
  }
  // At an exact solution, or for a zero step, nothing was to be gained.
  if (f0 == 0.0) return 0.0;
  const double predicted = jd / (2.0 * f0) + v * dd / f0;
  if (predicted == 0.0) return 0.0;
  return (1.0 - f / f0) / predicted;
}

void Printinfotrust(const Nlestate& s, char mark1, double f, double h, double v, char mark2, double x) {
  const Str255 blanks = Blankstring(10);
  Wstr = std::string(1, Control1.infolevel > 2 ? mark1 : ' ');
  if (f == 0.0)
    Addstr(blanks, 0, Wstr);
  else
    Addreal(static_cast<float>(f), 4, false, 10, Wstr);
  if (v > 0.0) {
    Addreal(static_cast<float>(h), 4, false, 10, Wstr);
    Addreal(static_cast<float>(v), 4, false, 10, Wstr);
  } else if (v == -1.0) {
    if (h == 0.0)
      Addstr(blanks, 0, Wstr);
    else
      Addreal(static_cast<float>(h), 4, false, 10, Wstr);
    Addstr(blanks, 0, Wstr);
  } else {
    Addstr(blanks, 0, Wstr);
    Addstr("G-N", 10, Wstr);
  }
  Addstr(Str255(std::string(1, mark2)), 3, Wstr);
  if (x == 0.0)
    Addstr(blanks, 0, Wstr);
  else if (x == -1.0)
    Addstr("inc", 10, Wstr);
  else
    Addreal(static_cast<float>(x), 4, false, 10, Wstr);
  if (f > 0.0) {
    Addreal(static_cast<float>(s.maxe), 4, false, 10, Wstr);
    if (s.maxd == 100.0)
      Addstr(blanks, 0, Wstr);
    else
      Addreal(static_cast<float>(s.maxd), 4, false, 10, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
}

namespace {

// One step of the trust region, taken as the algorithm's stages: the
// Gauss-Newton trial, the radius of the last iteration, a feasible radius and
// its first evaluation, the sufficient-reduction halvings, and the bracket
// with its cubic. hp, v and fp describe the radius taken so far; the flags
// record which trials have been made.
struct Trustsearch {
  Trustsearch(Nlestate& state, double h) : s(state), hp(h), fp(state.f) {}

  void Gausstrial();
  void Oldradius(double h);
  bool Feasibleradius();
  void Evaluatefeasible();
  void Sufficientreduction();
  void Bracketcubic();

  // One work area for every iteration: Startuptrust fills all of it that
  // the stages read, the square of the system's size.
  static Trustwork& Area() {
    static Trustwork area;
    return area;
  }

  Nlestate& s;
  const bool trace = Control1.infolevel > 2;
  Trustwork& t = Area();
  bool gntried = false, gnaccepted = false, oldtried = false, evaluated = false;
  bool good = false, nofeasible = false, noreduction = false;
  // Whether dir is the direction of the last evaluation.
  bool dirfresh = false;
  double hp, v = 0.0, fp, r = 0.0, slim = 0.0, d = 0.0;
  double fgn = 0.0, f0 = 0.0;
  double slim0 = -1.0;
};

void Trustsearch::Gausstrial() {
  if (t.hn > Maxradius) {
    if (trace) Printinfotrust(s, '0', f0, t.hn, -1.0, ' ', 0.0);
    t.hn = Maxradius;
  } else {
    slim0 = Calcslim(s, t, t.hn, v);
    if (trace) Printinfotrust(s, '0', f0, t.hn, -1.0, 's', slim0);
    if (slim0 > 1.0) {
      gntried = evaluated = true;
      hp = t.hn;
      v = 0.0;
      s.ok = Fn(s, 1.0, fp, s.slope, 1);
      dirfresh = true;
      fgn = fp;
      r = Calcr(s, t, f0, fp, v);
      gnaccepted = r > Goodgain;
      if (trace) Printinfotrust(s, 'g', fp, t.hn, 0.0, ' ', r);
    }
  }
}

void Trustsearch::Oldradius(double h) {
  if (h > t.hn) {
    slim = -1.0;
  } else {
    hp = h;
    slim = Calcslim(s, t, hp, v);
    dirfresh = false;
    if (slim < 1.0 && trace) Printinfotrust(s, 'o', 0.0, hp, v, 's', slim);
    if (slim > 1.0) {
      oldtried = evaluated = true;
      s.ok = Fn(s, 1.0, fp, s.slope, 0);
      dirfresh = true;
      r = Calcr(s, t, f0, fp, v);
      d = Calcslopeh(s, t, hp, v);
      good = d <= 0.0 && r > Goodgain;
    }
  }
}

// Whether a radius was found whose whole step, and a little more, stays
// inside the bounds.
bool Trustsearch::Feasibleradius() {
  if (slim > 0.0)
    hp = hp / 2.0;
  else if (slim0 > 0.0)
    hp = t.hn / 2.0;
  else
    hp = Maxradius;
  for (int32_t k = 1; k <= Maxfeasibletries; ++k) {
    slim = Calcslim(s, t, hp, v);
    dirfresh = false;
    if (trace) Printinfotrust(s, '1', 0.0, hp, v, 's', slim);
    if (slim > Feasiblemargin) return true;
    hp = hp / 2.0;
  }
  return false;
}

// The reduction tests need f at hp and dir along its step.
void Trustsearch::Evaluatefeasible() {
  if (!gntried && !oldtried) {
    s.ok = Fn(s, 1.0, fp, s.slope, 2);
    dirfresh = true;
    if (trace) {
      r = Calcr(s, t, f0, fp, v);
      Printinfotrust(s, 'h', fp, hp, v == 0.0 ? -1.0 : v, ' ', r);
    }
  }
  if (!dirfresh) {
    // The last radius tried was not evaluated (an infeasible radius after
    // the Gauss-Newton trial): go on from the Gauss-Newton trial, the one
    // whose f is known.
    hp = t.hn;
    v = 0.0;
    Calcd(s, t, v);
    fp = fgn;
    dirfresh = true;
  }
}

void Trustsearch::Sufficientreduction() {
  noreduction = false;
  good = false;
  d = Calcslopeh(s, t, hp, v);
  if (d <= 0.0 && trace) Printinfotrust(s, 'z', 0.0, hp, v, 'g', d);
  if (d > 0.0) return;
  r = Calcr(s, t, f0, fp, v);
  good = r > Goodgain;
  if (good) return;
  bool ended = false;
  for (int32_t k = 1; k <= Maxhalvings && !ended; ++k) {
    hp = hp / 2.0;
    slim = Calcslim(s, t, hp, v);
    dirfresh = false;
    if (slim > Feasiblemargin) {
      s.ok = Fn(s, 1.0, fp, s.slope, 3);
      dirfresh = true;
      if (s.ok) {
        ended = true;
      } else {
        r = Calcr(s, t, f0, fp, v);
        good = r > Goodgain;
        d = Calcslopeh(s, t, hp, v);
        if (trace) Printinfotrust(s, 'q', fp, hp, v, 'g', d);
        ended = good || d > 0.0;
      }
    }
  }
  if (!ended) noreduction = true;
}

// Bracket the best radius below hp, where f rises along the curve, and take
// the cubic's minimum inside the bracket when it beats both ends.
void Trustsearch::Bracketcubic() {
  double hl = hp, vl = 0.0, fl = 0.0, dl = 0.0;
  bool bracket = false, endedok = false;
  for (int32_t k = 1; k <= Maxhalvings; ++k) {
    hl = hl / 2.0;
    slim = Calcslim(s, t, hl, vl);
    dirfresh = false;
    if (slim > 1.0) {
      s.ok = Fn(s, 1.0, fl, s.slope, 4);
      dirfresh = true;
      if (s.ok) {
        endedok = true;
        break;
      }
      dl = Calcslopeh(s, t, hl, vl);
      if (trace) Printinfotrust(s, 's', fl, hl, vl, 'g', dl);
      if (dl <= 0.0) {
        bracket = true;
        break;
      }
      hp = hl, v = vl, fp = fl, d = dl;
    }
  }
  if (endedok || !bracket) {
    if (dirfresh) {
      hp = hl, v = vl, fp = fl;
    } else {
      // The last halving was infeasible: take the last feasible trial, the
      // upper end, and evaluate it again so that the last evaluation is
      // at the point taken.
      Calcd(s, t, v);
      s.ok = Fn(s, 1.0, fp, s.slope, 6);
    }
    return;
  }
  double r1 = 0.0, r2 = 0.0;
  Cubic(hp, fp, d, hl, fl, dl, r1, r2);
  double hc = 0.0, vc = 0.0, fc = 0.0;
  if (hl <= r1 && r1 <= hp)
    hc = r1;
  else if (hl <= r2 && r2 <= hp)
    hc = r2;
  if (hc > 0.0) {
    const double delta = hp - hl;
    const double lo = fp > fl ? hl + 0.1 * delta : hp - 0.5 * delta;
    const double hi = fp > fl ? hl + 0.5 * delta : hp - 0.1 * delta;
    if (hc > hi)
      hc = hi;
    else if (hc < lo)
      hc = lo;
    slim = Calcslim(s, t, hc, vc);
    if (slim > 1.0) {
      s.ok = Fn(s, 1.0, fc, s.slope, 5);
      if (trace) {
        r = Calcr(s, t, f0, fc, vc);
        Printinfotrust(s, 'i', fc, hc, vc, ' ', r);
      }
    } else {
      hc = 0.0;
    }
  }
  if (hc > 0.0 && fc <= fp && fc <= fl) {
    hp = hc, v = vc, fp = fc;
  } else {
    if (fl < fp) hp = hl, v = vl, fp = fl;
    Calcd(s, t, v);
    s.ok = Fn(s, 1.0, fp, s.slope, 6);
  }
}

}  // namespace

bool Calch(Nlestate& s, double& h, int32_t& code) {
  Trustsearch x(s, h);
  Poison(x.t.j0, x.t.w, x.t.hn);
  s.ok = false;
  s.step = 1.0;
  if (x.trace) Printheadernle(s);
  Startuptrust(s, x.t);
  x.f0 = s.f0;

  x.Gausstrial();
  bool finish = x.gnaccepted || s.ok;
  if (!finish) {
    x.Oldradius(h);
    finish = s.ok || x.good;
  }
  if (!finish && !x.evaluated && !x.Feasibleradius()) {
    x.nofeasible = true;
    finish = true;
  }
  if (!finish) x.Evaluatefeasible();
  if (!finish && !s.ok) x.Sufficientreduction();
  if (!finish) finish = s.ok || x.noreduction || x.good;
  if (!finish) x.Bracketcubic();

  h = x.hp;
  s.f = x.fp;
  if (Control1.infolevel == 2) {
    x.r = Calcr(s, x.t, x.f0, x.fp, x.v);
    Printinfotrust(s, '*', x.fp, h, x.v, ' ', x.r);
  }
  code = x.nofeasible ? Trustnofeasible : x.noreduction ? Trustnoreduction : Stepfound;
  return s.ok;
}

}  // namespace kd
