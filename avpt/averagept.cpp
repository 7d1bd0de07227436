#include "avpt/averagept.h"

#include <cmath>

#include "avpt/averagepandt.h"
#include "avpt/cells.h"
#include "avpt/reactioncov.h"
#include "control/controlrecords.h"
#include "engine/reactiondg.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/capacities.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/units.h"
#include "numerics/svd.h"

namespace kd {

namespace {

// Steps below these count as settled (strictly), from the third pass on.
constexpr double Settledt = 0.1;   // K
constexpr double Settledp = 0.01;  // kbar
constexpr int32_t Firstsettledpass = 3;
// The lines are renewed at the estimate of the first passes only.
constexpr int32_t Linearisedpasses = 2;

// The lines of the reactions and their adjusted forms, the estimate's weights
// and the sums of the last pass.
struct Passstate {
  Reactionvector a, b, a0, b0, c, d, r;
  Reactioncov covrh, covrk;
  Matrix20 w;
  double s1 = 0, s2 = 0, s3 = 0;
};

// Every reaction as a line P = a + b T at (p, t), with the factors that turn
// its enthalpy and ln K uncertainties into uncertainties of P.
void Linearise(Passstate& s, double p, double t, double xco2, double xh2o) {
  Calcvarlna(t, xco2, xh2o);
  for (int32_t k = 1; k <= Nr; ++k) {
    double dv, dgdt, dg;
    Calcdmu(k, p, t, xco2, xh2o, Fixedlna, dv, dgdt, dg);
    s.a[k] = -((dg - dv * p) - dgdt * t) / dv;
    s.b[k] = -dgdt / dv;
    s.a0[k] = s.a[k];
    s.b0[k] = s.b[k];
    s.c[k] = -1.0 / dv;
    s.d[k] = Rgas * s.c[k];
  }
  Calccov(s.covrh, s.covrk);
}

// One pass at the estimate (p, t): the weights, the step, the adjusted lines
// and the new estimate.
void Onepass(Passstate& s, double& p, double& t, double& dp, double& dt) {
  Matrix20 v;
  for (int32_t k = 1; k <= Nr; ++k)
    for (int32_t m = k; m <= Nr; ++m) {
      v[k][m] = s.covrh[k][m] * s.c[k] * s.c[m] + t * t * s.d[k] * s.covrk[k][m] * s.d[m];
      v[m][k] = v[k][m];
    }
  Posdefinvert(v, s.w, Nr);
  const auto& w = s.w;

  s.s1 = 0;
  s.s2 = 0;
  s.s3 = 0;
  for (int32_t k = 1; k <= Nr; ++k)
    for (int32_t m = 1; m <= Nr; ++m) {
      s.s1 = s.s1 + w[k][m];
      s.s2 = s.s2 - w[k][m] * s.b0[m];
      s.s3 = s.s3 + s.b0[k] * w[k][m] * s.b0[m];
    }
  for (int32_t m = 1; m <= Nr; ++m) s.r[m] = (s.a[m] - p) + s.b[m] * t;
  double y1 = 0, y2 = 0;
  for (int32_t k = 1; k <= Nr; ++k)
    for (int32_t m = 1; m <= Nr; ++m) {
      y1 = y1 + w[k][m] * s.r[m];
      y2 = y2 - s.b0[k] * w[k][m] * s.r[m];
    }
  Avptstep(s.s1, s.s2, s.s3, y1, y2, dp, dt);

  Reactionvector e, da, db;
  for (int32_t l = 1; l <= Nr; ++l) e[l] = (p + dp) - ((t + dt) * s.b0[l] + s.a0[l]);
  for (int32_t k = 1; k <= Nr; ++k) {
    da[k] = 0;
    db[k] = 0;
    for (int32_t m = 1; m <= Nr; ++m)
      for (int32_t l = 1; l <= Nr; ++l) {
        da[k] = da[k] + s.covrh[k][m] * s.c[k] * s.c[m] * w[m][l] * e[l];
        db[k] = db[k] + t * s.d[k] * s.covrk[k][m] * s.d[m] * w[m][l] * e[l];
      }
  }
  t = t + dt;
  p = p + dp;
  for (int32_t k = 1; k <= Nr; ++k) {
    s.a0[k] = s.a0[k] + da[k];
    s.b0[k] = s.b0[k] + db[k];
  }
}

// The estimate written as regressions of whitened points, one per uncertain
// quantity, and what doubling each end-member's ln a uncertainty would do.
void Diagnostics(const Passstate& s, double critical, double p, double t, double sdp, double sdt, double cor,
                 double fit, double scale) {
  auto& u = *Usvd;
  auto& v = *Vsvd;

  // The lines' d lacks the temperature: the ln a rows take the final estimate's.
  Emplaces em;
  Pseudoinverse pinv;
  Regressionvector hat;
  const int32_t n = Whiteneddesign(s.c, s.d, t, true, em, pinv, hat);
  Regressionvector estar;

  // The residuals in units of their uncertainties, and the P-T regression on
  // them.
  for (int32_t a = 1; a <= 2 * n; ++a) {
    double sum = 0.0, slope = 0.0, residual = 0.0;
    for (int32_t i = 1; i <= Nr; ++i) {
      sum = sum + pinv[i][a];
      slope = slope + pinv[i][a] * s.b0[i];
      residual = residual + pinv[i][a] * s.r[i];
    }
    estar[a] = residual;
    u[a][1] = -sum;
    u[a][2] = slope;
  }
  Putstr(0, "svd3 ... ", 1, Toscreenlog);
  Calcsvd(2 * n, 2);
  Regressionvector pp, pt, hat2;
  double ss2 = 0.0;
  for (int32_t a = 1; a <= 2 * n; ++a) {
    pp[a] = 0.0;
    pt[a] = 0.0;
    hat2[a] = 0.0;
    for (int32_t k = 1; k <= 2; ++k)
      if (Ssvd[k] > 0) {
        pp[a] = pp[a] + v[1][k] * u[a][k] / Ssvd[k];
        pt[a] = pt[a] + v[2][k] * u[a][k] / Ssvd[k];
        hat2[a] = hat2[a] + u[a][k] * u[a][k];
      }
    ss2 = ss2 + estar[a] * estar[a];
  }

  Putstr(1, "Single end-member diagnostic information", 2, Toresults);
  Putstr(0, "avP, avT, sd's, cor, fit are result of doubling the uncertainty on ln a : ", 1, Toresults);
  Putstr(0, "a ln a suspect if any are v different from lsq values.", 1, Toresults);
  Putstr(0, "e* are ln a residuals normalised to ln a uncertainties :", 1, Toresults);
  Putstr(0, "large absolute values, say >2.5, point to suspect info. ", 1, Toresults);
  Putstr(0, "hat are the diagonal elements of the hat matrix : ", 1, Toresults);
  Putstr(0, "large values, say >" + Hatlimit(n) + ", point to influential data. ", 1, Toresults);
  Putstr(0, "For 95% confidence, fit (= sd(fit)) < " + Real2str(static_cast<float>(critical), 2, true), 1,
         Toresults);
  Putstr(0, "however a larger value may be OK - look at the diagnostics!", 2, Toresults);

  Wstr.clear();
  Addstr("", 8, Wstr);
  Addstr("avP", 7, Wstr);
  Addstr("sd", 6, Wstr);
  Addstr("avT", 7, Wstr);
  Addstr("sd", 6, Wstr);
  Addstr("cor", 6, Wstr);
  Addstr("fit", 6, Wstr);
  Putstr(0, Wstr, 1, Toresults);
  Wstr.clear();
  Addstr("lsq", 8, Wstr);
  Addfixedcell(p, 1, 7, Wstr);
  Addfixedcell(sdp, 1, 6, Wstr);
  Addwholecell(Celsius(t), 7, Wstr);
  Addwholecell(sdt, 6, Wstr);
  Addfixedcell(cor, 3, 6, Wstr);
  Addfixedcell(fit, 2, 6, Wstr);
  Putstr(0, Wstr, 2, Toresults);

  Wstr.clear();
  Addstr("", 8, Wstr);
  Addstr("P", 7, Wstr);
  Addstr("sd(P)", 7, Wstr);
  Addstr("T", 7, Wstr);
  Addstr("sd(T)", 7, Wstr);
  Addstr("cor", 7, Wstr);
  Addstr("fit", 7, Wstr);
  Addstr("e*", 7, Wstr);
  Addstr("hat", 6, Wstr);
  Putstr(0, Wstr, 1, Toresults);

  for (int32_t a = 1; a <= n; ++a) {
    const int32_t i = n + a;  // the ln a row of the end-member
    const double g = Doublinggain(hat2[i], hat[i]);
    const double pdoubled = p - g * estar[i] * pp[i];
    const double tdoubled = t - g * estar[i] * pt[i];
    const double fitdoubled = Root((estar[i] * estar[i] * g + ss2) / (Nr - 2));
    double sdpdoubled = Root(sdp * sdp / scale - pp[i] * pp[i] * g);
    double sdtdoubled = Root(sdt * sdt / scale - pt[i] * pt[i] * g);
    const double cordoubled = Ratio(cor * sdp * sdt / scale - g * pp[i] * pt[i], sdpdoubled * sdtdoubled);
    if (fitdoubled > 1) {
      sdpdoubled = sdpdoubled * fitdoubled;
      sdtdoubled = sdtdoubled * fitdoubled;
    }
    Wstr.clear();
    Addstr(Name[em[a]], 8, Wstr);
    Addfixedcell(pdoubled, 2, 7, Wstr);
    Addfixedcell(sdpdoubled, 2, 7, Wstr);
    Addwholecell(Celsius(tdoubled), 7, Wstr);
    Addwholecell(sdtdoubled, 7, Wstr);
    Addfixedcell(cordoubled, 3, 7, Wstr);
    Addfixedcell(fitdoubled, 2, 7, Wstr);
    Addfixedcell(estar[i], 2, 7, Wstr);
    Addfixedcell(hat2[i], 2, 6, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace

void Avptstep(double s1, double s2, double s3, double y1, double y2, double& dp, double& dt) {
  if (s2 != 0) {
    dt = (y1 / s1 - y2 / s2) / (s2 / s1 - s3 / s2);
    dp = (y1 - s2 * dt) / s1;
    return;
  }
  // Uncorrelated unknowns: the form above divides by s2.
  const double det = s1 * s3 - s2 * s2;
  dp = Ratio(y1 * s3 - s2 * y2, det);
  dt = Ratio(s1 * y2 - s2 * y1, det);
}

bool Avpt(double xco2, double xh2o, double& p, double& t, double& sdp, double& sdt, double& cor, double& fit) {
  if (Controlio.memorysniff) Memorysniffer("avPT");
  t = Fixedt;
  p = Fixedp;
  const double critical = Criticalfit(Nr - 2);

  Passstate s;
  bool settled = false;
  for (int32_t pass = 1; pass <= Maxavptpasses && !settled; ++pass) {
    if (pass <= Linearisedpasses) Linearise(s, p, t, xco2, xh2o);
    double dp, dt;
    Onepass(s, p, t, dp, dt);
    settled = pass >= Firstsettledpass && std::fabs(dt) < Settledt && std::fabs(dp) < Settledp;
    // An estimate that is no number (parallel lines) has left the window too.
    const bool inside = t <= Thigh && t >= Tlow && p <= Phigh && p >= Plow;
    if (!inside) {
      p = 0;
      t = 0;
      return true;
    }
  }

  double ss = 0;
  for (int32_t k = 1; k <= Nr; ++k)
    for (int32_t m = 1; m <= Nr; ++m) ss = ss + s.r[k] * s.w[k][m] * s.r[m];
  fit = Root(ss / (Nr - 2));
  const double det = s.s1 * s.s3 - s.s2 * s.s2;
  sdp = Root(Ratio(s.s3, det));
  sdt = Root(Ratio(s.s1, det));
  cor = Ratio(-s.s2, Root(s.s1 * s.s3));
  double scale = 1;
  if (fit > 1) {
    scale = fit * fit;
    sdp = fit * sdp;
    sdt = fit * sdt;
  }
  if (fit > critical || Control2.diagnostics == Yes) Diagnostics(s, critical, p, t, sdp, sdt, cor, fit, scale);
  return settled;
}

}  // namespace kd
