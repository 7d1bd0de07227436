/*
 * Computes, for reaction k as row k of R, the standard Gibbs energy change as the sum of
 * coefficient times end-member G, its P and T derivatives by forward differences, and ln Q from
 * Activity and the fluid fractions. Calcdmupart joins them: Dg0parts fills dg and the derivatives
 * asked for, Calclnkreaction gives ln Q, and RT ln Q is added to dg. Calclnklist and Calcvarlna
 * fill the shared arrays Alnk and Varlna from the activities.
 */
#include "engine/reactiondg.h"

#include <cmath>

#include "engine/gem.h"
#include "engine/thermoconst.h"
#include "io/errorexit.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/reactions.h"
#include "model/valuelists.h"

namespace kd {

namespace {

using Coefficientrow = Arr<int32_t, 1, Maxworkem>;

// The sum of coefficient x G over the end-members that take part.
double Sumg(const Coefficientrow& nu, double p, double t, double xco2, double xh2o, double lna) {
  double sum = 0.0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    // End-members with a zero coefficient cost no Gem call.
    if (nu[i] == 0) continue;
    double g;
    Gem(0, i, p, t, xco2, xh2o, lna, g);
    sum = sum + nu[i] * g;
  }
  return sum;
}

// Calcdg0 with the derivatives that are asked for; one not asked for keeps
// its value. Each sum is formed as Calcdg0 forms it, so the values agree to
// the bit.
void Dg0parts(int32_t k, double p, double t, double xco2, double xh2o, double lna, bool wantdv, bool wantdgdt,
              double& dv, double& dgdt, double& dg) {
  if (Controlio.memorysniff) Memorysniffer("");
  if (std::isnan(t)) Errorexit("calcdg0", "T NaN", 1);
  if (t <= 0) Errorexit("calcdg0", "T <= 0 !", 1);
  Coefficientrow nu;
  for (int32_t i = 1; i <= Ncv; ++i) nu[i] = (*R)[k][i];
  dg = Sumg(nu, p, t, xco2, xh2o, lna);
  // Forward difference: at p = 10 kbar, dv = (G(10.001) - G(10)) / 0.001. Each derivative costs
  // one more full sum of Gem calls, so it is made only when asked for.
  if (wantdv) dv = (Sumg(nu, p + 0.001, t, xco2, xh2o, lna) - dg) / 0.001;
  if (wantdgdt) dgdt = (Sumg(nu, p, t + 0.1, xco2, xh2o, lna) - dg) / 0.1;
}

}  // namespace

void Calcdg0(int32_t k, double p, double t, double xco2, double xh2o, double lna, double& dv, double& dgdt,
             double& dg) {
  Dg0parts(k, p, t, xco2, xh2o, lna, true, true, dv, dgdt, dg);
}

void Calclnkreaction(int32_t k, double, double, double xco2, double xh2o, double, double& lnq) {
  const auto& row = (*R)[k];
  lnq = 0.0;
  for (int32_t i = 1; i <= Ncv; ++i) {
    if (row[i] == 0) continue;
    // A participating end-member with activity 0 or below stops the run before the logarithm is
    // taken.
    if (Activity[i] <= 0) Errorexit("calclnk", "ln<=0", 1);
    lnq = lnq + row[i] * std::log(Activity[i]);
  }
  if (Co2pos > 0) {
    const int32_t nu = row[Co2pos];
    // The fluid terms are added only for 0 < x < 1, since x = 0 has no logarithm and x = 1 adds
    // nothing. For example, a coefficient of 2 at xh2o = 0.5 adds 2 ln 0.5, about -1.386.
    if (xco2 > 0 && xco2 < 1 && nu != 0) lnq = lnq + nu * std::log(xco2);
  }
  if (H2opos > 0) {
    const int32_t nu = row[H2opos];
    if (xh2o > 0 && xh2o < 1 && nu != 0) lnq = lnq + nu * std::log(xh2o);
  }
  if (Aqsipos > 0 && H2opos > 0) {
    const int32_t m = Naqsi * row[Aqsipos];
    // The aqueous-silica coefficient, scaled by Naqsi, is taken off with ln xh2o.
    if (xh2o > 0 && xh2o < 1 && m != 0) lnq = lnq - m * std::log(xh2o);
  }
}

void Calcdmupart(int32_t k, double p, double t, double xco2, double xh2o, double lna, bool wantdv, bool wantdgdt,
                 double& dv, double& dgdt, double& dg) {
  double lnq;
  Dg0parts(k, p, t, xco2, xh2o, lna, wantdv, wantdgdt, dv, dgdt, dg);
  Calclnkreaction(k, p, t, xco2, xh2o, lna, lnq);
  // lnq depends on neither T nor P, so d(RT ln Q)/dT is R ln Q and dv needs no correction.
  dg = dg + Rgas * t * lnq;
  if (wantdgdt) dgdt = dgdt + Rgas * lnq;
}

void Calcdmu(int32_t k, double p, double t, double xco2, double xh2o, double lna, double& dv, double& dgdt,
             double& dg) {
  Calcdmupart(k, p, t, xco2, xh2o, lna, true, true, dv, dgdt, dg);
}

double Calcdmuvalue(int32_t k, double p, double t, double xco2, double xh2o, double lna) {
  // One variable serves as both outputs because, with both flags false, neither of them is
  // written.
  double unused = 0, dg;
  Calcdmupart(k, p, t, xco2, xh2o, lna, false, false, unused, unused, dg);
  return dg;
}

void Calclnklist() {
  if (Controlio.memorysniff) Memorysniffer("");
  for (int32_t k = 1; k <= Nr; ++k) {
    const auto& row = (*R)[k];
    double sum = 0.0;
    for (int32_t i = 1; i <= Ncv; ++i) {
      if (row[i] == 0) continue;
      // The logarithm of a zero or negative activity would carry a non-number
      // into every table that reads Alnk.
      if (Activity[i] <= 0) Errorexit("calclnk", "activity of " + Name[i] + " not above 0", 0);
      sum = sum + row[i] * std::log(Activity[i]);
    }
    // Unlike Calclnkreaction, Alnk holds no fluid or aqueous-silica terms.
    Alnk[k] = sum;
  }
}

void Calcvarlna(double, double, double) {
  for (int32_t i = 1; i <= Ncv; ++i) Varlna[i] = 0.0;
  if (Calcmode == Calcphasediagram) return;
  for (int32_t i = 1; i <= Ncv; ++i) {
    // To first order, ln a has variance (sd/a)^2. For example, a = 0.5 with sd = 0.05 gives 0.01,
    // while an activity of 1 or above, or of 0 or below, keeps 0.
    if (Activity[i] > 0 && Activity[i] < 1) {
      const double relative = Sdactivity[i] / Activity[i];
      Varlna[i] = relative * relative;
    }
  }
}

}  // namespace kd
