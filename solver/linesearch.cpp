/*
 * Runs one damped Newton iteration of the solver. Startupnewton evaluates the residual at X,
 * solves for the direction and finds the feasible step slim through Findlimit. Steplength then
 * makes a first trial; depending on whether f rose and which kind of limit binds, it brackets the
 * minimum, tries a step just short of the limit or extrapolates towards a derived limit, and
 * finishes with safeguarded cubic interpolation through Cubic. Each trial goes through Fn, which
 * sets s.ok, and the Nlestate carries f, slope, kind and the count of unreduced steps from one
 * iteration to the next.
 */
#include "solver/linesearch.h"

#include <cmath>

#include "control/controlrecords.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/strutil.h"
#include "model/kdglobal.h"
#include "model/solvertables.h"
#include "numerics/linalg.h"
#include "solver/findlimit.h"

namespace kd {

namespace {

// Beyond this the step is capped, and the cap is the limit.
constexpr double Slimcap = 50.0;
// Trial points stay this fraction short of a limit: a bound coded in the
// datafile takes a wider margin than the rest.
constexpr double Limitfactor = 0.9999999999;
constexpr double Codedlimitfactor = 0.99999;
// Both the extrapolation towards a derived limit and the interpolation stop after this many
// trials; Linesearch::eight records that the last one was reached.
constexpr int32_t Maxtrials = 8;
// The Newton system counts as singular beyond this log-determinant.
constexpr double Singularlimit = 200.0;
// Three steps in a row without sufficient reduction end the solve.
constexpr int32_t Maxnotreduced = 3;

// One letter per limit kind for the trace; any other kind, the derived one included, shows as 'i'.
char Limitmark(int32_t kind) {
  switch (kind) {
    case Limitrange: return 'w';
    case Limitcoded: return 'x';
    case Limitmode: return 'p';
    case Limitcap: return 'm';
    default: return 'i';
  }
}

// The tests of a trial at step with f and slope: sufficient decrease of f,
// and a slope small against the slope at 0 by the factor.
struct Trialtests {
  bool decrease = false;
  bool slope = false;
  bool Both() const { return decrease && slope; }
};

// decrease is a sufficient-decrease test with coefficient 0.01; slope needs |slope| below factor
// times |slope0|, where slope0 is negative along a descent direction. E.g. f0 = 2, slope0 = -4 and
// step 1: f must fall below 1.96, and with factor 0.5 |slope| must be below 2.
Trialtests Test(double f0, double slope0, double step, double f, double slope, double factor) {
  Trialtests t;
  t.decrease = f < f0 + 0.01 * step * slope0;
  t.slope = std::fabs(slope) < -factor * slope0;
  return t;
}

void Addvalues(const char* head, double a, double b, double c) {
  Wstr = head;
  Addreal(static_cast<float>(a), 4, false, 10, Wstr);
  Addreal(static_cast<float>(b), 4, false, 10, Wstr);
  Addreal(static_cast<float>(c), 4, false, 10, Wstr);
}

[[noreturn]] void Neitherininterval(double stepa, double fa, double slopea, double stepb, double fb,
                                    double slopeb, double r1, double r2) {
  Putstr(0, "neither in interval: info", 1, Toresults);
  Addvalues("1: ", fa, slopea, stepa);
  Putstr(0, Wstr, 1, Toresults);
  Addvalues("2: ", fb, slopeb, stepb);
  Putstr(0, Wstr, 1, Toresults);
  Wstr = "a,b:";
  Addreal(static_cast<float>(r1), 4, false, 10, Wstr);
  Addreal(static_cast<float>(r2), 4, false, 10, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Errorexit("steplength", "neither in interval", 1);
}

// Trace at level 4: the names of the free variables, then g, dir, and for each row jac times dir
// minus e.
void Startofstep(const Nlestate& s) {
  Wstr = "  ";
  for (int32_t j = 1; j <= Nx + Nxp; ++j)
    if (Bx[j]) Addstr(Xname[j], 9, Wstr);
  Putstr(1, Wstr, 1, Toresults);
  Wstr = "g ";
  for (int32_t p = 1; p <= s.n; ++p) Addreal(static_cast<float>(s.g[p]), 3, false, 9, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr = "d ";
  for (int32_t p = 1; p <= s.n; ++p) Addreal(static_cast<float>(s.dir[p]), 3, false, 9, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr = "z";
  for (int32_t p = 1; p <= s.n; ++p) {
    double sum = 0.0;
    for (int32_t q = 1; q <= s.n; ++q) sum = sum + s.jac[p][q] * s.dir[q];
    Addreal(static_cast<float>(sum - s.e[p]), 3, false, 9, Wstr);
  }
  Putstr(0, Wstr, 1, Toresults);
}

}  // namespace

void Fdcheck(Nlestate&) {}

// Fits the cubic in t = (s - a)/w, f = fa + ga w t + bq t² + cq t³, which matches both values and
// both slopes, then solves f' = 0 for t. E.g. a = 0, fa = 1, ga = -1, b = 1, fb = 1, gb = 1 gives
// bq = 1 and cq = 0, so r1 = r2 = 0.5.
void Cubic(double a, double fa, double ga, double b, double fb, double gb, double& r1, double& r2) {
  const double w = b - a;
  const double delta = fb - fa;
  const double bq = 3.0 * delta - (2.0 * ga + gb) * w;
  const double cq = (ga + gb) * w - 2.0 * delta;
  if (bq == 0.0 && cq == 0.0) {
    r1 = -a;
    r2 = -a;
  } else if (cq == 0.0) {
    r1 = a - (w * ga / (2.0 * bq)) * w;
    r2 = r1;
  } else {
    const double d = 4.0 * bq * bq - 12.0 * w * ga * cq;
    if (d < 0.0) {
      r1 = -a;
      r2 = -a;
    } else {
      r1 = a + (-2.0 * bq - std::sqrt(d)) * w / (6.0 * cq);
      r2 = a + (std::sqrt(d) - 2.0 * bq) * w / (6.0 * cq);
    }
  }
}

void Startupnewton(Nlestate& s, Linesearch& ls, int32_t& code) {
  ls.eight = false;
  s.maxd = 0.0;
  // f0, the gradient and the direction all come from this one evaluation at X, and a failed
  // evaluation stops the run.
  const bool evaluated = s.residual(X, s.jac, s.e);
  Fdcheck(s);
  if (!evaluated) Errorexit("startup", "bad start to iteration", 0);
  s.f0 = Halfsquares(s);
  Gradient(s);
  s.logdet = Le(s.jac, s.e, s.dir, s.n);
  // A log-determinant larger than 200 in size counts as a singular Jacobian; the step is abandoned
  // with s.ok false.
  if (std::fabs(s.logdet) > Singularlimit) {
    Putstr(0, "singular jacobian - coplanar starting guesses or pathological case?", 1, Toresults);
    s.ok = false;
    code = Stepsingular;
    return;
  }
  if (Control1.infolevel == 4) Startofstep(s);
  // slope0 is set to -2 f0 rather than taken from the gradient.
  ls.slope0 = -2.0 * s.f0;
  Findlimit(s, ls.slim, s.kind);
  // A feasible step below 1e-8 gives Stepslimsmall, and Steplength then returns without a trial.
  code = ls.slim < 1e-8 ? Stepslimsmall : Stepfound;
}

bool Steplength(Nlestate& s, double& step, int32_t& code) {
  const int32_t info = Control1.infolevel;
  Linesearch ls;
  if (info == 3) Printheadernle(s);
  Startupnewton(s, ls, code);
  // The cap comes after code is set, so a large slim never turns into Stepslimsmall; the kind
  // becomes Limitcap, which takes the limit branch below.
  if (ls.slim > Slimcap) {
    ls.slim = Slimcap;
    s.kind = Limitcap;
  }
  if (code != Stepfound) return s.ok;
  const double f0 = s.f0;
  const double slope0 = ls.slope0;
  const double slim = ls.slim;
  if (info > 2) Printinfonewton(s, '0', f0, slope0, 0.0, ' ');

  // The first trial is the full Newton step when the limit allows it, otherwise 90% of the limit:
  // slim = 0.5 gives 0.45.
  double stepa = slim > 1.0 ? 1.0 : 0.9 * slim;
  double fa = 0.0, slopea = 0.0;
  s.ok = Fn(s, stepa, fa, slopea, 1);
  if (info > 2) Printinfonewton(s, 's', fa, slopea, stepa, Limitmark(s.kind));
  Trialtests last = Test(f0, slope0, stepa, fa, slopea, 0.5);
  if (!last.decrease) last = Test(f0, slope0, stepa, fa, slopea, 0.2);
  bool accept = s.ok || last.Both();
  // If f rose or the slope is not negative at the first trial, a minimum lies in [0, stepa], and
  // that interval becomes the bracket.
  const bool firstup = slopea >= 0.0 || fa > f0;

  double stepb = 0.0, fb = 0.0, slopeb = 0.0;
  bool interval = false;  // go on to the choice between the ends or interpolation
  if (accept) {
    step = stepa;
    s.slope = slopea;
    s.f = fa;
  } else if (firstup) {
    stepb = stepa, fb = fa, slopeb = slopea;
    stepa = 0.0, fa = f0, slopea = slope0;
    interval = true;
  } else if (s.kind >= Limitrange && s.kind <= Limitcap) {
    // Try just short of the limit: a coded bound keeps a margin of 1e-5 of slim, the other limits
    // 1e-10.
    stepb = slim * (s.kind == Limitcoded ? Codedlimitfactor : Limitfactor);
    if (stepb <= stepa) {
      // A limit just beyond the first trial puts the trial at the limit below
      // it; f fell at the first trial, so that one is taken.
      step = stepa;
      s.slope = slopea;
      s.f = fa;
    } else {
      s.ok = Fn(s, stepb, fb, slopeb, 2);
      if (info > 2) Printinfonewton(s, 'a', fb, slopeb, stepb, ' ');
      last = Test(f0, slope0, stepb, fb, slopeb, 0.2);
      accept = s.ok || last.Both();
      // A trial still falling at the limit and lower than the first one is taken.
      if (!accept && slopeb < 0.0) accept = fb < fa;
      interval = true;
    }
  } else if (s.kind == Limitderived) {
    s.count = 0;
    stepb = stepa;
    bool up = false;
    do {
      ++s.count;
      // Each trial moves 90% of the way to slim, but the step grows at most fivefold: from 1 with
      // slim 10, the trials are 5 (9.1 capped), then 9.5.
      const double next = stepb + 0.9 * (slim - stepb);
      stepb = next < 5.0 * stepb ? next : 5.0 * stepb;
      s.ok = Fn(s, stepb, fb, slopeb, 4);
      if (info > 2) Printinfonewton(s, 'i', fb, slopeb, stepb, ' ');
      last = Test(f0, slope0, stepb, fb, slopeb, 0.2);
      accept = s.ok || last.Both();
      up = slopeb >= 0.0;
      ls.eight = s.count == Maxtrials;
      if (!accept && !up) {
        if (ls.eight) {
          accept = true;
        } else if (fb <= fa) {
          // A trial no worse than stepa while f is still falling moves the bracket's lower end
          // forward.
          stepa = stepb, fa = fb, slopea = slopeb;
        }
      }
    } while (!accept && !up && !ls.eight);
    interval = true;
  } else {
    Errorexit("steplength", "unknown accessibility", 1);
  }

  // An accepted bracket takes the end with the lower f. An unaccepted one is narrowed by
  // interpolation, unless the extrapolation ran out of trials with the slope rising, which gives
  // Stepnointerval.
  if (interval) {
    if (accept) {
      if (fa > fb) {
        step = stepb, s.f = fb, s.slope = slopeb;
      } else {
        step = stepa, s.f = fa, s.slope = slopea;
      }
    } else if (ls.eight) {
      code = Stepnointerval;
    } else {
      s.count = 0;
      do {
        ++s.count;
        double r1 = 0.0, r2 = 0.0;
        Cubic(stepa, fa, slopea, stepb, fb, slopeb, r1, r2);
        // The stationary point inside [stepa, stepb] is taken; when stepa is 0, the -a that Cubic
        // returns when there is no root lies at stepa.
        if (stepa <= r1 && r1 <= stepb)
          step = r1;
        else if (stepa <= r2 && r2 <= stepb)
          step = r2;
        else
          Neitherininterval(stepa, fa, slopea, stepb, fb, slopeb, r1, r2);
        const double w = stepb - stepa;
        // The trial is kept inside the bracket, nearer b when fb is the lower: from 0 with w = 1,
        // it lies in 0.5..0.9 if fa > fb, otherwise in 0.1..0.5.
        const double lo = stepa + (fa > fb ? 0.5 : 0.1) * w;
        const double hi = stepa + (fa > fb ? 0.9 : 0.5) * w;
        if (step < lo)
          step = lo;
        else if (step > hi)
          step = hi;
        double fc = 0.0, gc = 0.0;
        s.ok = Fn(s, step, fc, gc, 5);
        last = Test(f0, slope0, step, fc, gc, 0.2);
        accept = s.ok || last.Both();
        ls.eight = s.count == Maxtrials;
        // At the last trial, only sufficient decrease counts.
        if (ls.eight) accept = last.decrease;
        if (info > 2) {
          char mark = ' ';
          if (gc < 0.0 && fc > f0)
            mark = Tracebullet;
          else if (last.Both())
            mark = 'g';
          else if (last.slope)
            mark = 'p';
          else if (last.decrease)
            mark = 'f';
          else if (s.ok)
            mark = '*';
          Printinfonewton(s, 'b', fc, gc, step, mark);
        }
        if (accept || ls.eight) {
          s.f = fc;
          s.slope = gc;
        } else if (gc > 0.0 || (gc < 0.0 && fc > fa)) {
          stepb = step, fb = fc, slopeb = gc;
        } else {
          stepa = step, fa = fc, slopea = gc;
        }
      } while (!accept && !ls.eight);
      // step and s.f still hold the last trial, even though code is Stepnovalue.
      if (!accept) code = Stepnovalue;
    }
  }

  const bool good = last.Both() || s.ok;
  // nred counts consecutive iterations without a good step; the third ends the solve with
  // Stepnotreduced.
  s.nred = good ? 0 : s.nred + 1;
  if (s.nred >= Maxnotreduced) code = Stepnotreduced;

  if (info == 2) {
    Printinfonewton(s, '*', s.f, s.slope, step, good ? ' ' : '#');
  } else if (info > 2) {
    double gg = 0.0, dd = 0.0;
    for (int32_t p = 1; p <= s.n; ++p) {
      gg = gg + s.g[p] * s.g[p];
      dd = dd + s.dir[p] * s.dir[p];
    }
    // At an exact solution g and dir vanish; the cosine is then shown as 0.
    const double norm = std::sqrt(gg * dd);
    // Printed from column 56: the final slope divided by |g| times |dir|.
    Wstr = Blankstring(56);
    Addreal(static_cast<float>(norm > 0.0 ? s.slope / norm : 0.0), 4, false, 10, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
  return s.ok;
}

}  // namespace kd
