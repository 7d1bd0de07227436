#include "solver/activities.h"

#include <cmath>
#include <cstdio>

#include "axcoding/sfexpr.h"
#include "engine/mixing.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/poison.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

// The site fractions of one phase and their derivatives by its variables.
struct Sitework {
  Mixvalues sf;
  Mixtable dsf;  // [site fraction][variable]
};

// The work areas of every call, kept between calls and reused from phase to
// phase: each phase fills the site fractions, proportions and parameters of
// its own site fractions, end-members, variables and interaction terms before
// it reads them, so nothing needs clearing.
Sitework Sites;
Mixingwork Mixwork;

// The diagnostic on the standard output before the stop on a site fraction
// of 0 or below.
[[noreturn]] void Sitefractionstop(const Solutionphaserecord& rec, int32_t j, int32_t factor, int32_t f, double s) {
  Str255 line;
  Addstr(rec.phname, 6, line);
  Addstr(rec.ems[j].emname, 5, line);
  Addint(static_cast<float>(factor), 3, line);
  Addstr(" ", 0, line);
  Addint(static_cast<float>(f), 3, line);
  Addstr(" ", 0, line);
  char number[32];
  std::snprintf(number, sizeof number, "%12.4E", s);
  Addstr(number, 0, line);
  Putstr(1, line, 1, Toscreen);
  Errorexit("calca", "ln <= 0", 1);
}

}  // namespace

void Calcasolver(Evaluation& ev) {
  const double p = ev.p;
  const double t = ev.t;
  const double rt = Rgas * t;
  Sitework& sites = Sites;
  Mixingwork& w = Mixwork;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i]) continue;
    const Solutionphaserecord& rec = (*Prec1)[Em2ss[i]];
    const int32_t n = rec.nem;
    const int32_t nv = rec.nvar;
    const int32_t o = Em2x[i];
    const int32_t model = rec.model;
    Poison(sites.sf, sites.dsf, w.p, w.dp, w.wa, w.wb, w.wc, w.aa, w.ab, w.ac, w.alpha, w.phi, w.dphidt, w.dphidp,
           w.dphidx);

    for (int32_t f = 1; f <= rec.nsf; ++f) {
      sites.sf[f] = Substerm(rec.sfexpr[f], ev.x, o);
      for (int32_t v = 1; v <= nv; ++v) sites.dsf[f][v] = Substerm(rec.dsfdx[f][v], ev.x, o);
    }
    if (model != 0) Mixingsetup(rec, ev.x, o, nv, p, t, w);

    for (int32_t j = 1; j <= n; ++j) {
      const int32_t e = i + j - 1;
      const Endmemberrecord& em = rec.ems[j];

      double aid = em.tmfconst;
      for (int32_t k = 1; k <= em.ntmf; ++k) {
        const Tmfterm& term = em.tmf[k];
        const double s = sites.sf[term.sfindex];
        if (s <= 0) Sitefractionstop(rec, j, k, term.sfindex, s);
        if (term.powden == 1 && term.pownum == 1)
          aid = aid * s;
        else if (term.powden == 1)
          aid = aid * Topower(s, term.pownum);
        else
          aid = aid * Topower(s, static_cast<double>(term.pownum) / term.powden);
      }

      Excessvalues excess;
      if (model != 0) {
        Addexcess(rec, w, j, nv, p, t, excess);
        Activity[e] = aid * std::exp(excess.g / rt);
      } else {
        Activity[e] = aid;
      }

      for (int32_t v = 1; v <= nv; ++v) {
        double d = 0.0;
        for (int32_t k = 1; k <= em.ntmf; ++k) {
          const Tmfterm& term = em.tmf[k];
          d = d + (static_cast<double>(term.pownum) / term.powden) * sites.dsf[term.sfindex][v] /
                      sites.sf[term.sfindex];
        }
        ev.Drtlnadx[e][o + v - 1] = model == 0 ? rt * d : rt * d + excess.gx[v];
      }

      if (aid <= 0) Errorexit("calca", "ln<=0", 1);
      ev.Drtlnadt[e] = Rgas * std::log(aid) + excess.gt;
      ev.Drtlnadp[e] = excess.gp;
    }
  }
}

}  // namespace kd
