/*
 * Finds one average pressure at a given temperature, or one average temperature at a given
 * pressure, from all reactions of the set. Avv finds each reaction's root in the window and
 * chooses one root per reaction. It maps the enthalpy and ln K covariances onto those roots
 * through the factors c and d, then takes their generalised least-squares mean, sd and fit (sqrt
 * MSWD). At the middle of the listed values, Diagnostics may replace that result with a regression
 * through the origin and print what doubling each end-member's ln a uncertainty changes.
 * Criticalfit gives the threshold both use.
 */
#include "avpt/averagepandt.h"

#include <cmath>

#include "avpt/cells.h"
#include "avpt/reactioncov.h"
#include "control/controlrecords.h"
#include "control/windowchecks.h"
#include "engine/reactiondg.h"
#include "engine/rootfinder.h"
#include "engine/thermoconst.h"
#include "io/channels.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "io/numformat.h"
#include "model/capacities.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/units.h"
#include "model/valuelists.h"
#include "numerics/svd.h"

namespace kd {

namespace {

// A pressure with 2 decimals, or a temperature in degrees C as a whole number.
void Addaverage(bool avp, double x, int32_t width, Str255& line) {
  if (avp)
    Addfixedcell(x, 2, width, line);
  else
    Addwholecell(Celsius(x), width, line);
}

// An sd is a difference, so a temperature sd prints in kelvin with no conversion to Celsius.
void Addsd(bool avp, double x, int32_t width, Str255& line) {
  if (avp)
    Addfixedcell(x, 2, width, line);
  else
    Addwholecell(x, width, line);
}

// Quotients left undefined by Ratio are reported as 0.
void Keepfinite(double& x) {
  if (!std::isfinite(x)) x = 0;
}

// The estimates of the reactions written as a regression through the origin
// of one whitened point per uncertain quantity, the averages it gives, and
// what doubling each end-member's ln a uncertainty would do. Replaces av, sd
// and fit.
void Diagnostics(bool avp, double critical, const Reactionvector& xk, const Reactionvector& c,
                 const Reactionvector& d, double& av, double& sd, double& fit) {
  Emplaces em;
  Pseudoinverse pinv;
  Regressionvector hat;
  // d already carries the temperature.
  const int32_t n = Whiteneddesign(c, d, 1.0, false, em, pinv, hat);

  Regressionvector xa, ya;
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  // For each whitened point, x sums the pseudo-inverse column over the reactions and y sums it
  // weighted by the estimates; av is then the slope of y on x through the origin, sxy/sxx.
  for (int32_t a = 1; a <= 2 * n; ++a) {
    xa[a] = 0.0;
    ya[a] = 0.0;
    for (int32_t i = 1; i <= Nr; ++i) {
      xa[a] = xa[a] + pinv[i][a];
      ya[a] = ya[a] + pinv[i][a] * xk[i];
    }
    sxy = sxy + xa[a] * ya[a];
    sxx = sxx + xa[a] * xa[a];
    syy = syy + ya[a] * ya[a];
  }
  av = Ratio(sxy, sxx);
  // The residual sum of squares of that fit is syy - av*sxy; with one unknown it has Nr-1 degrees
  // of freedom.
  const double ss = syy - av * sxy;
  fit = Root(ss / (Nr - 1));
  // The sd is scaled by the fit only when the fit exceeds 1, the same rule as the weighted mean.
  sd = Ratio(1.0, std::sqrt(sxx));
  if (fit > 1) sd = sd * fit;

  Regressionvector h, lev, e;
  // For each point, h is its pull on av, lev its leverage x^2/sxx and e its residual.
  for (int32_t a = 1; a <= 2 * n; ++a) {
    h[a] = Ratio(xa[a], sxx);
    lev[a] = xa[a] * h[a];
    e[a] = xa[a] * av - ya[a];
  }

  const char* const quantity = avp ? "P" : "T";
  Putstr(1, avp ? "corresponding average P" : "corresponding average T", 1, Toresults);
  Wstr = "     ";
  Addstr(avp ? "avP" : "avT", 7, Wstr);
  Addstr("sd", 7, Wstr);
  Addstr("fit", 6, Wstr);
  Putstr(1, Wstr, 1, Toresults);
  Wstr.clear();
  Addstr("lsq", -5, Wstr);
  Addaverage(avp, av, 7, Wstr);
  Addsd(avp, sd, 7, Wstr);
  Addfixedcell(fit, 2, 6, Wstr);
  Putstr(0, Wstr, 2, Toresults);
  Putstr(0, avp ? "diagnostics on this average P" : "diagnostics on this average T", 2, Toresults);
  Putstr(0,
         "for 95% confidence, fit (= sd(fit) = sqrt(MSWD)) < " + Real2str(static_cast<float>(critical), 2, true) +
             " (but larger may be OK)",
         2, Toresults);
  Putstr(0, "column:", 1, Toresults);
  Putstr(0, "1-3: result of doubling the uncertainty on ln a.", 1, Toresults);
  Putstr(0, "4: e* = ln a residuals normalised to sd(ln a) : |e*| >2.5 suspect?", 1, Toresults);
  Putstr(0, "5: hat = diagonal elements of the hat matrix : ", 0, Toresults);
  Putstr(0, "hat >" + Hatlimit(n) + " influential.", 1, Toresults);
  Putstr(0, "6-7: observed and calculated activities of endmembers.", 1, Toresults);
  Putstr(0, "8-9: regression-through-origin x,y values", 2, Toresults);
  Wstr.clear();
  Addstr("", 8, Wstr);
  Addstr(quantity, 7, Wstr);
  Addstr("sd", 7, Wstr);
  Addstr("fit", 7, Wstr);
  Addstr("e*", 7, Wstr);
  Addstr("hat", 6, Wstr);
  Addstr("a(obs)", 10, Wstr);
  Addstr("a(calc)", 10, Wstr);
  Addstr("x", 7, Wstr);
  Addstr("y", 7, Wstr);
  Putstr(0, Wstr, 1, Toresults);

  for (int32_t a = 1; a <= n; ++a) {
    const int32_t i = n + a;  // the ln a row of the end-member
    const int32_t j = em[a];
    const double g = Doublinggain(lev[i], hat[i]);
    // Doubling this point's uncertainty moves the slope by -g e h and adds g e^2 to the residual
    // sum of squares.
    const double avdoubled = av - g * e[i] * h[i];
    const double fitdoubled = Root((e[i] * e[i] * g + ss) / (Nr - 1));
    double sddoubled = Root(Ratio(1.0, sxx) - h[i] * h[i] * g);
    if (fit > 1) sddoubled = sddoubled * fitdoubled;
    // The calculated activity is the observed ln a moved by e standard deviations.
    const double acalc = std::exp(std::log(Activity[j]) + std::sqrt(Varlna[j]) * e[i]);
    Wstr.clear();
    Addstr(Name[j], 8, Wstr);
    Addaverage(avp, avdoubled, 7, Wstr);
    Addsd(avp, sddoubled, 7, Wstr);
    Addfixedcell(fitdoubled, 2, 7, Wstr);
    Addfixedcell(e[i], 1, 7, Wstr);
    Addfixedcell(lev[i], 2, 6, Wstr);
    Addsignificantcell(Activity[j], 10, Wstr);
    Addsignificantcell(acalc, 10, Wstr);
    Addfixedcell(xa[i], 2, 7, Wstr);
    Addfixedcell(ya[i], 2, 7, Wstr);
    Putstr(0, Wstr, 1, Toresults);
  }
}

}  // namespace

// The table covers 1 to 10 degrees of freedom; any other f, including f below 1, gets 1.34. For
// example, 4 reactions in Avv give f = 3 and 1.61.
double Criticalfit(int32_t f) {
  static constexpr double Table[10] = {1.96, 1.73, 1.61, 1.54, 1.49, 1.45, 1.42, 1.39, 1.37, 1.35};
  return f >= 1 && f <= 10 ? Table[f - 1] : 1.34;
}

void Avv(double x, double xco2, double xh2o, double& av, double& sd, double& fit) {
  if (Controlio.memorysniff) Memorysniffer("avP/T");
  const bool avp = Avmode == Averagingp;
  const int32_t kind = avp ? Windowp : Windowt;
  // Averaging one quantity leaves Nr-1 degrees of freedom.
  const double critical = Criticalfit(Nr - 1);

  // The roots of every reaction, the first in the window and possibly a second.
  Reactionvector x1, x2, der1, der2;
  Arr<bool, 1, Maxavreactions> secondout;
  for (int32_t k = 1; k <= Nr; ++k) {
    double dgdp1, dgdp2, dgdt1, dgdt2;
    if (avp) {
      Pcalc(k, x, xco2, xh2o, Fixedlna, false, x1[k], x2[k], dgdp1, dgdp2, dgdt1, dgdt2);
      der1[k] = dgdp1;
      der2[k] = dgdp2;
    } else {
      Tcalc(k, x, xco2, xh2o, Fixedlna, false, x1[k], x2[k], dgdp1, dgdp2, dgdt1, dgdt2);
      der1[k] = dgdt1;
      der2[k] = dgdt2;
    }
    // A reaction with no first root in the window stops the whole average, with av, sd and fit all
    // 0.
    if (!Inrange(x1[k], kind)) {
      Putstr(1, "cannot be calculated - not all in range .. . ", 1, Toscreenlog);
      av = 0;
      sd = 0;
      fit = 0;
      return;
    }
    // If the second root lies outside the window, the first root is the only choice for that
    // reaction.
    secondout[k] = !Inrange(x2[k], kind);
  }
  Calcvarlna(Fixedt, xco2, xh2o);

  // Where two roots lie in the window the one nearer the single roots is taken
  // (the middle of the window when there are none, or only single roots).
  int32_t singles = 0;
  double sum = 0.0;
  for (int32_t k = 1; k <= Nr; ++k)
    if (secondout[k]) {
      ++singles;
      sum = sum + x1[k];
    }
  // For example, single roots at 5.0 and 7.0 kbar give a start of 6.0, so a reaction with roots 9
  // and 4 takes 4.
  const double start = singles > 0 && singles < Nr ? sum / singles : (avp ? Fixedp : Fixedt);
  Reactionvector xk, c, d;
  const double td = avp ? x : Fixedt;
  for (int32_t k = 1; k <= Nr; ++k) {
    xk[k] = x1[k];
    double der = der1[k];
    if (!secondout[k] && std::fabs(x2[k] - start) < std::fabs(x1[k] - start)) {
      xk[k] = x2[k];
      der = der2[k];
    }
    // c turns an enthalpy uncertainty into a root uncertainty as -1/(dG/dx). d does the same for
    // ln K through R times the temperature: x when averaging P, otherwise Fixedt.
    c[k] = Ratio(-1.0, der);
    d[k] = Rgas * td * c[k];
  }

  Reactioncov covrh, covrk;
  Calccov(covrh, covrk);

  // Middle means x lies within 1 K of the middle listed temperature, or within 0.01 kbar of the
  // middle listed pressure; Nlt = 5 gives the third entry.
  bool middle = avp ? std::fabs(x - Lt[Nlt / 2 + 1]) < 1.0 : std::fabs(x - Lp[Nlp / 2 + 1]) < 0.01;

  // The weighted mean is skipped only at the middle with diagnostics set to yes; Diagnostics then
  // supplies the result.
  if (!middle || Control2.diagnostics != Yes) {
    Matrix20 v, w;
    for (int32_t k = 1; k <= Nr; ++k)
      for (int32_t m = k; m <= Nr; ++m) {
        // The root covariance is the enthalpy part scaled by c plus the ln K part scaled by d,
        // filled symmetrically.
        v[k][m] = covrh[k][m] * c[k] * c[m] + covrk[k][m] * d[k] * d[m];
        v[m][k] = v[k][m];
      }
    Posdefinvert(v, w, Nr);
    double sumw = 0.0, sumxw = 0.0;
    for (int32_t i = 1; i <= Nr; ++i)
      for (int32_t j = 1; j <= Nr; ++j) {
        sumxw = sumxw + xk[i] * w[j][i];
        sumw = sumw + w[i][j];
      }
    // av = (1'Wx)/(1'W1), where W is the inverse of the root covariance.
    av = Ratio(sumxw, sumw);
    double mswd = 0.0;
    for (int32_t i = 1; i <= Nr; ++i)
      for (int32_t j = 1; j <= Nr; ++j) mswd = mswd + (xk[i] - av) * (xk[j] - av) * w[i][j];
    mswd = mswd / (Nr - 1);
    // A negative MSWD or a non-positive weight sum leaves sd and fit at 0 and keeps the middle
    // flag for the diagnostics.
    if (mswd >= 0 && sumw > 0) {
      fit = std::sqrt(mswd);
      sd = 1.0 / std::sqrt(sumw);
      if (fit > 1) sd = sd * fit;
      // A fit that passes cancels the diagnostics, even at the middle.
      if (fit <= critical) middle = false;
    } else {
      sd = 0;
      fit = 0;
    }
  }

  if (middle) Diagnostics(avp, critical, xk, c, d, av, sd, fit);
  Keepfinite(av);
  Keepfinite(sd);
  Keepfinite(fit);
}

}  // namespace kd
