#include "engine/phaseprops.h"

#include <cmath>

#include "axcoding/sfexpr.h"
#include "control/controlrecords.h"
#include "engine/gem.h"
#include "engine/mixing.h"
#include "engine/thermoconst.h"
#include "io/console.h"
#include "io/errorexit.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"
#include "numerics/intmath.h"

namespace kd {

namespace {
// Volume and entropy as forward differences of G.
constexpr double Pstep = 0.05;  // kbar
constexpr double Tstep = 1.0;   // K

using Emvalues = Arr<double, 1, Maxem>;

void Proportions(const Solutionphaserecord& ph, const Xvector& x, int32_t offset, Emvalues& prop) {
  for (int32_t k = 1; k <= ph.nem; ++k) prop[k] = Substerm(ph.prop[k], x, offset);
}

// Ideal activities of the phase's end-members from its site fractions; a site
// fraction that is not positive stops the run with the tag where.
void Idealactivities(const Solutionphaserecord& ph, const Xvector& x, int32_t offset, const char* where,
                     Emvalues& a) {
  Emvalues sf;
  for (int32_t j = 1; j <= ph.nsf; ++j) sf[j] = Substerm(ph.sfexpr[j], x, offset);
  for (int32_t k = 1; k <= ph.nem; ++k) {
    const Endmemberrecord& e = ph.ems[k];
    double act = e.tmfconst;
    for (int32_t m = 1; m <= e.ntmf; ++m) {
      const Tmfterm& term = e.tmf[m];
      const double y = sf[term.sfindex];
      if (y <= 0.0) Errorexit(where, "ln<=0", 1);
      if (term.pownum == 1 && term.powden == 1)
        act = act * y;
      else
        act = act * Topower(y, static_cast<double>(term.pownum) / static_cast<double>(term.powden));
    }
    a[k] = act;
  }
}

bool Pelmo() { return Control1.pelmo == Yes; }

// Calls f(phase, record, offset) for each selected solution phase of the
// assemblage, in phase order: phase its number in Prec1, offset the index in
// the variable vector of its first compositional variable.
template <class F>
void Eachsolution(const Phaseflags& inphase, F f) {
  for (int32_t em = 1; em <= Ncv; ++em) {
    if (!Startss[em]) continue;
    const int32_t phase = Em2ss[em];
    if (inphase[phase]) f(phase, (*Prec1)[phase], Em2x[em]);
  }
}

// G(p1, t1) - G(p0, t0) of an end-member, lna 0.
double Gdifference(int32_t phase, int32_t em, double p1, double t1, double p0, double t0, double xco2,
                   double xh2o) {
  double g0 = 0.0, g1 = 0.0;
  Gem(phase, em, p1, t1, xco2, xh2o, 0.0, g1);
  Gem(phase, em, p0, t0, xco2, xh2o, 0.0, g0);
  return g1 - g0;
}

// The excess R T ln gamma of each end-member of a non-ideal phase, with its
// T and P derivatives, as the solver's activities have it, added to what ex
// holds; nothing for an ideal phase.
using Excesses = Arr<Excessvalues, 1, Maxem>;

void Excessof(const Solutionphaserecord& ph, const Xvector& x, int32_t offset, double p, double t, Excesses& ex) {
  if (ph.model == 0) return;
  Mixingwork w;
  Mixingsetup(ph, x, offset, 0, p, t, w);
  for (int32_t k = 1; k <= ph.nem; ++k) Addexcess(ph, w, k, 0, p, t, ex[k]);
}
}  // namespace

void Calcgphase(const Phaseflags& inphase, const Xvector& x, double p, double t, double xco2, double xh2o,
                Phasevalues& g, int32_t& n) {
  n = 0;
  const double rt = Rgas * t;
  Eachsolution(inphase, [&](int32_t phase, const Solutionphaserecord& ph, int32_t offset) {
    Emvalues prop, act;
    Proportions(ph, x, offset, prop);
    Idealactivities(ph, x, offset, "calcgterm", act);
    Excesses ex;
    Excessof(ph, x, offset, p, t, ex);
    double sum = 0.0;
    for (int32_t k = 1; k <= ph.nem; ++k) {
      double gk = 0.0;
      if (!Pelmo()) Gem(phase, k, p, t, xco2, xh2o, 0.0, gk);
      if (act[k] <= 0.0) Errorexit("calcgphase", "ln<=0", 1);
      const double mu = rt * std::log(act[k]) + ex[k].g;
      sum = sum + prop[k] * (gk + mu);
    }
    g[++n] = sum;
  });
  if (Pelmo()) return;
  for (int32_t i = 1; i <= Np0; ++i) {
    if (!inphase[Npss + i]) continue;
    double gi = 0.0;
    Gem(i, 0, p, t, xco2, xh2o, 0.0, gi);
    const float a = (*Prec0)[i].activity;
    if (i == Lnaposp)
      gi = gi + rt * Logconv * Fixedlna;
    else if (a != 1.0f)
      gi = gi + rt * std::log(static_cast<double>(a));
    g[++n] = gi;
  }
}

void Calcvphase(const Phaseflags& inphase, const Xvector& x, double p, double t, double xco2, double xh2o,
                Phasevalues& v, int32_t& n) {
  n = 0;
  Eachsolution(inphase, [&](int32_t phase, const Solutionphaserecord& ph, int32_t offset) {
    Emvalues prop;
    Proportions(ph, x, offset, prop);
    Excesses ex;
    Excessof(ph, x, offset, p, t, ex);
    double sum = 0.0;
    for (int32_t k = 1; k <= ph.nem; ++k) {
      const double vk = Gdifference(phase, k, p + Pstep, t, p, t, xco2, xh2o) / Pstep;
      sum = sum + prop[k] * (vk + ex[k].gp);
    }
    v[++n] = sum;
  });
  for (int32_t i = 1; i <= Np0; ++i)
    if (inphase[Npss + i]) v[++n] = Gdifference(i, 0, p + Pstep, t, p, t, xco2, xh2o) / Pstep;
}

void Calcsphase(const Phaseflags& inphase, const Xvector& x, double p, double t, double xco2, double xh2o,
                Phasevalues& s, int32_t& n) {
  n = 0;
  Eachsolution(inphase, [&](int32_t phase, const Solutionphaserecord& ph, int32_t offset) {
    Emvalues prop, act;
    Proportions(ph, x, offset, prop);
    Idealactivities(ph, x, offset, "calcsphase", act);
    Excesses ex;
    for (int32_t k = 1; k <= ph.nem; ++k) {
      // An ideal activity that is not positive has no logarithm: stopped here
      // as in the Gibbs energy, instead of giving a non-number.
      if (act[k] <= 0.0) Errorexit("calcsphase", "ln<=0", 1);
      ex[k].gt = Rgas * std::log(act[k]);
    }
    Excessof(ph, x, offset, p, t, ex);
    double sum = 0.0;
    for (int32_t k = 1; k <= ph.nem; ++k) {
      const double sk = Gdifference(phase, k, p, t, p, t + Tstep, xco2, xh2o);
      sum = sum + prop[k] * (sk - ex[k].gt);
    }
    s[++n] = sum;
  });
  for (int32_t i = 1; i <= Np0; ++i)
    if (inphase[Npss + i]) s[++n] = Gdifference(i, 0, p, t, p, t + Tstep, xco2, xh2o);
}

void Makephase(int32_t em, Phasecomposition& comp) {
  const int32_t phase = Em2ss[em];
  const int32_t offset = Em2x[em];
  const Solutionphaserecord& ph = (*Prec1)[phase];
  for (int32_t j = 1; j <= Nuv; ++j) comp[j] = 0.0;
  for (int32_t k = 1; k <= ph.nem; ++k) {
    const double pk = Substerm(ph.prop[k], X, offset);
    for (int32_t j = 1; j <= Nuv; ++j)
      comp[j] = comp[j] + static_cast<double>(ph.ems[k].comp[j]) * pk / static_cast<double>(Compdiv[j]);
  }
}

}  // namespace kd
