#include "solver/activities.h"

#include <cmath>
#include <cstdio>

#include "axcoding/sfexpr.h"
#include "engine/fluideos.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "numerics/intmath.h"

namespace kd {

namespace {

using Emvalues = Arr<double, 1, Maxem>;
using Emtable = Arr2<double, 1, Maxem, 1, Maxem>;
using Wvalues = Arr<double, 1, Maxw>;

// What one phase's end-members share at the point: site fractions,
// proportions, the mixing parameters linear in T and P, and for the
// asymmetric model the sizes and volume fractions.
struct Phasework {
  Emvalues sf;
  Emtable dsf;  // [site fraction][variable]
  Emvalues p;
  Emtable dp;   // [end-member][variable]
  Wvalues wa, wb, wc;
  Emvalues aa, ab, ac;
  Emvalues alpha;
  Emvalues phi, dphidt, dphidp;
  Emtable dphidx;  // [end-member][variable]
};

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
Volumes Fluidvolumes(Props props, double p, double t) {
  Volumes out;
  out.dt = Fluidtstep(p, t, 0.1);
  out.dp = Fluidpstep(p, t, 0.001);
  double rtlnf;
  props(p, t, out.v, rtlnf);
  props(p, t + out.dt, out.vt, rtlnf);
  props(p + out.dp, t, out.vp, rtlnf);
  return out;
}

// Size j divided by the volume of H2O, linearised in T and P about the point.
void Sizeoverwater(Phasework& w, int32_t j, const Volumes& h, double p, double t) {
  const double a = w.aa[j] + w.ab[j] * t + w.ac[j] * p;
  const double at = w.aa[j] + w.ab[j] * (t + h.dt) + w.ac[j] * p;
  const double ap = w.aa[j] + w.ab[j] * t + w.ac[j] * (p + h.dp);
  w.ab[j] = (at / h.vt - a / h.v) / h.dt;
  w.ac[j] = (ap / h.vp - a / h.v) / h.dp;
  w.aa[j] = a / h.v - w.ab[j] * t - w.ac[j] * p;
}

void Fluidparameters(const Solutionphaserecord& rec, Phasework& w, double p, double t) {
  const int32_t n = rec.nem;
  if ((Fluidtype == 3 && rec.phname == "fluid") || (Fluidtype == 7 && rec.phname == "aq")) {
    const Volumes h = Fluidvolumes(H2oprops, p, t);
    const Volumes c = Fluidvolumes(Co2props, p, t);
    const double wv = 10.5 * (1.0 / h.v + 1.0 / c.v);
    w.wb[1] = 10.5 * ((1.0 / h.vt - 1.0 / h.v) + (1.0 / c.vt - 1.0 / c.v)) / h.dt;
    w.wc[1] = 10.5 * ((1.0 / h.vp - 1.0 / h.v) + (1.0 / c.vp - 1.0 / c.v)) / h.dp;
    w.wa[1] = wv - w.wb[1] * t - w.wc[1] * p;
    w.aa[1] = 1.0;
    w.ab[1] = 0.0;
    w.ac[1] = 0.0;
    const double rho = c.v / h.v;
    w.ab[2] = (c.vt / h.vt - rho) / h.dt;
    w.ac[2] = (c.vp / h.vp - rho) / h.dp;
    w.aa[2] = rho - w.ab[2] * t - w.ac[2] * p;
    for (int32_t j = 3; j <= n; ++j) Sizeoverwater(w, j, h, p, t);
  } else if (Fluidtype == 6 && rec.phname == "aq") {
    const Volumes h = Fluidvolumes(H2oprops, p, t);
    w.aa[1] = 1.0;
    w.ab[1] = 0.0;
    w.ac[1] = 0.0;
    for (int32_t j = 2; j <= n; ++j) Sizeoverwater(w, j, h, p, t);
  }
}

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
  Phasework w;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (!Startss[i]) continue;
    const Solutionphaserecord& rec = (*Prec1)[Em2ss[i]];
    const int32_t n = rec.nem;
    const int32_t nv = rec.nvar;
    const int32_t o = Em2x[i];
    const int32_t model = rec.model;
    const bool aqphase = rec.phname == "aq";

    for (int32_t f = 1; f <= rec.nsf; ++f) {
      w.sf[f] = Substerm(rec.sfexpr[f], ev.x, o);
      for (int32_t v = 1; v <= nv; ++v) w.dsf[f][v] = Substerm(rec.dsfdx[f][v], ev.x, o);
    }

    if (model != 0) {
      for (int32_t j = 1; j <= n; ++j) {
        w.p[j] = Substerm(rec.prop[j], ev.x, o);
        for (int32_t v = 1; v <= nv; ++v) w.dp[j][v] = Substerm(rec.dpdx[j][v], ev.x, o);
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
      if (model == 2) {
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
    }
    // The mixing variables of the model: proportions or volume fractions.
    const Emvalues& z = model == 2 ? w.phi : w.p;

    for (int32_t j = 1; j <= n; ++j) {
      const int32_t e = i + j - 1;
      const Endmemberrecord& em = rec.ems[j];

      double aid = em.tmfconst;
      for (int32_t k = 1; k <= em.ntmf; ++k) {
        const Tmfterm& term = em.tmf[k];
        const double s = w.sf[term.sfindex];
        if (s <= 0) Sitefractionstop(rec, j, k, term.sfindex, s);
        if (term.powden == 1 && term.pownum == 1)
          aid = aid * s;
        else if (term.powden == 1)
          aid = aid * Topower(s, term.pownum);
        else
          aid = aid * Topower(s, static_cast<double>(term.pownum) / term.powden);
      }

      double g = 0.0, gt = 0.0, gp = 0.0;
      Emvalues gx;  // the excess term's derivatives by the phase's variables
      if (model != 0) {
        for (int32_t m = 1; m <= rec.nnonzero; ++m) {
          const int32_t k = rec.nonzero[m].windex;
          const int32_t im = rec.nonzero[m].em1;
          const int32_t jm = rec.nonzero[m].em2;
          const double wv = w.wa[k] + w.wb[k] * t + w.wc[k] * p;
          const double q = (j == im ? 1.0 : 0.0) - z[im];
          const double r = (j == jm ? 1.0 : 0.0) - z[jm];
          double wm, dwdt, dwdp;
          if (model == 2) {
            const double sm = w.alpha[im] + w.alpha[jm];
            wm = 2.0 * wv * w.alpha[j] / sm;
            dwdt = 2.0 * w.wb[k] * w.alpha[j] / sm +
                   2.0 * wv * (w.ab[j] * sm - w.alpha[j] * (w.ab[im] + w.ab[jm])) / (sm * sm);
            dwdp = 2.0 * w.wc[k] * w.alpha[j] / sm +
                   2.0 * wv * (w.ac[j] * sm - w.alpha[j] * (w.ac[im] + w.ac[jm])) / (sm * sm);
            gt = gt + (q * w.dphidt[jm] + r * w.dphidt[im]) * wm - q * r * dwdt;
            gp = gp + (q * w.dphidp[jm] + r * w.dphidp[im]) * wm - q * r * dwdp;
          } else {
            wm = wv;
            dwdt = w.wb[k];
            dwdp = w.wc[k];
            gt = gt - q * r * dwdt;
            gp = gp - q * r * dwdp;
          }
          g = g - q * r * wm;
          // The aqueous species' standard state rests on its interaction with
          // water, end-member 1.
          if (aqphase && em.aqcp != 0.0f && im == 1 && jm == j) {
            g = g - wm;
            gt = gt - dwdt;
            gp = gp - dwdp;
          }
          for (int32_t v = 1; v <= nv; ++v) {
            const double dzi = model == 2 ? w.dphidx[im][v] : w.dp[im][v];
            const double dzj = model == 2 ? w.dphidx[jm][v] : w.dp[jm][v];
            gx[v] = gx[v] + (r * dzi + q * dzj) * wm;
          }
        }
        Activity[e] = aid * std::exp(g / rt);
      } else {
        Activity[e] = aid;
      }

      for (int32_t v = 1; v <= nv; ++v) {
        double d = 0.0;
        for (int32_t k = 1; k <= em.ntmf; ++k) {
          const Tmfterm& term = em.tmf[k];
          d = d + (static_cast<double>(term.pownum) / term.powden) * w.dsf[term.sfindex][v] / w.sf[term.sfindex];
        }
        ev.Drtlnadx[e][o + v - 1] = model == 0 ? rt * d : rt * d + gx[v];
      }

      if (aid <= 0) Errorexit("calca", "ln<=0", 1);
      ev.Drtlnadt[e] = Rgas * std::log(aid) + gt;
      ev.Drtlnadp[e] = gp;
    }
  }
}

}  // namespace kd
